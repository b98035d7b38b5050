#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/widgetset/win32/Win32Native.h"
#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// Each control comes from one CreateWindowExW with its text, bounds and
// font: from its creation until the program would first wait, none of its
// texts is set again, it is neither moved nor re-stacked, and its font
// asks for no redraw, as a hook on the thread's window procedures sees.
namespace ws::win32 {
namespace {

// Notes each message to a control of `form` that would change it after
// its creation. The hook finds the recorder through a property of the
// form's window.
class ChangeRecorder {
 public:
  explicit ChangeRecorder(HWND form)
      : form_(form), hook_(SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId())) {
    SetPropW(form_, kProperty, this);
  }
  ~ChangeRecorder() {
    UnhookWindowsHookEx(hook_);
    RemovePropW(form_, kProperty);
  }
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  std::vector<std::string> changes;

 private:
  static constexpr wchar_t kProperty[] = L"ChangeRecorder";

  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const HWND parent = GetParent(message->hwnd);
    if (code == HC_ACTION && parent != nullptr) {
      if (auto* self = static_cast<ChangeRecorder*>(GetPropW(parent, kProperty))) self->Note(*message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  void Note(const CWPSTRUCT& message) {
    // A font given with a redraw counts even while the control is made.
    if (message.message == WM_SETFONT && LOWORD(message.lParam) != 0) changes.push_back("WM_SETFONT with a redraw");
    // From its creation on, every change of a control counts.
    if (message.message == WM_CREATE) created_.push_back(message.hwnd);
    if (std::ranges::find(created_, message.hwnd) == created_.end()) return;
    if (message.message == WM_SETTEXT) changes.push_back("WM_SETTEXT");
    if (message.message == WM_WINDOWPOSCHANGING) {
      const UINT flags = reinterpret_cast<const WINDOWPOS*>(message.lParam)->flags;
      if ((flags & SWP_NOMOVE) == 0) changes.push_back("moved");
      if ((flags & SWP_NOSIZE) == 0) changes.push_back("resized");
      if ((flags & SWP_NOZORDER) == 0) changes.push_back("re-stacked");
    }
  }

  HWND form_;
  HHOOK hook_;
  std::vector<HWND> created_;
};

class Win32BornWholeTest : public testing::Test, public WidgetSetWithForm {
 protected:
  Win32BornWholeTest() : WidgetSetWithForm("TWin32BornWholeTestForm", {80, 60, 320, 200}, "Перевірка") {
    recorder = std::make_unique<ChangeRecorder>(NativeHandle(*form));
  }
  ~Win32BornWholeTest() override { recorder.reset(); }

  // A control made as the component library makes it, with a font of 20
  // pixels.
  std::unique_ptr<NativeControl> Make(ControlKind kind, const char* text, const Rect& bounds, SizeRule sizing) {
    ControlState state;
    state.Kind = kind;
    state.Text = text;
    state.Bounds = bounds;
    state.Sizing = sizing;
    state.FontHeight = -20;
    state.Parent = form.get();
    return widgetSet.CreateControl(state, events);
  }

  static RECT InForm(HWND control) {
    RECT bounds{};
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }

  std::unique_ptr<ChangeRecorder> recorder;
};

TEST_F(Win32BornWholeTest, ControlsAreNeitherChangedNorMovedBeforeTheFirstWait) {
  const auto caption = Make(ControlKind::Label, "АВ", {20, 24, 0, 0}, SizeRule::FitText);
  const auto edit = Make(ControlKind::Edit, "12", {60, 20, 100, 0}, SizeRule::FitFontHeight);
  const auto button = Make(ControlKind::Button, "Обчислити", {20, 100, 150, 30}, SizeRule::AsGiven);
  NativeControl* const tabOrder[] = {edit.get(), button.get()};
  const LabelLink labels[] = {{&dynamic_cast<NativeLabel&>(*caption), edit.get()}};
  form->LinkControls(tabOrder, labels);
  form->Show(edit.get());
  widgetSet.AppProcessMessages();
  EXPECT_EQ(recorder->changes, std::vector<std::string>{});
}

TEST_F(Win32BornWholeTest, ControlsAreBornWithTheirTextBoundsAndFont) {
  const auto caption = Make(ControlKind::Label, "АВ", {20, 24, 0, 0}, SizeRule::FitText);
  const auto edit = Make(ControlKind::Edit, "12", {60, 20, 100, 0}, SizeRule::FitFontHeight);
  const auto button = Make(ControlKind::Button, "Обчислити", {20, 100, 150, 30}, SizeRule::AsGiven);
  EXPECT_EQ(WindowTextUtf8(NativeHandle(*caption)), "АВ");
  EXPECT_EQ(WindowTextUtf8(NativeHandle(*edit)), "12");
  EXPECT_EQ(WindowTextUtf8(NativeHandle(*button)), "Обчислити");
  const RECT buttonBounds = InForm(NativeHandle(*button));
  EXPECT_EQ(buttonBounds.left, 20);
  EXPECT_EQ(buttonBounds.top, 100);
  EXPECT_EQ(buttonBounds.right, 170);
  EXPECT_EQ(buttonBounds.bottom, 130);
  // Made at their measured sizes, which the system keeps.
  for (const NativeControl* control : {caption.get(), edit.get()}) {
    const RECT bounds = InForm(NativeHandle(*control));
    const Rect made = control->Bounds();
    EXPECT_EQ((Rect{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top}), made);
    EXPECT_GE(made.Height, 20);
  }
  for (const NativeControl* control : {caption.get(), edit.get(), button.get()}) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(NativeHandle(*control), WM_GETFONT, 0, 0));
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
    EXPECT_EQ(face.lfHeight, -20);
  }
}

}  // namespace
}  // namespace ws::win32
