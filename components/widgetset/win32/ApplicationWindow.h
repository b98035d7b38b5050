#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/platform/win32/Handles.h"
#include "components/widgetset/win32/Win32Window.h"

namespace ws::win32 {

// The application window: a window of zero size, never seen on the screen,
// whose caption is the application's title. It owns the forms and carries
// the program's taskbar button, so it is shown while a form is visible.
// Close in the taskbar button's menu closes the first form.
class ApplicationWindow : public Win32Window {
 public:
  ApplicationWindow(Win32WidgetSet& widgetSet, std::string_view title);

  // The window, made on the first call.
  HWND Handle();

  // The icon of the application window and of every form: `iconGroup` is
  // the data of an icon group resource of the executable.
  void SetIcon(std::span<const std::uint8_t> iconGroup);
  void ApplyIcons(HWND window) const;
  // The icons SetIcon made, or none before it.
  HICON BigIcon() const { return bigIcon_.get(); }
  HICON SmallIcon() const { return smallIcon_.get(); }

  void AddForm(HWND form);
  void RemoveForm(HWND form);
  // Shown with its taskbar button while a form is visible.
  void ShowForForms();
  void Minimize();

  // The application's forms that take input now.
  std::vector<HWND> EnabledForms() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Create();
  void UpdateVisibility();

  std::wstring title_;

  platform::win32::UniqueIcon bigIcon_;
  platform::win32::UniqueIcon smallIcon_;
  std::vector<HWND> forms_;
};

}  // namespace ws::win32
