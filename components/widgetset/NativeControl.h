#pragma once

#include <span>
#include <string>
#include <string_view>

#include "components/widgetset/Geometry.h"

namespace ws {

// A control's native counterpart: what the component library asks of the
// windowing system for one control. It is made whole from a ControlState
// (WidgetSet::CreateControl); the setters are for changes after that.
// Destroying it destroys the native control.
class NativeControl {
 public:
  NativeControl() = default;
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;
  virtual ~NativeControl() = default;

  // The component's name, as the native object name that tools and screen
  // readers see.
  virtual void SetName(std::string_view name) = 0;
  virtual void SetBounds(const Rect& bounds) = 0;
  // Where the control is: for a control its place in the form's client
  // area, for a form its client area on the screen.
  virtual Rect Bounds() const = 0;
  virtual void SetText(std::string_view utf8) = 0;
  virtual std::string Text() const = 0;
  // A font of its own with this character height in pixels.
  virtual void SetFontHeight(int pixels) = 0;
  // The size the control needs for its text and font: for a label the
  // extent of its text on one line, for an edit box the height its font
  // needs (with the current width).
  virtual Size PreferredSize() const = 0;
};

// A label: it may name another control for screen readers and take the
// focus for it.
class NativeLabel : public NativeControl {
 public:
  virtual void SetFocusControl(NativeControl* control) = 0;
};

// A label and the control it names.
struct LabelLink {
  NativeLabel* Label = nullptr;
  NativeControl* Control = nullptr;
};

// A top-level window.
class NativeForm : public NativeControl {
 public:
  // Links the form's controls to each other once all of them exist, which
  // is the one step after their creation: Tab visits `tabOrder` in that
  // order, and each label of `labels` names its control. The controls were
  // made in that order, each label just before the control it names, so
  // nothing needs to move.
  virtual void LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) = 0;
  // Shows the window, activates it and gives `focus` the keyboard focus.
  virtual void Show(NativeControl* focus) = 0;
};

}  // namespace ws
