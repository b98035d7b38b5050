#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "components/widgetset/WidgetSet.h"
#include "components/platform/win32/Win32.h"

namespace ws::win32 {

// The program's own message dialog, for systems whose common controls have
// no task dialog: a dialog of fixed size centred on the screen, with the
// error icon, the text, and the buttons "&OK" (the default) and, with
// OkCancel, "Cancel", each with a small picture. Esc and the close box
// answer Cancel; Ctrl+C copies the text. It runs its own modal loop.
class PromptWindow {
 public:
  // The controls use `font`, which must outlive the dialog.
  PromptWindow(std::string_view text, std::string_view caption, MessageBoxFlags flags, HFONT font);
  PromptWindow(const PromptWindow&) = delete;
  PromptWindow& operator=(const PromptWindow&) = delete;

  ModalResult Ask(HWND owner);

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Answer(ModalResult answer);
  void CopyText() const;
  bool IsCopyKey(const MSG& message) const;

  std::wstring text_;
  std::wstring title_;
  MessageBoxFlags flags_;
  HFONT font_;
  HWND dialog_ = nullptr;
  HWND cancelButton_ = nullptr;
  bool answered_ = false;
  // An error while the dialog was set up, raised again once it is closed:
  // no error unwinds through the system's dialog code.
  std::exception_ptr error_;
  ModalResult answer_ = ModalResult::Cancel;
};

}  // namespace ws::win32
