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
  ws::ControlState InitialState() const override;
  void AdjustSize() override;

 private:
  ws::NativeLabel* NativeLabel() const;
  // The bounds at the label's place: 1 x 1 while it has no text, else its
  // text's extent as the native label measures it.
  ws::Rect EmptySize() const;
  ws::Rect MeasuredSize() const;

  TWinControl* focusControl_ = nullptr;
};
