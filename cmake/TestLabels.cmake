# Every test carries the label of its kind, so that a run can choose its
# tests by kind (the test preset "quick", docs/testing.md):
#
#   unit           a module's unit tests, the build tools' tests and the
#                  build's own checks: no program started, no display
#   e2e            end-to-end: the real program started and driven
#                  (tests/linux, tests/windows, tests/web)
#   package        the Debian package made and inspected
#   install        the Debian package installed on this machine with apt-get
#
# and a test that drives a screen reader, as one that holds the resource
# lock "orca" does, also carries
#
#   screen-reader
#
# GoogleTest and Qt Test executables are unit tests wherever they are
# (GoogleTests.cmake, QtTests.cmake). PythonTests.cmake calls
# triangle_label_tests(), which labels the tests of the calling folder once
# the folder has been read, by the rules above: a test that already carries
# a kind names it itself. A folder that adds a test with add_test alone
# calls it too.
set(TRIANGLE_TEST_KINDS unit e2e package install)

function(triangle_label_tests)
  get_directory_property(scheduled TRIANGLE_TESTS_LABELLED)
  if(scheduled)
    return()
  endif()
  set_directory_properties(PROPERTIES TRIANGLE_TESTS_LABELLED TRUE)
  cmake_language(DEFER CALL _triangle_label_folder_tests)
endfunction()

# The kind of a test of this folder that names none: end-to-end in the
# platforms' folders of tests/, unit elsewhere.
function(_triangle_folder_test_kind variable)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^tests/(linux|windows|web)(/|$)")
    set(${variable} e2e PARENT_SCOPE)
  else()
    set(${variable} unit PARENT_SCOPE)
  endif()
endfunction()

function(_triangle_label_folder_tests)
  _triangle_folder_test_kind(folder_kind)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels)
    endif()
    set(kinds ${labels})
    list(FILTER kinds INCLUDE REGEX "^(${TRIANGLE_TEST_KINDS_REGEX})$")
    if(NOT kinds)
      list(APPEND labels ${folder_kind})
    endif()
    get_test_property(${test} RESOURCE_LOCK locks)
    if("orca" IN_LIST locks AND NOT "screen-reader" IN_LIST labels)
      list(APPEND labels screen-reader)
    endif()
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endforeach()
endfunction()
list(JOIN TRIANGLE_TEST_KINDS "|" TRIANGLE_TEST_KINDS_REGEX)
