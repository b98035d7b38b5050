#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "components/streaming/EWriteError.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"
#include "components/streaming/tests/RecordPrinter.h"
#include "components/streaming/tests/StreamFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Class "T", no name, and the one property V; V's value starts at offset 9.
constexpr std::size_t kValueOffset = 9;

ObjectRecord WithValue(PropertyValue value) {
  ObjectRecord record;
  record.ClassName = "T";
  record.Properties = {{"V", std::move(value)}};
  return record;
}

Bytes StoredValue(const PropertyValue& value) {
  const Bytes stream = WriteComponentStream(WithValue(value));
  // The property list and the child list each end with a zero byte.
  return Bytes(stream.begin() + kValueOffset, stream.end() - 2);
}

std::string WriteError(const ObjectRecord& record) {
  try {
    WriteComponentStream(record);
  } catch (const EWriteError& error) {
    return error.Message;
  }
  return "(written without error)";
}

ObjectRecord Nested(std::size_t levels) {
  ObjectRecord record;
  record.ClassName = "X";
  if (levels > 1) {
    record.Children.push_back(Nested(levels - 1));
  }
  return record;
}

TEST(StreamWriter, WritesTheByteLayoutTheReaderExpects) {
  EXPECT_EQ(WriteComponentStream(FixtureTree()), FixtureStream());
}

TEST(StreamWriter, StoresEachValueInTheSmallestKindThatHoldsIt) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::pair<PropertyValue, Bytes> cases[] = {
      {0, {2, 0x00}},
      {48, {2, 0x30}},
      {127, {2, 0x7F}},
      {-128, {2, 0x80}},
      {128, {3, 0x80, 0x00}},
      {-129, {3, 0x7F, 0xFF}},
      {192, {3, 0xC0, 0x00}},
      {32767, {3, 0xFF, 0x7F}},
      {-32768, {3, 0x00, 0x80}},
      {32768, {4, 0x00, 0x80, 0x00, 0x00}},
      {70000, {4, 0x70, 0x11, 0x01, 0x00}},
      {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
      {kMax, {4, 0xFF, 0xFF, 0xFF, 0x7F}},
      {kMin, {4, 0x00, 0x00, 0x00, 0x80}},
      {false, {8}},
      {true, {9}},
      {std::string(""), {6, 0}},
      {std::string("\xD0\x90"), {6, 2, 0xD0, 0x90}},
      {Identifier{"Go"}, {7, 2, 'G', 'o'}},
  };
  for (const auto& [value, stored] : cases) {
    SCOPED_TRACE(testing::PrintToString(value));
    EXPECT_EQ(StoredValue(value), stored);
    EXPECT_EQ(ReadComponentStream(WriteComponentStream(WithValue(value))), WithValue(value));
  }
}

TEST(StreamWriter, WritesTheLongestNamesAndTextsTheFormatHolds) {
  ObjectRecord record = WithValue(std::string(255, 'x'));
  record.ClassName = std::string(239, 'C');
  record.Name = std::string(255, 'N');
  record.Properties.push_back({std::string(255, 'P'), Identifier{std::string(255, 'I')}});
  record.Children.push_back(Nested(31));

  EXPECT_EQ(ReadComponentStream(WriteComponentStream(record)), record);
}

TEST(StreamWriter, RefusesWhatTheFormatCannotHold) {
  ObjectRecord base = WithValue(1);
  base.Name = "F";
  auto with = [&base](auto change) {
    ObjectRecord record = base;
    change(record);
    return record;
  };
  const std::pair<ObjectRecord, std::string> cases[] = {
      {with([](ObjectRecord& r) { r.Properties[0].Value = std::string(256, 'x'); }),
       "property V of F: text of 256 bytes is longer than the 255 bytes a "
       "stream can hold"},
      {with([](ObjectRecord& r) { r.Properties[0].Value = std::string("\xC3("); }),
       "property V of F: text is not valid UTF-8"},
      {with([](ObjectRecord& r) { r.Properties[0].Value = Identifier{std::string(256, 'i')}; }),
       "property V of F: identifier of 256 bytes is longer than the 255 bytes "
       "a stream can hold"},
      {with([](ObjectRecord& r) { r.Properties[0].Name = std::string(256, 'p'); }),
       "property " + std::string(256, 'p') +
           " of F: property name of 256 bytes is longer than the 255 bytes a "
           "stream can hold"},
      {with([](ObjectRecord& r) { r.Properties[0].Name.clear(); }), "object F: empty property name"},
      {with([](ObjectRecord& r) { r.Name = std::string(256, 'n'); }),
       "object " + std::string(256, 'n') +
           ": object name of 256 bytes is longer than the 255 bytes a stream "
           "can hold"},
      {with([](ObjectRecord& r) { r.ClassName = std::string(240, 'c'); }),
       "object F: class name of 240 bytes is longer than the 239 bytes a "
       "stream can hold"},
      {with([](ObjectRecord& r) { r.ClassName.clear(); }), "object F: empty class name"},
      {with([](ObjectRecord& r) { r.Flags = 8; }), "object F: unknown record flags 0x08"},
      {with([](ObjectRecord& r) { r.Flags = kRecordHasChildPosition; }),
       "object F: the child position flag is set but no position is given"},
      {with([](ObjectRecord& r) { r.ChildPosition = 3; }),
       "object F: a child position is given without the child position flag"},
      {Nested(33), "object unnamed X: objects nested deeper than 32 levels"},
  };
  for (const auto& [record, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(WriteError(record), message);
  }
}

}  // namespace
