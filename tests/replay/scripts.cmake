# The real program playing match recordings back headless, and refusing the ones it cannot play.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME replay.play_recording
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play_recording.py ${CMAKE_BINARY_DIR})
set_tests_properties(replay.play_recording PROPERTIES TIMEOUT 600)
