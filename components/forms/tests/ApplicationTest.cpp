#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/forms/TApplication.h"
#include "components/forms/tests/ApplicationFixture.h"
#include "components/system/Exception.h"

namespace {

using forms_tests::Raise;
using ApplicationTest = ApplicationFixture;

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

// The same, failing once the other form exists.
class TOuterFormThatFails : public TFormCreatingAnother {
 public:
  TOuterFormThatFails() : TFormCreatingAnother(*creatingApplication) { throw Exception("the outer form failed"); }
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

// The inner form outlives the failed creation of the outer one, still not
// the main form; the next form created is.
TEST_F(ApplicationTest, AFormLeftBehindByAFailedCreationDoesNotBecomeTheMainForm) {
  app_->Initialize();
  creatingApplication = app_.get();
  TOuterFormThatFails* outer = nullptr;
  EXPECT_THROW(app_->CreateForm<TOuterFormThatFails>(outer), Exception);
  creatingApplication = nullptr;
  EXPECT_EQ(outer, nullptr);
  ASSERT_EQ(app_->Components().size(), 1u);
  EXPECT_EQ(app_->MainForm(), nullptr);
  TForm* next = nullptr;
  app_->CreateForm<TForm>(next);
  EXPECT_EQ(app_->MainForm(), next);
}

// A form class derived from TForm for which no description is stored.
class TUndescribedForm : public TForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }
};

const TClassInfo TUndescribedForm::Class{
    .Name = "TUndescribedForm", .Parent = &TForm::Class, .Create = &CreateOwned<TUndescribedForm>};

TEST_F(ApplicationTest, TheFlagItsOwnerHandedItDecidesWhetherAFormNeedsADescription) {
  app_->Initialize();
  requireDescription_ = true;
  TUndescribedForm* form = nullptr;
  EXPECT_THROW(app_->CreateForm<TUndescribedForm>(form), EResNotFound);
  EXPECT_EQ(form, nullptr);
  EXPECT_TRUE(app_->Components().empty());
  requireDescription_ = false;
  app_->CreateForm<TUndescribedForm>(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app_->MainForm(), form);
}

// The flag tells the error report whether a dialog can be shown yet.
TEST_F(ApplicationTest, TheInitializedFlagIsSetByInitializeAlone) {
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppInitialized));
  app_->Initialize();
  EXPECT_TRUE(app_->HasFlag(TApplicationFlag::AppInitialized));
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppHandlingException));
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppNoExceptionMessages));
}

// A widget set that finds no display to connect to.
class WithoutDisplay final : public ws::WindowlessWidgetSet {
 public:
  void AppInit() override { throw Exception("no display"); }
  ws::ModalResult MessageBox(std::string_view, std::string_view, ws::MessageBoxFlags) override {
    return ws::ModalResult::Ok;
  }
};

TEST_F(ApplicationTest, AFailedConnectionLeavesTheApplicationUninitialized) {
  app_ = std::make_unique<TApplication>(screen_, requireDescription_, std::make_unique<WithoutDisplay>());
  EXPECT_THROW(app_->Initialize(), Exception);
  EXPECT_FALSE(app_->HasFlag(TApplicationFlag::AppInitialized));
}

TEST_F(ApplicationTest, InitializeRecordsTheResolutionInTheScreenItsOwnerHandedIt) {
  widgets_->pixelsPerInch = 144;
  EXPECT_EQ(screen_.PixelsPerInch(), 96);
  app_->Initialize();
  EXPECT_EQ(screen_.PixelsPerInch(), 144);
}

// Closing another form's window leaves the loop running; closing the main
// form's window ends it at the end of that turn.
TEST_F(ApplicationTest, ClosingTheMainFormEndsTheLoop) {
  app_->Initialize();
  TForm* main = nullptr;
  TForm* other = nullptr;
  app_->CreateForm<TForm>(main);
  app_->CreateForm<TForm>(other);
  std::vector<bool> endingAfterTurn;
  widgets_->processMessages = [&] {
    const int turn = widgets_->turns;
    if (turn == 1) {
      widgets_->RequestClose(1);
    } else if (turn == 2) {
      widgets_->RequestClose(0);
    } else {
      // The loop missed its end; stop it here rather than never.
      app_->Terminate();
    }
    endingAfterTurn.push_back(app_->Terminated());
  };
  app_->Run();
  EXPECT_EQ(endingAfterTurn, (std::vector<bool>{false, true}));
}

// Waiting is what keeps an idle loop from spinning; a loop that is ending
// must not wait, since nothing may come to wake it.
TEST_F(ApplicationTest, EachTurnWaitsForTheNextMessageUnlessTheLoopIsEnding) {
  app_->Initialize();
  app_->HandleMessage();
  app_->HandleMessage();
  EXPECT_EQ(widgets_->turns, 2);
  EXPECT_EQ(widgets_->waits, 2);
  widgets_->processMessages = [this] { app_->Terminate(); };
  app_->HandleMessage();
  EXPECT_EQ(widgets_->turns, 3);
  EXPECT_EQ(widgets_->waits, 2);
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
  EXPECT_TRUE(shown_.empty());
}

// A widget set whose forms' windows, and the widget set itself, write to
// `freed` when they are freed.
class RecordsFreeing final : public ws::WindowlessWidgetSet {
 public:
  explicit RecordsFreeing(std::vector<std::string>& freed) : freed_(freed) {}
  ~RecordsFreeing() override { freed_.emplace_back("widget set"); }

  std::unique_ptr<ws::NativeControl> CreateControl(const ws::ControlState& state, ws::ControlEvents& events) override {
    if (state.Kind != ws::ControlKind::Form) return WindowlessWidgetSet::CreateControl(state, events);
    return std::make_unique<Window>(events, state, freed_);
  }
  ws::ModalResult MessageBox(std::string_view, std::string_view, ws::MessageBoxFlags) override {
    return ws::ModalResult::Ok;
  }

 private:
  class Window final : public WindowlessForm {
   public:
    Window(ws::ControlEvents& events, const ws::ControlState& state, std::vector<std::string>& freed)
        : WindowlessForm(events, state), freed_(freed) {}
    ~Window() override { freed_.emplace_back("window"); }

   private:
    std::vector<std::string>& freed_;
  };

  std::vector<std::string>& freed_;
};

// A toolkit frees its windows only while it still exists: the application
// frees its forms before its widget set, also when it is destroyed without
// having run.
TEST_F(ApplicationTest, DestroyingTheApplicationFreesItsFormsBeforeItsWidgetSet) {
  std::vector<std::string> freed;
  app_ = std::make_unique<TApplication>(screen_, requireDescription_, std::make_unique<RecordsFreeing>(freed));
  app_->Initialize();
  TForm* form = nullptr;
  app_->CreateForm<TForm>(form);
  app_.reset();
  EXPECT_EQ(freed, (std::vector<std::string>{"window", "widget set"}));
}

#ifndef _WIN32
// Run in a child process, whose standard outputs it closes for good: the
// application started without them keeps their numbers from the next file
// opened, which would otherwise receive what is written to them.
bool AFileOpenedLaterTakesNoStandardOutputsNumber(TScreen& screen, const bool& requireDescription) {
  ::close(STDOUT_FILENO);
  ::close(STDERR_FILENO);
  std::vector<ShownDialog> shown;
  const TApplication application(screen, requireDescription, std::make_unique<ScriptedWidgetSet>(shown));
  const int file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  return file > STDERR_FILENO;
}
#endif

TEST_F(ApplicationTest, StartedWithoutStandardOutputsItKeepsTheirNumbersFromFilesOpenedLater) {
#ifdef _WIN32
  GTEST_SKIP() << "closes the standard outputs by their POSIX descriptor numbers";
#else
  EXPECT_EXIT(std::_Exit(AFileOpenedLaterTakesNoStandardOutputsNumber(screen_, requireDescription_) ? 0 : 1),
              testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
