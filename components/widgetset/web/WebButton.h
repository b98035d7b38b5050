#pragma once

#include "components/widgetset/web/WebNative.h"

namespace ws::web {

class WebForm;

// A push button that reports each click once: a click of the mouse, an
// activation by the page (an access key, a screen reader), or Enter or
// Space without modifiers released on the button where they were pressed.
// The browser would click at Enter's press; here the press only shows the
// button down. Tab, Shift+Tab and the arrow keys move the focus in its
// form's Tab order.
class WebButton final : public WebNative<NativeControl> {
 public:
  WebButton(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state);

  void SetText(std::string_view utf8) override { dom::Set(Element(), "textContent", utf8); }
  std::string Text() const override { return dom::Text(Element(), "textContent"); }
  Size PreferredSize() const override { return NaturalSize(WidthRule::Natural); }

  void HandlePageEvent(const PageEvent& event) override;

 private:
  void HandleKeyDown(const PageEvent& event);
  // Shows the button down, held by `key`, or up again.
  void Press(int key);
  void Release();

  const WebForm& form_;
  // The key that holds the button down, or 0.
  int pressedKey_ = 0;
};

}  // namespace ws::web
