#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "components/system/Exception.h"
#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/ControlState.h"
#include "components/widgetset/NativeControl.h"

namespace ws {

// Raised when the windowing system cannot be used, such as when there is no
// display to connect to.
class EWidgetSetError : public Exception {
 public:
  using Exception::Exception;
};

// The answer of a modal dialog: the button the user chose.
enum class ModalResult { Ok = 1, Cancel = 2 };

// What a message box shows besides its text, as bits that combine.
enum class MessageBoxFlags : unsigned {
  Ok = 0,
  OkCancel = 1,
  IconError = 16,
};

constexpr MessageBoxFlags operator|(MessageBoxFlags a, MessageBoxFlags b) {
  return static_cast<MessageBoxFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasFlag(MessageBoxFlags flags, MessageBoxFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// The windowing back end under the component library: the application's
// connection to the windowing system, its message queue, and the factory of
// native controls.
class WidgetSet {
 public:
  WidgetSet() = default;
  WidgetSet(const WidgetSet&) = delete;
  WidgetSet& operator=(const WidgetSet&) = delete;
  virtual ~WidgetSet() = default;

  // Connects to the windowing system; raises EWidgetSetError without one.
  virtual void AppInit() = 0;
  // Dispatches every message that is waiting, then returns.
  virtual void AppProcessMessages() = 0;
  // Blocks until a message arrives, without a time limit, and dispatches it.
  virtual void AppWaitMessage() = 0;
  // The application is ending: any wait returns.
  virtual void AppTerminate() = 0;
  // The application icon, from an icon group in .ico format.
  virtual void AppSetIcon(std::span<const std::uint8_t> iconGroup) = 0;
  virtual int ScreenPixelsPerInch() const = 0;

  // Makes the native control that `state` describes, whole: with its
  // text, font and final bounds from the start (ControlState.h), so that
  // nothing about it is set again before it is shown. For a form, a
  // top-level window of its own; for any other kind, a control on the form
  // `state.Parent`. EWidgetSetError before AppInit, when the parent is no
  // form of this widget set, or for a kind it does not make.
  virtual std::unique_ptr<NativeControl> CreateControl(const ControlState& state, ControlEvents& events) = 0;

  // Shows `text` in a modal dialog over the active window, titled after
  // `caption`, and returns the answer once it closes. Every other window of
  // the application takes no input meanwhile; the window and control that
  // were active get the activation and the focus back afterwards. Its
  // title, buttons, answers and size follow MessageDialogRules.h.
  virtual ModalResult MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) = 0;
  // Ends any press or drag in progress by releasing the mouse capture.
  virtual void CancelMouseCapture() = 0;
  // AppProcessMessages for the message loop, which calls AppWaitMessage
  // right after it: a widget set whose wait takes the waiting messages
  // first, in the order they came, may leave them to it.
  virtual void AppProcessMessagesBeforeWait() { AppProcessMessages(); }

  // Who handles an error that escapes the delivery of a message to a
  // control. It runs inside the catch, so it may rethrow to inspect the
  // error. An error it lets out itself, and any error while no handler is
  // set, is kept and raised again from AppProcessMessages or AppWaitMessage,
  // once the windowing system has returned control.
  void SetDeliveryErrorHandler(std::function<void()> handler) { deliveryErrorHandler_ = std::move(handler); }

  // Runs one message's handling inside the catch-all that every call from
  // the windowing system into the component library goes through.
  template <class Deliver>
  void DeliverMessage(Deliver&& deliver) noexcept {
    try {
      deliver();
    } catch (...) {
      HandleDeliveryError();
    }
  }
  // Hands the error being caught to the delivery error handler, as the
  // catch-all does; called only inside a catch.
  void HandleDeliveryError() noexcept;

 protected:
  // Raises the error that a delivery could not handle, if any.
  void RaisePendingError();

  // Controls sit on forms only, on every widget set: `parent` as this
  // widget set's form class, or EWidgetSetError when it is another control
  // or none.
  template <class Form>
  static Form& ParentForm(NativeControl* parent) {
    auto* form = dynamic_cast<Form*>(parent);
    if (form == nullptr) RaiseNotAForm();
    return *form;
  }
  // EWidgetSetError for a kind of control the widget set does not make.
  [[noreturn]] static void RaiseUnknownKind(ControlKind kind);
  // Nothing but AppInit works before AppInit: EWidgetSetError unless
  // `initialized`.
  static void RequireInitialized(bool initialized);

 private:
  [[noreturn]] static void RaiseNotAForm();

  std::function<void()> deliveryErrorHandler_;
  std::exception_ptr pendingError_;
};

// The widget set of this build.
std::unique_ptr<WidgetSet> CreateWidgetSet();

}  // namespace ws
