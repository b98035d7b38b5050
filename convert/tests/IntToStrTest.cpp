/*
 * Checks the decimal writer in two ways: against fixed texts that reach both ends of the 64-bit
 * range, and by reading written texts back through StrToInt. The second check stays within 32
 * bits, because StrToInt returns nothing wider. Its candidates are built in 64 bits, so that
 * stepping past either 32-bit end cannot overflow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "convert/convert.h"

namespace {

TEST(IntToStrTest, WritesPlainDecimal) {
  const struct {
    std::int64_t value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {5, "5"},
      {-5, "-5"},
      {-1, "-1"},
      {10, "10"},
      {-10, "-10"},
      {1000, "1000"},
      {2147483647, "2147483647"},
      {-2147483648, "-2147483648"},
      // Sums of three 32-bit values leave the 32-bit range.
      {2147483648, "2147483648"},
      {6442450941, "6442450941"},
      {-6442450944, "-6442450944"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(IntToStr(row.value), row.text);
  }
}

// Values where a fault in either direction is most likely: the ends of the
// 32-bit range, zero, and the neighbours of every power of ten and two.
std::vector<std::int32_t> RoundTripValues() {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kSpan = 100000;
  std::vector<std::int64_t> wide;
  for (std::int64_t offset = 0; offset <= kSpan; ++offset) {
    wide.push_back(kMin + offset);
    wide.push_back(kMax - offset);
    wide.push_back(offset);
    wide.push_back(-offset);
  }
  std::vector<std::int64_t> powers;
  for (std::int64_t power = 1; power <= kMax; power *= 10) {
    powers.push_back(power);
  }
  // The bound kMax + 1 is 2^31, which lets in the power whose negation is the smallest 32-bit
  // value.
  for (std::int64_t power = 1; power <= kMax + 1; power *= 2) {
    powers.push_back(power);
  }
  for (const std::int64_t power : powers) {
    // For the power 1000 this adds 999, 1000, 1001 and -1001, -1000, -999.
    for (std::int64_t delta = -1; delta <= 1; ++delta) {
      wide.push_back(power + delta);
      wide.push_back(-power + delta);
    }
  }
  std::vector<std::int32_t> values;
  for (const std::int64_t value : wide) {
    // Candidates such as 2147483648 are dropped here, since the cast would turn them into another
    // value.
    if (value >= kMin && value <= kMax) {
      values.push_back(static_cast<std::int32_t>(value));
    }
  }
  return values;
}

TEST(IntToStrTest, EveryTextReadsBackAsItsValue) {
  for (const std::int32_t value : RoundTripValues()) {
    const std::string text = IntToStr(value);
    // Stops at the first mismatch, so that one fault does not print a failure for each of several
    // hundred thousand values.
    ASSERT_EQ(StrToInt(text), value) << "text " << text;
  }
}

}  // namespace
