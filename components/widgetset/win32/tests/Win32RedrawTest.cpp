#include <gtest/gtest.h>

#include <memory>

#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// A control's bounds and font take effect whether its form is shown or not;
// only on a shown form do they ask for a redraw, since showing the form
// draws everything anyway.
namespace ws::win32 {
namespace {

// Counts the WM_PAINT messages of a window, in front of its own procedure,
// which it restores when it goes.
class PaintCounter {
 public:
  explicit PaintCounter(HWND window)
      : window_(window),
        procedure_(reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProcedure)))) {
    SetPropW(window, kProperty, this);
  }
  ~PaintCounter() {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_));
    RemovePropW(window_, kProperty);
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int paints = 0;

 private:
  static constexpr wchar_t kProperty[] = L"PaintCounter";

  static LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<PaintCounter*>(GetPropW(window, kProperty));
    if (message == WM_PAINT) ++self->paints;
    return CallWindowProcW(self->procedure_, window, message, wParam, lParam);
  }

  HWND window_;
  WNDPROC procedure_;
};

struct RedrawCase {
  const char* what;
  bool shown;
};

class Win32RedrawTest : public testing::TestWithParam<RedrawCase>, public WidgetSetWithForm {
 protected:
  Win32RedrawTest() : WidgetSetWithForm("TWin32RedrawTestForm", {100, 100, 300, 200}) {
    label = MakeControl(widgetSet, ControlKind::Label, *form, events, {10, 10, 50, 20}, "label");
    if (GetParam().shown) {
      form->Show(nullptr);
      // Whatever showing asked to draw is drawn, so that only what the
      // test does afterwards is waiting to be drawn.
      RedrawWindow(NativeHandle(*form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }

  static bool WaitsForDrawing(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

  RECT LabelInForm() const {
    RECT bounds{};
    GetWindowRect(NativeHandle(*label), &bounds);
    MapWindowPoints(HWND_DESKTOP, NativeHandle(*form), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
  }

  std::unique_ptr<NativeControl> label;
};

TEST_P(Win32RedrawTest, AMovedControlIsPlacedAndRedrawnOnlyOnAShownForm) {
  label->SetBounds({40, 30, 60, 25});
  const RECT bounds = LabelInForm();
  EXPECT_EQ(bounds.left, 40);
  EXPECT_EQ(bounds.top, 30);
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 55);
  // The place it left must be drawn again.
  EXPECT_EQ(WaitsForDrawing(NativeHandle(*form)), GetParam().shown);
}

TEST_P(Win32RedrawTest, AControlGivenAFontTakesItAndIsRedrawnOnlyOnAShownForm) {
  const PaintCounter counter(NativeHandle(*label));
  label->SetFontHeight(-20);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(NativeHandle(*label), WM_GETFONT, 0, 0));
  LOGFONTW face{};
  ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
  EXPECT_EQ(face.lfHeight, -20);
  // Drawn at once or waiting to be drawn.
  EXPECT_EQ(counter.paints > 0 || WaitsForDrawing(NativeHandle(*label)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Forms, Win32RedrawTest,
                         testing::Values(RedrawCase{"hidden", false}, RedrawCase{"shown", true}),
                         [](const testing::TestParamInfo<RedrawCase>& param) { return param.param.what; });

}  // namespace
}  // namespace ws::win32
