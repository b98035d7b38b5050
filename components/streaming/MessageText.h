#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Pieces of error messages shared by the stream reader, writer and text parser.

// "0x1C": upper-case hex with at least two digits.
std::string FormatHex(std::size_t value);

// "54 50 46 31": each byte as two hex digits.
std::string FormatHexBytes(std::span<const std::uint8_t> bytes);

// "1 byte", "3 bytes".
std::string CountOf(std::size_t count, std::string_view noun);
