#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name of the executable at `path` as the program shows it: the file
// name without its folder (cut at the last slash, backslash or colon),
// then cut at its last full stop ("/opt/a.b.bin" and "C:\a.b.exe" give
// "a.b"; a name without a full stop stays whole; ".exe" gives "").
std::string FileNameWithoutExtension(std::string_view path);

}  // namespace platform
