#include "components/forms/TApplication.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "components/forms/TScreen.h"
#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/platform/ProcessOutput.h"
#include "components/platform/Resources.h"
#include "components/report/DebugLog.h"
#include "components/report/ErrorPrompt.h"

namespace {

// The exit code of a process that ends because of an error: one that
// escaped start-up, or one that arrived while another was being reported.
constexpr int kFailureExitCode = 217;

constexpr std::string_view kReportLine = "TApplication.HandleException ";
constexpr std::string_view kSecondErrorLine =
    "TApplication.HandleException: there was another exception during showing the first exception";
constexpr std::string_view kHookEnteredAgainLine =
    "TApplication: an error escaped while an earlier one was ending the program";

constexpr ws::MessageBoxFlags kErrorDialogFlags = ws::MessageBoxFlags::OkCancel | ws::MessageBoxFlags::IconError;

void WritePlainReport(std::string_view sentence) { platform::WriteToStandardError(std::string(sentence) + '\n'); }

// The application whose hook for errors that escape every handler is
// installed: the one constructed last, until it is destroyed. The hook is a
// plain function, so this is where it finds its application.
TApplication* uncaughtErrorReporter = nullptr;

}  // namespace

const TClassInfo TApplication::Class{.Name = "TApplication", .Parent = &TComponent::Class};

TApplication::TApplication(TScreen& screen, std::reference_wrapper<const bool> requireDerivedFormResource,
                           std::unique_ptr<ws::WidgetSet> widgetSet)
    : screen_(screen), requireDerivedFormResource_(requireDerivedFormResource), widgetSet_(std::move(widgetSet)) {
  // Before the display connection or any file takes the number of a
  // standard output the process was started without.
  platform::ReserveStandardOutputs();
  uncaughtErrorReporter = this;
  std::set_terminate(&HandleUncaughtError);
  widgetSet_->SetDeliveryErrorHandler([this] { HandleException(nullptr); });
}

TApplication::~TApplication() {
  Shutdown();
  if (uncaughtErrorReporter == this) uncaughtErrorReporter = nullptr;
}

bool TApplication::HasFlag(TApplicationFlag flag) const {
  switch (flag) {
    case TApplicationFlag::AppHandlingException:
      return handlingException_;
    case TApplicationFlag::AppNoExceptionMessages:
      return noExceptionMessages_;
    case TApplicationFlag::AppInitialized:
      return initialized_;
  }
  return false;
}

void TApplication::Initialize() {
  terminated_ = false;
  widgetSet_->AppInit();
  screen_.RecordResolution(widgetSet_->ScreenPixelsPerInch());
  initialized_ = true;
  if (const std::optional<platform::ResourceEntry> icon =
          platform::FindResource("MAINICON", platform::ResourceType::IconGroup)) {
    widgetSet_->AppSetIcon(icon->Data);
  }
}

void TApplication::BuildForm(TCustomForm& form) { form.ReadStoredDescriptions(requireDerivedFormResource_); }

void TApplication::AddForm(std::unique_ptr<TCustomForm> form, bool isCreatingForm) {
  TCustomForm& added = static_cast<TCustomForm&>(Adopt(std::move(form)));
  added.SetHost(*this);
  if (mainForm_ == nullptr && isCreatingForm) mainForm_ = &added;
  added.CreateHandle(*widgetSet_);
}

void TApplication::Run() {
  if (mainForm_ != nullptr && ShowMainForm) mainForm_->Show();
  do {
    if (!CaptureExceptions) {
      HandleMessage();
      continue;
    }
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
      if (StopOnException) Terminate();
    }
  } while (!terminated_);
  Shutdown();
}

void TApplication::HandleMessage() {
  widgetSet_->AppProcessMessagesBeforeWait();
  if (!terminated_) widgetSet_->AppWaitMessage();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (widgetSet_) widgetSet_->AppTerminate();
}

void TApplication::HandleException(TObject*) {
  if (!std::current_exception()) return;
  // Errors of other kinds are reported by their text, with the stack of
  // this catch as the best record of where they came from.
  try {
    throw;
  } catch (const Exception& error) {
    ReportError(error);
  } catch (const std::exception& error) {
    ReportError(Exception(error.what()));
  } catch (...) {
    ReportError(Exception("An error of unknown type"));
  }
}

void TApplication::ReportError(const Exception& error) {
  if (handlingException_) EndAfterSecondError(error);
  handlingException_ = true;
  if (!noExceptionMessages_) {
    WriteToDebugLog(std::string(kReportLine) + error.Message, error.RaisedAt());
  }
  // The widget set is gone once the application has shut down.
  if (widgetSet_) widgetSet_->CancelMouseCapture();
  ShowException(error);
  handlingException_ = false;
}

void TApplication::ShowException(const Exception& error) {
  if (noExceptionMessages_) return;
  const std::string sentence = report::WithFullStop(error.Message);
  if (terminated_ || !initialized_) {
    WritePlainReport(sentence);
    return;
  }
  const ws::ModalResult answer = MessageBox(report::ErrorPromptText(sentence), GetTitle(), kErrorDialogFlags);
  if (answer == ws::ModalResult::Ok) return;
  noExceptionMessages_ = true;
  Halt(userEndExitCode_);
}

std::string TApplication::GetTitle() const {
  return Title.empty() ? platform::FileNameWithoutExtension(platform::ExecutablePath()) : Title;
}

ws::ModalResult TApplication::MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags) {
  return widgetSet_->MessageBox(text, caption, flags);
}

void TApplication::WriteToDebugLog(std::string_view line, const platform::StackTrace& stack) const {
  report::DebugLog::ForThisProcess().Write(line, stack.Frames());
}

void TApplication::EndAfterSecondError(const Exception& error) {
  WriteToDebugLog(kSecondErrorLine, error.RaisedAt());
  // An error while reporting another is a failure of the program, whatever
  // the first report would have ended with.
  Halt(kFailureExitCode);
}

void TApplication::Halt(int exitCode) {
  // Halting again from inside the shutdown that the first halt started:
  // that shutdown must not run a second time.
  if (std::exchange(haltingProgram_, true)) std::_Exit(exitCode);
  Shutdown();
  std::exit(exitCode);
}

void TApplication::HandleUncaughtError() noexcept {
  // With no application left, the process ends as it would without the
  // hook.
  if (uncaughtErrorReporter == nullptr) std::abort();
  uncaughtErrorReporter->ReportUncaughtError();
}

void TApplication::ReportUncaughtError() noexcept {
  if (std::exchange(inUncaughtErrorHook_, true) || haltingProgram_) {
    WriteToDebugLog(kHookEnteredAgainLine, platform::StackTrace::Capture());
    std::_Exit(kFailureExitCode);
  }
  // The program never got going, so ending it from the dialog is a failure
  // as well.
  userEndExitCode_ = kFailureExitCode;
  if (std::current_exception()) ReportEscapedError();
  Halt(kFailureExitCode);
}

void TApplication::ReportEscapedError() noexcept {
  try {
    try {
      throw;
    } catch (TObject& error) {
      HandleException(&error);
    } catch (...) {
      HandleException(nullptr);
    }
  } catch (...) {
    // The report itself failed; reporting again finds it still running and
    // ends the program.
    HandleException(this);
  }
}

void TApplication::Shutdown() {
  mainForm_ = nullptr;
  DestroyComponents();
  widgetSet_.reset();
}
