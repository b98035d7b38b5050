#include "components/widgetset/win32/ModalScope.h"

#include <utility>

namespace ws::win32 {

ModalScope::ModalScope(std::vector<HWND> forms)
    : disabled_(std::move(forms)), activeWindow_(GetActiveWindow()), focus_(GetFocus()) {
  for (const HWND form : disabled_) EnableWindow(form, FALSE);
}

ModalScope::~ModalScope() {
  for (const HWND form : disabled_) EnableWindow(form, TRUE);
  if (activeWindow_ != nullptr && IsWindow(activeWindow_)) {
    SetActiveWindow(activeWindow_);
    if (focus_ != nullptr && IsWindow(focus_)) SetFocus(focus_);
  }
}

}  // namespace ws::win32
