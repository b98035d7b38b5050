#include "components/widgetset/web/WebNative.h"

#include <cstdlib>

namespace ws::web {

WebControl::WebControl(PageEventTargets& targets, ControlEvents& events, dom::Handle parent,
                       const dom::ElementRecipe& recipe, const ControlState& state)
    : WebControl(targets, events, dom::Make(parent, recipe, state.Bounds, ControlPlacement(state))) {}

WebControl::WebControl(PageEventTargets& targets, ControlEvents& events, dom::Handle parent, const ControlState& state)
    : WebControl(targets, events, parent, ControlElement(state), state) {}

WebControl::WebControl(PageEventTargets& targets, ControlEvents& events, const dom::MadeElement& made)
    : events_(events), element_(targets, made.Element, *this), bounds_(made.Bounds) {}

void WebControl::SetElementName(std::string_view name) const { dom::Set(Element(), "id", name); }

void WebControl::PlaceElement(const Rect& bounds) {
  bounds_ = bounds;
  dom::Place(Element(), bounds);
}

void WebControl::SetElementFontHeight(int pixels) const {
  dom::SetStyle(Element(), "fontSize", CssPixels(std::abs(pixels)));
}

Size WebControl::NaturalSize(WidthRule widthRule) const {
  return dom::Measure(Element(), widthRule == WidthRule::Keep);
}

}  // namespace ws::web
