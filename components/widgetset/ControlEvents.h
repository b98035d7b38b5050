#pragma once

namespace ws {

// What a native control reports to the component that owns it. The widget
// set calls these inside its message delivery, so an error they raise never
// reaches the native toolkit.
class ControlEvents {
 public:
  // A button was clicked (by the mouse, Space or Enter).
  virtual void Clicked() {}
  // The user asked to close a top-level window (close box, Alt+F4, the
  // window menu). The window stays open unless the component closes it.
  virtual void CloseRequested() {}

 protected:
  ControlEvents() = default;
  ControlEvents(const ControlEvents&) = default;
  ControlEvents& operator=(const ControlEvents&) = default;
  ~ControlEvents() = default;
};

}  // namespace ws
