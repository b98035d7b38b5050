# The build tools run on the build machine, so a cross build builds them
# with the build machine's own compiler, from the same sources, in a build
# tree of its own, and uses them as the imported targets `formc` (the form
# compiler) and `rescomp` (the resource compiler).
include(ExternalProject)

set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(host_formc ${host_tools_dir}/tools/formc/formc)
set(host_rescomp ${host_tools_dir}/tools/rescomp/rescomp)

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTRIANGLE_TOOLS_ONLY=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} --target formc rescomp
  BUILD_BYPRODUCTS ${host_formc} ${host_rescomp}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  TEST_COMMAND "")

foreach(tool formc rescomp)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_${tool}})
  add_dependencies(${tool} host_tools)
endforeach()
