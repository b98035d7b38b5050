# End-to-end tests of the program in Wayland sessions, under Weston's headless
# backend (with and without XWayland) and Xvfb. They need weston, xwayland
# and qt6-wayland besides the other end-to-end tests' tools.
add_test(NAME e2e_wayland
  COMMAND /usr/bin/python3 -m unittest -v test_wayland
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(e2e_wayland PROPERTIES
  ENVIRONMENT "TRIANGLE=$<TARGET_FILE:triangle>;${e2e_test_data};APP_ID=${TRIANGLE_APP_ID};PYTHONDONTWRITEBYTECODE=1"
  RUN_SERIAL TRUE
  TIMEOUT 120)
