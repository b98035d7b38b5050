#include <gtest/gtest.h>

#include <string>

#include "components/widgetset/win32/Win32MessageDialog.h"
#include "components/widgetset/win32/Win32Native.h"
#include "components/widgetset/win32/Win32WidgetSet.h"

// The program's own message dialog as it opens: its title, its buttons and
// its place on the screen. The dialog is read once it is set up, then
// answered with OK.
namespace ws::win32 {
namespace {

constexpr UINT kReadMessage = WM_APP + 2;

struct OpenDialog {
  std::wstring title;
  std::wstring ok;
  // Empty when the dialog has no Cancel button.
  std::wstring cancel;
  RECT window{};
  RECT okButton{};
};

class ReadDialog final : public Win32MessageDialog {
 public:
  ReadDialog(Win32WidgetSet& widgetSet, std::string_view text, std::string_view caption, MessageBoxFlags flags)
      : Win32MessageDialog(widgetSet, text, caption, flags, widgetSet.DefaultFont()) {}

  OpenDialog read;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kReadMessage) {
      Read();
      PostMessageW(Handle(), WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    const LRESULT result = Win32MessageDialog::HandleMessage(message, wParam, lParam);
    if (message == WM_INITDIALOG) PostMessageW(Handle(), kReadMessage, 0, 0);
    return result;
  }

 private:
  void Read() {
    read.title = WindowTextUtf16(Handle());
    const HWND ok = GetDlgItem(Handle(), IDOK);
    read.ok = WindowTextUtf16(ok);
    if (const HWND cancel = GetDlgItem(Handle(), IDCANCEL)) read.cancel = WindowTextUtf16(cancel);
    GetWindowRect(Handle(), &read.window);
    GetWindowRect(ok, &read.okButton);
  }
};

class Win32MessageDialogTest : public testing::Test {
 protected:
  Win32MessageDialogTest() { widgetSet_.AppInit(); }

  OpenDialog Open(std::string_view text, std::string_view caption, MessageBoxFlags flags) {
    ReadDialog dialog(widgetSet_, text, caption, flags);
    EXPECT_EQ(dialog.Ask(nullptr), ModalResult::Ok);
    return dialog.read;
  }

 private:
  Win32WidgetSet widgetSet_;
};

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(Win32MessageDialogTest, TitledByTheCaptionOrErrorWithTheButtonsItIsAskedFor) {
  struct Case {
    const char* caption;
    MessageBoxFlags flags;
    const wchar_t* title;
    const wchar_t* cancel;
  };
  const Case cases[] = {
      {"triangle", MessageBoxFlags::OkCancel | MessageBoxFlags::IconError, L"triangle", L"Cancel"},
      {"", MessageBoxFlags::OkCancel, L"Error", L"Cancel"},
      {"", MessageBoxFlags::Ok, L"Error", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("caption \"") + c.caption + "\"");
    const OpenDialog dialog = Open("text", c.caption, c.flags);
    EXPECT_EQ(dialog.title, c.title);
    EXPECT_EQ(dialog.ok, L"&OK");
    EXPECT_EQ(dialog.cancel, c.cancel);
  }
}

TEST_F(Win32MessageDialogTest, AHugeTextLeavesTheDialogAndItsButtonsOnTheScreen) {
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  for (const std::string unit : {"0123456789abcdef", "0123456789abcde\n"}) {
    std::string text;
    while (text.size() < (1u << 17)) text += unit;
    const OpenDialog dialog = Open(text, "triangle", MessageBoxFlags::OkCancel | MessageBoxFlags::IconError);
    EXPECT_TRUE(Contains(workArea, dialog.window));
    EXPECT_TRUE(Contains(dialog.window, dialog.okButton));
  }
}

}  // namespace
}  // namespace ws::win32
