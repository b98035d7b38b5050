#include "components/widgetset/FocusMove.h"

namespace ws {

std::optional<FocusDirection> FocusMove(NavigationKey key, HeldModifiers held, FocusKeys keys) {
  if (key == NavigationKey::Tab && !held.Control && !held.Alt && !held.Meta) {
    return held.Shift ? FocusDirection::Backward : FocusDirection::Forward;
  }
  if (keys != FocusKeys::TabAndArrows || held.Shift || held.Control || held.Alt || held.Meta) return std::nullopt;
  switch (key) {
    case NavigationKey::Right:
    case NavigationKey::Down:
      return FocusDirection::Forward;
    case NavigationKey::Left:
    case NavigationKey::Up:
      return FocusDirection::Backward;
    default:
      return std::nullopt;
  }
}

std::size_t NextInTabRing(std::size_t from, std::size_t count, FocusDirection direction) {
  return (from + (direction == FocusDirection::Forward ? 1 : count - 1)) % count;
}

}  // namespace ws
