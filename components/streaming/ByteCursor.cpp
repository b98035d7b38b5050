/*
 * Reads a byte buffer from front to back; each read passes RequireAvailable before the offset
 * moves, so one that throws leaves the position unchanged.
 */
#include "components/streaming/ByteCursor.h"

#include <stdexcept>

ByteCursor::ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

std::uint8_t ByteCursor::PeekByte() const {
  RequireAvailable(1);
  return bytes_[offset_];
}

std::uint8_t ByteCursor::TakeByte() {
  const std::uint8_t byte = PeekByte();
  ++offset_;
  return byte;
}

std::span<const std::uint8_t> ByteCursor::TakeBytes(std::size_t count) {
  RequireAvailable(count);
  // A view into the caller's buffer, not a copy.
  const auto taken = bytes_.subspan(offset_, count);
  offset_ += count;
  return taken;
}

void ByteCursor::RequireAvailable(std::size_t count) const {
  // Comparing with the remainder avoids adding count to the offset, which could overflow.
  if (count > Remaining()) {
    throw std::out_of_range("ByteCursor: read past the end of the buffer");
  }
}
