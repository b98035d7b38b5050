/*
 * Formats numbers and bytes for error messages, with HexDigits doing the conversion for both hex
 * functions.
 */
#include "components/streaming/MessageText.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Digits come out lowest first and are inserted in front: 28 gives "C", then "1C". The loop runs
// at least once, so 0 yields "0", which padding to two digits makes "00".
std::string HexDigits(std::size_t value, std::size_t minimumDigits) {
  std::string digits;
  do {
    digits.insert(digits.begin(), kHexDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  if (digits.size() < minimumDigits) {
    digits.insert(0, minimumDigits - digits.size(), '0');
  }
  return digits;
}

}  // namespace

std::string FormatHex(std::size_t value) { return "0x" + HexDigits(value, 2); }

std::string FormatHexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) {
      text += ' ';
    }
    text += HexDigits(byte, 2);
  }
  return text;
}

std::string CountOf(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count) + " " + std::string(noun);
  if (count != 1) {
    text += 's';
  }
  return text;
}
