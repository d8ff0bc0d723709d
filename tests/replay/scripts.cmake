# The real program playing match recordings back headless, and refusing the ones it cannot play.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME replay.play_recording
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play_recording.py ${CMAKE_BINARY_DIR})
set_tests_properties(replay.play_recording PROPERTIES TIMEOUT 600)
# Match recordings written as videos without a window, read back with ffprobe.
add_test(NAME replay.export_video
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/export_video.py ${CMAKE_BINARY_DIR})
set_tests_properties(replay.export_video PROPERTIES TIMEOUT 600)
