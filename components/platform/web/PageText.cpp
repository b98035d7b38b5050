#include "components/platform/web/PageText.h"

#include <cstddef>

namespace platform::web {

std::optional<std::string> TextFromPage(int (*fill)(const void* request, char* buffer, int capacity),
                                        const void* request) {
  constexpr std::size_t kFirstRoom = 256;
  std::string text(kFirstRoom, '\0');
  for (;;) {
    const int length = fill(request, text.data(), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    const auto count = static_cast<std::size_t>(length);
    const bool written = count <= text.size();
    text.resize(count);
    if (written) return text;
  }
}

}  // namespace platform::web
