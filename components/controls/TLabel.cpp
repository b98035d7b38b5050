#include "components/controls/TLabel.h"

#include "components/controls/TWinControl.h"

const TClassInfo TLabel::Class{.Name = "TLabel", .Parent = &TControl::Class, .Create = &CreateOwned<TLabel>};

void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  if (NativeLabel() != nullptr) {
    NativeLabel()->SetFocusControl(control != nullptr ? control->Native() : nullptr);
  }
}

ws::ControlState TLabel::InitialState() const {
  ws::ControlState state = RecordedState(ws::ControlKind::Label);
  if (state.Text.empty()) {
    state.Bounds = EmptySize();
  } else {
    state.Sizing = ws::SizeRule::FitText;
  }
  if (focusControl_ != nullptr) state.CaptionFor = focusControl_->Name();
  return state;
}

void TLabel::AdjustSize() { SetBounds(Caption().empty() ? EmptySize() : MeasuredSize()); }

ws::Rect TLabel::EmptySize() const { return {Left(), Top(), 1, 1}; }

ws::Rect TLabel::MeasuredSize() const {
  const ws::Size size = Native()->PreferredSize();
  return {Left(), Top(), size.Width, size.Height};
}

ws::NativeLabel* TLabel::NativeLabel() const { return static_cast<ws::NativeLabel*>(Native()); }
