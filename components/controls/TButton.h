#pragma once

#include "components/classes/TNotifyEvent.h"
#include "components/controls/TWinControl.h"

// A push button. A click, by the mouse or the keyboard, runs OnClick with
// the button as the sender.
class TButton : public TWinControl {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TButton() { SetTabStop(true); }

  void SetOnClick(TNotifyEvent handler) { onClick_ = handler; }
  const TNotifyEvent& OnClick() const { return onClick_; }
  // Does what a click on the button does.
  void Click();

 protected:
  ws::ControlState InitialState() const override { return RecordedState(ws::ControlKind::Button); }
  void Clicked() override { Click(); }

 private:
  TNotifyEvent onClick_;
};
