#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "components/streaming/ValueKind.h"

// The name of something defined elsewhere, such as an event handler; stored
// apart from texts so that "Button1Click" and 'Button1Click' stay distinct.
struct Identifier {
  std::string Name;
  bool operator==(const Identifier&) const = default;
};

// An integer, a boolean, a UTF-8 text or an identifier.
using PropertyValue = std::variant<std::int32_t, bool, std::string, Identifier>;

// Bits of ObjectRecord::Flags, stored in the low half of a record's prefix.
inline constexpr std::uint8_t kRecordInherited = 1;
inline constexpr std::uint8_t kRecordHasChildPosition = 2;
inline constexpr std::uint8_t kRecordInline = 4;
inline constexpr std::uint8_t kKnownRecordFlags = kRecordInherited | kRecordHasChildPosition | kRecordInline;

// Offset fields say where a record came from (a byte offset in a stream, or a
// line in a text source), not what it holds, so equality ignores them.
struct PropertyRecord {
  std::string Name;
  PropertyValue Value;
  std::size_t Offset = 0;

  bool operator==(const PropertyRecord& other) const;
};

struct ObjectRecord {
  std::uint8_t Flags = 0;
  std::optional<std::int32_t> ChildPosition;
  std::string ClassName;
  std::string Name;
  std::vector<PropertyRecord> Properties;
  std::vector<ObjectRecord> Children;
  std::size_t Offset = 0;

  bool operator==(const ObjectRecord& other) const;
};

// What a value holds, for messages such as "expected text, found integer":
// "integer", "boolean", "text" or "identifier".
std::string_view DescribeValue(const PropertyValue& value);

// The kind a value is stored as; integers take the smallest kind that holds them.
ValueKind ValueKindFor(const PropertyValue& value);
ValueKind ValueKindFor(std::int32_t value);

// How messages refer to an object: its name, or "unnamed TClass" without one.
std::string DescribeObject(const ObjectRecord& record);
