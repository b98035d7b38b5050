#include "components/widgetset/web/WebForm.h"

#include <algorithm>

namespace ws::web {

WebForm::WebForm(PageEventTargets& targets, ControlEvents& events) : WebNative(targets, "div", events) {
  const dom::Handle element = Element();
  dom::SetStyle(element, "position", "relative");
  dom::SetStyle(element, "overflow", "hidden");
  // Laid out, so that its controls can be measured, but not seen, reached
  // or announced before Show.
  dom::SetStyle(element, "visibility", "hidden");
  dom::Set(element, "className", "form");
  dom::SetAttribute(element, "role", "form");
  dom::SetData(element, "keepsFocus", "");
  // Into the page's main landmark, where it has one.
  dom::Append(dom::kMain, element);
}

void WebForm::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  dom::SetStyle(Element(), "width", std::to_string(bounds.Width) + "px");
  dom::SetStyle(Element(), "height", std::to_string(bounds.Height) + "px");
}

void WebForm::SetText(std::string_view utf8) {
  caption_ = utf8;
  dom::SetAttribute(Element(), "aria-label", utf8);
  if (shown_) dom::SetTitle(caption_);
}

void WebForm::LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) {
  tabOrder_.assign(tabOrder.begin(), tabOrder.end());
  for (const LabelLink& link : labels) link.Label->SetFocusControl(link.Control);
}

void WebForm::Show(NativeControl* focus) {
  shown_ = true;
  dom::SetTitle(caption_);
  const auto* control = dynamic_cast<const WebControl*>(focus);
  dom::Show(Element(), control != nullptr ? control->Element() : dom::kNone);
}

void WebForm::MoveFocus(const NativeControl& control, FocusDirection direction) const {
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
  if (at == tabOrder_.end()) return;
  const auto from = static_cast<std::size_t>(at - tabOrder_.begin());
  const NativeControl* next = tabOrder_[NextInTabRing(from, tabOrder_.size(), direction)];
  if (const auto* web = dynamic_cast<const WebControl*>(next)) web->Focus();
}

}  // namespace ws::web
