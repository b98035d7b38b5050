#pragma once

#include <optional>

#include "components/widgetset/FocusMove.h"
#include "components/widgetset/web/PageEvents.h"
#include "components/widgetset/web/elements/KeyCodes.h"

namespace ws::web {

// The key of `event` as the focus rule knows it.
inline NavigationKey NavigationKeyOf(const PageEvent& event) {
  switch (event.Key) {
    case kTabKey:
      return NavigationKey::Tab;
    case kLeftKey:
      return NavigationKey::Left;
    case kUpKey:
      return NavigationKey::Up;
    case kRightKey:
      return NavigationKey::Right;
    case kDownKey:
      return NavigationKey::Down;
    default:
      return NavigationKey::Other;
  }
}

// Where the key of `event` moves the focus (ws::FocusMove).
inline std::optional<FocusDirection> FocusMove(const PageEvent& event, FocusKeys keys) {
  const HeldModifiers held{.Shift = event.Has(kShiftKey),
                           .Control = event.Has(kControlKey),
                           .Alt = event.Has(kAltKey),
                           .Meta = event.Has(kMetaKey)};
  return ws::FocusMove(NavigationKeyOf(event), held, keys);
}

}  // namespace ws::web
