#pragma once

#include <vector>

#include "components/platform/win32/Win32.h"

namespace ws::win32 {

// While a modal dialog is open: every form of the application takes no
// input; afterwards the forms take input again, and the window that was
// active and the control that had the focus get them back.
class ModalScope {
 public:
  explicit ModalScope(std::vector<HWND> forms);
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope();

  // The window a dialog opened now belongs to.
  HWND ActiveWindow() const { return activeWindow_; }

 private:
  std::vector<HWND> disabled_;
  HWND activeWindow_;
  HWND focus_;
};

}  // namespace ws::win32
