#include "components/widgetset/web/WebNative.h"

#include <cmath>
#include <cstdlib>

namespace ws::web {

using emscripten::val;

namespace {

std::string Pixels(int value) { return std::to_string(value) + "px"; }

int CeilPixels(const val& length) { return static_cast<int>(std::ceil(length.as<double>())); }

}  // namespace

WebControl::WebControl(PageEventTargets& targets, const char* tagName, ControlEvents& events)
    : events_(events), element_(targets, tagName, *this) {}

void WebControl::SetElementName(std::string_view name) const { Element().set("id", ToJs(name)); }

void WebControl::PlaceElement(const Rect& bounds) const {
  // Exactly there, whatever the stylesheet says: the bounds include the
  // border, and nothing flows around the control.
  val style = Element()["style"];
  style.set("position", "absolute");
  style.set("boxSizing", "border-box");
  style.set("margin", "0");
  style.set("left", Pixels(bounds.Left));
  style.set("top", Pixels(bounds.Top));
  style.set("width", Pixels(bounds.Width));
  style.set("height", Pixels(bounds.Height));
}

void WebControl::SetElementFontHeight(int pixels) const {
  Element()["style"].set("fontSize", Pixels(std::abs(pixels)));
}

Size WebControl::NaturalSize(WidthRule widthRule) const {
  val style = Element()["style"];
  val width = style["width"];
  val height = style["height"];
  if (widthRule == WidthRule::Natural) style.set("width", "");
  style.set("height", "");
  val box = Element().call<val>("getBoundingClientRect");
  const Size size{CeilPixels(box["width"]), CeilPixels(box["height"])};
  style.set("width", width);
  style.set("height", height);
  return size;
}

}  // namespace ws::web
