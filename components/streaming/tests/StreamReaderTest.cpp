#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "components/streaming/EReadError.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"
#include "components/streaming/tests/RecordPrinter.h"
#include "components/streaming/tests/StreamFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Truncated(std::size_t size) {
  Bytes bytes = FixtureStream();
  bytes.resize(size);
  return bytes;
}

Bytes Patched(std::size_t offset, std::uint8_t byte) {
  Bytes bytes = FixtureStream();
  bytes[offset] = byte;
  return bytes;
}

Bytes Inserted(std::size_t offset, const Bytes& extra) {
  Bytes bytes = FixtureStream();
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), extra.begin(), extra.end());
  return bytes;
}

// Unnamed objects of class X, each the only child of the one before.
Bytes NestedStream(std::size_t levels) {
  Bytes bytes = {'T', 'P', 'F', '0'};
  for (std::size_t i = 0; i < levels; ++i) {
    bytes.insert(bytes.end(), {1, 'X', 0, 0});
  }
  bytes.insert(bytes.end(), levels, 0);
  return bytes;
}

std::string ReadError(const Bytes& bytes) {
  try {
    ReadComponentStream(bytes);
  } catch (const EReadError& error) {
    return error.Message;
  }
  return "(read without error)";
}

TEST(StreamReader, ReadsTreeAndRecordsWhereEachPartStarts) {
  const ObjectRecord root = ReadComponentStream(FixtureStream());

  EXPECT_EQ(root, FixtureTree());
  EXPECT_EQ(root.Offset, 0x04u);
  EXPECT_EQ(root.Properties.at(0).Offset, 0x0Du);
  EXPECT_EQ(root.Properties.at(1).Offset, 0x15u);
  EXPECT_EQ(root.Children.at(0).Offset, 0x1Cu);
}

TEST(StreamReader, ReadsRecordPrefixAndWriterStoresItBack) {
  struct Case {
    Bytes Prefix;
    std::uint8_t Flags;
    std::optional<std::int32_t> ChildPosition;
  };
  const Case cases[] = {
      {{0xF4}, kRecordInline, std::nullopt},
      {{0xF3, 2, 5}, kRecordInherited | kRecordHasChildPosition, 5},
      {{0xF2, 4, 0xFE, 0xFF, 0xFF, 0x7F}, kRecordHasChildPosition, 0x7FFFFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Prefix));
    const Bytes stream = Inserted(0x1C, c.Prefix);

    const ObjectRecord child = ReadComponentStream(stream).Children.at(0);

    EXPECT_EQ(child.Flags, c.Flags);
    EXPECT_EQ(child.ChildPosition, c.ChildPosition);
    EXPECT_EQ(child.Name, "E1");
    EXPECT_EQ(WriteComponentStream(ReadComponentStream(stream)), stream);
  }
}

TEST(StreamReader, RejectsMalformedStreamsSayingWhereAndWhat) {
  struct Case {
    const char* Fault;
    Bytes Stream;
    std::string Message;
  };
  const Case cases[] = {
      {"empty", {}, "offset 0x00: stream of 0 bytes is too short for the signature"},
      {"three bytes", {'T', 'P', 'F'}, "offset 0x00: stream of 3 bytes is too short for the signature"},
      {"wrong signature", Patched(3, '1'),
       "offset 0x00: not a component stream: signature is 54 50 46 31, "
       "expected 54 50 46 30 (\"TPF0\")"},
      {"signature only", Truncated(4), "offset 0x04: root object: stream ends before the class name"},
      {"inside class name", Truncated(7),
       "offset 0x04: root object: class name of 5 bytes runs past the end of "
       "the stream (2 left)"},
      {"after object name", Truncated(0x0D), "offset 0x0D: object F1: stream ends before the end of the property list"},
      {"inside property name", Truncated(0x10),
       "offset 0x0D: object F1: property name of 4 bytes runs past the end of "
       "the stream (2 left)"},
      {"before value kind", Truncated(0x12), "offset 0x12: property Left of F1: stream ends before the value kind"},
      {"inside integer", Truncated(0x14),
       "offset 0x13: property Left of F1: stream ends inside the 16-bit "
       "integer: needs 2 bytes, 1 left"},
      {"text longer than what is left", Truncated(0x1A),
       "offset 0x18: property C of F1: text of 2 bytes runs past the end of "
       "the stream (1 left)"},
      {"inside child class name", Truncated(0x1F),
       "offset 0x1C: child 1 of F1: class name of 5 bytes runs past the end of "
       "the stream (2 left)"},
      {"before end of child list", Truncated(0x27),
       "offset 0x27: object F1: stream ends before the end of the child list"},
      {"unknown value kind", Patched(0x12, 0x05), "offset 0x12: property Left of F1: unknown value kind 0x05"},
      {"value kind beyond the known ones", Patched(0x12, 0xFF),
       "offset 0x12: property Left of F1: unknown value kind 0xFF"},
      {"text not UTF-8", Patched(0x19, 0xC3), "offset 0x18: property C of F1: text is not valid UTF-8"},
      {"empty class name after a prefix", Inserted(0x1C, {0xF4, 0}), "offset 0x1D: child 1 of F1: empty class name"},
      {"empty root class name", Patched(4, 0), "offset 0x04: root object: empty class name"},
      {"unknown record flag", Inserted(0x1C, {0xF8}), "offset 0x1C: child 1 of F1: unknown record flags 0x08"},
      {"child position not an integer", Inserted(0x1C, {0xF2, 8}),
       "offset 0x1D: child 1 of F1: child position must be an integer, found "
       "boolean"},
      {"two prefixes", Inserted(0x1C, {0xF1, 0xF1}),
       "offset 0x1D: child 1 of F1: a second record prefix 0xF1 where the "
       "class name should start"},
      {"one trailing byte", Inserted(0x28, {0}), "offset 0x28: 1 trailing byte after the root object"},
      {"trailing text", Inserted(0x28, {'a', 'b', 'c'}), "offset 0x28: 3 trailing bytes after the root object"},
      {"too deep", NestedStream(33),
       "offset 0x84: child 1 of unnamed X: objects nested deeper than 32 "
       "levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    EXPECT_EQ(ReadError(c.Stream), c.Message);
  }
}

TEST(StreamReader, ReadsNestingUpToTheBound) {
  const ObjectRecord root = ReadComponentStream(NestedStream(32));

  const ObjectRecord* deepest = &root;
  std::size_t levels = 1;
  while (!deepest->Children.empty()) {
    deepest = &deepest->Children.front();
    ++levels;
  }
  EXPECT_EQ(levels, 32u);
}

}  // namespace
