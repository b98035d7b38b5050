#pragma once

// GoogleTest's Notification, for MinGW's win32-thread compiler, whose
// standard library has no std::mutex or std::condition_variable to build
// GoogleTest's own on. Only GoogleTest's tests of its threading use it;
// the project's tests run on one thread.

#include <atomic>

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true, std::memory_order_release); }
  void WaitForNotification() {
    while (!notified_.load(std::memory_order_acquire)) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
