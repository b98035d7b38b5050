#include "components/widgetset/web/WebForm.h"

#include <algorithm>

namespace ws::web {

using emscripten::val;

WebForm::WebForm(PageEventTargets& targets, ControlEvents& events) : WebNative(targets, "div", events) {
  val element = Element();
  val style = element["style"];
  style.set("position", "relative");
  style.set("overflow", "hidden");
  // Laid out, so that its controls can be measured, but not seen, reached
  // or announced before Show.
  style.set("visibility", "hidden");
  element.set("className", "form");
  element.call<void>("setAttribute", std::string("role"), std::string("form"));
  element["dataset"].set("keepsFocus", "");
  // Into the page's main landmark, where it has one.
  val document = val::global("document");
  val main = document.call<val>("querySelector", std::string("main"));
  (main.isNull() ? document["body"] : main).call<void>("append", element);
}

void WebForm::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  val style = Element()["style"];
  style.set("width", std::to_string(bounds.Width) + "px");
  style.set("height", std::to_string(bounds.Height) + "px");
}

void WebForm::SetText(std::string_view utf8) {
  caption_ = utf8;
  Element().call<void>("setAttribute", std::string("aria-label"), ToJs(utf8));
  if (shown_) val::global("document").set("title", ToJs(caption_));
}

void WebForm::SetTabOrder(std::span<NativeControl* const> controls) {
  tabOrder_.assign(controls.begin(), controls.end());
}

void WebForm::Show(NativeControl* focus) {
  shown_ = true;
  val::global("document").set("title", ToJs(caption_));
  Element()["style"].set("visibility", "visible");
  if (const auto* control = dynamic_cast<const WebControl*>(focus)) control->Focus();
}

void WebForm::MoveFocus(const NativeControl& control, FocusDirection direction) const {
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
  if (at == tabOrder_.end()) return;
  const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  const std::ptrdiff_t step = direction == FocusDirection::Forward ? 1 : count - 1;
  const NativeControl* next = tabOrder_[static_cast<std::size_t>((at - tabOrder_.begin() + step) % count)];
  if (const auto* web = dynamic_cast<const WebControl*>(next)) web->Focus();
}

}  // namespace ws::web
