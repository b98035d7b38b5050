#pragma once

#include <string>
#include <string_view>

namespace report {

// The name of the executable at `path` as the program shows it: the file
// name without its folder, cut at its last full stop ("/opt/a.b.bin" gives
// "a.b"; a name without a full stop stays whole; ".bin" gives "").
std::string FileNameWithoutExtension(std::string_view path);

}  // namespace report
