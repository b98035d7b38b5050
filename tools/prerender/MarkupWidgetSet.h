#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/elements/ElementRecipe.h"

// A widget set that makes no windows: it writes down each control's element
// as the web widget set would make it (ControlElement), in the order the
// form makes them, so that the form can be written as the page's markup and
// stylesheet before any program runs. It knows nothing the page's fonts
// decide: sizes that follow the content are left to the page's layout.
class MarkupWidgetSet final : public ws::WidgetSet {
 public:
  void AppInit() override {}
  void AppProcessMessages() override {}
  void AppWaitMessage() override;
  void AppTerminate() override {}
  void AppSetIcon(std::span<const std::uint8_t>) override {}
  int ScreenPixelsPerInch() const override;
  std::unique_ptr<ws::NativeControl> CreateControl(const ws::ControlState& state, ws::ControlEvents& events) override;
  ws::ModalResult MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags) override;
  void CancelMouseCapture() override {}

  // The control that has the focus when the form shows: the first of its
  // Tab order.
  void SetFirstFocus(std::string name) { firstFocus_ = std::move(name); }

  // The form's element with its controls' inside it, as HTML; the control
  // that has the focus first takes it as the page loads (autofocus).
  std::string Markup() const;
  // The stylesheet's rules that place the form's elements.
  std::string Stylesheet() const;

 private:
  struct Element {
    ws::web::dom::ElementRecipe Recipe;
    ws::Rect Bounds;
    ws::web::dom::Placement Placement;
  };
  // The form first, then its controls in the order they were made.
  std::vector<Element> elements_;
  std::string firstFocus_;
};
