/*
 * Prints records through PrintTo, the hook googletest looks up for failure messages. The overloads
 * call one another, so one call prints a record with its properties and children; offsets are left
 * out, as equality ignores them.
 */
#include "components/streaming/tests/RecordPrinter.h"

// The quotes keep the text 'Title' apart from the identifier Title.
void PrintTo(const PropertyValue& value, std::ostream* out) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    *out << *number;
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    *out << (*flag ? "True" : "False");
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    *out << '\'' << *text << '\'';
  } else {
    *out << std::get<Identifier>(value).Name;
  }
}

void PrintTo(const PropertyRecord& property, std::ostream* out) {
  *out << property.Name << " = ";
  PrintTo(property.Value, out);
}

void PrintTo(const ObjectRecord& record, std::ostream* out) {
  *out << "{object " << record.Name << ": " << record.ClassName;
  // The cast is needed because a uint8_t would print as a character.
  if (record.Flags != 0) {
    *out << " flags " << static_cast<int>(record.Flags);
  }
  if (record.ChildPosition) {
    *out << " [" << *record.ChildPosition << "]";
  }
  for (const PropertyRecord& property : record.Properties) {
    *out << "; ";
    PrintTo(property, out);
  }
  for (const ObjectRecord& child : record.Children) {
    *out << "; ";
    PrintTo(child, out);
  }
  *out << "}";
}
