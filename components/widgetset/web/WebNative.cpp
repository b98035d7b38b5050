#include "components/widgetset/web/WebNative.h"

#include <cstdlib>

namespace ws::web {

namespace {

std::string Pixels(int value) { return std::to_string(value) + "px"; }

}  // namespace

WebControl::WebControl(PageEventTargets& targets, const char* tagName, ControlEvents& events)
    : events_(events), element_(targets, tagName, *this) {}

void WebControl::SetElementName(std::string_view name) const { dom::Set(Element(), "id", name); }

void WebControl::PlaceElement(const Rect& bounds) const { dom::Place(Element(), bounds); }

void WebControl::SetElementFontHeight(int pixels) const {
  dom::SetStyle(Element(), "fontSize", Pixels(std::abs(pixels)));
}

Size WebControl::NaturalSize(WidthRule widthRule) const {
  return dom::Measure(Element(), widthRule == WidthRule::Keep);
}

}  // namespace ws::web
