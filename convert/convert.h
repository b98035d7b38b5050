#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/EConvertError.h"

// Reads an integer text. The text is valid when, in this order:
//   - it is at most 255 bytes long (all of it, including anything after a NUL);
//   - only the bytes before its first NUL byte are read;
//   - any number of spaces and horizontal tabs may lead;
//   - one "+" or "-" may follow;
//   - one base prefix may follow: "$", "x", "X", "0x" or "0X" for base 16,
//     "&" for base 8, "%" for base 2, none for base 10 ("0" belongs to a
//     prefix only when "x" or "X" follows it directly, so "00x5" is invalid);
//   - at least one digit of that base follows, and digits run to the end;
//   - the digits' value does not exceed 2147483647 (2147483648 after "-")
//     in base 10, or 4294967295 in the other bases.
// Returns that value, negated after "-", taken modulo 2^32 as a two's-complement
// 32-bit integer: so "$FFFFFFFF" is -1 and "-$80000001" is 2147483647.
// Throws EConvertError with the message `"<text>" is an invalid integer` for
// any other text, where <text> is the whole text exactly as passed in.
// Independent of the locale; allocates only when it throws.
[[nodiscard]] inline std::int32_t StrToInt(std::string_view text);

// Writes value in decimal: "-" for a negative value, then the digits of its
// magnitude with no leading zeros ("0" for zero), no plus sign, no separators
// and no padding. Every text for a 32-bit value reads back with StrToInt.
[[nodiscard]] std::string IntToStr(std::int64_t value);

namespace convert_detail {

// StrToInt for every text that ReadPlainDecimal leaves: the other forms,
// and every invalid text.
std::int32_t StrToIntAnyForm(std::string_view text);

// Reads the commonest texts, an optional "-" and one to ten decimal digits
// of which the first is not "0", in a single pass. Returns nothing for any
// other text, and for one out of range, which StrToIntAnyForm then reads
// (and rejects); it gives the same value for the texts read here. Inline,
// so that the common case costs no call.
inline std::optional<std::int32_t> ReadPlainDecimal(std::string_view text) {
  constexpr std::size_t kMaxDigits = 10;
  const char* pos = text.data();
  const char* const end = pos + text.size();
  const bool negative = pos != end && *pos == '-';
  pos += negative ? 1 : 0;
  const auto digits = static_cast<std::size_t>(end - pos);
  if (digits - 1 >= kMaxDigits || static_cast<unsigned char>(*pos) - unsigned{'1'} >= 9) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (; pos != end; ++pos) {
    const unsigned digit = static_cast<unsigned char>(*pos) - unsigned{'0'};
    if (digit >= 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  if (value > limit) {
    return std::nullopt;
  }
  const auto magnitude = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace convert_detail

inline std::int32_t StrToInt(std::string_view text) {
  if (const std::optional<std::int32_t> value = convert_detail::ReadPlainDecimal(text)) {
    return *value;
  }
  return convert_detail::StrToIntAnyForm(text);
}
