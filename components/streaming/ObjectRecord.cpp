/*
 * Compares records, names them for messages and picks the ValueKind of a value. Comparing two
 * objects descends through their children, so whole trees are compared.
 */
#include "components/streaming/ObjectRecord.h"

#include <limits>

bool PropertyRecord::operator==(const PropertyRecord& other) const {
  // Offset is left out, so records with the same content are equal wherever they were read;
  // ParseFormText, for one, stores source lines there.
  return Name == other.Name && Value == other.Value;
}

bool ObjectRecord::operator==(const ObjectRecord& other) const {
  return Flags == other.Flags && ChildPosition == other.ChildPosition && ClassName == other.ClassName &&
         Name == other.Name && Properties == other.Properties && Children == other.Children;
}

std::string_view DescribeValue(const PropertyValue& value) {
  if (std::holds_alternative<std::int32_t>(value)) {
    return "integer";
  }
  if (std::holds_alternative<bool>(value)) {
    return "boolean";
  }
  if (std::holds_alternative<std::string>(value)) {
    return "text";
  }
  return "identifier";
}

// Picks the narrowest kind that holds the value: 127 gives Int8, 128 gives Int16 and 40000 gives
// Int32.
ValueKind ValueKindFor(std::int32_t value) {
  if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max()) {
    return ValueKind::Int8;
  }
  if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
    return ValueKind::Int16;
  }
  return ValueKind::Int32;
}

ValueKind ValueKindFor(const PropertyValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return ValueKindFor(*number);
  }
  if (const auto* flag = std::get_if<bool>(&value)) {
    // A boolean has no payload to describe: the kind itself carries the value.
    return *flag ? ValueKind::True : ValueKind::False;
  }
  if (std::holds_alternative<std::string>(value)) {
    return ValueKind::String;
  }
  return ValueKind::Ident;
}

// Falls back to the class, so an object without a name reads like "unnamed TButton".
std::string DescribeObject(const ObjectRecord& record) {
  if (!record.Name.empty()) {
    return record.Name;
  }
  return "unnamed " + record.ClassName;
}
