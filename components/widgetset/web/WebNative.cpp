#include "components/widgetset/web/WebNative.h"

#include <cstdlib>
#include <utility>

namespace ws::web {

namespace {

std::string Pixels(int value) { return std::to_string(value) + "px"; }

// What every control's element is born with besides its kind's own: its
// name and its font.
dom::MadeElement MakeElement(dom::Handle parent, dom::ElementRecipe recipe, const ControlState& state,
                             dom::Placement placement) {
  recipe.Property("id", state.Name);
  if (state.FontHeight) recipe.Style("fontSize", Pixels(std::abs(*state.FontHeight)));
  return dom::Make(parent, recipe, state.Bounds, placement);
}

}  // namespace

WebControl::WebControl(PageEventTargets& targets, ControlEvents& events, dom::Handle parent, dom::ElementRecipe recipe,
                       const ControlState& state, dom::Placement placement)
    : WebControl(targets, events, MakeElement(parent, std::move(recipe), state, placement)) {}

WebControl::WebControl(PageEventTargets& targets, ControlEvents& events, const dom::MadeElement& made)
    : events_(events), element_(targets, made.Element, *this), bounds_(made.Bounds) {}

void WebControl::SetElementName(std::string_view name) const { dom::Set(Element(), "id", name); }

void WebControl::PlaceElement(const Rect& bounds) {
  bounds_ = bounds;
  dom::Place(Element(), bounds);
}

void WebControl::SetElementFontHeight(int pixels) const {
  dom::SetStyle(Element(), "fontSize", Pixels(std::abs(pixels)));
}

Size WebControl::NaturalSize(WidthRule widthRule) const {
  return dom::Measure(Element(), widthRule == WidthRule::Keep);
}

dom::Placement PlacementFor(SizeRule sizing) {
  switch (sizing) {
    case SizeRule::FitText:
      return dom::Placement::FitContent;
    case SizeRule::FitFontHeight:
      return dom::Placement::FitContentHeight;
    case SizeRule::AsGiven:
      break;
  }
  return dom::Placement::AsGiven;
}

}  // namespace ws::web
