#include "components/forms/TScreen.h"

const TClassInfo TScreen::Class{.Name = "TScreen", .Parent = &TComponent::Class};
