#pragma once

#include <string_view>

namespace ws {

// Appends `bytes` to the file at `path` (UTF-8), creating it when it is
// missing. False when the file cannot be opened for writing, such as when
// its folder does not exist or it is a folder.
bool AppendToFile(std::string_view path, std::string_view bytes) noexcept;

// Writes `bytes` to the process's standard output, after whatever the
// program printed there before, when the process has it open; otherwise
// nothing.
void WriteToStandardOutput(std::string_view bytes) noexcept;

// The same for standard error.
void WriteToStandardError(std::string_view bytes) noexcept;

}  // namespace ws
