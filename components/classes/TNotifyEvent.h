#pragma once

class TComponent;
class TObject;

// An event handler bound to the component whose method it calls, such as a
// form's click handler bound to the form.
class TNotifyEvent {
 public:
  using Handler = void (*)(TComponent& instance, TObject* sender);

  TNotifyEvent() = default;
  TNotifyEvent(TComponent& instance, Handler handler) : instance_(&instance), handler_(handler) {}

  explicit operator bool() const { return handler_ != nullptr; }
  void operator()(TObject* sender) const {
    if (handler_ != nullptr) handler_(*instance_, sender);
  }

 private:
  TComponent* instance_ = nullptr;
  Handler handler_ = nullptr;
};
