# Writes what each library and program of the project links, as the build
# has it, for the test that compares the table of layers in
# docs/architecture.md with it (tools/layers/check_links.py):
#
#   triangle_write_links(FILE)
#
# FILE gets a first line "platform: Linux|Windows|browser", then one line
# per target of the project: its name, its type, its folder (from the
# repository root) and the targets of the project it links (an alias by the
# target it stands for; not the toolkits and system libraries), separated
# by tabs. Call it once every target is declared.
function(triangle_write_links file)
  if(WIN32)
    set(lines "platform: Windows\n")
  elseif(EMSCRIPTEN)
    set(lines "platform: browser\n")
  else()
    set(lines "platform: Linux\n")
  endif()
  triangle_project_targets(targets ${PROJECT_SOURCE_DIR})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    set(linked)
    foreach(link IN LISTS links)
      if(TARGET "${link}")
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
        if(link IN_LIST targets)
          list(APPEND linked ${link})
        endif()
      endif()
    endforeach()
    list(JOIN linked " " linked)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(APPEND lines "${target}\t${type}\t${folder}\t${linked}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}" @ONLY)
endfunction()

# The targets declared in `directory` and the folders below it, in
# `variable`: those of the source tree, not of a package built with it (the
# cross build's GoogleTest).
function(triangle_project_targets variable directory)
  set(targets)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${directory}" NORMALIZE inside)
  if(inside)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  endif()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    triangle_project_targets(below ${subdirectory})
    list(APPEND targets ${below})
  endforeach()
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()
