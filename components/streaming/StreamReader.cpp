/*
 * Decodes a byte buffer into a tree of records by recursive descent. The methods share one cursor
 * that moves forward only, so the order of calls is the order of the fields: signature, then for
 * each record an optional prefix, class name, object name, properties and children. Each list runs
 * until a zero byte. Lengths are checked before bytes are taken, and a fault is raised as
 * EReadError with a byte offset, so the first fault ends the whole read and no partial tree is
 * returned.
 */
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

// Where in the stream a fault lies, as the message names it: "root object",
// "child 2 of Form1", "object Form1" or "property Left of Form1". The words
// are put together only for a fault, so that reading a sound stream builds
// no text; the record and the name it refers to outlive it.
class Place {
 public:
  static Place Root() { return Place(Kind::Root); }
  static Place Child(std::size_t number, const ObjectRecord& owner) { return Place(Kind::Child, &owner, number); }
  static Place Object(const ObjectRecord& owner) { return Place(Kind::Object, &owner); }
  static Place Property(const std::string& name, const ObjectRecord& owner) {
    return Place(Kind::Property, &owner, 0, &name);
  }

  std::string Text() const {
    switch (kind_) {
      case Kind::Root:
        return "root object";
      case Kind::Child:
        return "child " + std::to_string(number_) + " of " + DescribeObject(*owner_);
      case Kind::Object:
        return "object " + DescribeObject(*owner_);
      case Kind::Property:
        return "property " + *name_ + " of " + DescribeObject(*owner_);
    }
    throw std::logic_error("StreamReader: a place without words");
  }

 private:
  enum class Kind { Root, Child, Object, Property };

  explicit Place(Kind kind, const ObjectRecord* owner = nullptr, std::size_t number = 0,
                 const std::string* name = nullptr)
      : kind_(kind), owner_(owner), number_(number), name_(name) {}

  Kind kind_;
  // owner_ is null for Root alone, number_ counts from 1 and matters only for Child, and name_ is
  // null except for Property. Text() dereferences by kind and relies on this.
  const ObjectRecord* owner_;
  std::size_t number_;
  const std::string* name_;
};

class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : cursor_(bytes) {}

  ObjectRecord ReadStream() {
    ReadSignature();
    ObjectRecord root = ReadObject(Place::Root(), 1);
    RejectTrailingBytes();
    return root;
  }

 private:
  void ReadSignature() {
    // Tested first because taking more than is left makes the cursor raise std::out_of_range,
    // which a caller expecting EReadError would not catch.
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
  ObjectRecord ReadObject(const Place& place, std::size_t depth) {
    ObjectRecord record;
    record.Offset = cursor_.Offset();
    // The root has depth 1, so level 32 passes and level 33 fails. The test comes before any byte
    // of the record is taken, which bounds the recursion whatever the input holds.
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

  // A first byte of 0xF0 or more is a prefix; anything lower is the class name's length and stays
  // unread. For F2 02 03 the low half gives flags 2, the child position bit, and the value after
  // it, an 8-bit integer, gives position 3. A bare F0 is accepted and leaves the flags at 0.
  void ReadPrefix(ObjectRecord& record, const Place& place) {
    if (PeekByte(place, "class name") < kPrefixMarker) {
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

  // The position is stored like a property value, kind byte included. The offset is taken first so
  // that a wrong kind is reported at that byte.
  std::int32_t ReadChildPosition(const Place& place) {
    const std::size_t offset = cursor_.Offset();
    const PropertyValue value = ReadValue(place);
    if (!std::holds_alternative<std::int32_t>(value)) {
      Fail(offset, place, "child position must be an integer, found " + std::string(DescribeValue(value)));
    }
    return std::get<std::int32_t>(value);
  }

  // Only peeks at the length, which ReadShortString then reads as its own. A child without a
  // prefix never arrives here with length 0, because ReadChildren takes that byte as the end of
  // its list; the root or a prefixed record can.
  std::string ReadClassName(const Place& place) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t length = PeekByte(place, "class name");
    if (length == 0) {
      Fail(offset, place, "empty class name");
    }
    if (length >= kPrefixMarker) {
      Fail(offset, place, "a second record prefix " + FormatHex(length) + " where the class name should start");
    }
    return ReadShortString(place, "class name");
  }

  // The zero that ends the list sits where the next name's length would be, so a property name
  // read here has at least one byte.
  std::vector<PropertyRecord> ReadProperties(const ObjectRecord& owner) {
    std::vector<PropertyRecord> properties;
    while (PeekByte(Place::Object(owner), "end of the property list") != kEndOfList) {
      properties.push_back(ReadProperty(owner));
    }
    cursor_.TakeByte();
    return properties;
  }

  PropertyRecord ReadProperty(const ObjectRecord& owner) {
    PropertyRecord property;
    property.Offset = cursor_.Offset();
    property.Name = ReadShortString(Place::Object(owner), "property name");
    // The place keeps a pointer to property.Name, so the name must be filled in before this call
    // and left alone until the value is read.
    property.Value = ReadValue(Place::Property(property.Name, owner));
    return property;
  }

  std::vector<ObjectRecord> ReadChildren(const ObjectRecord& owner, std::size_t depth) {
    std::vector<ObjectRecord> children;
    while (PeekByte(Place::Object(owner), "end of the child list") != kEndOfList) {
      children.push_back(ReadObject(Place::Child(children.size() + 1, owner), depth + 1));
    }
    cursor_.TakeByte();
    return children;
  }

  // Serves both property values and child positions. False and True carry their value in the kind
  // byte, so nothing follows them.
  PropertyValue ReadValue(const Place& where) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t byte = ReadByte(where, "value kind");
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

  // Assembles the bytes low one first: a 16-bit F8 FF gives 0xF8 | 0xFF << 8 = 0xFFF8, which
  // SignExtend turns into -8. A kind wider than the number needs is accepted too.
  std::int32_t ReadInteger(ValueKind kind, const Place& where) {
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

  // The width decides the sign: 0xF8 is -8 when it came from one byte but 248 when it came from
  // two.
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

  std::string ReadText(const Place& where) {
    const std::size_t offset = cursor_.Offset();
    std::string text = ReadShortString(where, "text");
    if (!IsValidUtf8(text)) {
      Fail(offset, where, "text is not valid UTF-8");
    }
    return text;
  }

  // One length byte, then that many bytes.
  std::string ReadShortString(const Place& where, std::string_view what) {
    const std::size_t offset = cursor_.Offset();
    const std::uint8_t length = ReadByte(where, what);
    // The length byte is already taken, so Remaining() counts only what can hold the string.
    // Length 0 gives an empty string.
    if (length > cursor_.Remaining()) {
      Fail(offset, where,
           std::string(what) + " of " + CountOf(length, "byte") + " runs past the end of the stream (" +
               std::to_string(cursor_.Remaining()) + " left)");
    }
    const auto bytes = cursor_.TakeBytes(length);
    return std::string(bytes.begin(), bytes.end());
  }

  // `what` names what the byte starts: "stream ends before the <what>".
  std::uint8_t ReadByte(const Place& where, std::string_view what) {
    const std::uint8_t byte = PeekByte(where, what);
    cursor_.TakeByte();
    return byte;
  }

  // Single bytes are taken only after a successful peek through here, so running out of input
  // becomes an EReadError at the offset just past the last byte.
  std::uint8_t PeekByte(const Place& where, std::string_view what) {
    if (cursor_.AtEnd()) {
      Fail(cursor_.Offset(), where, "stream ends before the " + std::string(what));
    }
    return cursor_.PeekByte();
  }

  void RejectTrailingBytes() {
    if (!cursor_.AtEnd()) {
      Fail(cursor_.Offset(), "", CountOf(cursor_.Remaining(), "trailing byte") + " after the root object");
    }
  }

  [[noreturn]] static void Fail(std::size_t offset, const Place& where, std::string_view problem) {
    Fail(offset, where.Text(), problem);
  }

  [[noreturn]] static void Fail(std::size_t offset, std::string_view where, std::string_view problem) {
    throw EReadError::AtOffset(offset, where, problem);
  }

  ByteCursor cursor_;
};

}  // namespace

ObjectRecord ReadComponentStream(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).ReadStream(); }
