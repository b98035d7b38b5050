#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "components/forms/Globals.h"
#include "components/forms/TApplication.h"
#include "components/widgetset/tests/WindowlessWidgetSet.h"
#include "convert/EConvertError.h"
#include "report/tests/AllocationFailure.h"
#include "report/tests/TestEnvironment.h"

// Exported, so that the debug log can name it.
namespace error_report_test {

[[gnu::noinline]] void Raise(std::string message) { throw EConvertError(std::move(message)); }

}  // namespace error_report_test

namespace {

namespace fs = std::filesystem;
using error_report_test::Raise;

constexpr int kFailureExitCode = 217;
constexpr const char* kPrompt =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
constexpr const char* kSecondErrorLine =
    "TApplication.HandleException: there was another exception during showing the first exception\n"
    "  Stack trace:\n";
constexpr const char* kHookEnteredAgainLine =
    "TApplication: an error escaped while an earlier one was ending the program\n"
    "  Stack trace:\n";

// Whether a log entry starts after `position`: entries start at the
// beginning of a line, their stack lines are indented.
bool EntryAfter(const std::string& log, std::size_t position) {
  return log.find("\nTApplication", position) != std::string::npos;
}

// One dialog the report asked for, with what the application's flags were
// while it was open.
struct ShownDialog {
  std::string text;
  std::string caption;
  ws::MessageBoxFlags flags;
  bool handlingException;
};

// The message box records what it was asked to show and answers as the
// test tells it to.
class DialogRecorder final : public ws::WindowlessWidgetSet {
 public:
  explicit DialogRecorder(std::vector<ShownDialog>& shown) : shown_(shown) {}

  ws::ModalResult MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags) override {
    shown_.push_back(
        {std::string(text), std::string(caption), flags, application->HasFlag(TApplicationFlag::AppHandlingException)});
    return answer ? answer() : ws::ModalResult::Ok;
  }

  TApplication* application = nullptr;
  std::function<ws::ModalResult()> answer;

 private:
  // Outside the widget set, which the application frees when its loop ends.
  std::vector<ShownDialog>& shown_;
};

// Records that it was freed, on standard error, where death tests look.
class FreedOnShutdown : public TComponent {
 public:
  ~FreedOnShutdown() override { std::cerr << "component freed" << std::endl; }
};

// A component whose destruction fails, for errors during the shutdown.
class FailsWhenFreed : public TComponent {
 public:
  ~FailsWhenFreed() override { std::terminate(); }
};

// A component whose destruction raises an error that nothing catches.
class RaisesWhenFreed : public TComponent {
 public:
  ~RaisesWhenFreed() override {
    std::cerr << "freeing raises" << std::endl;
    Raise("freeing failed");
  }
};

// A component whose destruction reports an error to `application`, as a
// message delivered during the shutdown would.
class ReportsWhenFreed : public TComponent {
 public:
  explicit ReportsWhenFreed(TApplication& application) : application_(application) {}
  ~ReportsWhenFreed() override {
    std::cerr << "freeing reports" << std::endl;
    try {
      Raise("freeing failed");
    } catch (...) {
      application_.HandleException(nullptr);
    }
  }

 private:
  TApplication& application_;
};

// A log file of the running test's own. Named after the test rather than
// the process: a death test's process on Windows is a new run of the test
// program, with a process id of its own.
fs::path TestLogFile() {
  return fs::temp_directory_path() /
         ("report_tests_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Matches an output that holds each of `parts`, in this order (the regular
// expressions of death tests cannot say so on every system).
class InOrderMatcher final : public testing::MatcherInterface<const std::string&> {
 public:
  explicit InOrderMatcher(std::vector<std::string> parts) : parts_(std::move(parts)) {}

  bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
    std::size_t from = 0;
    for (const std::string& part : parts_) {
      from = output.find(part, from);
      if (from == std::string::npos) return false;
      from += part.size();
    }
    return true;
  }

  void DescribeTo(std::ostream* out) const override {
    *out << "holds, in order:";
    for (const std::string& part : parts_) *out << " \"" << part << '"';
  }

 private:
  std::vector<std::string> parts_;
};

testing::Matcher<const std::string&> HoldsInOrder(std::vector<std::string> parts) {
  return testing::MakeMatcher(new InOrderMatcher(std::move(parts)));
}

class ErrorReportTest : public testing::Test {
 protected:
  void SetUp() override {
    log_ = TestLogFile();
    fs::remove(log_);
    SetTestVariable("report_tests_debuglog", log_.string());
    auto widgetSet = std::make_unique<DialogRecorder>(shown_);
    dialogs_ = widgetSet.get();
    app_ = std::make_unique<TApplication>(std::move(widgetSet));
    dialogs_->application = app_.get();
  }

  void TearDown() override {
    app_.reset();
    ClearTestVariable("report_tests_debuglog");
    fs::remove(log_);
  }

  // Reports `message` the way a message delivery does.
  void Report(const std::string& message) {
    try {
      Raise(message);
    } catch (...) {
      app_->HandleException(nullptr);
    }
  }

  std::string Log() const { return ReadFile(log_); }

  fs::path log_;
  std::vector<ShownDialog> shown_;
  DialogRecorder* dialogs_ = nullptr;
  std::unique_ptr<TApplication> app_;
};

TEST_F(ErrorReportTest, InitializedApplicationShowsOneDialogAndGoesOnAfterOk) {
  app_->Initialize();
  Report(R"("abc" is an invalid integer)");
  ASSERT_EQ(shown_.size(), 1u);
  const ShownDialog& dialog = shown_[0];
  EXPECT_EQ(dialog.text, std::string(R"("abc" is an invalid integer.)") + kPrompt);
  EXPECT_EQ(dialog.caption, "report_tests");
  EXPECT_EQ(dialog.flags, ws::MessageBoxFlags::OkCancel | ws::MessageBoxFlags::IconError);
  EXPECT_TRUE(dialog.handlingException);
  EXPECT_EQ(dialogs_->captureCancels, 1);
  // Nothing of the report outlasts it.
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppNoExceptionMessages));
  EXPECT_FALSE(app_->HaltingProgram());
  Report(R"("abc" is an invalid integer)");
  EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(ErrorReportTest, DialogTextFollowsTheMessage) {
  app_->Initialize();
  const std::pair<std::string, std::string> cases[] = {
      {R"("" is an invalid integer)", R"("" is an invalid integer.)"},
      {R"("%s" is an invalid integer)", R"("%s" is an invalid integer.)"},
      {"Ends with a full stop.", "Ends with a full stop."},
      {"", ""},
  };
  for (const auto& [message, sentence] : cases) {
    shown_.clear();
    Report(message);
    ASSERT_EQ(shown_.size(), 1u) << message;
    EXPECT_EQ(shown_[0].text, sentence + kPrompt) << message;
  }
}

TEST_F(ErrorReportTest, TitleIsTheExecutableNameUnlessATitleIsSet) {
  EXPECT_EQ(app_->GetTitle(), "report_tests");
  app_->Title = "Perimeter";
  EXPECT_EQ(app_->GetTitle(), "Perimeter");
}

TEST_F(ErrorReportTest, WithoutADialogTheSentenceGoesToStandardError) {
  // Before Initialize, and again once the application is terminated.
  for (const bool initialize : {false, true}) {
    if (initialize) {
      app_->Initialize();
      app_->Terminate();
    }
    testing::internal::CaptureStderr();
    Report("no window yet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no window yet.\n");
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  }
}

TEST_F(ErrorReportTest, EachReportIsLoggedWithTheMessageAsRaisedAndWhereItWasRaised) {
  app_->Initialize();
  Report("logged");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with("TApplication.HandleException logged\n  Stack trace:\n  0x")) << log;
  // The stack is the one where the error was raised, not where it was
  // caught. (Unoptimised builds may show the error's constructors first.)
  EXPECT_NE(log.find("error_report_test::Raise("), std::string::npos) << log;
}

TEST_F(ErrorReportTest, ErrorsOfOtherKindsAreReportedByTheirText) {
  app_->Initialize();
  try {
    throw std::runtime_error("standard error");
  } catch (...) {
    app_->HandleException(nullptr);
  }
  try {
    throw 42;
  } catch (...) {
    app_->HandleException(nullptr);
  }
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_TRUE(shown_[0].text.starts_with("standard error.\r\n"));
  EXPECT_TRUE(shown_[1].text.starts_with("An error of unknown type.\r\n"));
}

TEST_F(ErrorReportTest, ErrorOutOfAMessageDeliveryIsReportedAndTheDeliveryEnds) {
  app_->Initialize();
  dialogs_->DeliverMessage([] { Raise("delivered"); });
  ASSERT_EQ(shown_.size(), 1u);
  // The error was handled: the loop's next turn raises nothing.
  EXPECT_NO_THROW(dialogs_->AppProcessMessages());
}

TEST_F(ErrorReportTest, OkReturnsToTheMessageLoopWhichTakesTheNextMessage) {
  app_->Initialize();
  int turns = 0;
  dialogs_->processMessages = [&] {
    if (++turns == 1) {
      dialogs_->DeliverMessage([] { Raise("clicked"); });
    } else {
      app_->Terminate();
    }
  };
  app_->Run();
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_FALSE(app_->HaltingProgram());
}

TEST_F(ErrorReportTest, ErrorOutOfTheLoopsOwnWorkIsReportedAndTheLoopGoesOn) {
  app_->Initialize();
  int turns = 0;
  dialogs_->processMessages = [&] {
    if (++turns == 1) Raise("loop");
    app_->Terminate();
  };
  app_->Run();
  EXPECT_EQ(turns, 2);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].text.starts_with("loop.\r\n"));
}

TEST_F(ErrorReportTest, FailingDialogLeavesTheReportRunningAndTheNextErrorEndsWith217) {
  app_->Initialize();
  dialogs_->answer = []() -> ws::ModalResult { throw Exception("the dialog failed"); };
  EXPECT_THROW(Report("first"), Exception);
  EXPECT_TRUE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  EXPECT_EXIT(Report("second"), testing::ExitedWithCode(kFailureExitCode), "");
  EXPECT_NE(Log().find(kSecondErrorLine), std::string::npos) << Log();
}

TEST_F(ErrorReportTest, SecondErrorWhileTheDialogIsOpenEndsWith217WithoutADialog) {
  app_->Initialize();
  dialogs_->answer = [this] {
    Report("second");
    return ws::ModalResult::Ok;
  };
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        Report("first");
      },
      testing::ExitedWithCode(kFailureExitCode), "component freed");
  // One entry for the first error; the second gets only its own line.
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with("TApplication.HandleException first\n")) << log;
  EXPECT_NE(log.find(kSecondErrorLine), std::string::npos) << log;
  EXPECT_EQ(log.find("TApplication.HandleException second"), std::string::npos) << log;
}

// The shutdown after Cancel frees the components; one that reports an error
// meanwhile finds the first report still running, which halts again. That
// halt must end the process where it stands: the shutdown is not run a
// second time, so the component freed next is not freed, and nothing is
// printed after the marker.
TEST_F(ErrorReportTest, HaltDuringTheShutdownOfAHaltEndsAtOnceWith217) {
  app_->Initialize();
  dialogs_->answer = [] { return ws::ModalResult::Cancel; };
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        app_->InsertComponent<ReportsWhenFreed>(*app_);
        Report("cancelled");
      },
      testing::ExitedWithCode(kFailureExitCode), "^freeing reports\n$");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with("TApplication.HandleException cancelled\n")) << log;
  const std::size_t second = log.find(kSecondErrorLine);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_FALSE(EntryAfter(log, second)) << log;
}

TEST_F(ErrorReportTest, CancelEndsWithExitCode0ThroughTheNormalShutdown) {
  app_->Initialize();
  dialogs_->answer = [] { return ws::ModalResult::Cancel; };
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        Report("cancelled");
      },
      testing::ExitedWithCode(0), "component freed");
}

// The hook for errors that escape every handler belongs to the library's
// own application object, which no test initialises: its report is the
// plain one on standard error.
TEST(UncaughtErrorTest, ErrorThatEscapesEveryHandlerIsReportedAndEndsWith217) {
  // Keeps the debug log out of the test's output.
  SetTestVariable("report_tests_debuglog", DiscardingFile());
  EXPECT_EXIT(
      {
        Application.InsertComponent<FreedOnShutdown>();
        std::set_terminate(nullptr);
        std::vector<ShownDialog> shown;
        TApplication installsTheHookAgain(std::make_unique<DialogRecorder>(shown));
        []() noexcept { Raise("escaped start-up"); }();
      },
      testing::ExitedWithCode(kFailureExitCode), HoldsInOrder({"escaped start-up.\n", "component freed"}));
  ClearTestVariable("report_tests_debuglog");
}

TEST(UncaughtErrorTest, ErrorDuringTheShutdownThatEndsTheProgramEndsAtOnceWith217) {
  const fs::path log = TestLogFile();
  SetTestVariable("report_tests_debuglog", log.string());
  EXPECT_EXIT(
      {
        Application.InsertComponent<FailsWhenFreed>();
        []() noexcept { Raise("escaped start-up"); }();
      },
      testing::ExitedWithCode(kFailureExitCode), "escaped start-up\\.");
  ClearTestVariable("report_tests_debuglog");
  const std::string text = ReadFile(log);
  fs::remove(log);
  EXPECT_TRUE(text.starts_with("TApplication.HandleException escaped start-up\n")) << text;
  const std::size_t again = text.find(kHookEnteredAgainLine);
  ASSERT_NE(again, std::string::npos) << text;
  EXPECT_FALSE(EntryAfter(text, again)) << text;
}

// The same when the program was ending at the user's request rather than
// after an escaped error: the error is not reported, only its line is
// written, and the rest of the shutdown does not run.
TEST(UncaughtErrorTest, ErrorEscapingTheShutdownAfterAHaltEndsAtOnceWith217) {
  const fs::path log = TestLogFile();
  SetTestVariable("report_tests_debuglog", log.string());
  EXPECT_EXIT(
      {
        Application.InsertComponent<FreedOnShutdown>();
        Application.InsertComponent<RaisesWhenFreed>();
        Application.Halt(0);
      },
      testing::ExitedWithCode(kFailureExitCode), "^freeing raises\n$");
  ClearTestVariable("report_tests_debuglog");
  const std::string text = ReadFile(log);
  fs::remove(log);
  EXPECT_TRUE(text.starts_with(kHookEnteredAgainLine)) << text;
  EXPECT_FALSE(EntryAfter(text, 0)) << text;
}

// The report of an error that escaped start-up fails part way (here its
// first log line cannot be allocated): the failure is reported as a second
// error, with its line, and the program ends with 217 through the normal
// shutdown.
TEST(UncaughtErrorTest, FailingReportOfAnEscapedErrorEndsAsASecondErrorWith217) {
  const fs::path log = TestLogFile();
  SetTestVariable("report_tests_debuglog", log.string());
  constexpr std::size_t kLongMessage = 1 << 20;
  EXPECT_EXIT(
      {
        Application.InsertComponent<FreedOnShutdown>();
        std::string message(kLongMessage, 'x');
        FailNextAllocationOfAtLeast(kLongMessage);
        [&]() noexcept { Raise(std::move(message)); }();
      },
      testing::ExitedWithCode(kFailureExitCode), "component freed");
  ClearTestVariable("report_tests_debuglog");
  const std::string text = ReadFile(log);
  fs::remove(log);
  EXPECT_TRUE(text.starts_with(kSecondErrorLine)) << text.substr(0, 1000);
  EXPECT_FALSE(EntryAfter(text, 0)) << text.substr(0, 1000);
}

}  // namespace
