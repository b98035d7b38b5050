#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The process's command line as it was started, the program path first.
std::vector<std::string> CommandLineArguments();

// The full file name of the running executable.
std::string ExecutablePath();

// The name of the executable at `path` as the program shows it: the file
// name without its folder, cut at its last full stop ("/opt/a.b.bin" gives
// "a.b"; a name without a full stop stays whole; ".bin" gives "").
std::string FileNameWithoutExtension(std::string_view path);

}  // namespace ws
