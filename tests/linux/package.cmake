# End-to-end test of the Debian package: installs it with apt-get, starts the
# installed program through its desktop entry, and removes the package. It
# runs alone, after package_build (packaging/linux/tests) has made the package.
if(TRIANGLE_PACKAGE_TESTS)
  add_test(NAME e2e_installed_package
    COMMAND /usr/bin/python3 test_installed_package.py -v
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(e2e_installed_package PROPERTIES
    ENVIRONMENT "PACKAGE_DIR=${CMAKE_BINARY_DIR}/package;PACKAGE_VERSION=${PROJECT_VERSION};APP_ID=${TRIANGLE_APP_ID};PYTHONDONTWRITEBYTECODE=1"
    FIXTURES_REQUIRED debian_package
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    TIMEOUT 900)
endif()
