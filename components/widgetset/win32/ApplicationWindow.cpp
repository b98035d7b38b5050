#include "components/widgetset/win32/ApplicationWindow.h"

#include <algorithm>

#include "components/platform/win32/ErrorText.h"
#include "components/platform/win32/Utf16.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::win32 {

using platform::win32::ErrorText;
using platform::win32::ToUtf16;
using platform::win32::UniqueIcon;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

void RegisterWindowClass(HICON bigIcon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = bigIcon;
  windowClass.hIconSm = smallIcon;
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassExW(&windowClass) != 0) return;
  if (const DWORD error = GetLastError(); error != ERROR_CLASS_ALREADY_EXISTS) {
    throw EWidgetSetError("Cannot register the application window class: " + ErrorText(error));
  }
}

// The window menu of a window that can be neither sized nor moved.
void TrimWindowMenu(HWND window) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  for (const UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

UniqueIcon IconOfSize(std::span<const std::uint8_t> iconGroup, int size) {
  // The group lists the images; the system picks the one that fits best
  // and finds it among the executable's icon images.
  auto* directory = const_cast<PBYTE>(iconGroup.data());
  const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  if (id == 0) return nullptr;
  const HMODULE executable = GetModuleHandleW(nullptr);
  const HRSRC image = FindResourceW(executable, MAKEINTRESOURCEW(id), RT_ICON);
  const HGLOBAL loaded = image != nullptr ? LoadResource(executable, image) : nullptr;
  auto* bits = loaded != nullptr ? static_cast<PBYTE>(LockResource(loaded)) : nullptr;
  if (bits == nullptr) return nullptr;
  return UniqueIcon(
      CreateIconFromResourceEx(bits, SizeofResource(executable, image), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

ApplicationWindow::ApplicationWindow(Win32WidgetSet& widgetSet, std::string_view title)
    : Win32Window(widgetSet), title_(ToUtf16(title)) {}

HWND ApplicationWindow::Handle() {
  if (Win32Window::Handle() == nullptr) Create();
  return Win32Window::Handle();
}

void ApplicationWindow::Create() {
  // Made at first need, which comes after SetIcon at start-up: the icons go
  // in through the class, and the window is not redrawn for them.
  RegisterWindowClass(bigIcon_.get(), smallIcon_.get());
  // It has no size and is never seen, so it stands at the primary screen's
  // origin: asking for the screen's size would cost Wine a round of display
  // queries.
  AdoptWindow(CreateWindowExW(0, kWindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), static_cast<Win32Window*>(this)));
  const HWND window = Win32Window::Handle();
  TrimWindowMenu(window);
  // A class registered earlier in the process holds the icons it was given.
  if (GetClassLongPtrW(window, GCLP_HICON) != reinterpret_cast<ULONG_PTR>(bigIcon_.get())) ApplyIcons(window);
}

void ApplicationWindow::SetIcon(std::span<const std::uint8_t> iconGroup) {
  bigIcon_ = IconOfSize(iconGroup, GetSystemMetrics(SM_CXICON));
  smallIcon_ = IconOfSize(iconGroup, GetSystemMetrics(SM_CXSMICON));
  if (Win32Window::Handle() != nullptr) ApplyIcons(Handle());
  for (const HWND form : forms_) ApplyIcons(form);
}

void ApplicationWindow::ApplyIcons(HWND window) const {
  if (bigIcon_) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  if (smallIcon_) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void ApplicationWindow::AddForm(HWND form) { forms_.push_back(form); }

void ApplicationWindow::RemoveForm(HWND form) {
  std::erase(forms_, form);
  UpdateVisibility();
}

void ApplicationWindow::ShowForForms() {
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void ApplicationWindow::Minimize() { ShowWindow(Handle(), SW_MINIMIZE); }

std::vector<HWND> ApplicationWindow::EnabledForms() const {
  std::vector<HWND> enabled;
  std::ranges::copy_if(forms_, std::back_inserter(enabled), [](HWND form) { return IsWindowEnabled(form) != FALSE; });
  return enabled;
}

void ApplicationWindow::UpdateVisibility() {
  const bool anyVisible = std::ranges::any_of(forms_, [](HWND form) { return IsWindowVisible(form) != FALSE; });
  if (!anyVisible && IsWindowVisible(Handle())) ShowWindow(Handle(), SW_HIDE);
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    // Close from the taskbar button's menu closes the main window, whose
    // component decides.
    if (!forms_.empty()) PostMessageW(forms_.front(), WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    // Activated from the taskbar: the first form that takes input becomes
    // the active window instead.
    const std::vector<HWND> enabled = EnabledForms();
    if (!enabled.empty() && IsWindowVisible(enabled.front())) SetActiveWindow(enabled.front());
    return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace ws::win32
