#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The byte in a component stream that says how the value after it is stored.
enum class ValueKind : std::uint8_t { Int8 = 2, Int16 = 3, Int32 = 4, String = 6, Ident = 7, False = 8, True = 9 };

// A readable name for error messages: "16-bit integer", "text", ...
std::string_view ValueKindName(ValueKind kind);

// The kind a stored byte stands for, or nothing when no kind has that byte.
std::optional<ValueKind> ValueKindFromByte(std::uint8_t byte);

// How many bytes an integer of this kind takes; 0 for the other kinds.
std::size_t IntegerSizeOf(ValueKind kind);
