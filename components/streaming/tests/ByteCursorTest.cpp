#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "components/streaming/ByteCursor.h"

namespace {

// The reader checks what is left before it takes anything; the cursor's own
// check is the last line against reading past the buffer should it not.
TEST(ByteCursor, RaisesInsteadOfReadingPastTheEnd) {
  const std::array<std::uint8_t, 3> bytes = {1, 2, 3};
  ByteCursor cursor(bytes);
  EXPECT_THROW(static_cast<void>(cursor.TakeBytes(4)), std::out_of_range);
  EXPECT_EQ(cursor.Offset(), 0u);

  EXPECT_EQ(cursor.TakeByte(), 1);
  const auto rest = cursor.TakeBytes(2);
  EXPECT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[1], 3);
  EXPECT_TRUE(cursor.AtEnd());

  EXPECT_THROW(static_cast<void>(cursor.PeekByte()), std::out_of_range);
  EXPECT_THROW(static_cast<void>(cursor.TakeByte()), std::out_of_range);
  EXPECT_THROW(static_cast<void>(cursor.TakeBytes(1)), std::out_of_range);
  EXPECT_EQ(cursor.TakeBytes(0).size(), 0u);
  EXPECT_EQ(cursor.Offset(), 3u);
}

}  // namespace
