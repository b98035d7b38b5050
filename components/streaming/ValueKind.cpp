/*
 * Maps value kinds to names, stored bytes and integer sizes through switches over the enumerators,
 * so a new kind needs its case in each switch that should know it.
 */
#include "components/streaming/ValueKind.h"

std::string_view ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int8:
      return "8-bit integer";
    case ValueKind::Int16:
      return "16-bit integer";
    case ValueKind::Int32:
      return "32-bit integer";
    case ValueKind::String:
      return "text";
    case ValueKind::Ident:
      return "identifier";
    case ValueKind::False:
      return "false";
    case ValueKind::True:
      return "true";
  }
  return "unknown value kind";
}

// The cast is valid for any byte because the enum has a fixed underlying type; a byte such as 5
// matches no case and gives nothing.
std::optional<ValueKind> ValueKindFromByte(std::uint8_t byte) {
  switch (static_cast<ValueKind>(byte)) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::String:
    case ValueKind::Ident:
    case ValueKind::False:
    case ValueKind::True:
      return static_cast<ValueKind>(byte);
  }
  return std::nullopt;
}

std::size_t IntegerSizeOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int8:
      return 1;
    case ValueKind::Int16:
      return 2;
    case ValueKind::Int32:
      return 4;
    default:
      return 0;
  }
}
