#ifdef _WIN32
#include <exception>
#endif

#include "app/unit1.h"
#include "components/forms/Globals.h"

int main() {
#ifdef _WIN32
  // An error that escapes the start-up goes to the terminate hook, which
  // reports it, as the current exception. On x86-64 Windows an error that
  // unwinds through destructors and then finds no handler ends the process
  // through abort() instead, so both Windows builds catch it here and
  // hand it on.
  try {
#endif
    RequireDerivedFormResource = true;
    Application.Initialize();
    Application.CreateForm<TForm1>(Form1);
    Application.Run();
#ifdef _WIN32
  } catch (...) {
    std::terminate();
  }
#endif
}
