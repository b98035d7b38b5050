#include "tools/prerender/MarkupWidgetSet.h"

#include "components/widgetset/web/elements/ControlElements.h"
#include "components/widgetset/web/elements/ElementMarkup.h"

namespace {

// What a form's control is asked after it is made changes the page after
// its markup was written: the stored form, built, asks none of it, and
// anything else is refused rather than left out of the page.
[[noreturn]] void RefuseChange(std::string_view what) {
  throw ws::EWidgetSetError("The page's markup cannot follow a change of " + std::string(what) +
                            " after a control is made");
}

// A control by its name, which is its element's id.
class NamedControl {
 public:
  virtual const std::string& Name() const = 0;

 protected:
  ~NamedControl() = default;
};

template <class Interface>
class WrittenControl : public Interface, public NamedControl {
 public:
  explicit WrittenControl(const ws::ControlState& state)
      : name_(state.Name), bounds_(state.Bounds), text_(state.Text) {}

  const std::string& Name() const override { return name_; }

  void SetName(std::string_view) override { RefuseChange("a name"); }
  void SetBounds(const ws::Rect&) override { RefuseChange("bounds"); }
  ws::Rect Bounds() const override { return bounds_; }
  void SetText(std::string_view) override { RefuseChange("a text"); }
  std::string Text() const override { return text_; }
  void SetFontHeight(int) override { RefuseChange("a font"); }
  ws::Size PreferredSize() const override { RefuseChange("a size that follows the content"); }

 private:
  std::string name_;
  ws::Rect bounds_;
  std::string text_;
};

// The form links its controls when all are made: its labels were born
// linked (ControlState::CaptionFor), and the page's Tab order is the
// program's own, but the first of it is where the focus starts.
class WrittenForm final : public WrittenControl<ws::NativeForm> {
 public:
  WrittenForm(const ws::ControlState& state, MarkupWidgetSet& widgetSet)
      : WrittenControl(state), widgetSet_(widgetSet) {}
  void LinkControls(std::span<ws::NativeControl* const> tabOrder, std::span<const ws::LabelLink>) override {
    const auto* first = tabOrder.empty() ? nullptr : dynamic_cast<const NamedControl*>(tabOrder.front());
    if (first != nullptr) widgetSet_.SetFirstFocus(first->Name());
  }
  void Show(ws::NativeControl*) override {}

 private:
  MarkupWidgetSet& widgetSet_;
};

class WrittenLabel final : public WrittenControl<ws::NativeLabel> {
 public:
  using WrittenControl::WrittenControl;
  void SetFocusControl(ws::NativeControl*) override { RefuseChange("a label's control"); }
};

}  // namespace

void MarkupWidgetSet::AppWaitMessage() { throw ws::EWidgetSetError("The page's markup is written without waiting"); }

int MarkupWidgetSet::ScreenPixelsPerInch() const {
  // CSS pixels, as the web widget set counts them.
  return 96;
}

std::unique_ptr<ws::NativeControl> MarkupWidgetSet::CreateControl(const ws::ControlState& state, ws::ControlEvents&) {
  if ((state.Kind == ws::ControlKind::Form) != elements_.empty()) {
    throw ws::EWidgetSetError("The page's markup holds one form, made before its controls");
  }
  elements_.push_back({ws::web::ControlElement(state), state.Bounds, ws::web::ControlPlacement(state)});
  switch (state.Kind) {
    case ws::ControlKind::Form:
      return std::make_unique<WrittenForm>(state, *this);
    case ws::ControlKind::Label:
      return std::make_unique<WrittenLabel>(state);
    case ws::ControlKind::Edit:
    case ws::ControlKind::Button:
      return std::make_unique<WrittenControl<ws::NativeControl>>(state);
  }
  RaiseUnknownKind(state.Kind);
}

ws::ModalResult MarkupWidgetSet::MessageBox(std::string_view text, std::string_view, ws::MessageBoxFlags) {
  throw ws::EWidgetSetError("The page's markup has no dialog: " + std::string(text));
}

std::string MarkupWidgetSet::Markup() const {
  if (elements_.empty()) throw ws::EWidgetSetError("No form was made");
  std::string controls;
  for (auto element = elements_.begin() + 1; element != elements_.end(); ++element) {
    ws::web::dom::ElementRecipe recipe = element->Recipe;
    if (ws::web::ElementId(recipe) == firstFocus_) recipe.Attribute("autofocus", "");
    controls += ws::web::ElementMarkup(recipe);
  }
  return ws::web::ElementMarkup(elements_.front().Recipe, controls);
}

std::string MarkupWidgetSet::Stylesheet() const {
  std::string rules;
  for (const Element& element : elements_) {
    rules += ws::web::StyleRule(element.Recipe, element.Bounds, element.Placement);
  }
  return rules;
}
