# The real program taking gamecontrollerdb.txt from the --data-dir folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME input.data_dir_mappings
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/data_dir_mappings.py ${CMAKE_BINARY_DIR})
set_tests_properties(input.data_dir_mappings PROPERTIES TIMEOUT 600)
