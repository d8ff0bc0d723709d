# One static library per folder of src/, senvaro_<folder>, in the order of scripts/layers.txt
# (lowest first; folders on one line are one layer). A library links only libraries of lower
# layers, so code that calls upward does not link in the test program of its own layer.

file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/layers.txt senvaro_layer_lines)
set(SENVARO_LAYER_FOLDERS "")
set(senvaro_layer_number 0)
foreach(line IN LISTS senvaro_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(SENVARO_LAYER_OF_${folder} ${senvaro_layer_number})
    list(APPEND SENVARO_LAYER_FOLDERS ${folder})
  endforeach()
  math(EXPR senvaro_layer_number "${senvaro_layer_number} + 1")
endforeach()

# Quoted includes only find the project's headers (see CMakeLists.txt); every layer links this.
add_library(senvaro_include_root INTERFACE)
target_compile_options(senvaro_include_root INTERFACE "SHELL:-iquote ${CMAKE_SOURCE_DIR}/src"
                       "SHELL:-iquote ${CMAKE_BINARY_DIR}/generated")

# senvaro_layer_below(FOLDER OTHER RESULT): RESULT is true when OTHER is on a lower layer.
function(senvaro_layer_below folder other result)
  if(NOT DEFINED SENVARO_LAYER_OF_${other})
    message(FATAL_ERROR "${other}/ has no layer in scripts/layers.txt")
  endif()
  if(SENVARO_LAYER_OF_${other} LESS SENVARO_LAYER_OF_${folder})
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# senvaro_layer([LAYERS folder...] [PUBLIC target...] [PRIVATE target...] [EXCLUDE file...])
# in src/<folder>/CMakeLists.txt: the folder's library from every .cpp in it, linked to the
# named lower layers and packages (PUBLIC where the folder's headers include the package's).
function(senvaro_layer)
  cmake_parse_arguments(arg "" "" "LAYERS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT DEFINED SENVARO_LAYER_OF_${folder})
    message(FATAL_ERROR "src/${folder}/ has no layer in scripts/layers.txt")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(senvaro_${folder} STATIC ${sources})
  target_compile_options(senvaro_${folder} PRIVATE ${SENVARO_WARNINGS})
  target_link_libraries(senvaro_${folder} PUBLIC senvaro_include_root)
  foreach(lower IN LISTS arg_LAYERS)
    senvaro_layer_below(${folder} ${lower} below)
    if(NOT below)
      message(FATAL_ERROR "senvaro_${folder} may not link senvaro_${lower}: ${lower}/ is not on a lower layer (scripts/layers.txt)")
    endif()
    target_link_libraries(senvaro_${folder} PUBLIC senvaro_${lower})
  endforeach()
  target_link_libraries(senvaro_${folder} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

  # The headers check: every header of the folder compiled alone, with only what the library
  # sees, so a header that leans on an include it lacks, or on a package its layer does not
  # link, fails; scripts/check-layers.py reads what each one included.
  if(SENVARO_HEADERS_CHECK)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.hh
         ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp ${CMAKE_CURRENT_SOURCE_DIR}/*.hxx)
    set(units "")
    foreach(header IN LISTS headers)
      set(unit ${CMAKE_BINARY_DIR}/headers_check/${header}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n" @ONLY)
      list(APPEND units ${unit})
    endforeach()
    if(units)
      add_library(senvaro_${folder}_headers OBJECT ${units})
      # Only whether it compiles counts: no optimising, no debug information.
      target_compile_options(senvaro_${folder}_headers PRIVATE ${SENVARO_WARNINGS} -O0 -g0)
      target_link_libraries(senvaro_${folder}_headers PRIVATE senvaro_${folder})
      add_dependencies(senvaro_headers_check senvaro_${folder}_headers)
    endif()
  endif()
endfunction()
