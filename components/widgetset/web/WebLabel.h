#pragma once

#include "components/widgetset/web/WebNative.h"

namespace ws::web {

class WebForm;

// A one-line caption in plain text, aligned top-left and never focused. It
// names the control it captions for screen readers (a label for it), lets
// the pointer through, and stands right before its control in the page, so
// that reading the page in order reads each caption before its control. A
// label that captions no control shows a value instead: a live region whose
// changes screen readers announce, selectable to be copied.
class WebLabel final : public WebNative<NativeLabel> {
 public:
  WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state);

  void SetText(std::string_view utf8) override { dom::Set(Element(), "textContent", utf8); }
  std::string Text() const override { return dom::Text(Element(), "textContent"); }
  Size PreferredSize() const override { return NaturalSize(WidthRule::Natural); }
  void SetFocusControl(NativeControl* control) override;

  void HandlePageEvent(const PageEvent&) override {}
};

}  // namespace ws::web
