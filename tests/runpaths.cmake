# cmake -DBUILD_DIR=<build tree> -DINSTALL_DIR=<scratch folder> -P runpaths.cmake
#
# Every binary of the build tree, and of an install made from it, may look for libraries only in
# absolute folders or in folders relative to itself ($ORIGIN). An empty or a relative entry would
# make the loader search the folder the program is started from, where any stray library wins.

find_program(READELF readelf REQUIRED)

function(check_tree root)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
  # Another build tree inside this one (build/debug in build) has its own check.
  file(GLOB_RECURSE other_trees ${root}/*/CMakeCache.txt)
  list(TRANSFORM other_trees REPLACE "/CMakeCache.txt$" "/")
  set(checked 0)
  foreach(file IN LISTS files)
    set(elsewhere FALSE)
    foreach(tree IN LISTS other_trees)
      string(FIND ${file} ${tree} at)
      if(at EQUAL 0)
        set(elsewhere TRUE)
      endif()
    endforeach()
    if(elsewhere OR file MATCHES "/CMakeFiles/" OR IS_SYMLINK ${file})
      continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
      message(SEND_ERROR "readelf cannot read ${file}")
    endif()
    string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
    foreach(entry IN LISTS entries)
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" path_list "${entry}")
      # A leading, trailing or doubled colon is an empty entry, which this loop sees too.
      string(REPLACE ":" ";" folders "${path_list}")
      foreach(folder IN LISTS folders)
        if(NOT folder MATCHES "^(/|\\$ORIGIN(/|$))")
          message(SEND_ERROR "${file}: library path [${path_list}] has the entry '${folder}'")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(checked EQUAL 0)
    message(SEND_ERROR "no binary found under ${root}")
  endif()
  message(STATUS "${checked} binaries under ${root}")
endfunction()

check_tree(${BUILD_DIR})

file(REMOVE_RECURSE ${INSTALL_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${INSTALL_DIR}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot install into ${INSTALL_DIR}")
endif()
check_tree(${INSTALL_DIR})
file(REMOVE_RECURSE ${INSTALL_DIR})
