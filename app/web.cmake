# The browser program: the same start-up and form unit compiled to
# WebAssembly, with the stored form in its resource table as on Linux, and
# the static site that serves it, all in build/web/site.
set(site_dir ${CMAKE_BINARY_DIR}/site)

# The page's icon is the site's favicon, so the table holds the form alone.
add_resource_library(triangle_resources TFORM1 RCDATA ${form_stream})

# triangle.js, which loads triangle.wasm: createTriangle(settings) starts the
# program on the page.
add_executable(triangle main.cpp)
target_link_libraries(triangle PRIVATE unit1 triangle_resources)
set_target_properties(triangle PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})
target_link_options(triangle PRIVATE
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_NAME=createTriangle
  -sFILESYSTEM=0
  # No code made at run time, so that the page works under a content
  # security policy that allows no eval.
  -sDYNAMIC_EXECUTION=0
  # A pasted text of megabytes takes several copies on its way to the
  # error report.
  -sALLOW_MEMORY_GROWTH=1
  # The page hands the program only these settings; the runtime's code for
  # the others goes. The page starts main itself (callMain), in a task of
  # its own after the module's instantiation.
  "-sINCOMING_MODULE_JS_API=[\"print\",\"printErr\",\"onExit\",\"onAbort\",\"noInitialRun\"]"
  -sEXPORTED_RUNTIME_METHODS=callMain
  # The smaller allocator: the program makes few allocations.
  -sMALLOC=emmalloc)
# The functions' names, so that the debug log names the frames of a stack:
# not in the module, where they would be a third of what every page load
# fetches, but in the symbol map beside it, which the page fetches only for
# the debug log. The site ships the file named here (web/installable_site.cmake).
set(symbol_map triangle.js.symbols)
target_link_options(triangle PRIVATE --emit-symbol-map)
# The widget set's wait for the page suspends the program's stack: the
# functions on that stack, checked against the module at the link. An error
# that escapes main ends in std::terminate, which calls the application's
# handler, the error report, through its pointer; the compiler's other calls
# of std::terminate, in functions that must not throw, end the program on
# a fault of their own. The stored form's building calls each component's
# Loaded at the same vtable offset and type as the widget set's
# AppWaitMessage.
suspending_functions(triangle LIST ${CMAKE_CURRENT_SOURCE_DIR}/web/SuspendingFunctions.txt
  POINTER_CALLS "std::terminate()=TApplication::HandleUncaughtError()"
  NOT_A_PATH "std::terminate()"
  NEVER_WAITS "ApplyDescription(TComponent&, TClassInfo const&, ObjectRecord const&)")
# The runtime's script minified by the Closure Compiler from the npm
# registry (tools/node, which scripts/install-deps.sh --web fills): 5 KB
# less, gzipped, for every first visit.
find_program(CLOSURE_COMPILER google-closure-compiler PATHS ${PROJECT_SOURCE_DIR}/tools/node/node_modules/.bin
  NO_DEFAULT_PATH)
if(CLOSURE_COMPILER)
  target_link_options(triangle PRIVATE "SHELL:--closure 1")
  set_property(TARGET triangle PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${CLOSURE_COMPILER}")
else()
  message(WARNING "No Closure Compiler in tools/node (scripts/install-deps.sh --web installs it): "
                  "the site's script is sent unminified")
endif()

# The page, its script and its stylesheet.
# What the page and the web application's manifest say the program does.
set(site_description "Периметр трикутника за довжинами трьох його сторін")
configure_file(web/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/index.html.in @ONLY)
configure_file(web/page.js ${site_dir}/page.js COPYONLY)
# The page carries the main form as the program will show it, written from
# the stored form by the code that makes its elements at run time; the
# rules that place them follow the stylesheet's own.
add_custom_command(OUTPUT ${site_dir}/index.html ${site_dir}/triangle.css
  COMMAND prerender ${form_stream} ${CMAKE_CURRENT_BINARY_DIR}/index.html.in
    ${CMAKE_CURRENT_SOURCE_DIR}/web/triangle.css ${site_dir}/index.html ${site_dir}/triangle.css
  DEPENDS prerender ${form_stream} ${CMAKE_CURRENT_BINARY_DIR}/index.html.in ${CMAKE_CURRENT_SOURCE_DIR}/web/triangle.css
  COMMENT "Writing the page with its form")

# The favicon: the icon's own images, as PNG files.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(favicon_sizes 16 32)
set(favicon_dir ${CMAKE_CURRENT_BINARY_DIR}/favicon)
set(favicons)
set(copy_favicons)
foreach(size IN LISTS favicon_sizes)
  list(APPEND favicons ${site_dir}/icon-${size}.png)
  list(APPEND copy_favicons
    COMMAND ${CMAKE_COMMAND} -E copy ${favicon_dir}/${size}x${size}/apps/triangle.png ${site_dir}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${favicons}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/icons/extract_icons.py ${icon} ${favicon_dir} triangle
    ${favicon_sizes}
  ${copy_favicons}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/icons/extract_icons.py ${PROJECT_SOURCE_DIR}/tools/icons/make_icon.py
    ${icon}
  COMMENT "Extracting the favicon from mainicon.ico")
add_custom_target(favicon ALL DEPENDS ${favicons})

include(web/installable_site.cmake)
