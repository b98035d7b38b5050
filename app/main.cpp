/*
 * Requires stored form descriptions before creating the main window, then runs it.
 */
#include "app/unit1.h"
#include "components/forms/Globals.h"

int main() {
  RequireDerivedFormResource = true;
  Application.Initialize();
  Application.CreateForm<TForm1>(Form1);
  Application.Run();
}
