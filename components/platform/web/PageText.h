#pragma once

#include <optional>
#include <string>

namespace platform::web {

// A text that the page hands the program through `fill(buffer, capacity)`:
// a JavaScript function that writes the text's UTF-8 bytes into the buffer
// when they fit and returns their count either way, or -1 when the page
// has no such text. Whole, whatever characters it holds.
template <class Fill>
std::optional<std::string> TextFromPage(Fill fill) {
  std::string text;
  for (;;) {
    const int length = fill(text.data(), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) <= text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return text;
    }
    text.resize(static_cast<std::size_t>(length));
  }
}

}  // namespace platform::web
