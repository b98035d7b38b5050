/*
 * Reads the process's own arguments, executable path and environment variables through /proc and
 * the C library, keeping no state between calls. The path lookup falls back on the first argument
 * when the /proc link cannot be read.
 */
#include "components/platform/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

std::vector<std::string> CommandLineArguments() {
  // The kernel keeps the arguments NUL-separated, each one NUL-terminated.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::string::size_type start = 0;
  // An empty argument survives: "a\0\0b\0" gives "a", "" and "b", and the last NUL adds nothing
  // after it. If the file cannot be read, the result is empty.
  while (start < all.size()) {
    const std::string::size_type end = all.find('\0', start);
    const std::string::size_type stop = end == std::string::npos ? all.size() : end;
    arguments.emplace_back(all, start, stop - start);
    start = stop + 1;
  }
  return arguments;
}

std::string ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return path.string();
  const std::vector<std::string> arguments = CommandLineArguments();
  return arguments.empty() ? std::string() : arguments.front();
}

std::string EnvironmentVariable(std::string_view name) {
  // The view need not end in a NUL, so getenv gets a copy that does.
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace platform
