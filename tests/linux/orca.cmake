# What the Orca screen reader says of the program (test_orca.py): on a
# private Xvfb desktop with its own session and accessibility buses, with
# speech-dispatcher's dummy module, read from Orca's debug log. Orca runs
# one at a time on a machine: every Orca test holds the resource lock
# `orca`.
set(orca_environment "TRIANGLE=$<TARGET_FILE:triangle>")
if(TARGET triangle_without_form)
  list(APPEND orca_environment "TRIANGLE_WITHOUT_FORM=$<TARGET_FILE:triangle_without_form>")
endif()
triangle_add_python_test(e2e_orca MODULE test_orca SERIAL TIMEOUT 300
  ENVIRONMENT ${orca_environment} PROPERTIES RESOURCE_LOCK orca)
