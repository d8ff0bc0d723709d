# The layer check (scripts/check-layers.py) on this build's dependency files, which the headers
# check completes with every header on its own; and the check shown planted upward includes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(SENVARO_HEADERS_CHECK)
  add_test(NAME layers.check COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layers.py ${CMAKE_BINARY_DIR})
endif()
add_test(NAME layers.planted_includes COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/planted_includes.py)
set_tests_properties(layers.planted_includes PROPERTIES TIMEOUT 120)
