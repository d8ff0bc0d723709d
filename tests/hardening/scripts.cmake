# The real program with broken data files, with special files in place of its files, and killed
# while it writes its settings at exit.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME hardening.broken_data
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/broken_data.py ${CMAKE_BINARY_DIR} --jobs 2)
add_test(NAME hardening.kill_on_exit
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/kill_on_exit.py ${CMAKE_BINARY_DIR} --jobs 2)
add_test(NAME hardening.special_files
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/special_files.py ${CMAKE_BINARY_DIR} --jobs 2)
set_tests_properties(hardening.broken_data hardening.kill_on_exit hardening.special_files
                     PROPERTIES TIMEOUT 1200 PROCESSORS 2)
# F12 under a file-size limit (a full disk): a warning and no cut picture. Needs Xvfb (skipped without).
add_test(NAME hardening.full_disk
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/full_disk.py ${CMAKE_BINARY_DIR})
set_tests_properties(hardening.full_disk PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# gamecontrollerdb.txt taken from the --data-dir folder (and SENVARO_DATA_DIR's).
add_test(NAME hardening.data_dir_mappings
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/data_dir_mappings.py ${CMAKE_BINARY_DIR})
set_tests_properties(hardening.data_dir_mappings PROPERTIES TIMEOUT 600)
