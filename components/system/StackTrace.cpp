#include "components/system/StackTrace.h"

#include <execinfo.h>

#include <algorithm>

namespace {

// The deepest skip honoured; frames beyond it are simply not recorded.
constexpr std::size_t kMaxSkipped = 8;
// Room for the frames of backtrace itself and of whatever wraps it (a
// sanitizer's interceptor, say) above Capture.
constexpr std::size_t kMaxInner = 4;

}  // namespace

StackTrace StackTrace::Capture(std::size_t callersToSkip) noexcept {
  std::array<void*, kMaxFrames + kMaxSkipped + kMaxInner> buffer{};
  const int depth = backtrace(buffer.data(), static_cast<int>(buffer.size()));
  const auto captured = buffer.begin() + std::max(depth, 0);
  // The caller's frame is the one that returns to where Capture was called
  // from; everything before it belongs to Capture and the frames above it.
  auto first = std::find(buffer.begin(), captured, __builtin_return_address(0));
  if (first == captured) first = buffer.begin() + std::min<std::ptrdiff_t>(1, captured - buffer.begin());
  first += std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(std::min(callersToSkip, kMaxSkipped)),
                                    captured - first);
  StackTrace trace;
  trace.count_ = std::min(static_cast<std::size_t>(captured - first), kMaxFrames);
  std::copy_n(first, trace.count_, trace.addresses_.begin());
  return trace;
}
