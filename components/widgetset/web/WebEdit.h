#pragma once

#include "components/widgetset/web/WebNative.h"

namespace ws::web {

class WebForm;

// A one-line edit box with no length limit, and none of the browser's
// suggestions or corrections. Enter selects its text, and Tab and
// Shift+Tab move the focus in its form's Tab order. It selects all of its
// text when it gets the focus, except by a left click, after which it
// selects all at the release of that click.
class WebEdit final : public WebNative<NativeControl> {
 public:
  WebEdit(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state);

  void SetText(std::string_view utf8) override { dom::Set(Element(), "value", utf8); }
  std::string Text() const override { return dom::Text(Element(), "value"); }
  Size PreferredSize() const override { return NaturalSize(WidthRule::Keep); }

  void HandlePageEvent(const PageEvent& event) override;

 private:
  void SelectAll() const { dom::Call(Element(), "select"); }

  const WebForm& form_;
  bool leftButtonDown_ = false;
  bool selectAllOnRelease_ = false;
};

}  // namespace ws::web
