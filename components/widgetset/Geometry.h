#pragma once

namespace ws {

struct Size {
  int Width = 0;
  int Height = 0;
  bool operator==(const Size&) const = default;
};

// A rectangle in pixels; for a top-level window, the client area on the
// screen, for a control, its place in its parent's client area.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace ws
