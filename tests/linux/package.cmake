# End-to-end test of the Debian package: installs it with apt-get, starts the
# installed program through its desktop entry, and removes the package. It
# runs alone, after package_build (packaging/linux/tests) has made the package.
if(TRIANGLE_PACKAGE_TESTS)
  triangle_add_python_test(e2e_installed_package MODULE test_installed_package SCRIPT ARGS -v SERIAL TIMEOUT 900
    ENVIRONMENT PACKAGE_DIR=${CMAKE_BINARY_DIR}/package PACKAGE_VERSION=${PROJECT_VERSION} APP_ID=${TRIANGLE_APP_ID}
    PROPERTIES FIXTURES_REQUIRED debian_package SKIP_RETURN_CODE 77 LABELS install)
endif()
