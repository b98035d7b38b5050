# The build tools run on the build machine, so a cross build builds them
# with the build machine's own compiler, from the same sources, in a build
# tree of its own, and uses them as the imported targets `formc` (the form
# compiler), `rescomp` (the resource compiler) and, for the browser
# program, `prerender` (the writer of its page).
include(ExternalProject)

set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(host_tool_names formc rescomp)
if(EMSCRIPTEN)
  list(APPEND host_tool_names prerender)
endif()
set(host_tools)
foreach(tool IN LISTS host_tool_names)
  set(host_${tool} ${host_tools_dir}/tools/${tool}/${tool})
  list(APPEND host_tools ${host_${tool}})
endforeach()

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTRIANGLE_TOOLS_ONLY=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} --target ${host_tool_names}
  BUILD_BYPRODUCTS ${host_tools}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  TEST_COMMAND "")

foreach(tool IN LISTS host_tool_names)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_${tool}})
  add_dependencies(${tool} host_tools)
endforeach()
