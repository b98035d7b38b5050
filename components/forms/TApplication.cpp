#include "components/forms/TApplication.h"

#include <cstdlib>
#include <exception>
#include <iostream>

#include "components/classes/Resources.h"
#include "components/forms/Globals.h"

namespace {

// The exit code of a process whose start-up failed with an error.
constexpr int kStartupFailureExitCode = 217;

// Runs when an error escapes every handler (outside the message loop's own
// trap, so during start-up): the error is reported, then the process ends.
[[noreturn]] void HandleUncaughtError() {
  if (std::current_exception()) {
    try {
      throw;
    } catch (TObject& error) {
      Application.HandleException(&error);
    } catch (...) {
      Application.HandleException(nullptr);
    }
  }
  Application.Halt(kStartupFailureExitCode);
}

}  // namespace

const TClassInfo TApplication::Class{.Name = "TApplication", .Parent = &TComponent::Class};

TApplication::TApplication() {
  if (CaptureExceptions) std::set_terminate(&HandleUncaughtError);
  widgetSet_ = ws::CreateWidgetSet();
  widgetSet_->SetDeliveryErrorHandler([this] { HandleException(nullptr); });
}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Initialize() {
  terminated_ = false;
  widgetSet_->AppInit();
  Screen.RecordResolution(widgetSet_->ScreenPixelsPerInch());
  initialized_ = true;
  if (const ResourceEntry* icon = FindResource("MAINICON", ResourceType::IconGroup)) {
    widgetSet_->AppSetIcon(icon->Data);
  }
}

void TApplication::BuildForm(TCustomForm& form) { form.ReadStoredDescriptions(); }

void TApplication::AddForm(std::unique_ptr<TCustomForm> form, bool isCreatingForm) {
  TCustomForm& added = static_cast<TCustomForm&>(Adopt(std::move(form)));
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
    }
  } while (!terminated_);
  Shutdown();
}

void TApplication::HandleMessage() {
  widgetSet_->AppProcessMessages();
  if (!terminated_) widgetSet_->AppWaitMessage();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (widgetSet_) widgetSet_->AppTerminate();
}

void TApplication::HandleException(TObject*) {
  if (!std::current_exception()) return;
  try {
    throw;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  } catch (...) {
    std::cerr << "Unknown error\n";
  }
}

void TApplication::Halt(int exitCode) {
  Shutdown();
  std::exit(exitCode);
}

void TApplication::Shutdown() {
  mainForm_ = nullptr;
  DestroyComponents();
  widgetSet_.reset();
}
