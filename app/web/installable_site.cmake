# The site as an installable web application that runs without a network:
# its manifest and the icons it names, a service worker that keeps the
# site's files, and the release archive triangle-<version>-web.zip beside
# the site folder. Included from app/web.cmake, after the site's page, its
# program and its favicons.

configure_file(web/manifest.webmanifest.in ${site_dir}/manifest.webmanifest @ONLY)

# The installed application's icons, drawn by the code that drew the icon
# file.
set(app_icon_sizes 192 512)
set(app_icons)
foreach(size IN LISTS app_icon_sizes)
  list(APPEND app_icons ${site_dir}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${app_icons}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/web/app_icons.py ${site_dir} ${app_icon_sizes}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/app_icons.py ${CMAKE_CURRENT_SOURCE_DIR}/resources/make_icon.py
  COMMENT "Drawing the web application's icons")

# The files the service worker keeps: all of the site but the worker.
set(site_files index.html page.js triangle.css triangle.js triangle.wasm manifest.webmanifest)
# The symbol map, where the link writes one, comes with them too.
get_target_property(program_link_options triangle LINK_OPTIONS)
if("--emit-symbol-map" IN_LIST program_link_options)
  list(APPEND site_files triangle.js.symbols)
endif()
foreach(path IN LISTS favicons app_icons)
  get_filename_component(name ${path} NAME)
  list(APPEND site_files ${name})
endforeach()
list(TRANSFORM site_files PREPEND ${site_dir}/ OUTPUT_VARIABLE site_paths)
# triangle.wasm and the symbol map come with triangle.js, which the
# dependency on the program stands for.
list(REMOVE_ITEM site_paths ${site_dir}/triangle.wasm ${site_dir}/triangle.js ${site_dir}/triangle.js.symbols)

set(service_worker ${site_dir}/sw.js)
add_custom_command(OUTPUT ${service_worker}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.py
    ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in ${service_worker} ${PROJECT_VERSION} ${site_dir} ${site_files}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.py ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
    triangle ${site_paths}
  COMMENT "Writing the service worker for this build of the site")

# The release archive: the site's files at its top.
set(site_archive ${CMAKE_BINARY_DIR}/triangle-${PROJECT_VERSION}-web.zip)
add_custom_command(OUTPUT ${site_archive}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${site_archive}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${site_archive} --format=zip ${site_files} sw.js
  WORKING_DIRECTORY ${site_dir}
  DEPENDS triangle ${site_paths} ${service_worker}
  COMMENT "Writing the release archive triangle-${PROJECT_VERSION}-web.zip")

add_custom_target(web_site ALL DEPENDS ${app_icons} ${service_worker} ${site_archive})

set(TRIANGLE_WEB_ARCHIVE ${site_archive} PARENT_SCOPE)
