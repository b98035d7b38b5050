#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "components/classes/TComponent.h"
#include "components/forms/FormHost.h"
#include "components/forms/TCustomForm.h"
#include "components/system/Exception.h"
#include "components/widgetset/WidgetSet.h"

class TScreen;

// The application's state flags that the error report reads and sets.
enum class TApplicationFlag {
  // A report is in progress.
  AppHandlingException,
  // No error dialog may open any more: the user chose to end the program.
  AppNoExceptionMessages,
  // Initialize has run: from then on errors are reported in a dialog.
  AppInitialized,
};

// The application: it connects to the windowing system, creates and owns
// the forms, runs the message loop until the main form closes, and reports
// errors that escape event handlers.
class TApplication : public TComponent, public FormHost {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  // Installs the hook for errors that escape every handler, reporting them
  // through this application, and takes `widgetSet`, which connects to
  // nothing yet: the build's own (ws::CreateWidgetSet) for the program, one
  // that stands in for the windowing system in tests. Whoever defines the
  // application hands it `screen`, where it records the screen's
  // resolution, and `requireDerivedFormResource`, read each time a form is
  // created (see TCustomForm::ReadStoredDescriptions); both outlive the
  // application.
  TApplication(TScreen& screen, std::reference_wrapper<const bool> requireDerivedFormResource,
               std::unique_ptr<ws::WidgetSet> widgetSet);
  ~TApplication() override;

  // Connects to the windowing system, records the screen's resolution and
  // loads the application icon. Raises an error when there is no display to
  // connect to.
  void Initialize();

  // Creates a form of class InstanceClass owned by the application, stores
  // it in `reference` from the moment its memory exists (so code that runs
  // while it is built can use it), and empties `reference` again when
  // building it fails. The first form created becomes the main form.
  template <class InstanceClass, class Reference>
  void CreateForm(Reference*& reference);

  // Shows the main form and runs the message loop until Terminate; then
  // frees the forms and the connection to the windowing system.
  void Run();
  // One turn of the loop: dispatch what is waiting, then wait for more.
  void HandleMessage();
  // Ends the message loop at the end of the current turn.
  void Terminate() override;
  // Ends the process with `exitCode` after the normal shutdown: the forms
  // are freed, then the connection to the windowing system. Called again
  // from inside that shutdown, it ends the process at once.
  [[noreturn]] void Halt(int exitCode);

  // Reports the error being handled (call it inside a catch); `sender` is
  // the object that caught it and changes nothing. The error goes to the
  // debug log and to ShowException. Called again while a report is running,
  // it ends the program with a failure exit code, showing nothing. An error
  // that the report itself raises goes on to the caller with the report
  // still marked as running.
  void HandleException(TObject* sender);
  // Shows `error` to the user and acts on the answer: OK returns, Cancel
  // ends the program through the normal shutdown. Before Initialize, or
  // once terminated, the message goes to standard error instead of a
  // dialog.
  void ShowException(const Exception& error);
  // The title of the application's dialogs: Title, or while that is empty
  // the executable's file name without folder and extension.
  std::string GetTitle() const;
  // Shows a modal message dialog over the active window and returns the
  // button chosen.
  ws::ModalResult MessageBox(std::string_view text, std::string_view caption, ws::MessageBoxFlags flags);

  bool HasFlag(TApplicationFlag flag) const;
  // Set just before the report ends the program; from then on an error
  // that nothing catches ends the process at once.
  bool HaltingProgram() const { return haltingProgram_; }

  bool Terminated() const { return terminated_; }
  TCustomForm* MainForm() const override { return mainForm_; }

  bool CaptureExceptions = true;
  bool ShowMainForm = true;
  bool StopOnException = false;
  // Empty: readers of the title get the executable's file name.
  std::string Title;

 private:
  void BuildForm(TCustomForm& form);
  // Takes ownership and becomes the form's host; the form being created
  // becomes the main form if there is none yet.
  void AddForm(std::unique_ptr<TCustomForm> form, bool isCreatingForm);
  // Frees the forms, then the widget set. It runs before the process's exit
  // handlers, which free the windowing toolkit's own globals.
  void Shutdown();

  void ReportError(const Exception& error);
  void WriteToDebugLog(std::string_view line, const platform::StackTrace& stack) const;
  [[noreturn]] void EndAfterSecondError(const Exception& error);
  // The hook for errors that escape every handler: reports the error through
  // the application that installed the hook last, then ends the process.
  [[noreturn]] static void HandleUncaughtError() noexcept;
  [[noreturn]] void ReportUncaughtError() noexcept;
  void ReportEscapedError() noexcept;

  TScreen& screen_;
  std::reference_wrapper<const bool> requireDerivedFormResource_;
  TCustomForm* mainForm_ = nullptr;
  // The memory of the first form whose creation began.
  const void* creatingForm_ = nullptr;
  bool terminated_ = false;
  // The state of the TApplicationFlag of the same name.
  bool handlingException_ = false;
  bool noExceptionMessages_ = false;
  bool initialized_ = false;
  bool haltingProgram_ = false;
  bool inUncaughtErrorHook_ = false;
  // The exit code when the user chooses Cancel in the error dialog: 0, as
  // for any end the user asks for, except after a failed start-up.
  int userEndExitCode_ = 0;
  std::unique_ptr<ws::WidgetSet> widgetSet_;
};

template <class InstanceClass, class Reference>
void TApplication::CreateForm(Reference*& reference) {
  using T = InstanceClass;
  static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm creates forms");
  // The reference holds the form before its construction begins, which
  // only a reference of its own class can.
  static_assert(std::is_same_v<Reference, T>, "the reference must be of the form's class");
  void* memory = ::operator new(sizeof(T));
  reference = static_cast<T*>(memory);
  if (creatingForm_ == nullptr) creatingForm_ = memory;
  try {
    std::unique_ptr<T> form;
    try {
      form.reset(new (memory) T());
    } catch (...) {
      ::operator delete(memory);
      throw;
    }
    BuildForm(*form);
    AddForm(std::move(form), memory == creatingForm_);
  } catch (...) {
    reference = nullptr;
    if (creatingForm_ == memory) creatingForm_ = nullptr;
    throw;
  }
}
