#include "components/widgetset/web/WebLabel.h"

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

namespace {

// A label that captions no control shows a value the program sets, such as
// a result: a polite live region, so that screen readers say its new text,
// whole, without moving the focus, and the pointer can select it to copy
// it. A caption lets the pointer through, so that a click on it does not
// move the focus to its control as a page's labels do.
void SetLiveRegion(dom::Handle element, bool live) {
  dom::SetStyle(element, "pointerEvents", live ? "auto" : "none");
  if (live) {
    dom::SetAttribute(element, "aria-live", "polite");
    dom::SetAttribute(element, "aria-atomic", "true");
  } else {
    dom::RemoveAttribute(element, "aria-live");
    dom::RemoveAttribute(element, "aria-atomic");
  }
}

}  // namespace

WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events)
    : WebNative(targets, "label", events) {
  const dom::Handle element = Element();
  dom::Set(element, "className", "label");
  dom::SetStyle(element, "whiteSpace", "pre");
  dom::SetStyle(element, "padding", "0");
  SetLiveRegion(element, true);
  dom::Append(form.Element(), element);
}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  SetLiveRegion(Element(), captioned == nullptr);
  if (captioned == nullptr) {
    dom::RemoveAttribute(Element(), "for");
    return;
  }
  dom::Set(Element(), "htmlFor", dom::Text(captioned->Element(), "id"));
  dom::PutBefore(Element(), captioned->Element());
}

void WebLabel::SetText(std::string_view utf8) { dom::Set(Element(), "textContent", utf8); }

}  // namespace ws::web
