#include <gtest/gtest.h>

#include <memory>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/tests/MadeControls.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// A held Enter on a button: shown pressed while it is held, clicked once at
// its release on the same button, and let go without a click when the focus
// moves away first.
namespace ws::win32 {
namespace {

constexpr LPARAM kRepeatedKey = LPARAM{1} << 30;

class ClickCounter final : public ControlEvents {
 public:
  void Clicked() override { ++clicks; }
  int clicks = 0;
};

class Win32ButtonTest : public testing::Test {
 protected:
  Win32ButtonTest() {
    widgetSet.AppInit();
    form = MakeForm(widgetSet, formEvents, "TWin32ButtonTestForm");
    button = MakeControl(widgetSet, ControlKind::Button, *form, clicks);
  }

  HWND Button() const { return NativeHandle(*button); }
  bool Pushed() const { return (SendMessageW(Button(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
  void Key(UINT message, LPARAM keyData = 0) const { SendMessageW(Button(), message, VK_RETURN, keyData); }

  ClickCounter formEvents;
  ClickCounter clicks;
  Win32WidgetSet widgetSet;
  std::unique_ptr<NativeForm> form;
  std::unique_ptr<NativeControl> button;
};

TEST_F(Win32ButtonTest, HeldEnterShowsThePressAndClicksOnceAtTheRelease) {
  Key(WM_KEYDOWN);
  Key(WM_KEYDOWN, kRepeatedKey);
  EXPECT_TRUE(Pushed());
  EXPECT_EQ(clicks.clicks, 0);
  Key(WM_KEYUP);
  EXPECT_FALSE(Pushed());
  EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(Win32ButtonTest, EnterLetGoOnceTheFocusLeavesClicksNothing) {
  Key(WM_KEYDOWN);
  ASSERT_TRUE(Pushed());
  SendMessageW(Button(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(Pushed());
  Key(WM_KEYUP);
  EXPECT_EQ(clicks.clicks, 0);
}

}  // namespace
}  // namespace ws::win32
