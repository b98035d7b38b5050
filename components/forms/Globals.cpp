#include "components/forms/Globals.h"

// Initialised as a constant, so it holds its value before any object below
// is created.
bool RequireDerivedFormResource = false;

// Both objects are defined in this one file so that their order of creation
// is this order of definition, and their destruction the reverse. The
// application is handed the screen and the flag here; no other code of the
// library reaches for these globals.
TScreen Screen;
TApplication Application{Screen, RequireDerivedFormResource, ws::CreateWidgetSet()};
