#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "components/forms/TApplication.h"
#include "components/widgetset/tests/WindowlessWidgetSet.h"

namespace {

constexpr int kFailureExitCode = 217;

// A window that exists only as the object the form holds.
class WindowlessForm final : public ws::NativeForm {
 public:
  void SetName(std::string_view) override {}
  void SetBounds(const ws::Rect&) override {}
  void SetText(std::string_view utf8) override { text_ = utf8; }
  std::string Text() const override { return text_; }
  void SetFontHeight(int) override {}
  ws::Size PreferredSize() const override { return {}; }
  void SetTabOrder(std::span<ws::NativeControl* const>) override {}
  void Show(ws::NativeControl*) override {}

 private:
  std::string text_;
};

// Forms get windowless counterparts, and the message box writes what it
// shows to standard error (where death tests look) and answers as the test
// says.
class ScriptedWidgetSet final : public ws::WindowlessWidgetSet {
 public:
  std::unique_ptr<ws::NativeForm> CreateForm(ws::ControlEvents&, std::string_view) override {
    return std::make_unique<WindowlessForm>();
  }
  ws::ModalResult MessageBox(std::string_view text, std::string_view, ws::MessageBoxFlags) override {
    ++dialogs;
    std::cerr << "dialog: " << text << std::endl;
    return answer;
  }

  int dialogs = 0;
  ws::ModalResult answer = ws::ModalResult::Ok;
};

// Matches an output that holds every one of `wanted` and none of
// `unwanted` (the regular expressions of death tests cannot say "none" on
// every system).
class OutputMatcher final : public testing::MatcherInterface<const std::string&> {
 public:
  OutputMatcher(std::vector<std::string> wanted, std::vector<std::string> unwanted)
      : wanted_(std::move(wanted)), unwanted_(std::move(unwanted)) {}

  bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
    const auto holds = [&](const std::string& part) { return output.find(part) != std::string::npos; };
    return std::ranges::all_of(wanted_, holds) && std::ranges::none_of(unwanted_, holds);
  }

  void DescribeTo(std::ostream* out) const override {
    *out << "holds";
    for (const std::string& part : wanted_) *out << " \"" << part << '"';
    *out << " and not";
    for (const std::string& part : unwanted_) *out << " \"" << part << '"';
  }

 private:
  std::vector<std::string> wanted_;
  std::vector<std::string> unwanted_;
};

testing::Matcher<const std::string&> Output(std::vector<std::string> wanted, std::vector<std::string> unwanted = {}) {
  return testing::MakeMatcher(new OutputMatcher(std::move(wanted), std::move(unwanted)));
}

[[gnu::noinline]] void Raise(const std::string& message) { throw Exception(message); }
[[gnu::noinline]] void RaiseStandardError(const std::string& message) { throw std::runtime_error(message); }
[[gnu::noinline]] void RaiseNumber() { throw 42; }

class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() {
    auto widgetSet = std::make_unique<ScriptedWidgetSet>();
    widgets_ = widgetSet.get();
    app_ = std::make_unique<TApplication>(std::move(widgetSet));
  }

  // Reports `message` the way a message delivery does.
  void Report(const std::string& message) {
    try {
      Raise(message);
    } catch (...) {
      app_->HandleException(nullptr);
    }
  }

  ScriptedWidgetSet* widgets_ = nullptr;
  std::unique_ptr<TApplication> app_;
};

TEST_F(ApplicationTest, TheFirstFormCreatedStaysTheMainForm) {
  app_->Initialize();
  TForm* first = nullptr;
  TForm* second = nullptr;
  app_->CreateForm<TForm>(first);
  app_->CreateForm<TForm>(second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(app_->MainForm(), first);
  EXPECT_EQ(app_->Components().size(), 2u);
}

// A form that creates another while it is itself being created: the other
// is complete first, but the main form is the one whose creation began
// first.
class TFormCreatingAnother : public TForm {
 public:
  explicit TFormCreatingAnother(TApplication& application) { application.CreateForm<TForm>(inner); }
  TForm* inner = nullptr;
};

TApplication* creatingApplication = nullptr;

class TOuterForm : public TFormCreatingAnother {
 public:
  TOuterForm() : TFormCreatingAnother(*creatingApplication) {}
};

TEST_F(ApplicationTest, AFormCreatedWhileAnotherIsBeingCreatedDoesNotBecomeTheMainForm) {
  app_->Initialize();
  creatingApplication = app_.get();
  TOuterForm* outer = nullptr;
  app_->CreateForm<TOuterForm>(outer);
  creatingApplication = nullptr;
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->inner, nullptr);
  EXPECT_EQ(app_->MainForm(), outer);
}

TEST_F(ApplicationTest, WithoutCapturingErrorsTheLoopStillHandlesMessages) {
  app_->Initialize();
  app_->CaptureExceptions = false;
  // Counted here: Run frees the widget set when it returns.
  int turns = 0;
  widgets_->processMessages = [this, &turns] {
    if (++turns == 2) app_->Terminate();
  };
  app_->Run();
  EXPECT_EQ(turns, 2);
}

TEST_F(ApplicationTest, WithoutCapturingErrorsAnErrorLeavesTheLoopUnreported) {
  app_->Initialize();
  app_->CaptureExceptions = false;
  widgets_->processMessages = [] { Raise("out of the loop"); };
  EXPECT_THROW(app_->Run(), Exception);
  EXPECT_EQ(widgets_->turns, 1);
  EXPECT_EQ(widgets_->dialogs, 0);
}

TEST_F(ApplicationTest, HandleExceptionWithNoErrorBeingHandledDoesNothing) {
  for (const bool initialized : {false, true}) {
    SCOPED_TRACE(initialized ? "initialized" : "not initialized");
    if (initialized) app_->Initialize();
    testing::internal::CaptureStderr();
    app_->HandleException(nullptr);
    app_->HandleException(app_.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(widgets_->dialogs, 0);
    EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  }
  // A report afterwards runs as usual.
  Report("afterwards");
  EXPECT_EQ(widgets_->dialogs, 1);
}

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

TEST_F(ApplicationTest, OnceTheUserEndsTheProgramNoErrorIsShownAnyMore) {
  app_->Initialize();
  widgets_->answer = ws::ModalResult::Cancel;
  EXPECT_EXIT(
      {
        app_->InsertComponent<ShowsErrorsWhenFreed>(*app_);
        Report("first");
      },
      testing::ExitedWithCode(0), Output({"dialog: first.", "freed"}, {"shown while ending", "shown once terminated"}));
}

// The hook for errors that escape every handler belongs to the library's
// own application object, which no test initialises: its report is the
// plain one on standard error.
TEST(UncaughtErrorTest, AnErrorOfAnotherKindThatEscapesStartUpIsReportedBeforeExitCode217) {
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
          TApplication installsTheHookAgain(std::make_unique<ScriptedWidgetSet>());
          [&]() noexcept { escaped.raise(); }();
        },
        testing::ExitedWithCode(kFailureExitCode), Output({escaped.sentence}));
  }
}

}  // namespace
