# The Windows program: the same start-up and form unit, with its resources
# compiled into the executable by windres.

# add_windows_resources(LIBRARY RC_FILE): the resources of RC_FILE as an
# object library, which gives the executable that links it its resources.
function(add_windows_resources library rc_file)
  add_library(${library} OBJECT ${rc_file})
  target_include_directories(${library} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources ${CMAKE_CURRENT_BINARY_DIR})
  set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS
    "${form_stream};${damaged_stream};${icon};${CMAKE_CURRENT_SOURCE_DIR}/resources/triangle.manifest;${version_rc}")
endfunction()

# The program exports no names: the linker's map beside it names the
# functions at the module offsets of the debug log's stack traces.
function(add_windows_program name resources)
  add_executable(${name} WIN32 main.cpp)
  target_link_libraries(${name} PRIVATE unit1 ${resources} platform_program_entry)
  target_link_options(${name} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${name}>/${name}.map)
endfunction()

# The version information, with the project's version.
list(JOIN TRIANGLE_VERSION_NUMBERS "," TRIANGLE_VERSION_COMMAS)
set(version_rc ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
configure_file(resources/version.rc.in ${version_rc} @ONLY)

# For the tests of a failed start-up: a description cut short.
set(damaged_stream ${CMAKE_CURRENT_BINARY_DIR}/TFORM1_damaged.bin)
add_custom_command(OUTPUT ${damaged_stream}
  COMMAND head -c 600 ${form_stream} > ${damaged_stream}
  DEPENDS ${form_stream}
  COMMENT "Cutting the description of TForm1 short")

add_windows_resources(triangle_resources ${CMAKE_CURRENT_SOURCE_DIR}/resources/triangle.rc)
add_windows_program(triangle triangle_resources)

if(NOT TRIANGLE_DEVELOPER)
  return()
endif()

# Copies of the program with one resource missing or damaged, for the tests
# of a failed start-up and of the dialog without version 6 of the common
# controls.
set(variants_dir ${CMAKE_CURRENT_BINARY_DIR}/variants)
file(WRITE ${variants_dir}/without_form.rc
  "MAINICON ICON \"mainicon.ico\"\n1 24 \"triangle.manifest\"\n")
file(WRITE ${variants_dir}/damaged_form.rc
  "TFORM1 RCDATA \"TFORM1_damaged.bin\"\nMAINICON ICON \"mainicon.ico\"\n1 24 \"triangle.manifest\"\n")
file(WRITE ${variants_dir}/without_manifest.rc
  "TFORM1 RCDATA \"TFORM1.bin\"\nMAINICON ICON \"mainicon.ico\"\n")
foreach(variant without_form damaged_form without_manifest)
  add_windows_resources(triangle_${variant}_resources ${variants_dir}/${variant}.rc)
  add_windows_program(triangle_${variant} triangle_${variant}_resources)
endforeach()
