#pragma once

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

}  // namespace ws::web
