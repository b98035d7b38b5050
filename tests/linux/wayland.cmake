# End-to-end tests of the program in Wayland sessions, under Weston's headless
# backend (with and without XWayland) and Xvfb. They need weston, xwayland
# and qt6-wayland besides the other end-to-end tests' tools.
triangle_add_python_test(e2e_wayland MODULE test_wayland SERIAL TIMEOUT 120
  ENVIRONMENT TRIANGLE=$<TARGET_FILE:triangle> ${e2e_test_data} APP_ID=${TRIANGLE_APP_ID})
