# add_layer(<target> <STATIC|OBJECT> FOLDER <folder> [TOP_ONLY] [MAY_INCLUDE <folder or header>...])
#
# Makes a library of every source below <folder> (given from the project's root), or with TOP_ONLY
# of those directly in it. The build fails when one of them includes a project header from outside
# the layer and the MAY_INCLUDE folders and headers.
function(add_layer target type)
  cmake_parse_arguments(LAYER "TOP_ONLY" "FOLDER" "MAY_INCLUDE" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/${LAYER_FOLDER})
  if(LAYER_TOP_ONLY)
    file(GLOB sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  endif()

  string(JOIN "," may_include ${LAYER_MAY_INCLUDE})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DFOLDER=${LAYER_FOLDER} -DTOP_ONLY=${LAYER_TOP_ONLY}
            -DMAY_INCLUDE=${may_include}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources}
    COMMENT "Checking the includes of ${LAYER_FOLDER}"
    VERBATIM)

  add_library(${target} ${type} ${sources} ${stamp})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
