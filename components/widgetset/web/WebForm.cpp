#include "components/widgetset/web/WebForm.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ws::web {

namespace {

// The form's area as the program makes it: laid out, so that its controls
// can be measured, but not seen, reached or announced before Show.
dom::ElementRecipe FormElement(const ControlState& state) {
  dom::ElementRecipe recipe = ControlElement(state);
  recipe.Style("visibility", "hidden");
  return recipe;
}

}  // namespace

// Into the page's main landmark, where it has one.
WebForm::WebForm(PageEventTargets& targets, ControlEvents& events, const ControlState& state)
    : WebNative(targets, events, dom::kMain, FormElement(state), state), caption_(state.Text), bounds_(state.Bounds) {}

void WebForm::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  dom::SetStyle(Element(), "width", CssPixels(bounds.Width));
  dom::SetStyle(Element(), "height", CssPixels(bounds.Height));
}

void WebForm::SetText(std::string_view utf8) {
  caption_ = utf8;
  dom::SetAttribute(Element(), "aria-label", utf8);
  if (shown_) dom::SetTitle(caption_);
}

void WebForm::LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) {
  tabOrder_.assign(tabOrder.begin(), tabOrder.end());
  std::vector<std::pair<dom::Handle, dom::Handle>> links;
  for (const LabelLink& link : labels) {
    const auto* label = dynamic_cast<const WebControl*>(link.Label);
    const auto* control = dynamic_cast<const WebControl*>(link.Control);
    if (label != nullptr) links.emplace_back(label->Element(), control != nullptr ? control->Element() : dom::kNone);
  }
  if (!links.empty()) dom::LinkLabels(links);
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
