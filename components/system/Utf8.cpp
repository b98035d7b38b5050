#include "components/system/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace {

struct SequenceRule {
  std::size_t Length;
  // Allowed range of the second byte; narrower than 0x80..0xBF where that
  // excludes overlong forms, surrogates or code points above U+10FFFF.
  std::uint8_t SecondMin;
  std::uint8_t SecondMax;
};

constexpr SequenceRule kInvalid{0, 0, 0};

SequenceRule RuleForLeadByte(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return kInvalid;
}

bool SequenceFits(std::string_view bytes, std::size_t start, const SequenceRule& rule) {
  if (rule.Length == 0 || bytes.size() - start < rule.Length) {
    return false;
  }
  const auto second = static_cast<std::uint8_t>(bytes[start + 1]);
  if (second < rule.SecondMin || second > rule.SecondMax) {
    return false;
  }
  for (std::size_t i = 2; i < rule.Length; ++i) {
    if (!IsUtf8ContinuationByte(bytes[start + i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsUtf8ContinuationByte(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

bool IsValidUtf8(std::string_view bytes) {
  std::size_t position = 0;
  while (position < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[position]);
    if (lead < 0x80) {
      ++position;
      continue;
    }
    const SequenceRule rule = RuleForLeadByte(lead);
    if (!SequenceFits(bytes, position, rule)) {
      return false;
    }
    position += rule.Length;
  }
  return true;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char byte : utf8) {
    if (!IsUtf8ContinuationByte(byte)) units += static_cast<std::uint8_t>(byte) >= 0xF0 ? 2 : 1;
  }
  return units;
}
