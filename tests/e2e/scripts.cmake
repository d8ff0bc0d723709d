# The real program in a window under Xvfb; skipped (code 77) where Xvfb or xdotool is missing.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e.xvfb_window COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_window.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_window PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
add_test(NAME e2e.xvfb_recording COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_recording.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_recording PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
