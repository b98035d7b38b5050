// What becomes of an error that no handler of the program catches, on
// Windows.
//
// main runs in a frame of its own. An error that escapes main goes to the
// terminate handler, which reports it as the current exception. On x86-64
// Windows an error that unwinds through destructors and then finds no
// handler ends the process through abort() instead, past that handler:
// caught here, it reaches the handler on both architectures. The linker
// routes the runtime's call to main through __wrap_main, and __real_main
// names the program's own.
//
// The runtime's default terminate handler, which applies until the program
// installs its own and after it is gone, names the error's type through the
// C++ demangler, a sixth of the executable's code. The linker routes the
// runtime's references to it to __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv,
// which says what the error says of itself, so the demangler stays out.

#include <cstdlib>
#include <exception>

#include "components/platform/ProcessOutput.h"

extern "C" int __real_main(int argc, char** argv, char** envp);

extern "C" int __wrap_main(int argc, char** argv, char** envp) {
  try {
    return __real_main(argc, argv, envp);
  } catch (...) {
    // Inside the catch, so that the handler finds the error as the one
    // being handled, as it does when the runtime finds no handler.
    std::terminate();
  }
}

// Writes its lines piece by piece: an error that ran out of memory must not
// need more.
extern "C" [[noreturn]] void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() {
  const std::exception_ptr error = std::current_exception();
  if (!error) {
    platform::WriteToStandardError("terminate called without an active exception\n");
    std::abort();
  }
  platform::WriteToStandardError("terminate called after an uncaught error\n");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    platform::WriteToStandardError("  what():  ");
    platform::WriteToStandardError(known.what());
    platform::WriteToStandardError("\n");
  } catch (...) {
  }
  std::abort();
}
