#include "components/controls/TEdit.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TEdit::SetText>("Text"),
};

}  // namespace

const TClassInfo TEdit::Class{
    .Name = "TEdit", .Parent = &TWinControl::Class, .Create = &CreateOwned<TEdit>, .Properties = kProperties};

std::unique_ptr<ws::NativeControl> TEdit::CreateNative(ws::WidgetSet& widgetSet) {
  return widgetSet.CreateEdit(ParentNative(), *this);
}

void TEdit::AdjustSize() { SetHeight(Native()->PreferredSize().Height); }
