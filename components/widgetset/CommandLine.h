#pragma once

#include <string>
#include <vector>

namespace ws {

// The process's command line as it was started, the program path first.
std::vector<std::string> CommandLineArguments();

// The full file name of the running executable.
std::string ExecutablePath();

}  // namespace ws
