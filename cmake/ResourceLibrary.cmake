# add_resource_library(LIBRARY NAME TYPE FILE [NAME TYPE FILE ...]): compiles
# the files into a resource table, as a library that gives the executable
# linking it its resources. `rescomp` is the resource compiler: the one
# built in tools/rescomp, or in a cross build the build machine's
# (HostTools.cmake).
function(add_resource_library library)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${library}.cpp)
  set(files)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 2 ${last} 3)
    list(GET args ${i} file)
    list(APPEND files ${file})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND rescomp ${output} ${ARGN}
    DEPENDS rescomp ${files}
    COMMENT "Building the resource table ${library}")
  # Object files, so the table is linked in even though only the library
  # below it refers to it: the platform's resource lookup, whose entry type
  # it fills.
  add_library(${library} OBJECT ${output})
  target_link_libraries(${library} PUBLIC platform)
endfunction()
