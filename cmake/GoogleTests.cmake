# Registers the GoogleTest cases of `target` with CTest.
#
# A test passes only when GoogleTest reached its closing summary: a process
# that ends in the middle of a test, even with exit code 0 (a stray exit()
# in the code under test), fails. Once a pass pattern is set CTest no longer
# looks at the exit code, so the failure pattern also takes the reports that
# sanitizers print before they end a process that GoogleTest let pass.
#
# Natively, every case is its own CTest test with its own time limit, so a
# case that hangs fails alone. When cross-compiling, each process runs
# through the emulator, which costs seconds to start, so the whole executable
# is one test with a limit for all its cases together. OWN_DESKTOP runs a
# Windows executable that opens windows on a desktop of its own, which
# needs no display. ENVIRONMENT gives the tests one variable, NAME=value.
# The executable sees the headers of its own folder.
include(GoogleTest)

# What sanitizers print before they end a process, for every kind of test.
set(TRIANGLE_SANITIZER_REPORTS "ERROR: [A-Za-z]+Sanitizer|SUMMARY: [A-Za-z]+Sanitizer")
set(TRIANGLE_GTEST_PASSED "\\[  PASSED  \\]")
set(TRIANGLE_GTEST_FAILED "\\[  FAILED  \\]|${TRIANGLE_SANITIZER_REPORTS}")

function(triangle_add_gtests target)
  cmake_parse_arguments(PARSE_ARGV 1 GTESTS "OWN_DESKTOP" "ENVIRONMENT" "")
  triangle_test_headers(${target})
  if(WIN32)
    # The tests of stack traces name the executable's own functions, which
    # Windows finds only in an export table; the program exports nothing.
    # Link-time optimisation would make those functions local, so the tests
    # link the objects' ordinary code.
    target_link_options(${target} PRIVATE -Wl,--export-all-symbols -fno-lto)
  endif()
  set(properties
    PASS_REGULAR_EXPRESSION "${TRIANGLE_GTEST_PASSED}"
    FAIL_REGULAR_EXPRESSION "${TRIANGLE_GTEST_FAILED}"
    LABELS unit)
  if(GTESTS_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${GTESTS_ENVIRONMENT}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    if(GTESTS_OWN_DESKTOP)
      add_test(NAME ${target} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --own-desktop $<TARGET_FILE:${target}>)
    else()
      # A target named as the command runs through CMAKE_CROSSCOMPILING_EMULATOR.
      add_test(NAME ${target} COMMAND ${target})
    endif()
    set_tests_properties(${target} PROPERTIES ${properties} TIMEOUT 600)
    return()
  endif()
  gtest_discover_tests(${target} PROPERTIES ${properties} TIMEOUT 60)
endfunction()
