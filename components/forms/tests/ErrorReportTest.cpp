#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>

#include <csignal>
#endif

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "components/forms/TApplication.h"
#include "components/forms/tests/AllocationFailure.h"
#include "components/forms/tests/ApplicationFixture.h"
#include "components/forms/tests/OutputMatcher.h"
#include "components/platform/StackFrame.h"

namespace {

using forms_tests::Raise;
using ErrorReportTest = ApplicationFixture;
using UncaughtErrorTest = ApplicationFixture;

constexpr const char* kPrompt =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
constexpr const char* kSecondErrorLine =
    "TApplication.HandleException: there was another exception during showing the first exception\n"
    "  Stack trace:\n";
constexpr const char* kHookEnteredAgainLine =
    "TApplication: an error escaped while an earlier one was ending the program\n"
    "  Stack trace:\n";

ws::ModalResult AnswerCancel(const ShownDialog&) { return ws::ModalResult::Cancel; }

// Whether a log entry starts after `position`: entries start at the
// beginning of a line, their stack lines are indented.
bool EntryAfter(const std::string& log, std::size_t position) {
  return log.find("\nTApplication", position) != std::string::npos;
}

[[gnu::noinline]] void RaiseStandardError(const std::string& message) { throw std::runtime_error(message); }
[[gnu::noinline]] void RaiseNumber() { throw 42; }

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

// Shows an error while it is freed, as a component that reports one during
// the shutdown would: once with the application still running, once after
// it was terminated (where the report has no dialog).
class ShowsErrorsWhenFreed : public TComponent {
 public:
  explicit ShowsErrorsWhenFreed(TApplication& application) : application_(application) {}
  ~ShowsErrorsWhenFreed() override {
    std::cerr << "freed" << std::endl;
    application_.ShowException(Exception("shown while ending"));
    application_.Terminate();
    application_.ShowException(Exception("shown once terminated"));
  }

 private:
  TApplication& application_;
};

TEST_F(ErrorReportTest, InitializedApplicationShowsOneDialogAndGoesOnAfterOk) {
  app_->Initialize();
  Report(R"("abc" is an invalid integer)");
  ASSERT_EQ(shown_.size(), 1u);
  const ShownDialog& dialog = shown_[0];
  EXPECT_EQ(dialog.text, std::string(R"("abc" is an invalid integer.)") + kPrompt);
  EXPECT_EQ(dialog.caption, "forms_tests");
  EXPECT_EQ(dialog.flags, ws::MessageBoxFlags::OkCancel | ws::MessageBoxFlags::IconError);
  EXPECT_TRUE(dialog.handlingException);
  EXPECT_EQ(widgets_->captureCancels, 1);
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
  EXPECT_EQ(app_->GetTitle(), "forms_tests");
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

TEST_F(ErrorReportTest, HandleExceptionWithNoErrorBeingHandledDoesNothing) {
  for (const bool initialized : {false, true}) {
    SCOPED_TRACE(initialized ? "initialized" : "not initialized");
    if (initialized) app_->Initialize();
    testing::internal::CaptureStderr();
    app_->HandleException(nullptr);
    app_->HandleException(app_.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  }
  // A report afterwards runs as usual.
  Report("afterwards");
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(ErrorReportTest, EachReportIsLoggedWithTheMessageAsRaisedAndWhereItWasRaised) {
  app_->Initialize();
  Report("logged");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with("TApplication.HandleException logged\n  Stack trace:\n  0x")) << log;
  // The stack is the one where the error was raised, not where it was
  // caught. (Unoptimised builds may show the error's constructors first.)
  // Frames name functions as the system exports them, mangled on Windows.
  std::istringstream words(log);
  bool named = false;
  for (std::string word; words >> word && !named;) {
    named = platform::Demangled(word.substr(0, word.rfind("+0x"))).starts_with("forms_tests::Raise(");
  }
  EXPECT_TRUE(named) << log;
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
  widgets_->DeliverMessage([] { Raise("delivered"); });
  ASSERT_EQ(shown_.size(), 1u);
  // The error was handled: the loop's next turn raises nothing.
  EXPECT_NO_THROW(widgets_->AppProcessMessages());
}

TEST_F(ErrorReportTest, OkReturnsToTheMessageLoopWhichTakesTheNextMessage) {
  app_->Initialize();
  int turns = 0;
  widgets_->processMessages = [&] {
    if (++turns == 1) {
      widgets_->DeliverMessage([] { Raise("clicked"); });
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
  widgets_->processMessages = [&] {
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
  widgets_->answer = [](const ShownDialog&) -> ws::ModalResult { throw Exception("the dialog failed"); };
  EXPECT_THROW(Report("first"), Exception);
  EXPECT_TRUE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  EXPECT_EXIT(Report("second"), testing::ExitedWithCode(kFailureExitCode), "");
  EXPECT_NE(Log().find(kSecondErrorLine), std::string::npos) << Log();
}

TEST_F(ErrorReportTest, SecondErrorWhileTheDialogIsOpenEndsWith217WithoutADialog) {
  app_->Initialize();
  widgets_->answer = [this](const ShownDialog&) {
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
  widgets_->answer = AnswerCancel;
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
  widgets_->answer = AnswerCancel;
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        Report("cancelled");
      },
      testing::ExitedWithCode(0), "component freed");
}

TEST_F(ErrorReportTest, OnceTheUserEndsTheProgramNoErrorIsShownAnyMore) {
  app_->Initialize();
  widgets_->answer = [](const ShownDialog& dialog) {
    std::cerr << "dialog: " << dialog.text << std::endl;
    return ws::ModalResult::Cancel;
  };
  EXPECT_EXIT(
      {
        app_->InsertComponent<ShowsErrorsWhenFreed>(*app_);
        Report("first");
      },
      testing::ExitedWithCode(0), Output({"dialog: first.", "freed"}, {"shown while ending", "shown once terminated"}));
}

// The hook for errors that escape every handler reports through the
// application that installed it, which these tests do not initialise: its
// report is the plain one on standard error.
TEST_F(UncaughtErrorTest, ErrorThatEscapesEveryHandlerIsReportedAndEndsWith217) {
  EXPECT_EXIT(
      {
        std::set_terminate(nullptr);
        TApplication installsTheHookAgain(screen_, requireDescription_, std::make_unique<ScriptedWidgetSet>(shown_));
        installsTheHookAgain.InsertComponent<FreedOnShutdown>();
        []() noexcept { Raise("escaped start-up"); }();
      },
      testing::ExitedWithCode(kFailureExitCode), Output({"escaped start-up.\n", "component freed"}));
}

TEST_F(UncaughtErrorTest, AnErrorOfAnotherKindThatEscapesStartUpIsReportedBeforeExitCode217) {
  struct Case {
    void (*raise)();
    const char* sentence;
  };
  const Case cases[] = {
      {[] { RaiseStandardError("not a library error"); }, "not a library error.\n"},
      {[] { RaiseNumber(); }, "An error of unknown type.\n"},
  };
  for (const Case& escaped : cases) {
    SCOPED_TRACE(escaped.sentence);
    EXPECT_EXIT(
        {
          std::set_terminate(nullptr);
          TApplication installsTheHookAgain(screen_, requireDescription_, std::make_unique<ScriptedWidgetSet>(shown_));
          [&]() noexcept { escaped.raise(); }();
        },
        testing::ExitedWithCode(kFailureExitCode), Output({escaped.sentence}));
  }
}

// Whether a death test's process ended through std::abort.
bool EndedByAbort(int status) {
#ifdef _WIN32
  // The C runtime's abort ends the process with exit code 3.
  return status == 3;
#else
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
#endif
}

// Once its application is destroyed, the hook reaches no application: an
// error that escapes every handler ends the process as it would without
// the hook, unreported.
TEST_F(UncaughtErrorTest, AfterTheApplicationIsDestroyedAnEscapedErrorAbortsUnreported) {
  EXPECT_EXIT(
      {
        app_.reset();
        []() noexcept { Raise("escaped after the end"); }();
      },
      EndedByAbort, Output({}, {"escaped after the end"}));
}

// The hook stays with the application constructed last when another one
// ends first.
TEST_F(UncaughtErrorTest, TheEndOfAnotherApplicationLeavesTheHookWithTheLastOne) {
  EXPECT_EXIT(
      {
        TApplication last(screen_, requireDescription_, std::make_unique<ScriptedWidgetSet>(shown_));
        last.InsertComponent<FreedOnShutdown>();
        app_.reset();
        []() noexcept { Raise("escaped after the other ended"); }();
      },
      testing::ExitedWithCode(kFailureExitCode), Output({"escaped after the other ended.\n", "component freed"}));
}

TEST_F(UncaughtErrorTest, ErrorDuringTheShutdownThatEndsTheProgramEndsAtOnceWith217) {
  EXPECT_EXIT(
      {
        app_->InsertComponent<FailsWhenFreed>();
        []() noexcept { Raise("escaped start-up"); }();
      },
      testing::ExitedWithCode(kFailureExitCode), "escaped start-up\\.");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with("TApplication.HandleException escaped start-up\n")) << log;
  const std::size_t again = log.find(kHookEnteredAgainLine);
  ASSERT_NE(again, std::string::npos) << log;
  EXPECT_FALSE(EntryAfter(log, again)) << log;
}

// The same when the program was ending at the user's request rather than
// after an escaped error: the error is not reported, only its line is
// written, and the rest of the shutdown does not run.
TEST_F(UncaughtErrorTest, ErrorEscapingTheShutdownAfterAHaltEndsAtOnceWith217) {
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        app_->InsertComponent<RaisesWhenFreed>();
        app_->Halt(0);
      },
      testing::ExitedWithCode(kFailureExitCode), "^freeing raises\n$");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with(kHookEnteredAgainLine)) << log;
  EXPECT_FALSE(EntryAfter(log, 0)) << log;
}

// The report of an error that escaped start-up fails part way (here its
// first log line cannot be allocated): the failure is reported as a second
// error, with its line, and the program ends with 217 through the normal
// shutdown.
TEST_F(UncaughtErrorTest, FailingReportOfAnEscapedErrorEndsAsASecondErrorWith217) {
  constexpr std::size_t kLongMessage = 1 << 20;
  EXPECT_EXIT(
      {
        app_->InsertComponent<FreedOnShutdown>();
        std::string message(kLongMessage, 'x');
        FailNextAllocationOfAtLeast(kLongMessage);
        [&]() noexcept { Raise(std::move(message)); }();
      },
      testing::ExitedWithCode(kFailureExitCode), "component freed");
  const std::string log = Log();
  EXPECT_TRUE(log.starts_with(kSecondErrorLine)) << log.substr(0, 1000);
  EXPECT_FALSE(EntryAfter(log, 0)) << log.substr(0, 1000);
}

}  // namespace
