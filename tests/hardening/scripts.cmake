# The real program with broken data files, with special files in place of its files, and killed
# while it writes its settings at exit. The broken data run in three shards side by side.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(broken_data_shards 3)
foreach(shard RANGE 1 ${broken_data_shards})
  add_test(NAME hardening.broken_data_${shard}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/broken_data.py ${CMAKE_BINARY_DIR}
                   --jobs 1 --shard ${shard}/${broken_data_shards})
  set_tests_properties(hardening.broken_data_${shard} PROPERTIES TIMEOUT 1200)
endforeach()
add_test(NAME hardening.kill_on_exit
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/kill_on_exit.py ${CMAKE_BINARY_DIR} --jobs 2)
add_test(NAME hardening.special_files
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/special_files.py ${CMAKE_BINARY_DIR} --jobs 2)
set_tests_properties(hardening.kill_on_exit hardening.special_files
                     PROPERTIES TIMEOUT 1200 PROCESSORS 2)
