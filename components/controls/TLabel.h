#pragma once

#include "components/controls/TControl.h"

class TWinControl;

// A caption on a form. It never takes the focus; its size follows its text,
// on one line, and an empty label measures 1 x 1. The control it captions,
// if any, is named after the label for screen readers.
class TLabel : public TControl {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TLabel() = default;

  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);

 protected:
  std::unique_ptr<ws::NativeControl> CreateNative(ws::WidgetSet& widgetSet) override;
  void AdjustSize() override;
  void SiblingHandlesCreated() override { SetFocusControl(focusControl_); }

 private:
  ws::NativeLabel* NativeLabel() const;

  TWinControl* focusControl_ = nullptr;
};
