#pragma once

#include <optional>
#include <string_view>

#include "components/widgetset/Geometry.h"

namespace ws {

class NativeControl;

// The kinds of native control a widget set makes.
enum class ControlKind { Form, Edit, Button, Label };

// How a control's size follows its content when it is made.
enum class SizeRule {
  // The bounds as given.
  AsGiven,
  // The extent of the text on one line in the control's font (a label).
  FitText,
  // The height the control's font needs, with the width as given (an edit
  // box).
  FitFontHeight,
};

// Everything a native control starts with. The widget set makes the control
// from it in one step, at its final bounds: a change made afterwards costs
// the windowing system a message, a move or a redraw of its own.
struct ControlState {
  ControlKind Kind = ControlKind::Form;
  // The component's name, as the native object name that tools and screen
  // readers see.
  std::string_view Name;
  std::string_view Text;
  // For a form, its client area on the screen; for a control, its place in
  // the form's client area. Sizing may replace the size.
  Rect Bounds;
  SizeRule Sizing = SizeRule::AsGiven;
  // A font of its own with this character height in pixels (negative) or
  // cell height (positive); none for the default font.
  std::optional<int> FontHeight;
  // The form a control is placed on; none for a form.
  NativeControl* Parent = nullptr;
  // The control's place among its form's controls in the order they were
  // placed there, which need not be the order they are made in; Win32
  // numbers the controls after it.
  int Place = 0;
  // For a form, the name of its class, which names its window's class.
  std::string_view ClassName;
  // Whether the Tab key stops at the control; the form's Tab order lists
  // exactly the controls where it does.
  bool TabStop = false;
  // For a label, the name of the control it captions, if any: a page links
  // a label to its control by the control's id, which is known before the
  // control is made.
  std::string_view CaptionFor;
};

// `bounds` with the size that `sizing` takes from `measured`, the size the
// control's content needs.
constexpr Rect Fitted(const Rect& bounds, SizeRule sizing, Size measured) {
  switch (sizing) {
    case SizeRule::FitText:
      return {bounds.Left, bounds.Top, measured.Width, measured.Height};
    case SizeRule::FitFontHeight:
      return {bounds.Left, bounds.Top, bounds.Width, measured.Height};
    case SizeRule::AsGiven:
      break;
  }
  return bounds;
}

}  // namespace ws
