#include "components/widgetset/web/WebLabel.h"

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

using emscripten::val;

WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events)
    : WebNative(targets, "label", events) {
  val element = Element();
  element.set("className", "label");
  val style = element["style"];
  style.set("whiteSpace", "pre");
  style.set("pointerEvents", "none");
  style.set("padding", "0");
  form.Element().call<void>("append", element);
}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  if (captioned == nullptr) {
    Element().call<void>("removeAttribute", std::string("for"));
    return;
  }
  Element().set("htmlFor", captioned->Element()["id"]);
  captioned->Element().call<void>("before", Element());
}

}  // namespace ws::web
