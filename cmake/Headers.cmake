# Every project header is included by its path from the repository root
# ("components/forms/TApplication.h"), yet a target sees only the headers of
# the libraries it links, so that the build keeps the layers that the table
# in docs/architecture.md draws.
#
#   triangle_headers(TARGET FOLDER...)
#
# gives TARGET an include root of its own in the build tree,
# include/TARGET, holding for each header of the FOLDERs (paths from the
# repository root; the folder's own files, not its subfolders, which belong
# to other libraries or to tests) a header at the same path that includes
# the source file. The root is one of TARGET's PUBLIC include directories
# (INTERFACE for an interface library, PRIVATE for an executable), so it
# reaches the targets that link TARGET, and only them. Forwarding headers
# rather than links keep the source files' own paths in diagnostics and
# work on every host; a header added to a folder is picked up when the
# build runs CMake again, which it does by itself.
function(triangle_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(found OFF)
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      set(found ON)
      # Written only when its text changes, so a new configure rebuilds
      # nothing.
      file(CONFIGURE OUTPUT ${root}/${header}
           CONTENT "#pragma once\n#include \"${PROJECT_SOURCE_DIR}/${header}\"\n" @ONLY)
    endforeach()
  endforeach()
  if(NOT found)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  get_target_property(directories ${target} INCLUDE_DIRECTORIES)
  get_target_property(interface_directories ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT root IN_LIST directories AND NOT root IN_LIST interface_directories)
    target_include_directories(${target} ${scope} ${root})
  endif()
endfunction()

# A test program sees the headers of its own folder, such as the helpers it
# shares between its sources.
function(triangle_test_headers target)
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
  triangle_headers(${target} ${folder})
endfunction()
