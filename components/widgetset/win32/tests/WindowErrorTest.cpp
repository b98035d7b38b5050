#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/tests/MadeControls.h"
#include "components/widgetset/win32/ApplicationWindow.h"
#include "components/widgetset/win32/Win32MessageDialog.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"
#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// An error that escapes a window's handling of a message is caught where the
// system called in: it reaches the delivery error handler, or, without one,
// is raised from the message loop; a dialog's error is raised from Ask. An
// error unwinding through the system's code would end this process before
// GoogleTest's summary, which CTest counts as a failure.
namespace ws::win32 {
namespace {

// A message no window of the system knows: the test windows fail on it.
constexpr UINT kFailingMessage = WM_APP + 1;

// A component whose every event fails.
class FailingEvents final : public ControlEvents {
 public:
  void Clicked() override { throw EWidgetSetError("click failed"); }
  void CloseRequested() override { throw EWidgetSetError("close failed"); }
};

// Fails on kFailingMessage; every other message is the window's own.
template <class Window>
class FailingWindow final : public Window {
 public:
  using Window::Window;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFailingMessage) throw EWidgetSetError("message failed");
    return Window::HandleMessage(message, wParam, lParam);
  }
};

// A standard control of the system's class, subclassed as every control of
// the widget set is.
class SubclassedControl : public Win32Window {
 public:
  SubclassedControl(Win32WidgetSet& widgetSet, HWND parent) : Win32Window(widgetSet) {
    AdoptControl(
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, parent, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
};

// The message dialog failing while it is set up, or once it is open.
class FailingDialog final : public Win32MessageDialog {
 public:
  FailingDialog(Win32WidgetSet& widgetSet, UINT failingMessage)
      : Win32MessageDialog(widgetSet, "text", "title", MessageBoxFlags::OkCancel | MessageBoxFlags::IconError,
                           widgetSet.DefaultFont()),
        failingMessage_(failingMessage) {}

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == failingMessage_) throw EWidgetSetError("dialog failed");
    const LRESULT result = Win32MessageDialog::HandleMessage(message, wParam, lParam);
    if (message == WM_INITDIALOG) PostMessageW(Handle(), kFailingMessage, 0, 0);
    return result;
  }

 private:
  UINT failingMessage_;
};

// The failing cases below reach into the fixture, so all of it is public.
class WindowErrorTest : public testing::Test {
 public:
  WindowErrorTest() {
    widgetSet.AppInit();
    form = MakeForm(widgetSet, events, "TWindowErrorTestForm");
  }

  // Errors go to a handler that notes their messages.
  void CatchDeliveryErrors() {
    widgetSet.SetDeliveryErrorHandler([this] {
      try {
        throw;
      } catch (const Exception& error) {
        reported.push_back(error.Message);
      }
    });
  }

  // Sends `message` and notes that the call came back.
  void Send(HWND window, UINT message, WPARAM wParam = 0) {
    SendMessageW(window, message, wParam, 0);
    returned = true;
  }

  FailingEvents events;
  Win32WidgetSet widgetSet;
  std::unique_ptr<NativeForm> form;
  std::vector<std::string> reported;
  bool returned = false;
};

// One way of making a window of each kind fail inside its message handling,
// and the error it raises there. The messages are sent, or posted and
// dispatched by the message loop.
struct FailingCase {
  const char* window;
  std::function<void(WindowErrorTest&)> fail;
  const char* error;
};

class EveryKindOfWindow : public WindowErrorTest, public testing::WithParamInterface<FailingCase> {};

TEST_P(EveryKindOfWindow, ReportsTheErrorToTheDeliveryErrorHandler) {
  CatchDeliveryErrors();
  GetParam().fail(*this);
  EXPECT_TRUE(returned);
  widgetSet.AppProcessMessages();
  EXPECT_EQ(reported, std::vector<std::string>{GetParam().error});
}

TEST_P(EveryKindOfWindow, RaisesTheErrorFromTheMessageLoopWithoutAHandler) {
  GetParam().fail(*this);
  EXPECT_TRUE(returned);
  try {
    widgetSet.AppProcessMessages();
    ADD_FAILURE() << "no error raised";
  } catch (const EWidgetSetError& error) {
    EXPECT_EQ(error.Message, GetParam().error);
  }
  EXPECT_NO_THROW(widgetSet.AppProcessMessages());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryKindOfWindow,
    testing::Values(FailingCase{"form", [](WindowErrorTest& test) { test.Send(NativeHandle(*test.form), WM_CLOSE); },
                                "close failed"},
                    FailingCase{"button",
                                [](WindowErrorTest& test) {
                                  const auto button =
                                      MakeControl(test.widgetSet, ControlKind::Button, *test.form, test.events);
                                  // Enter released on the button clicks it: the click
                                  // goes to the form, which hands it to the button's
                                  // component.
                                  SendMessageW(NativeHandle(*button), WM_KEYDOWN, VK_RETURN, 0);
                                  test.Send(NativeHandle(*button), WM_KEYUP, VK_RETURN);
                                },
                                "click failed"},
                    FailingCase{"subclassed control",
                                [](WindowErrorTest& test) {
                                  FailingWindow<SubclassedControl> control(test.widgetSet, NativeHandle(*test.form));
                                  test.Send(control.Handle(), kFailingMessage);
                                },
                                "message failed"},
                    FailingCase{"application window",
                                [](WindowErrorTest& test) {
                                  FailingWindow<ApplicationWindow> application(test.widgetSet, "test");
                                  test.Send(application.Handle(), kFailingMessage);
                                },
                                "message failed"},
                    FailingCase{"application window's own handling",
                                [](WindowErrorTest& test) {
                                  // Close in the taskbar button's menu goes on to the
                                  // first form, whose component fails.
                                  test.Send(test.widgetSet.Application().Handle(), WM_SYSCOMMAND, SC_CLOSE);
                                },
                                "close failed"}),
    [](const testing::TestParamInfo<FailingCase>& failing) {
      std::string name;
      for (const char* letter = failing.param.window; *letter != '\0'; ++letter) {
        if (std::isalnum(static_cast<unsigned char>(*letter)) != 0) name += *letter;
      }
      return name;
    });

// The dialog's errors belong to the call that shows it: the dialog closes,
// Ask raises the error, and the delivery error handler hears nothing.
TEST_F(WindowErrorTest, TheMessageDialogClosesAndRaisesItsErrorFromAsk) {
  CatchDeliveryErrors();
  for (const UINT failingMessage : {UINT{WM_INITDIALOG}, kFailingMessage}) {
    SCOPED_TRACE(failingMessage == WM_INITDIALOG ? "while it is set up" : "once it is open");
    FailingDialog dialog(widgetSet, failingMessage);
    try {
      dialog.Ask(nullptr);
      ADD_FAILURE() << "no error raised";
    } catch (const EWidgetSetError& error) {
      EXPECT_EQ(error.Message, "dialog failed");
    }
    EXPECT_TRUE(reported.empty());
  }
}

}  // namespace
}  // namespace ws::win32
