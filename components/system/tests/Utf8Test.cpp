#include "components/system/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length in UTF-16 code units, as the toolkits' strings have it, of
// UTF-8 text: well-formed and not.
TEST(Utf8Test, Utf16LengthCountsOneUnitPerCharacterAndTwoBeyondTheBasicPlane) {
  struct Case {
    std::string utf8;
    std::size_t units;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      // Two and three bytes: one unit each.
      {"\xD0\x90\xD0\x92", 2},
      {"\xE2\x82\xAC", 1},
      // Four bytes: a surrogate pair.
      {"\xF0\x9F\x98\x80x", 3},
      // A stray continuation byte begins nothing; a lone lead byte is one
      // replacement character.
      {"\x80", 0},
      {"\xD0", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16Length(c.utf8), c.units) << testing::PrintToString(c.utf8);
  }
}

}  // namespace
