#include "components/platform/posix/BrokenPipeGuard.h"

#include <pthread.h>

#include <ctime>

namespace platform::posix {

namespace {

sigset_t BrokenPipeOnly() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool BrokenPipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeGuard::BrokenPipeGuard() {
  const sigset_t set = BrokenPipeOnly();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
  wasPending_ = BrokenPipePending();
}

BrokenPipeGuard::~BrokenPipeGuard() {
  // Take back a SIGPIPE that our own writes raised, so that it is not
  // delivered once the signal is unblocked.
  if (!wasPending_ && BrokenPipePending()) {
    const sigset_t set = BrokenPipeOnly();
    const timespec noWait{};
    sigtimedwait(&set, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace platform::posix
