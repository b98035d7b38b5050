#include "convert/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t kMaxTextLength = 255;

constexpr std::uint32_t kMaxDecimalMagnitude = 2147483647u;
constexpr std::uint32_t kMaxNegativeDecimalMagnitude = 2147483648u;
constexpr std::uint32_t kMaxPrefixedMagnitude = 4294967295u;

// Marks a byte that is no digit in any base.
constexpr std::uint8_t kNotADigit = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDigitValues() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotADigit);
  for (std::uint8_t digit = 0; digit < 10; ++digit) {
    values['0' + digit] = digit;
  }
  for (std::uint8_t digit = 0; digit < 6; ++digit) {
    values['A' + digit] = static_cast<std::uint8_t>(10 + digit);
    values['a' + digit] = static_cast<std::uint8_t>(10 + digit);
  }
  return values;
}

constexpr std::array<std::uint8_t, 256> kDigitValues = MakeDigitValues();

// Returns the value of byte as a digit of base Base (2, 8, 10 or 16), or a
// number of at least Base when byte is no digit of that base. "0"-"9" are 0-9;
// "A"-"F" and "a"-"f" are 10-15.
template <unsigned Base>
unsigned DigitValue(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if constexpr (Base <= 10) {
    return code - unsigned{'0'};  // a byte below "0" wraps to a huge number
  } else {
    return kDigitValues[code];
  }
}

// Throws the conversion error that quotes text whole, byte for byte.
// Kept out of line so that the reading path stays small.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ThrowInvalidInteger(std::string_view text) {
  static constexpr std::string_view kTail = "\" is an invalid integer";
  std::string message;
  message.reserve(1 + text.size() + kTail.size());
  message += '"';
  message += text;
  message += kTail;
  throw EConvertError(std::move(message));
}

// Returns the first position in [pos, end) that holds neither a space nor a
// horizontal tab, or end if there is none.
const char* SkipBlanks(const char* pos, const char* end) {
  // Both blanks sort at or below " ", so one comparison passes most bytes.
  while (pos != end && static_cast<unsigned char>(*pos) <= ' ' && (*pos == ' ' || *pos == '\t')) {
    ++pos;
  }
  return pos;
}

// If pos (before end) holds "+" or "-", moves pos past it.
// Returns true only when it was "-".
bool SkipSign(const char*& pos, const char* end) {
  if (pos == end || (*pos != '+' && *pos != '-')) {
    return false;
  }
  return *pos++ == '-';
}

// If [pos, end) starts with a base prefix, moves pos past it. Returns the base
// it selects: 16 for "$", "x", "X", "0x", "0X"; 8 for "&"; 2 for "%"; and 10
// when there is no prefix. A "0" is part of a prefix only when the byte right
// after it is "x" or "X"; otherwise it stays in place as a digit.
unsigned SkipBasePrefix(const char*& pos, const char* end) {
  // Most texts are plain decimal numbers starting with "1"-"9".
  if (pos == end || (*pos >= '1' && *pos <= '9')) {
    return 10;
  }
  switch (*pos) {
    case '$':
    case 'x':
    case 'X':
      ++pos;
      return 16;
    case '&':
      ++pos;
      return 8;
    case '%':
      ++pos;
      return 2;
    case '0':
      if (end - pos >= 2 && (pos[1] == 'x' || pos[1] == 'X')) {
        pos += 2;
        return 16;
      }
      return 10;
    default:
      return 10;
  }
}

// The most digits after the leading zeros that any magnitude within the
// widest limit, 4294967295, can have in base Base.
template <unsigned Base>
constexpr std::ptrdiff_t kMaxSignificantDigits = Base == 10   ? 10
                                                 : Base == 16 ? 8
                                                 : Base == 8  ? 11
                                                              : 32;

// Reads the digits of base Base in [pos, end), stopping early at the first
// NUL byte, which ends the text. Returns their value when there is at least one
// digit, nothing but digits of the base stands before the stop, and the value
// does not exceed limit; otherwise returns nothing. Leading zeros are skipped;
// of the rest at most one digit more than any valid magnitude has is read, so
// the value fits 64 bits unchecked and is compared with limit once.
template <unsigned Base>
std::optional<std::uint32_t> ReadDigits(const char* pos, const char* end, std::uint32_t limit) {
  const char* const first = pos;
  while (pos != end && *pos == '0') {
    ++pos;
  }
  const char* const stop = pos + std::min(end - pos, kMaxSignificantDigits<Base> + 1);
  std::uint64_t value = 0;
  for (; pos != stop; ++pos) {
    const unsigned digit = DigitValue<Base>(*pos);
    if (digit >= Base) {
      break;
    }
    value = value * Base + digit;
  }
  const bool endsText = pos == end || *pos == '\0';
  if (!endsText || pos == first || value > limit) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// Returns the largest magnitude a text may hold in base with or without "-".
std::uint32_t MagnitudeLimit(unsigned base, bool negative) {
  if (base != 10) {
    return kMaxPrefixedMagnitude;
  }
  return negative ? kMaxNegativeDecimalMagnitude : kMaxDecimalMagnitude;
}

// Reads the digits in [pos, end) in base (10, 16, 8 or 2) within the limit of
// that base and sign, as ReadDigits does.
std::optional<std::uint32_t> ReadMagnitude(const char* pos, const char* end, unsigned base, bool negative) {
  const std::uint32_t limit = MagnitudeLimit(base, negative);
  switch (base) {
    case 16:
      return ReadDigits<16>(pos, end, limit);
    case 8:
      return ReadDigits<8>(pos, end, limit);
    case 2:
      return ReadDigits<2>(pos, end, limit);
    default:
      return ReadDigits<10>(pos, end, limit);
  }
}

// Returns magnitude, negated when negative, modulo 2^32 as a two's-complement
// 32-bit value.
std::int32_t ApplySign(std::uint32_t magnitude, bool negative) {
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace

std::int32_t convert_detail::StrToIntAnyForm(std::string_view text) {
  if (text.size() > kMaxTextLength) {
    ThrowInvalidInteger(text);
  }
  const char* const end = text.data() + text.size();
  const char* pos = SkipBlanks(text.data(), end);
  const bool negative = SkipSign(pos, end);
  const unsigned base = SkipBasePrefix(pos, end);
  // A NUL before the digits leaves no digit to read, which ReadDigits rejects.
  const std::optional<std::uint32_t> magnitude = ReadMagnitude(pos, end, base, negative);
  if (!magnitude) {
    ThrowInvalidInteger(text);
  }
  return ApplySign(*magnitude, negative);
}

std::string IntToStr(std::int64_t value) {
  // std::to_chars writes plain decimal, independent of the locale.
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> buffer;
  const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), written.ptr);
}
