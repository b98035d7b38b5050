# End-to-end tests of the error report: the dialog and its answers, the
# dialog's title for a renamed executable, the debug log, and the exit codes,
# on a private Xvfb desktop (same needs as the other end-to-end tests).
set(error_report_environment "TRIANGLE=$<TARGET_FILE:triangle>")
if(TARGET triangle_without_form)
  list(APPEND error_report_environment "TRIANGLE_WITHOUT_FORM=$<TARGET_FILE:triangle_without_form>")
endif()
triangle_add_python_test(e2e_error_report MODULE test_error_report SERIAL TIMEOUT 300
  ENVIRONMENT ${error_report_environment})

# The debug log never holds up the report: a named pipe nobody reads, a
# standard output nobody drains, one with room for the log, and none at all.
triangle_add_python_test(e2e_debug_log_output MODULE test_debug_log_output SERIAL TIMEOUT 300
  ENVIRONMENT TRIANGLE=$<TARGET_FILE:triangle>)
