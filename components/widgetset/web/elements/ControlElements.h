#pragma once

#include <initializer_list>
#include <string>

#include "components/widgetset/ControlState.h"
#include "components/widgetset/web/elements/ElementRecipe.h"

namespace ws::web {

// The element of a control in its whole initial state: its tag, id, text,
// font, attributes and data-* values. The widget set makes it on the page
// from this at run time, and the site's build writes the same into the
// page's markup, so the two cannot differ.
dom::ElementRecipe ControlElement(const ControlState& state);

// Where a control's element goes in its parent: a form's in the flow of the
// page, a control's at its bounds, its size following its content as its
// sizing says.
dom::Placement ControlPlacement(const ControlState& state);

// A length in CSS pixels, as styles give it.
std::string CssPixels(int value);

// The keys, by code (KeyCodes.h), as an element's data-own-keys value: the
// page hands their key events to the program and does nothing else with
// them.
std::string OwnKeys(std::initializer_list<int> keys);

}  // namespace ws::web
