#pragma once

#include <string_view>

namespace platform {

// None of these functions waits (nor does AppendToFile, in LogFile.h): not for a reader of a pipe, not for a
// terminal whose output is paused, not for anyone. What an output cannot
// take at once is dropped, and a line saying so follows where it still fits
// ("[N lines dropped: the output was full]"). Lines are written whole
// whenever the output has room for them.

enum class StandardOutput { Output, Error };

// Writes `bytes` to the process's standard output or standard error, after
// whatever the program printed there before, when the process has it open;
// otherwise nothing.
void WriteToStandard(StandardOutput output, std::string_view bytes) noexcept;

inline void WriteToStandardOutput(std::string_view bytes) noexcept { WriteToStandard(StandardOutput::Output, bytes); }
inline void WriteToStandardError(std::string_view bytes) noexcept { WriteToStandard(StandardOutput::Error, bytes); }

// Keeps standard output and standard error, where the process was started
// without them, from being taken over by a file the program opens later,
// which would then receive what is meant for them: writing to them goes
// nowhere. Called once at start-up, before anything opens a file.
void ReserveStandardOutputs() noexcept;

}  // namespace platform
