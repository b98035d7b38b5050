#include "components/streaming/StreamReader.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "components/streaming/ByteCursor.h"
#include "components/streaming/EReadError.h"
#include "components/streaming/MessageText.h"
#include "components/streaming/StreamFormat.h"
#include "components/streaming/StreamLimits.h"
#include "components/system/Utf8.h"

namespace {

class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : cursor_(bytes) {}

  ObjectRecord ReadStream() {
    ReadSignature();
    ObjectRecord root = ReadObject("root object", 1);
    RejectTrailingBytes();
    return root;
  }

 private:
  void ReadSignature() {
    if (cursor_.Remaining() < kStreamSignature.size()) {
      Fail(0, "", "stream of " + CountOf(cursor_.Remaining(), "byte") + " is too short for the signature");
    }
    const auto signature = cursor_.TakeBytes(kStreamSignature.size());
    if (!std::equal(signature.begin(), signature.end(), kStreamSignature.begin())) {
      Fail(0, "",
           "not a component stream: signature is " + FormatHexBytes(signature) + ", expected " +
               FormatHexBytes(kStreamSignature) + " (\"" + std::string(kStreamSignatureText) + "\")");
    }
  }

  // `place` says where the record sits ("child 2 of Form1") for faults found
  // before its name is known.
  ObjectRecord ReadObject(const std::string& place, std::size_t depth) {
    ObjectRecord record;
    record.Offset = cursor_.Offset();
    if (depth > kMaxNestingDepth) {
      Fail(record.Offset, place, "objects nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
    }
    ReadPrefix(record, place);
    record.ClassName = ReadClassName(place);
    record.Name = ReadShortString(place, "object name");
    record.Properties = ReadProperties(record);
    record.Children = ReadChildren(record, depth);
    return record;
  }

  void ReadPrefix(ObjectRecord& record, const std::string& place) {
    if (PeekByte(place, "the class name") < kPrefixMarker) {
      return;
    }
    const std::size_t offset = cursor_.Offset();
    record.Flags = cursor_.TakeByte() & 0x0F;
    if ((record.Flags & ~kKnownRecordFlags) != 0) {
      Fail(offset, place, "unknown record flags " + FormatHex(record.Flags));
    }
    if ((record.Flags & kRecordHasChildPosition) != 0) {
      record.ChildPosition = ReadChildPosition(place);
    }
  }

  std::int32_t ReadChildPosition(const std::string& place) {
    const std::size_t offset = cursor_.Offset();
    const PropertyValue value = ReadValue(place);
    if (!std::holds_alternative<std::int32_t>(value)) {
      Fail(offset, place, "child position must be an integer, found " + std::string(DescribeValue(value)));
    }
    return std::get<std::int32_t>(value);
  }

  std::string ReadClassName(const std::string& place) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t length = PeekByte(place, "the class name");
    if (length == 0) {
      Fail(offset, place, "empty class name");
    }
    if (length >= kPrefixMarker) {
      Fail(offset, place, "a second record prefix " + FormatHex(length) + " where the class name should start");
    }
    return ReadShortString(place, "class name");
  }

  std::vector<PropertyRecord> ReadProperties(const ObjectRecord& owner) {
    std::vector<PropertyRecord> properties;
    const std::string where = "object " + DescribeObject(owner);
    while (PeekByte(where, "the end of the property list") != kEndOfList) {
      properties.push_back(ReadProperty(owner));
    }
    cursor_.TakeByte();
    return properties;
  }

  PropertyRecord ReadProperty(const ObjectRecord& owner) {
    PropertyRecord property;
    property.Offset = cursor_.Offset();
    property.Name = ReadShortString("object " + DescribeObject(owner), "property name");
    property.Value = ReadValue("property " + property.Name + " of " + DescribeObject(owner));
    return property;
  }

  std::vector<ObjectRecord> ReadChildren(const ObjectRecord& owner, std::size_t depth) {
    std::vector<ObjectRecord> children;
    const std::string ownerName = DescribeObject(owner);
    while (PeekByte("object " + ownerName, "the end of the child list") != kEndOfList) {
      const std::string place = "child " + std::to_string(children.size() + 1) + " of " + ownerName;
      children.push_back(ReadObject(place, depth + 1));
    }
    cursor_.TakeByte();
    return children;
  }

  PropertyValue ReadValue(const std::string& where) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t byte = ReadByte(where, "the value kind");
    const std::optional<ValueKind> kind = ValueKindFromByte(byte);
    if (!kind) {
      Fail(offset, where, "unknown value kind " + FormatHex(byte));
    }
    switch (*kind) {
      case ValueKind::Int8:
      case ValueKind::Int16:
      case ValueKind::Int32:
        return ReadInteger(*kind, where);
      case ValueKind::String:
        return ReadText(where);
      case ValueKind::Ident:
        return Identifier{ReadShortString(where, "identifier")};
      case ValueKind::False:
        return false;
      case ValueKind::True:
        return true;
    }
    throw std::logic_error("StreamReader: value kind without a decoder");
  }

  std::int32_t ReadInteger(ValueKind kind, const std::string& where) {
    const std::size_t size = IntegerSizeOf(kind);
    if (cursor_.Remaining() < size) {
      Fail(cursor_.Offset(), where,
           "stream ends inside the " + std::string(ValueKindName(kind)) + ": needs " + CountOf(size, "byte") + ", " +
               std::to_string(cursor_.Remaining()) + " left");
    }
    std::uint32_t bits = 0;
    const auto bytes = cursor_.TakeBytes(size);
    for (std::size_t i = 0; i < size; ++i) {
      bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return SignExtend(bits, size);
  }

  static std::int32_t SignExtend(std::uint32_t bits, std::size_t size) {
    switch (size) {
      case 1:
        return static_cast<std::int8_t>(bits);
      case 2:
        return static_cast<std::int16_t>(bits);
      default:
        return static_cast<std::int32_t>(bits);
    }
  }

  std::string ReadText(const std::string& where) {
    const std::size_t offset = cursor_.Offset();
    std::string text = ReadShortString(where, "text");
    if (!IsValidUtf8(text)) {
      Fail(offset, where, "text is not valid UTF-8");
    }
    return text;
  }

  // One length byte, then that many bytes.
  std::string ReadShortString(const std::string& where, std::string_view what) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t length = ReadByte(where, "the " + std::string(what));
    if (length > cursor_.Remaining()) {
      Fail(offset, where,
           std::string(what) + " of " + CountOf(length, "byte") + " runs past the end of the stream (" +
               std::to_string(cursor_.Remaining()) + " left)");
    }
    const auto bytes = cursor_.TakeBytes(length);
    return std::string(bytes.begin(), bytes.end());
  }

  std::uint8_t ReadByte(const std::string& where, std::string_view what) {
    const std::uint8_t byte = PeekByte(where, what);
    cursor_.TakeByte();
    return byte;
  }

  std::uint8_t PeekByte(const std::string& where, std::string_view what) {
    if (cursor_.AtEnd()) {
      Fail(cursor_.Offset(), where, "stream ends before " + std::string(what));
    }
    return cursor_.PeekByte();
  }

  void RejectTrailingBytes() {
    if (!cursor_.AtEnd()) {
      Fail(cursor_.Offset(), "", CountOf(cursor_.Remaining(), "trailing byte") + " after the root object");
    }
  }

  [[noreturn]] static void Fail(std::size_t offset, std::string_view where, std::string_view problem) {
    throw EReadError::AtOffset(offset, where, problem);
  }

  ByteCursor cursor_;
};

}  // namespace

ObjectRecord ReadComponentStream(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).ReadStream(); }
