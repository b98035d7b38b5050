#include "components/widgetset/web/WebLabel.h"

#include <utility>

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

// A label is born linked to the control it captions, or showing a value
// (ControlElement); the form's LinkControls and SetFocusControl link it
// again (PageLinkLabels).
WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state)
    : WebNative(targets, events, form.Element(), state) {}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  const std::pair<dom::Handle, dom::Handle> link{Element(), captioned != nullptr ? captioned->Element() : dom::kNone};
  dom::LinkLabels({&link, 1});
}

}  // namespace ws::web
