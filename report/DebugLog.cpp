/*
 * Writes error entries, each a line of text followed by a stack trace, to a log file or, when none
 * is named or it cannot be opened, to standard output. ForThisProcess settles the file name once,
 * from the command line and an environment variable. Write then symbolizes the addresses and
 * formats the whole entry before it tries either output.
 */
#include "report/DebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "components/widgetset/CommandLine.h"
#include "report/BrokenPipeGuard.h"

namespace report {

namespace {

constexpr std::string_view kArgumentPrefix = "--debug-log=";
constexpr std::string_view kVariableSuffix = "_debuglog";

bool StandardOutputOpen() { return fcntl(STDOUT_FILENO, F_GETFD) != -1; }

// One write may take only part of the bytes, so the loop goes on with the rest; a signal's
// interruption is retried, and any other failure drops what is left.
void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void WriteToStandardOutput(std::string_view entry) {
  if (!StandardOutputOpen()) return;
  // Whatever the program printed before comes first.
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, entry);
}

std::vector<StackFrame> Symbolized(std::span<void* const> addresses) {
  std::vector<StackFrame> frames;
  frames.reserve(addresses.size());
  for (const void* address : addresses) frames.push_back(Symbolize(address));
  return frames;
}

}  // namespace

DebugLog DebugLog::ForThisProcess() {
  const char* value = std::getenv(VariableName(ws::ExecutablePath()).c_str());
  // An unset variable counts as empty, as a string_view must not be built from a null pointer.
  return DebugLog(ChooseFileName(ws::CommandLineArguments(), value == nullptr ? "" : value));
}

std::string DebugLog::ChooseFileName(std::span<const std::string> arguments, std::string_view variableValue) {
  std::string_view chosen = variableValue;
  // Skips the program's own name; the last argument that names a file wins over earlier ones and
  // the variable, while a bare "--debug-log=" changes nothing.
  for (const std::string& argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (argument.starts_with(kArgumentPrefix) && argument.size() > kArgumentPrefix.size()) {
      chosen = std::string_view(argument).substr(kArgumentPrefix.size());
    }
  }
  return std::string(chosen);
}

std::string DebugLog::VariableName(std::string_view executablePath) {
  return ws::FileNameWithoutExtension(executablePath) + std::string(kVariableSuffix);
}

std::string DebugLog::FormatEntry(std::string_view line, std::span<const StackFrame> frames) {
  std::string entry(line);
  entry += "\n  Stack trace:\n";
  for (const StackFrame& frame : frames) entry += FormatFrame(frame) + '\n';
  return entry;
}

void DebugLog::Write(std::string_view line, std::span<void* const> frames) const noexcept {
  try {
    const std::string entry = FormatEntry(line, Symbolized(frames));
    const BrokenPipeGuard guard;
    if (!AppendToFile(entry)) WriteToStandardOutput(entry);
  } catch (...) {
    // Out of memory while formatting: the entry is lost, the report goes on.
  }
}

bool DebugLog::AppendToFile(std::string_view entry) const {
  if (fileName_.empty()) return false;
  // Opened for appending and closed again for each entry, so earlier entries stay and none waits
  // in a buffer if the process ends abruptly.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(fileName_.c_str(), "ab"), &std::fclose);
  if (!file) return false;
  std::fwrite(entry.data(), 1, entry.size(), file.get());
  return true;
}

}  // namespace report
