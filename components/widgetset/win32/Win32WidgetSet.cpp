#include "components/widgetset/win32/Win32WidgetSet.h"

#include <optional>
#include <string>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/platform/win32/ErrorText.h"
#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/ApplicationWindow.h"
#include "components/widgetset/win32/ModalScope.h"
#include "components/widgetset/win32/TaskDialog.h"
#include "components/widgetset/win32/Win32Button.h"
#include "components/widgetset/win32/Win32Edit.h"
#include "components/widgetset/win32/Win32Form.h"
#include "components/widgetset/win32/Win32Label.h"
#include "components/widgetset/win32/Win32MessageDialog.h"

#include <commctrl.h>

namespace ws {

std::unique_ptr<WidgetSet> CreateWidgetSet() { return std::make_unique<win32::Win32WidgetSet>(); }

}  // namespace ws

namespace ws::win32 {

using platform::win32::ErrorText;
using platform::win32::ToUtf16;

namespace {

// A window class of this widget set's forms, named after the form's class,
// with the application's icons, if it has them yet: the system gives them
// to the window when it is shown, where setting them on each window costs
// Wine a round of display queries at once.
void RegisterFormClass(const std::wstring& name, const ApplicationWindow& application) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.hIcon = application.BigIcon();
  windowClass.hIconSm = application.SmallIcon();
  windowClass.lpszClassName = name.c_str();
  if (RegisterClassExW(&windowClass) != 0) return;
  if (const DWORD error = GetLastError(); error != ERROR_CLASS_ALREADY_EXISTS) {
    throw EWidgetSetError("Cannot register the window class of a form: " + ErrorText(error));
  }
}

}  // namespace

Win32WidgetSet::Win32WidgetSet() = default;

Win32WidgetSet::~Win32WidgetSet() = default;

void Win32WidgetSet::AppInit() {
  if (application_) return;
  // Loads the common controls, in the version the manifest asks for, so
  // that the controls are drawn in the system's visual style.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  defaultFont_ = CreateDefaultFont();
  application_ =
      std::make_unique<ApplicationWindow>(*this, platform::FileNameWithoutExtension(platform::ExecutablePath()));
}

void Win32WidgetSet::AppProcessMessages() {
  RequireInitialized(application_ != nullptr);
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) break;
    Dispatch(message);
  }
  RaisePendingError();
}

void Win32WidgetSet::AppProcessMessagesBeforeWait() {
  RequireInitialized(application_ != nullptr);
  // The wait's GetMessageW returns the waiting messages at once, in the
  // order they came; asking PeekMessageW first would cost one more round
  // trip to Wine's server for every message, idle or not.
  RaisePendingError();
}

void Win32WidgetSet::AppWaitMessage() {
  RequireInitialized(application_ != nullptr);
  MSG message{};
  if (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  RaisePendingError();
}

void Win32WidgetSet::AppTerminate() {
  // Wakes a loop that waits for a message.
  if (application_) PostMessageW(application_->Handle(), WM_NULL, 0, 0);
}

void Win32WidgetSet::AppSetIcon(std::span<const std::uint8_t> iconGroup) {
  RequireInitialized(application_ != nullptr);
  application_->SetIcon(iconGroup);
}

int Win32WidgetSet::ScreenPixelsPerInch() const {
  // A memory context made for the screen has the screen's resolution, and
  // unlike the screen's own context it needs no visible region.
  const platform::win32::UniqueMemoryContext screen(CreateCompatibleDC(nullptr));
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

std::unique_ptr<NativeControl> Win32WidgetSet::CreateControl(const ControlState& state, ControlEvents& events) {
  RequireInitialized(application_ != nullptr);
  switch (state.Kind) {
    case ControlKind::Form: {
      const std::wstring windowClass = ToUtf16(state.ClassName);
      RegisterFormClass(windowClass, *application_);
      return std::make_unique<Win32Form>(windowClass.c_str(), state, events, *this);
    }
    case ControlKind::Edit:
      return std::make_unique<Win32Edit>(ParentForm<Win32Form>(state.Parent), state, events, *this);
    case ControlKind::Button:
      return std::make_unique<Win32Button>(ParentForm<Win32Form>(state.Parent), state, events, *this);
    case ControlKind::Label:
      return std::make_unique<Win32Label>(ParentForm<Win32Form>(state.Parent), state, events, *this);
  }
  RaiseUnknownKind(state.Kind);
}

ModalResult Win32WidgetSet::MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) {
  RequireInitialized(application_ != nullptr);
  const ModalScope scope(application_->EnabledForms());
  const HWND owner = scope.ActiveWindow() != nullptr ? scope.ActiveWindow() : application_->Handle();
  if (const std::optional<ModalResult> answer = ShowTaskDialog(owner, text, caption, flags)) return *answer;
  return Win32MessageDialog(*this, text, caption, flags, DefaultFont()).Ask(owner);
}

void Win32WidgetSet::CancelMouseCapture() {
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

Win32Window* Win32WidgetSet::WindowOf(HWND window) const {
  const auto found = windows_.find(window);
  return found != windows_.end() ? found->second : nullptr;
}

Win32Form* Win32WidgetSet::FormOf(const MSG& message) const {
  if (message.hwnd == nullptr) return nullptr;
  return dynamic_cast<Win32Form*>(WindowOf(GetAncestor(message.hwnd, GA_ROOT)));
}

ApplicationWindow& Win32WidgetSet::Application() const {
  RequireInitialized(application_ != nullptr);
  return *application_;
}

void Win32WidgetSet::Dispatch(MSG& message) {
  if (Win32Form* form = FormOf(message); form != nullptr && IsDialogMessageW(form->Handle(), &message) != FALSE) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace ws::win32
