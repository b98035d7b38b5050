# The site as an installable web application that runs without a network:
# its manifest and the icons it names, and a service worker that keeps the
# files a visit needs. Included from app/web.cmake, after the site's page,
# its program and its favicons; packaging/web publishes the site.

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
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/app_icons.py ${PROJECT_SOURCE_DIR}/tools/icons/make_icon.py
  COMMENT "Drawing the web application's icons")

# The site's files, but the worker; the symbol map is the one the program's
# link writes (app/web.cmake).
set(site_files index.html page.js triangle.css triangle.js triangle.wasm manifest.webmanifest ${symbol_map})
foreach(path IN LISTS favicons app_icons)
  get_filename_component(name ${path} NAME)
  list(APPEND site_files ${name})
endforeach()
list(TRANSFORM site_files PREPEND ${site_dir}/ OUTPUT_VARIABLE site_paths)
# triangle.wasm and the symbol map come with triangle.js, which the
# dependency on the program stands for.
list(REMOVE_ITEM site_paths ${site_dir}/triangle.wasm ${site_dir}/triangle.js ${site_dir}/${symbol_map})

# The files the service worker keeps: what a visit fetches. The symbol map
# (for the debug log only) and the largest icon (for installing) are
# fetched from the host when they are asked for, and otherwise would be a
# third of what a first visit transfers.
set(cached_files ${site_files})
list(REMOVE_ITEM cached_files ${symbol_map} icon-512.png)

set(service_worker ${site_dir}/sw.js)
add_custom_command(OUTPUT ${service_worker}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.py
    ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in ${service_worker} ${PROJECT_VERSION} ${site_dir} ${cached_files}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.py ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
    triangle ${site_paths}
  COMMENT "Writing the service worker for this build of the site")

add_custom_target(web_site ALL DEPENDS ${app_icons} ${service_worker})

# For packaging/web: the site's folder, its files (names in it) and the
# ones made by this folder's rules.
set(TRIANGLE_WEB_SITE_DIR ${site_dir} PARENT_SCOPE)
set(TRIANGLE_WEB_SITE_FILES ${site_files} sw.js PARENT_SCOPE)
set(TRIANGLE_WEB_SITE_PATHS ${site_paths} ${service_worker} PARENT_SCOPE)
