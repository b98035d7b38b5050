#pragma once

#include <cstddef>
#include <optional>

// The keyboard's focus rule, the same on every widget set that moves the
// focus itself: which keys move it, and where it goes in the form's tab
// order.
namespace ws {

enum class FocusDirection { Forward, Backward };

// Which keys move the focus from a control: Tab and Shift+Tab always, the
// arrow keys only from a button.
enum class FocusKeys { Tab, TabAndArrows };

// The keys the rule knows, whatever codes a toolkit gives them.
enum class NavigationKey { Tab, Left, Up, Right, Down, Other };

// The modifier keys held with a key.
struct HeldModifiers {
  bool Shift = false;
  bool Control = false;
  bool Alt = false;
  bool Meta = false;
};

// Where `key` moves the focus: Tab forward and Shift+Tab backward, and with
// arrows Right and Down forward and Left and Up backward, each without
// other modifiers. Nothing for any other key.
std::optional<FocusDirection> FocusMove(NavigationKey key, HeldModifiers held, FocusKeys keys);

// The place in a tab order of `count` controls that the focus moves to from
// the place `from` (below `count`): the order is a ring, so the last
// control's next is the first and the first's previous the last.
std::size_t NextInTabRing(std::size_t from, std::size_t count, FocusDirection direction);

}  // namespace ws
