#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A read position in a byte buffer. Callers check Remaining() first and report
// a shortage in their own words; taking more than is left is a programming
// fault and throws std::out_of_range rather than reading past the end.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes);

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return Remaining() == 0; }

  std::uint8_t PeekByte() const;
  std::uint8_t TakeByte();
  std::span<const std::uint8_t> TakeBytes(std::size_t count);

 private:
  void RequireAvailable(std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};
