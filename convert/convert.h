#pragma once

#include <cstdint>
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
[[nodiscard]] std::int32_t StrToInt(std::string_view text);

// Writes value in decimal: "-" for a negative value, then the digits of its
// magnitude with no leading zeros ("0" for zero), no plus sign, no separators
// and no padding. Every text for a 32-bit value reads back with StrToInt.
[[nodiscard]] std::string IntToStr(std::int64_t value);
