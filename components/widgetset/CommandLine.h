#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The process's command line as it was started, the program path first,
// each argument in UTF-8.
std::vector<std::string> CommandLineArguments();

// The full file name of the running executable, in UTF-8.
std::string ExecutablePath();

// The value of the environment variable `name`, in UTF-8; empty when it is
// not set.
std::string EnvironmentVariable(std::string_view name);

// The name of the executable at `path` as the program shows it: the file
// name without its folder (cut at the last slash, backslash or colon),
// then cut at its last full stop ("/opt/a.b.bin" and "C:\a.b.exe" give
// "a.b"; a name without a full stop stays whole; ".exe" gives "").
std::string FileNameWithoutExtension(std::string_view path);

}  // namespace ws
