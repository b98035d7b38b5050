#include "components/widgetset/web/elements/ControlElements.h"

#include <cstdlib>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/elements/KeyCodes.h"

namespace ws::web {

namespace {

// The form's area: at its client size, named by its caption.
dom::ElementRecipe FormElement(const ControlState& state) {
  dom::ElementRecipe recipe("div");
  recipe.Property("className", "form")
      .Style("position", "relative")
      .Style("overflow", "hidden")
      .Style("width", CssPixels(state.Bounds.Width))
      .Style("height", CssPixels(state.Bounds.Height))
      .Attribute("role", "form")
      .Attribute("aria-label", state.Text)
      .Data("keepsFocus", "");
  return recipe;
}

// An edit box with none of the browser's suggestions or corrections, whose
// Tab and Enter the program handles.
dom::ElementRecipe EditElement(const ControlState& state) {
  dom::ElementRecipe recipe("input");
  recipe.Property("type", "text")
      .Property("className", "edit")
      .Property("autocomplete", "off")
      .Property("value", state.Text)
      .Attribute("spellcheck", "false")
      .Attribute("autocorrect", "off")
      .Attribute("autocapitalize", "off")
      .Data("ownKeys", OwnKeys({kTabKey, kEnterKey}));
  return recipe;
}

dom::ElementRecipe ButtonElement(const ControlState& state) {
  dom::ElementRecipe recipe("button");
  recipe.Property("type", "button")
      .Property("className", "button")
      .Property("textContent", state.Text)
      .Data("ownKeys", OwnKeys({kTabKey, kEnterKey, kSpaceKey, kLeftKey, kUpKey, kRightKey, kDownKey}));
  return recipe;
}

// A label that captions a control is a label for it, right before it: read
// before the control and naming it for screen readers. It lets the pointer
// through, so that a click on it does not move the focus to its control as
// a page's labels do, and announces nothing. A label that captions nothing
// shows a value: a polite live region, so that screen readers say its new
// text, whole, without moving the focus, and the pointer can select it to
// copy it.
dom::ElementRecipe LabelElement(const ControlState& state) {
  dom::ElementRecipe recipe("label");
  recipe.Property("className", "label")
      .Property("textContent", state.Text)
      .Style("whiteSpace", "pre")
      .Style("padding", "0px");
  if (!state.CaptionFor.empty()) {
    recipe.Property("htmlFor", state.CaptionFor).Style("pointerEvents", "none");
  } else {
    recipe.Style("pointerEvents", "auto").Attribute("aria-live", "polite").Attribute("aria-atomic", "true");
  }
  return recipe;
}

dom::ElementRecipe KindElement(const ControlState& state) {
  switch (state.Kind) {
    case ControlKind::Form:
      return FormElement(state);
    case ControlKind::Edit:
      return EditElement(state);
    case ControlKind::Button:
      return ButtonElement(state);
    case ControlKind::Label:
      return LabelElement(state);
  }
  throw EWidgetSetError("No element for this kind of control");
}

}  // namespace

// Every control's element carries its name, which tools and tests find it
// by, and a font of its own where it has one: CSS's font size is the em
// height, which is the character height without internal leading; a
// positive height (a cell height) is taken as the same.
dom::ElementRecipe ControlElement(const ControlState& state) {
  dom::ElementRecipe recipe = KindElement(state);
  recipe.Property("id", state.Name);
  if (state.FontHeight) recipe.Style("fontSize", CssPixels(std::abs(*state.FontHeight)));
  return recipe;
}

dom::Placement ControlPlacement(const ControlState& state) {
  if (state.Kind == ControlKind::Form) return dom::Placement::InFlow;
  switch (state.Sizing) {
    case SizeRule::FitText:
      return dom::Placement::FitContent;
    case SizeRule::FitFontHeight:
      return dom::Placement::FitContentHeight;
    case SizeRule::AsGiven:
      break;
  }
  return dom::Placement::AsGiven;
}

std::string CssPixels(int value) { return std::to_string(value) + "px"; }

std::string OwnKeys(std::initializer_list<int> keys) {
  std::string list;
  for (const int key : keys) list += (list.empty() ? "" : " ") + std::to_string(key);
  return list;
}

}  // namespace ws::web
