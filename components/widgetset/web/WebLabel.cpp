#include "components/widgetset/web/WebLabel.h"

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events)
    : WebNative(targets, "label", events) {
  const dom::Handle element = Element();
  dom::Set(element, "className", "label");
  dom::SetStyle(element, "whiteSpace", "pre");
  dom::SetStyle(element, "pointerEvents", "none");
  dom::SetStyle(element, "padding", "0");
  dom::Append(form.Element(), element);
}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  if (captioned == nullptr) {
    dom::RemoveAttribute(Element(), "for");
    return;
  }
  dom::Set(Element(), "htmlFor", dom::Text(captioned->Element(), "id"));
  dom::PutBefore(Element(), captioned->Element());
}

}  // namespace ws::web
