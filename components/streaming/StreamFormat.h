#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The bytes that frame a component stream, which the reader expects where
// the writer puts them.

// The first four bytes of every stream.
inline constexpr std::array<std::uint8_t, 4> kStreamSignature{'T', 'P', 'F', '0'};
inline constexpr std::string_view kStreamSignatureText = "TPF0";

// A record whose first byte is this or above starts with a flags prefix, the
// flags in the byte's low half.
inline constexpr std::uint8_t kPrefixMarker = 0xF0;

// Ends a record's property list and its child list.
inline constexpr std::uint8_t kEndOfList = 0;
