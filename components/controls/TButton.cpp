#include "components/controls/TButton.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TButton::SetOnClick>("OnClick"),
};

}  // namespace

const TClassInfo TButton::Class{
    .Name = "TButton", .Parent = &TWinControl::Class, .Create = &CreateOwned<TButton>, .Properties = kProperties};

void TButton::Click() { onClick_(this); }
