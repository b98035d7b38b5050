#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "components/platform/StackFrame.h"

namespace report {

// The diagnostic log of the error report. Each entry is one line followed
// by a stack trace. Entries are appended to the log file, which is created
// when missing; without a usable file they go to standard output when the
// process has it open, and otherwise nowhere. Writing never fails and never
// shows anything to the user.
class DebugLog {
 public:
  // The log that this process's command line and environment choose.
  static DebugLog ForThisProcess();

  // A log written to the file `fileName`; an empty name means no file.
  explicit DebugLog(std::string fileName) : fileName_(std::move(fileName)) {}

  // The path of the last "--debug-log=PATH" among `arguments` (the first,
  // the program's own path, is never one; an empty PATH does not count),
  // else `variableValue`.
  static std::string ChooseFileName(std::span<const std::string> arguments, std::string_view variableValue);
  // The environment variable that names the log file of the executable at
  // `executablePath`: its name without extension, then "_debuglog".
  static std::string VariableName(std::string_view executablePath);
  // `line`, then "  Stack trace:", then a line for each frame; each line
  // ends with a line feed.
  static std::string FormatEntry(std::string_view line, std::span<const platform::StackFrame> frames);

  // Writes `line` with the named calls of `frames`.
  void Write(std::string_view line, std::span<void* const> frames) const noexcept;

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

}  // namespace report
