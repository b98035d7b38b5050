#pragma once

#include <string>
#include <string_view>

namespace ws::win32 {

// `text` in UTF-16 with each line break (CR, LF, CR LF or LF CR) as CR LF,
// the line break of Windows' dialogs.
std::wstring DialogText(std::string_view text);

}  // namespace ws::win32
