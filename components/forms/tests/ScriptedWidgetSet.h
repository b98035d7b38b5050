#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/forms/TApplication.h"
#include "components/widgetset/tests/WindowlessWidgetSet.h"

// A window that exists only as the object the form holds. It keeps the
// form's events, so that a test can act as the user on the window.
class WindowlessForm : public ws::NativeForm {
 public:
  WindowlessForm(ws::ControlEvents& events, const ws::ControlState& state) : events_(events), text_(state.Text) {}

  void SetName(std::string_view) override {}
  void SetBounds(const ws::Rect&) override {}
  ws::Rect Bounds() const override { return {}; }
  void SetText(std::string_view utf8) override { text_ = utf8; }
  std::string Text() const override { return text_; }
  void SetFontHeight(int) override {}
  ws::Size PreferredSize() const override { return {}; }
  void LinkControls(std::span<ws::NativeControl* const>, std::span<const ws::LabelLink>) override {}
  void Show(ws::NativeControl*) override {}

  ws::ControlEvents& Events() const { return events_; }

 private:
  ws::ControlEvents& events_;
  std::string text_;
};

// One dialog the application asked for, with whether a report was running
// while it was open.
struct ShownDialog {
  std::string text;
  std::string caption;
  ws::MessageBoxFlags flags;
  bool handlingException;
};

// The windowless widget set with windowless forms and a message box that
// records what it was asked to show and answers as the test says (OK
// unless told otherwise).
class ScriptedWidgetSet final : public ws::WindowlessWidgetSet {
 public:
  // `shown` lies outside the widget set, which the application frees when
  // its loop ends.
  explicit ScriptedWidgetSet(std::vector<ShownDialog>& shown) : shown_(shown) {}

  std::unique_ptr<ws::NativeControl> CreateControl(const ws::ControlState& state, ws::ControlEvents& events) override {
    if (state.Kind != ws::ControlKind::Form) return WindowlessWidgetSet::CreateControl(state, events);
    auto form = std::make_unique<WindowlessForm>(events, state);
    forms.push_back(form.get());
    return form;
  }

  ws::ModalResult MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags) override {
    shown_.push_back({std::string(text), std::string(caption), flags,
                      application != nullptr && application->HasFlag(TApplicationFlag::AppHandlingException)});
    return answer ? answer(shown_.back()) : ws::ModalResult::Ok;
  }

  // The user asks to close the `index`th window created, through the
  // delivery that every message takes.
  void RequestClose(std::size_t index) {
    DeliverMessage([&] { forms.at(index)->Events().CloseRequested(); });
  }

  TApplication* application = nullptr;
  std::function<ws::ModalResult(const ShownDialog&)> answer;
  // The windows of the forms, in order of creation; they belong to the
  // forms.
  std::vector<WindowlessForm*> forms;

 private:
  std::vector<ShownDialog>& shown_;
};
