#include "components/forms/Globals.h"

// Both objects are defined in this one file so that their order of creation
// is this order of definition, and their destruction the reverse.
TScreen Screen;
TApplication Application;

bool RequireDerivedFormResource = false;
