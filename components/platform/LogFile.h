#pragma once

#include <string_view>

namespace platform {

// Like the writes to the standard outputs (ProcessOutput.h), appending
// never waits: what the file cannot take at once is dropped, with a line
// saying so where it still fits.

// Appends `bytes` to the file at `path` (UTF-8), creating it when it is
// missing. False when the file cannot be opened for writing at once, such
// as when its folder does not exist, it is a folder, or opening it would
// wait (a named pipe that nobody reads). On Windows, only a file on a disk
// is used.
bool AppendToFile(std::string_view path, std::string_view bytes) noexcept;

}  // namespace platform
