# Registers the Qt Test executable `target` with CTest:
#   triangle_add_qtest(target [NAME test] [ENVIRONMENT "NAME=value;..."] [TIMEOUT seconds])
# The test is named after the target unless NAME gives another name, for a
# second run of the same executable in another environment. The executable
# sees the headers of its own folder.
#
# As with the GoogleTest executables (GoogleTests.cmake), a run passes only
# when Qt Test printed its closing totals with no failure: a process that
# ends before them, even with exit code 0 (a stray exit() in the code under
# test), fails, and so does one in which a sanitizer reported an error.
set(TRIANGLE_QTEST_PASSED "Totals: [0-9]+ passed, 0 failed")
set(TRIANGLE_QTEST_FAILED "Totals: [0-9]+ passed, [1-9][0-9]* failed|${TRIANGLE_SANITIZER_REPORTS}")

function(triangle_add_qtest target)
  cmake_parse_arguments(PARSE_ARGV 1 QTEST "" "NAME;TIMEOUT" "ENVIRONMENT")
  if(NOT QTEST_TIMEOUT)
    set(QTEST_TIMEOUT 120)
  endif()
  if(NOT QTEST_NAME)
    set(QTEST_NAME ${target})
  endif()
  triangle_test_headers(${target})
  add_test(NAME ${QTEST_NAME} COMMAND ${target})
  set_tests_properties(${QTEST_NAME} PROPERTIES
    ENVIRONMENT "${QTEST_ENVIRONMENT}"
    PASS_REGULAR_EXPRESSION "${TRIANGLE_QTEST_PASSED}"
    FAIL_REGULAR_EXPRESSION "${TRIANGLE_QTEST_FAILED}"
    TIMEOUT ${QTEST_TIMEOUT}
    LABELS unit)
endfunction()
