#include "components/widgetset/web/WebLabel.h"

#include <utility>

#include "components/widgetset/web/WebForm.h"

namespace ws::web {

namespace {

// A label is born showing a value: a polite live region, so that screen
// readers say its new text, whole, without moving the focus, and the
// pointer can select it to copy it. Linked to a control it captions (the
// form's LinkControls, PageLinkLabels), it lets the pointer through, so
// that a click on it does not move the focus to its control as a page's
// labels do, and announces nothing.
dom::ElementRecipe LabelElement(const ControlState& state) {
  dom::ElementRecipe recipe("label");
  recipe.Property("className", "label")
      .Property("textContent", state.Text)
      .Style("whiteSpace", "pre")
      .Style("padding", "0")
      .Style("pointerEvents", "auto")
      .Attribute("aria-live", "polite")
      .Attribute("aria-atomic", "true");
  return recipe;
}

}  // namespace

WebLabel::WebLabel(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state)
    : WebNative(targets, events, form.Element(), LabelElement(state), state, PlacementFor(state.Sizing)) {}

void WebLabel::SetFocusControl(NativeControl* control) {
  const auto* captioned = dynamic_cast<const WebControl*>(control);
  const std::pair<dom::Handle, dom::Handle> link{Element(), captioned != nullptr ? captioned->Element() : dom::kNone};
  dom::LinkLabels({&link, 1});
}

}  // namespace ws::web
