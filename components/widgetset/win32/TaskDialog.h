#pragma once

#include <optional>
#include <string_view>

#include "components/platform/win32/Win32.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::win32 {

// Shows `text` in the system's task dialog owned by `owner`, and returns
// the answer; nothing when the loaded common controls are older than
// version 6, which have none. The buttons of MessageDialogRules.h are its
// own push buttons, OK with the identifier IDOK (1) and Cancel with
// IDCANCEL (2).
std::optional<ModalResult> ShowTaskDialog(HWND owner, std::string_view text, std::string_view caption,
                                          MessageBoxFlags flags);

}  // namespace ws::win32
