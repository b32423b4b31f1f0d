# Run by add_layer (Layers.cmake): every quoted include below ROOT starts with an ALLOWED folder.
string(REPLACE "," "|" allowed "${ALLOWED}")
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)

foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"")
  list(FILTER includes EXCLUDE REGEX "^#include \"(${allowed})/")
  if(includes)
    message(SEND_ERROR "${ROOT}/${source} may include only from ${ALLOWED}: ${includes}")
  endif()
endforeach()
