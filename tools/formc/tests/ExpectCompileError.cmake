# Runs formc on a source that must not compile and checks how it fails.
file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${FORMC}" "${INPUT}" "${OUTPUT}"
  RESULT_VARIABLE exitCode
  ERROR_VARIABLE errors)
if(NOT exitCode EQUAL 1)
  message(FATAL_ERROR "formc exited with ${exitCode}, expected 1")
endif()
if(NOT errors MATCHES "missing_end\\.form: line 6, column 1: missing 'end' for object Form1 started on line 1")
  message(FATAL_ERROR "unexpected message from formc: ${errors}")
endif()
if(EXISTS "${OUTPUT}")
  message(FATAL_ERROR "formc left ${OUTPUT} behind after failing")
endif()
