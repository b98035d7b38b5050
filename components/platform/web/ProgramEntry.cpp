// The frame main runs in. In the browser the page's script calls main: an
// error that escapes it would reach that script rather than
// std::terminate, and once main has waited for the page, what it returns
// reaches no exit. This frame gives both their meaning on every other
// platform: the terminate handler for an uncaught error, exit for the
// return value, with its exit handlers and its exit code for the page.
//
// The linker routes the call to the program's main (a main without
// parameters, which the compiler names __original_main) through
// __wrap___original_main, and __real___original_main names the original.

#include <cstdlib>
#include <exception>

extern "C" int __real___original_main();

extern "C" int __wrap___original_main() {
  int exitCode = 0;
  try {
    exitCode = __real___original_main();
  } catch (...) {
    // Inside the catch, so that the handler finds the error as the one
    // being handled, as it does when the runtime finds no handler.
    std::terminate();
  }
  std::exit(exitCode);
}
