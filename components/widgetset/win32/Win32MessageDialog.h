#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"

namespace ws::win32 {

// The program's own message dialog, for systems whose common controls have
// no task dialog: a dialog of fixed size centred on the screen, with the
// error icon, the text, and the buttons of MessageDialogRules.h, each with
// a small picture. Ctrl+C copies the text. It runs its own modal loop.
//
// The dialog's errors belong to the one who asks: an error in its handling
// of a message closes it and is raised again from Ask, so that a failed
// dialog is a failed call and never a half-made window left open.
class Win32MessageDialog : public Win32Window {
 public:
  // The controls use `font`, which must outlive the dialog.
  Win32MessageDialog(Win32WidgetSet& widgetSet, std::string_view text, std::string_view caption, MessageBoxFlags flags,
                     HFONT font);

  ModalResult Ask(HWND owner);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandleEscapedError() noexcept override;

 private:
  void CreateControls();
  void Answer(ModalResult answer);
  void CopyText() const;
  bool IsCopyKey(const MSG& message) const;

  std::wstring text_;
  std::wstring title_;
  MessageBoxFlags flags_;
  HFONT font_;
  HWND cancelButton_ = nullptr;
  bool answered_ = false;
  // An error in the dialog's handling, raised again once it is closed.
  std::exception_ptr error_;
  ModalResult answer_ = ModalResult::Cancel;
};

}  // namespace ws::win32
