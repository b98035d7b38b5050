# End-to-end tests of the error report: the dialog and its answers, the
# dialog's title for a renamed executable, the debug log, and the exit codes,
# on a private Xvfb desktop (same needs as the other end-to-end tests).
set(error_report_environment "TRIANGLE=$<TARGET_FILE:triangle>;PYTHONDONTWRITEBYTECODE=1")
if(TARGET triangle_without_form)
  list(APPEND error_report_environment "TRIANGLE_WITHOUT_FORM=$<TARGET_FILE:triangle_without_form>")
endif()
add_test(NAME e2e_error_report
  COMMAND /usr/bin/python3 -m unittest -v test_error_report
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(e2e_error_report PROPERTIES
  ENVIRONMENT "${error_report_environment}"
  RUN_SERIAL TRUE
  TIMEOUT 300)

# The debug log never holds up the report: a named pipe nobody reads, a
# standard output nobody drains, one with room for the log, and none at all.
add_test(NAME e2e_debug_log_output
  COMMAND /usr/bin/python3 -m unittest -v test_debug_log_output
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(e2e_debug_log_output PROPERTIES
  ENVIRONMENT "TRIANGLE=$<TARGET_FILE:triangle>;PYTHONDONTWRITEBYTECODE=1"
  RUN_SERIAL TRUE
  TIMEOUT 300)
