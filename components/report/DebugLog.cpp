/*
 * Picks a log destination for the process and writes error entries to it. ForThisProcess passes
 * the process arguments and one environment variable to ChooseFileName, and the resulting name is
 * the only state a log keeps. Write turns raw addresses into named frames, lets FormatEntry build
 * the text, then tries the file before standard output.
 */
#include "components/report/DebugLog.h"

#include <vector>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/platform/LogFile.h"
#include "components/platform/ProcessOutput.h"

namespace report {

namespace {

constexpr std::string_view kArgumentPrefix = "--debug-log=";
constexpr std::string_view kVariableSuffix = "_debuglog";

std::vector<platform::StackFrame> Symbolized(std::span<void* const> addresses) {
  std::vector<platform::StackFrame> frames;
  frames.reserve(addresses.size());
  for (const void* address : addresses) frames.push_back(platform::Symbolize(address));
  return frames;
}

}  // namespace

DebugLog DebugLog::ForThisProcess() {
  return DebugLog(ChooseFileName(platform::CommandLineArguments(),
                                 platform::EnvironmentVariable(VariableName(platform::ExecutablePath()))));
}

std::string DebugLog::ChooseFileName(std::span<const std::string> arguments, std::string_view variableValue) {
  std::string_view chosen = variableValue;
  // The span starts after the program path; with no arguments the offset must be 0, because an
  // offset past the end is undefined.
  for (const std::string& argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (argument.starts_with(kArgumentPrefix) && argument.size() > kArgumentPrefix.size()) {
      // The loop runs on after a match, so a later option replaces an earlier one.
      chosen = std::string_view(argument).substr(kArgumentPrefix.size());
    }
  }
  return std::string(chosen);
}

std::string DebugLog::VariableName(std::string_view executablePath) {
  return platform::FileNameWithoutExtension(executablePath) + std::string(kVariableSuffix);
}

std::string DebugLog::FormatEntry(std::string_view line, std::span<const platform::StackFrame> frames) {
  std::string entry(line);
  entry += "\n  Stack trace:\n";
  for (const platform::StackFrame& frame : frames) entry += platform::FormatFrame(frame) + '\n';
  return entry;
}

void DebugLog::Write(std::string_view line, std::span<void* const> frames) const noexcept {
  try {
    const std::string entry = FormatEntry(line, Symbolized(frames));
    // An empty name goes straight to standard output without a file attempt; a failed append takes
    // the same route with the same text.
    if (fileName_.empty() || !platform::AppendToFile(fileName_, entry)) platform::WriteToStandardOutput(entry);
  } catch (...) {
    // Out of memory while formatting: the entry is lost, the report goes on.
  }
}

}  // namespace report
