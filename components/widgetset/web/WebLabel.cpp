#include "components/widgetset/web/WebLabel.h"

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

using emscripten::val;

namespace {

// A label that captions no control shows a value the program sets, such as
// a result: a polite live region, so that screen readers say its new text,
// whole, without moving the focus, and the pointer can select it to copy
// it. A caption lets the pointer through, so that a click on it does not
// move the focus to its control as a page's labels do.
void SetLiveRegion(const val& element, bool live) {
  element["style"].set("pointerEvents", live ? "auto" : "none");
  if (live) {
    element.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    element.call<void>("setAttribute", std::string("aria-atomic"), std::string("true"));
  } else {
    element.call<void>("removeAttribute", std::string("aria-live"));
    element.call<void>("removeAttribute", std::string("aria-atomic"));
  }
}

}  // namespace

WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events)
    : WebNative(targets, "label", events) {
  val element = Element();
  element.set("className", "label");
  val style = element["style"];
  style.set("whiteSpace", "pre");
  style.set("padding", "0");
  SetLiveRegion(element, true);
  form.Element().call<void>("append", element);
}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  SetLiveRegion(Element(), captioned == nullptr);
  if (captioned == nullptr) {
    Element().call<void>("removeAttribute", std::string("for"));
    return;
  }
  Element().set("htmlFor", captioned->Element()["id"]);
  captioned->Element().call<void>("before", Element());
}

// The same text again changes nothing, so a live region announces nothing.
void WebLabel::SetText(std::string_view utf8) {
  if (Text() != utf8) Element().set("textContent", ToJs(utf8));
}

}  // namespace ws::web
