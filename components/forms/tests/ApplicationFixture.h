#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "components/forms/TApplication.h"
#include "components/forms/TScreen.h"
#include "components/forms/tests/ScriptedWidgetSet.h"

// The exit code of a process that the application ends because of an
// error: one that escaped start-up, or one that arrived while another was
// being reported.
constexpr int kFailureExitCode = 217;

// Exported, so that the debug log can name it.
namespace forms_tests {

// Raises an Exception with `message`, in a frame of its own.
[[gnu::noinline]] void Raise(std::string message);

}  // namespace forms_tests

// An application of the test's own, as its owner would define it: with a
// screen and a flag of the test's, on a scripted widget set, and with its
// debug log in a file of the test's. The file is named after the test
// rather than the process: a death test's process on Windows is a new run
// of the test program, with a process id of its own.
class ApplicationFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reports `message` the way a message delivery does.
  void Report(const std::string& message);
  std::string Log() const;

  std::filesystem::path log_;
  TScreen screen_;
  bool requireDescription_ = false;
  std::vector<ShownDialog> shown_;
  ScriptedWidgetSet* widgets_ = nullptr;
  std::unique_ptr<TApplication> app_;
};
