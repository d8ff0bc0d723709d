# Packs DATA_DIR into the zip ARCHIVE with relative member names and a fixed time stamp,
# so that the same data always give the same archive bytes.
if(NOT DATA_DIR OR NOT ARCHIVE)
  message(FATAL_ERROR "pack.cmake needs DATA_DIR and ARCHIVE")
endif()
file(GLOB_RECURSE members RELATIVE ${DATA_DIR} ${DATA_DIR}/*)
list(SORT members)
file(REMOVE ${ARCHIVE})
if(NOT members)
  # An empty folder still gives a valid (empty) archive.
  file(WRITE ${DATA_DIR}/.keep "")
  set(members .keep)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip "--mtime=2026-01-01 00:00:00 UTC" ${members}
  WORKING_DIRECTORY ${DATA_DIR}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing ${ARCHIVE} failed: ${rc}")
endif()
