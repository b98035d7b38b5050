#pragma once

#include <string>
#include <string_view>

#include "components/controls/TWinControl.h"

// A one-line edit box. Its height follows its font; its text has no length
// limit of its own.
class TEdit : public TWinControl {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TEdit() { SetTabStop(true); }

  std::string Text() const { return Caption(); }
  void SetText(std::string_view text) { SetCaption(text); }

 protected:
  ws::ControlState InitialState() const override;
  void AdjustSize() override;
};
