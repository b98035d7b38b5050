#include "components/controls/TEdit.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TEdit::SetText>("Text"),
};

}  // namespace

const TClassInfo TEdit::Class{
    .Name = "TEdit", .Parent = &TWinControl::Class, .Create = &CreateOwned<TEdit>, .Properties = kProperties};

ws::ControlState TEdit::InitialState() const {
  ws::ControlState state = RecordedState(ws::ControlKind::Edit);
  state.Sizing = ws::SizeRule::FitFontHeight;
  return state;
}

void TEdit::AdjustSize() { SetHeight(Native()->PreferredSize().Height); }
