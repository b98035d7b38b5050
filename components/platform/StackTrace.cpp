#include "components/platform/StackTrace.h"

#include <unwind.h>

#include <algorithm>

namespace {

// The deepest skip honoured; frames beyond it are simply not recorded.
constexpr std::size_t kMaxSkipped = 8;
// Room for the frames of the unwinder itself and of whatever wraps it (a
// sanitizer's interceptor, say) above Capture.
constexpr std::size_t kMaxInner = 4;

struct Collected {
  std::span<void*> buffer;
  std::size_t count = 0;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* state) {
  auto& collected = *static_cast<Collected*>(state);
  if (collected.count == collected.buffer.size()) return _URC_END_OF_STACK;
  collected.buffer[collected.count++] = reinterpret_cast<void*>(_Unwind_GetIP(context));
  return _URC_NO_REASON;
}

}  // namespace

namespace platform {

StackTrace StackTrace::Capture(std::size_t callersToSkip) noexcept {
  std::array<void*, kMaxFrames + kMaxSkipped + kMaxInner> buffer{};
  // The compiler's own unwinder walks the stack on every platform this
  // builds for, from the same tables that exceptions unwind by.
  Collected collected{buffer};
  _Unwind_Backtrace(&CollectFrame, &collected);
  const auto captured = buffer.begin() + static_cast<std::ptrdiff_t>(collected.count);
  // The caller's frame is the one that returns to where Capture was called
  // from; everything before it belongs to Capture and the frames above it.
  auto first = std::find(buffer.begin(), captured, __builtin_return_address(0));
  if (first == captured) first = buffer.begin() + std::min<std::ptrdiff_t>(1, captured - buffer.begin());
  first +=
      std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(std::min(callersToSkip, kMaxSkipped)), captured - first);
  StackTrace trace;
  trace.count_ = std::min(static_cast<std::size_t>(captured - first), kMaxFrames);
  std::copy_n(first, trace.count_, trace.addresses_.begin());
  return trace;
}

}  // namespace platform
