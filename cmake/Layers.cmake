# add_layer(<target> <STATIC|OBJECT> FOLDER <folder> [MAY_INCLUDE <folder>...])
#
# Makes a library of every source below <folder> (given from the project's root). The build fails
# when one of them includes a project header from outside <folder> and the MAY_INCLUDE folders.
function(add_layer target type)
  cmake_parse_arguments(LAYER "" "FOLDER" "MAY_INCLUDE" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/${LAYER_FOLDER})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)

  string(JOIN "," allowed ${LAYER_FOLDER} ${LAYER_MAY_INCLUDE})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DALLOWED=${allowed}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources}
    COMMENT "Checking the includes of ${LAYER_FOLDER}"
    VERBATIM)

  add_library(${target} ${type} ${sources} ${stamp})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
