#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace platform {

// The return addresses of the calls that were active at one moment,
// innermost first. Capturing records addresses only, which is cheap enough
// to do for every error raised; turning them into names is left to whoever
// reads them.
class StackTrace {
 public:
  StackTrace() = default;

  // The calls active in Capture's caller, without the `callersToSkip`
  // innermost ones (such as the constructor that captures on behalf of its
  // own caller).
  [[gnu::noinline]] static StackTrace Capture(std::size_t callersToSkip = 0) noexcept;

  std::span<void* const> Frames() const { return {addresses_.data(), count_}; }

  static constexpr std::size_t kMaxFrames = 64;

 private:
  std::array<void*, kMaxFrames> addresses_{};
  std::size_t count_ = 0;
};

}  // namespace platform
