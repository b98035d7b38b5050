#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The process's command line as it was started, the program path first,
// each argument in UTF-8.
std::vector<std::string> CommandLineArguments();

// The full file name of the running executable, in UTF-8.
std::string ExecutablePath();

// The value of the environment variable `name`, in UTF-8; empty when it is
// not set.
std::string EnvironmentVariable(std::string_view name);

}  // namespace platform
