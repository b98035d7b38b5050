#pragma once

#include <string>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/ControlState.h"
#include "components/widgetset/NativeControl.h"
#include "components/widgetset/web/PageElement.h"
#include "components/widgetset/web/elements/ControlElements.h"

namespace ws::web {

// An element of the page that is the native control of one component: the
// parts every kind of control shares, whatever interface it implements.
class WebControl : public PageEventHandler {
 public:
  // Makes the element that `recipe` describes (ControlElement, for
  // `state`) in `parent`, whole: in one call into the page, at the bounds
  // of `state` and its size fitted as its sizing says.
  WebControl(PageEventTargets& targets, ControlEvents& events, dom::Handle parent, const dom::ElementRecipe& recipe,
             const ControlState& state);
  // The same, for an element that is born as ControlElement makes it.
  WebControl(PageEventTargets& targets, ControlEvents& events, dom::Handle parent, const ControlState& state);
  WebControl(const WebControl&) = delete;
  WebControl& operator=(const WebControl&) = delete;
  virtual ~WebControl() = default;

  dom::Handle Element() const { return element_.Handle(); }
  void Focus() const { dom::Call(Element(), "focus"); }

 protected:
  ControlEvents& Events() const { return events_; }
  const Rect& PlacedBounds() const { return bounds_; }

  // The element's id: the component's name, which tools and tests find it
  // by.
  void SetElementName(std::string_view name) const;
  // Places the element in its form's client area, in CSS pixels.
  void PlaceElement(const Rect& bounds);
  // A font of the element's own with this character height: CSS's font
  // size is the em height, which is the character height without internal
  // leading. A positive height (a cell height) is taken as the same.
  void SetElementFontHeight(int pixels) const;
  // The element's size as its content and font make it, without the size
  // given to it; with WidthRule::Keep the given width stays, and only the
  // height is measured.
  enum class WidthRule { Natural, Keep };
  Size NaturalSize(WidthRule widthRule) const;

 private:
  WebControl(PageEventTargets& targets, ControlEvents& events, const dom::MadeElement& made);

  ControlEvents& events_;
  PageElement element_;
  Rect bounds_;
};

// A control of the interface `Interface` on a WebControl.
template <class Interface>
class WebNative : public Interface, public WebControl {
 public:
  using WebControl::WebControl;

  void SetName(std::string_view name) override { SetElementName(name); }
  void SetBounds(const Rect& bounds) override { PlaceElement(bounds); }
  Rect Bounds() const override { return PlacedBounds(); }
  void SetFontHeight(int pixels) override { SetElementFontHeight(pixels); }
};

}  // namespace ws::web
