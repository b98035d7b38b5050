/*
 * Encodes a record tree depth first into one growing byte buffer that the methods append to in
 * stream order. The format's rules are checked while the tree is walked; a violation raises
 * EWriteError, which abandons the buffer, so callers get a complete stream or none. The lengths
 * and zero terminators written here are what the reader finds its way by.
 */
#include "components/streaming/StreamWriter.h"

#include <string>
#include <string_view>

#include "components/streaming/EWriteError.h"
#include "components/streaming/MessageText.h"
#include "components/streaming/StreamFormat.h"
#include "components/streaming/StreamLimits.h"
#include "components/system/Utf8.h"

namespace {

class StreamWriter {
 public:
  std::vector<std::uint8_t> Write(const ObjectRecord& root) {
    bytes_.assign(kStreamSignature.begin(), kStreamSignature.end());
    WriteObject(root, 1);
    return std::move(bytes_);
  }

 private:
  void WriteObject(const ObjectRecord& record, std::size_t depth) {
    const std::string where = "object " + DescribeObject(record);
    if (depth > kMaxNestingDepth) {
      Fail(where, "objects nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
    }
    WritePrefix(record, where);
    WriteClassName(record.ClassName, where);
    WriteShortString(record.Name, kMaxNameLength, where, "object name");
    for (const PropertyRecord& property : record.Properties) {
      WriteProperty(property, record);
    }
    bytes_.push_back(kEndOfList);
    for (const ObjectRecord& child : record.Children) {
      WriteObject(child, depth + 1);
    }
    bytes_.push_back(kEndOfList);
  }

  void WritePrefix(const ObjectRecord& record, const std::string& where) {
    CheckFlags(record, where);
    // CheckFlags has ensured that flags of 0 mean no position, so such a record can start directly
    // with its class name. Flags 2 with position 3 give F2 02 03.
    if (record.Flags == 0) {
      return;
    }
    bytes_.push_back(kPrefixMarker | record.Flags);
    if (record.ChildPosition) {
      WriteInteger(*record.ChildPosition);
    }
  }

  // WritePrefix goes by the position and the reader by the flag, so the two must agree or the
  // reader would misread the bytes that follow.
  static void CheckFlags(const ObjectRecord& record, const std::string& where) {
    if ((record.Flags & ~kKnownRecordFlags) != 0) {
      Fail(where, "unknown record flags " + FormatHex(record.Flags));
    }
    const bool flagged = (record.Flags & kRecordHasChildPosition) != 0;
    if (flagged && !record.ChildPosition) {
      Fail(where, "the child position flag is set but no position is given");
    }
    if (!flagged && record.ChildPosition) {
      Fail(where, "a child position is given without the child position flag");
    }
  }

  // At the start of a child, a length of 0 would read as the end of the list and one of 240 (0xF0)
  // or more as a prefix, hence a limit below that of other names.
  void WriteClassName(const std::string& className, const std::string& where) {
    if (className.empty()) {
      Fail(where, "empty class name");
    }
    WriteShortString(className, kMaxClassNameLength, where, "class name");
  }

  void WriteProperty(const PropertyRecord& property, const ObjectRecord& owner) {
    const std::string where = "property " + property.Name + " of " + DescribeObject(owner);
    // Reported against the object, since there is no property name to show. A zero length byte
    // would end the property list early.
    if (property.Name.empty()) {
      Fail("object " + DescribeObject(owner), "empty property name");
    }
    WriteShortString(property.Name, kMaxNameLength, where, "property name");
    WriteValue(property.Value, where);
  }

  void WriteValue(const PropertyValue& value, const std::string& where) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      WriteInteger(*number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      WriteText(*text, where);
    } else if (const auto* identifier = std::get_if<Identifier>(&value)) {
      bytes_.push_back(static_cast<std::uint8_t>(ValueKind::Ident));
      WriteShortString(identifier->Name, kMaxNameLength, where, "identifier");
    } else {
      // Only bool remains, and its kind byte, False or True, is the whole value.
      bytes_.push_back(static_cast<std::uint8_t>(ValueKindFor(value)));
    }
  }

  // -8 takes one byte and is written as 02 F8; 300 is 0x012C, takes two and is written as 03 2C
  // 01, low byte first.
  void WriteInteger(std::int32_t value) {
    const ValueKind kind = ValueKindFor(value);
    bytes_.push_back(static_cast<std::uint8_t>(kind));
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < IntegerSizeOf(kind); ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
  }

  void WriteText(const std::string& text, const std::string& where) {
    if (!IsValidUtf8(text)) {
      Fail(where, "text is not valid UTF-8");
    }
    bytes_.push_back(static_cast<std::uint8_t>(ValueKind::String));
    WriteShortString(text, kMaxTextLength, where, "text");
  }

  // The callers pass limits of at most 255, so the cast to one byte loses nothing. The limit
  // counts bytes, not characters: a Cyrillic letter takes two in UTF-8.
  void WriteShortString(std::string_view text, std::size_t limit, const std::string& where, std::string_view what) {
    if (text.size() > limit) {
      Fail(where, std::string(what) + " of " + CountOf(text.size(), "byte") + " is longer than the " +
                      std::to_string(limit) + " bytes a stream can hold");
    }
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  [[noreturn]] static void Fail(const std::string& where, std::string_view problem) {
    throw EWriteError(where + ": " + std::string(problem));
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> WriteComponentStream(const ObjectRecord& root) { return StreamWriter().Write(root); }
