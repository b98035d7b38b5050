#pragma once

#include <csignal>

namespace platform::posix {

// While it lives, writing to a pipe or socket whose reader has gone fails
// with an error instead of ending the process with SIGPIPE: a diagnostic
// that cannot be delivered must not take the program down.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard();
  ~BrokenPipeGuard();
  BrokenPipeGuard(const BrokenPipeGuard&) = delete;
  BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

 private:
  sigset_t previousMask_{};
  bool wasPending_ = false;
};

}  // namespace platform::posix
