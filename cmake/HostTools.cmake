# The form compiler runs on the build machine, so a cross build builds it
# with the build machine's own compiler, from the same sources, in a build
# tree of its own, and uses it as the imported target `formc`.
include(ExternalProject)

set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(host_formc ${host_tools_dir}/tools/formc/formc)

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTRIANGLE_TOOLS_ONLY=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} --target formc
  BUILD_BYPRODUCTS ${host_formc}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  TEST_COMMAND "")

add_executable(formc IMPORTED GLOBAL)
set_target_properties(formc PROPERTIES IMPORTED_LOCATION ${host_formc})
add_dependencies(formc host_tools)
