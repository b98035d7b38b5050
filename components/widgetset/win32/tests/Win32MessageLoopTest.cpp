#include <gtest/gtest.h>

#include <memory>

#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// Each call of the message loop keeps its own promise, whatever call came
// before it: a wait takes one message, processing takes every message that
// waits, and processing right before a wait leaves them to the wait.
namespace ws::win32 {
namespace {

class Win32MessageLoopTest : public testing::Test, public WidgetSetWithForm {
 protected:
  Win32MessageLoopTest() : WidgetSetWithForm("TWin32MessageLoopTestForm") {
    for (int i = 0; i < 3; ++i) PostMessageW(Window(), WM_APP, 0, 0);
  }

  HWND Window() const { return NativeHandle(*form); }

  // How many of the messages posted to the form still wait.
  int Waiting() const {
    int count = 0;
    MSG message{};
    while (PeekMessageW(&message, Window(), WM_APP, WM_APP, PM_REMOVE) != FALSE) ++count;
    for (int i = 0; i < count; ++i) PostMessageW(Window(), WM_APP, 0, 0);
    return count;
  }
};

TEST_F(Win32MessageLoopTest, ProcessingAfterAWaitTakesEveryWaitingMessage) {
  widgetSet.AppWaitMessage();
  EXPECT_EQ(Waiting(), 2);
  widgetSet.AppProcessMessages();
  EXPECT_EQ(Waiting(), 0);
}

TEST_F(Win32MessageLoopTest, ProcessingBeforeAWaitLeavesTheMessagesToTheWait) {
  widgetSet.AppProcessMessagesBeforeWait();
  EXPECT_EQ(Waiting(), 3);
  widgetSet.AppWaitMessage();
  EXPECT_EQ(Waiting(), 2);
}

}  // namespace
}  // namespace ws::win32
