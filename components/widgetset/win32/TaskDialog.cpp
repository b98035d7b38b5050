#include "components/widgetset/win32/TaskDialog.h"

#include <string>

#include "components/platform/win32/ErrorText.h"
#include "components/platform/win32/Utf16.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/win32/DialogText.h"

#include <commctrl.h>

namespace ws::win32 {

using platform::win32::ErrorText;
using platform::win32::ToUtf16;

namespace {

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Whether the program's manifest selects version 6 of the common controls:
// its activation context then redirects comctl32.dll. Wine loads one and the
// same library either way, which exports TaskDialogIndirect and reports
// 5.81, so neither the export nor the version number tells the two apart.
bool ManifestSelectsCommonControls6() {
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof redirection;
  return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                  &redirection) != FALSE;
}

// Looked up at run time: version 5 of the common controls, loaded when the
// program has no manifest asking for 6, does not export it on Windows, and a
// program that imported it would not even start there.
TaskDialogIndirectFunction FindTaskDialog() {
  if (!ManifestSelectsCommonControls6()) return nullptr;
  const HMODULE commonControls = GetModuleHandleW(L"comctl32.dll");
  if (commonControls == nullptr) return nullptr;
  return reinterpret_cast<TaskDialogIndirectFunction>(
      reinterpret_cast<void*>(GetProcAddress(commonControls, "TaskDialogIndirect")));
}

}  // namespace

std::optional<ModalResult> ShowTaskDialog(HWND owner, std::string_view text, std::string_view caption,
                                          MessageBoxFlags flags) {
  const TaskDialogIndirectFunction taskDialog = FindTaskDialog();
  if (taskDialog == nullptr) return std::nullopt;
  const std::wstring title = ToUtf16(MessageDialogTitle(caption));
  const std::wstring content = DialogText(text);
  const std::wstring okCaption = ToUtf16(kOkCaption);
  const std::wstring cancelCaption = ToUtf16(kCancelCaption);
  const TASKDIALOG_BUTTON buttons[] = {{IDOK, okCaption.c_str()}, {IDCANCEL, cancelCaption.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = title.c_str();
  if (HasFlag(flags, MessageBoxFlags::IconError)) config.pszMainIcon = TD_ERROR_ICON;
  config.pszContent = content.c_str();
  config.pButtons = buttons;
  config.cButtons = HasFlag(flags, MessageBoxFlags::OkCancel) ? 2 : 1;
  config.nDefaultButton = IDOK;
  int pressed = 0;
  const HRESULT result = taskDialog(&config, &pressed, nullptr, nullptr);
  if (FAILED(result)) {
    throw EWidgetSetError("Cannot show the message dialog: " + ErrorText(static_cast<DWORD>(result)));
  }
  // Esc and the close box end a dialog that allows cancelling with IDCANCEL.
  return pressed == IDOK ? ModalResult::Ok : ModalResult::Cancel;
}

}  // namespace ws::win32
