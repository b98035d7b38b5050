#pragma once

#include <optional>

#include "components/widgetset/web/PageEvents.h"

namespace ws::web {

// The codes of the keys the widget set handles itself, as keyboard events
// give them (keyCode): the same in every browser and keyboard layout.
enum KeyCode : int {
  kTabKey = 9,
  kEnterKey = 13,
  kSpaceKey = 32,
  kLeftKey = 37,
  kUpKey = 38,
  kRightKey = 39,
  kDownKey = 40,
};

enum class FocusDirection { Forward, Backward };

// Which keys move the focus from a control: Tab and Shift+Tab always, the
// arrow keys only from a button.
enum class FocusKeys { Tab, TabAndArrows };

// Where the key of `event` moves the focus: Tab forward and Shift+Tab
// backward, and with arrows Right and Down forward and Left and Up
// backward, each without other modifiers. Nothing for any other key.
inline std::optional<FocusDirection> FocusMove(const PageEvent& event, FocusKeys keys) {
  if (event.Key == kTabKey && !event.Has(kControlKey) && !event.Has(kAltKey) && !event.Has(kMetaKey)) {
    return event.Has(kShiftKey) ? FocusDirection::Backward : FocusDirection::Forward;
  }
  if (keys != FocusKeys::TabAndArrows || event.HasModifier()) return std::nullopt;
  switch (event.Key) {
    case kRightKey:
    case kDownKey:
      return FocusDirection::Forward;
    case kLeftKey:
    case kUpKey:
      return FocusDirection::Backward;
    default:
      return std::nullopt;
  }
}

}  // namespace ws::web
