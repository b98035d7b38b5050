#pragma once

#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "components/classes/TComponent.h"
#include "components/forms/TCustomForm.h"
#include "components/widgetset/WidgetSet.h"

// The application: it connects to the windowing system, creates and owns
// the forms, runs the message loop until the main form closes, and reports
// errors that escape event handlers.
class TApplication : public TComponent {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  // Installs the hook for errors that escape every handler and creates the
  // widget set, which connects to nothing yet.
  TApplication();
  ~TApplication() override;

  // Connects to the windowing system and loads the application icon.
  // Raises an error when there is no display to connect to.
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
  void Terminate();
  // Reports the error being handled; `sender` is the object that caught it.
  void HandleException(TObject* sender);
  // Ends the process with `exitCode` after the normal shutdown: the forms
  // are freed, then the connection to the windowing system.
  [[noreturn]] void Halt(int exitCode);

  bool Terminated() const { return terminated_; }
  TCustomForm* MainForm() const { return mainForm_; }

  bool CaptureExceptions = true;
  bool ShowMainForm = true;
  bool StopOnException = false;
  // Empty: readers of the title get the executable's file name.
  std::string Title;

 private:
  void BuildForm(TCustomForm& form);
  // Takes ownership; the form being created becomes the main form if there
  // is none yet.
  void AddForm(std::unique_ptr<TCustomForm> form, bool isCreatingForm);
  // Frees the forms, then the widget set. It runs before the process's exit
  // handlers, which free the windowing toolkit's own globals.
  void Shutdown();

  TCustomForm* mainForm_ = nullptr;
  // The memory of the first form whose creation began.
  const void* creatingForm_ = nullptr;
  bool terminated_ = false;
  bool initialized_ = false;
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
