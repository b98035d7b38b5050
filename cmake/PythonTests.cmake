# Registers a Python test with CTest:
#
#   triangle_add_python_test(NAME MODULE module [DIRECTORY dir] [SCRIPT [ARGS arg...]] [SERIAL]
#                            [TIMEOUT seconds] [ENVIRONMENT NAME=value...]
#                            [PROPERTIES property value...])
#
# The test runs the unittest module MODULE (a file module.py) of DIRECTORY,
# by default the current source folder, with Debian's python3, whose modules
# (pyatspi, Selenium, pefile) the tests use; SCRIPT runs the file as a
# script instead, with the arguments ARGS, for one that decides itself how
# it ends. It writes no bytecode into the source
# tree. SERIAL runs it alone, as a test that starts displays or a shared Wine
# prefix must. PROPERTIES are further test properties. The test is labelled
# with its kind (TestLabels.cmake).
function(triangle_add_python_test name)
  cmake_parse_arguments(PARSE_ARGV 1 PY "SCRIPT;SERIAL" "MODULE;DIRECTORY;TIMEOUT" "ARGS;ENVIRONMENT;PROPERTIES")
  if(NOT PY_DIRECTORY)
    set(PY_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(PY_SCRIPT)
    set(command /usr/bin/python3 ${PY_MODULE}.py ${PY_ARGS})
  else()
    set(command /usr/bin/python3 -m unittest -v ${PY_MODULE})
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${PY_DIRECTORY})
  set(environment ${PY_ENVIRONMENT} PYTHONDONTWRITEBYTECODE=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  if(PY_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(PY_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${PY_TIMEOUT})
  endif()
  if(PY_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${PY_PROPERTIES})
  endif()
  triangle_label_tests()
endfunction()
