# End-to-end tests of the main window on X11 desktops scaled to 100 %, 150 %
# and 200 % (Xft.dpi 96, 144, 192) on a private Xvfb desktop (same needs as
# the other end-to-end tests, and xrdb). The window's screenshot at each
# resolution is saved in this build folder.
add_test(NAME e2e_scaled_desktop
  COMMAND /usr/bin/python3 -m unittest -v test_scaled_desktop
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(e2e_scaled_desktop PROPERTIES
  ENVIRONMENT "TRIANGLE=$<TARGET_FILE:triangle>;SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR};PYTHONDONTWRITEBYTECODE=1"
  RUN_SERIAL TRUE
  TIMEOUT 300)
