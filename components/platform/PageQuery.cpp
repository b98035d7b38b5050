/*
 * Turns a query into option-style arguments. ArgumentsFromQuery splits at the raw "&" and "="
 * first, and only then does Decoded resolve the escapes in each piece, so an escaped separator
 * ends up as plain text.
 */
#include "components/platform/PageQuery.h"

#include <optional>

namespace platform {

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The byte that "%XX" at `at` stands for, or nothing when no two
// hexadecimal digits follow the "%".
std::optional<char> EscapedByte(std::string_view text, std::size_t at) {
  if (text[at] != '%' || at + 2 >= text.size()) return std::nullopt;
  const std::optional<int> high = HexDigit(text[at + 1]);
  const std::optional<int> low = HexDigit(text[at + 2]);
  if (!high || !low) return std::nullopt;
  // "%2B" gives 2 * 16 + 11 = 43, a plus sign, which Decoded adds as it is instead of making it a
  // space.
  return static_cast<char>(*high * 16 + *low);
}

std::string Decoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::optional<char> byte = EscapedByte(text, i)) {
      decoded += *byte;
      // Skips the two digits; the loop's own step passes the "%".
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

}  // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<std::string> arguments;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view part = query.substr(0, end);
    query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    std::string argument = "--";
    argument += Decoded(part.substr(0, equals));
    // Only the first "=" splits, so "a=b=c" gives "--a=b=c", and "a=" keeps its sign as "--a=".
    if (equals != std::string_view::npos) argument += '=' + Decoded(part.substr(equals + 1));
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace platform
