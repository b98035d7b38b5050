# End-to-end tests of the main window on X11 desktops scaled to 100 %, 150 %
# and 200 % (Xft.dpi 96, 144, 192) on a private Xvfb desktop (same needs as
# the other end-to-end tests, and xrdb). The window's screenshot at each
# resolution is saved in this build folder.
triangle_add_python_test(e2e_scaled_desktop MODULE test_scaled_desktop SERIAL TIMEOUT 300
  ENVIRONMENT TRIANGLE=$<TARGET_FILE:triangle> SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR})
