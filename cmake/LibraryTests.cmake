# Every library folder ends with
#
#   triangle_library_tests([FOLDER...])
#
# which names its unit tests, tests/ or the FOLDERs given (paths from the
# library's folder), for a build that has unit tests (TRIANGLE_UNIT_TESTS).
# The root adds them all with triangle_add_library_tests() once every
# library is declared, so that the libraries declared before the test
# frameworks are found (the platform, the error base and the streams, which
# the build tools need) have their tests added the same way as the rest,
# and tests may link any library of the tree.
function(triangle_library_tests)
  if(NOT TRIANGLE_UNIT_TESTS)
    return()
  endif()
  set(folders ${ARGN})
  if(NOT folders)
    set(folders tests)
  endif()
  foreach(folder IN LISTS folders)
    set_property(GLOBAL APPEND PROPERTY TRIANGLE_LIBRARY_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  endforeach()
endfunction()

function(triangle_add_library_tests)
  get_property(folders GLOBAL PROPERTY TRIANGLE_LIBRARY_TESTS)
  foreach(folder IN LISTS folders)
    file(RELATIVE_PATH binary ${PROJECT_SOURCE_DIR} ${folder})
    add_subdirectory(${folder} ${PROJECT_BINARY_DIR}/${binary})
  endforeach()
endfunction()
