#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The component library speaks UTF-8 and Windows UTF-16; every text crosses
// between them here. Invalid sequences become U+FFFD.
std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace platform::win32
