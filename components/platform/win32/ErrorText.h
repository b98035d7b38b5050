#pragma once

#include <string>

#include "components/platform/win32/Win32.h"

namespace platform::win32 {

// The error code of a failed call (GetLastError's, or an HRESULT) as the
// messages of the errors raised after it show it: "error 5 (Access is
// denied)", the system's text beside the number; "error N" alone where the
// system has no text for it. HRESULTs show in hexadecimal, as they are
// written.
std::string ErrorText(DWORD code);

}  // namespace platform::win32
