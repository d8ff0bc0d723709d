# The real program in a window under Xvfb; skipped (code 77) where Xvfb or xdotool is missing.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e.xvfb_window COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_window.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_window PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
add_test(NAME e2e.xvfb_recording COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_recording.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_recording PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The same program played by keys alone under a window manager: menu focus, a bout, pause, Escape.
add_test(NAME e2e.keyboard_only COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/keyboard_only.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.keyboard_only PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# With P1_Right=L in the settings file, L walks player 1 right in a bout and D no longer does.
add_test(NAME e2e.rebound_keys COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/rebound_keys.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.rebound_keys PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# Two windows, a host and a guest, in one online match over the loopback address.
add_test(NAME e2e.xvfb_online COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_online.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_online PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# From the menus by keys alone: HOST and JOIN, two decided matches with REMATCH between, leaving.
add_test(NAME e2e.xvfb_online_menus COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_online_menus.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_online_menus PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The menus read aloud through a real speech-dispatcher of the test's own (its dummy output).
add_test(NAME e2e.read_aloud COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/read_aloud.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.read_aloud PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The first start in a window that the window manager maximises: the splash and the menu fill it.
add_test(NAME e2e.xvfb_first_start COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_first_start.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_first_start PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The WORLD page against a real senvaro-scores on a PostgreSQL of the test's own.
if(SENVARO_SCORES)
  add_test(NAME e2e.world_highscores COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/world_highscores.py ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.world_highscores PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
# The lobby's rooms from the menus in three windows: CREATE ROOM, JOIN ROOM by the code, WATCH.
add_test(NAME e2e.xvfb_lobby_rooms COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_lobby_rooms.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_lobby_rooms PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The RECORDINGS browser and the player by keys alone: open, watch the newest, pause, seek, back.
add_test(NAME e2e.xvfb_recordings COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/xvfb_recordings.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.xvfb_recordings PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
