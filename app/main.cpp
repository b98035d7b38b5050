#include <exception>

#include "app/unit1.h"
#include "components/forms/Globals.h"

int main() {
  // An error that escapes the start-up goes to the terminate hook, which
  // reports it, as the current exception. Caught here, it does so on every
  // system: on x86-64 Windows, an error that unwinds through destructors and
  // then finds no handler ends the process through abort() instead.
  try {
    RequireDerivedFormResource = true;
    Application.Initialize();
    Application.CreateForm<TForm1>(Form1);
    Application.Run();
  } catch (...) {
    std::terminate();
  }
}
