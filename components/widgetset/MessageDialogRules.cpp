#include "components/widgetset/MessageDialogRules.h"

#include <algorithm>
#include <cstddef>

#include "components/system/Utf8.h"

namespace ws {

std::string_view MessageDialogTitle(std::string_view caption) { return caption.empty() ? "Error" : caption; }

Size MessageTextLimit(Size screen) {
  return {std::max(kMinMessageTextWidth, screen.Width * kMessageTextScreenPercent / 100),
          std::max(0, screen.Height * kMessageTextScreenPercent / 100)};
}

Size MessageTextSize(Size wanted, Size limit) {
  return {std::clamp(wanted.Width, kMinMessageTextWidth, std::max(kMinMessageTextWidth, limit.Width)),
          std::clamp(wanted.Height, 0, std::max(0, limit.Height))};
}

namespace {

bool BeginsCharacter(char byte) { return !IsUtf8ContinuationByte(byte); }

}  // namespace

std::string AccessibleTextNote(long long codePoints) {
  return "\n[The message goes on: these are its first " + std::to_string(kAccessibleTextLimit) + " of " +
         std::to_string(codePoints) + " characters. Ctrl+C copies all of it.]";
}

std::string AccessibleTextOf(std::string_view text) {
  std::size_t end = 0;
  long long characters = 0;
  for (; end < text.size(); ++end) {
    if (BeginsCharacter(text[end]) && characters++ == kAccessibleTextLimit) break;
  }
  if (end == text.size()) return std::string(text);
  const long long total =
      characters + std::count_if(text.begin() + static_cast<std::ptrdiff_t>(end) + 1, text.end(), BeginsCharacter);
  return std::string(text.substr(0, end)) + AccessibleTextNote(total);
}

bool IsHugeMessage(std::string_view text) { return IsHugeMessage(Utf16Length(text)); }

}  // namespace ws
