#pragma once

#include <optional>
#include <string>

namespace platform::web {

// A text that the page hands the program through `fill(request, buffer,
// capacity)`: an import that writes the text's UTF-8 bytes into the buffer
// when they fit and returns their count either way, or -1 when the page
// has no such text (textToProgram in PagePlatform.js). The first call
// offers room for the texts the program usually reads, so that one
// crossing brings them; a longer text is asked for again with room for its
// count. Whole, whatever characters it holds.
std::optional<std::string> TextFromPage(int (*fill)(const void* request, char* buffer, int capacity),
                                        const void* request);

// The same with `fill(buffer, capacity)`, any callable: one loop in the
// module serves every caller.
template <class Fill>
std::optional<std::string> TextFromPage(const Fill& fill) {
  return TextFromPage(
      [](const void* request, char* buffer, int capacity) {
        return (*static_cast<const Fill*>(request))(buffer, capacity);
      },
      &fill);
}

}  // namespace platform::web
