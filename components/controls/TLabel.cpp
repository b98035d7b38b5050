#include "components/controls/TLabel.h"

#include "components/controls/TWinControl.h"

const TClassInfo TLabel::Class{.Name = "TLabel", .Parent = &TControl::Class, .Create = &CreateOwned<TLabel>};

void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  if (NativeLabel() != nullptr) {
    NativeLabel()->SetFocusControl(control != nullptr ? control->Native() : nullptr);
  }
}

std::unique_ptr<ws::NativeControl> TLabel::CreateNative(ws::WidgetSet& widgetSet) {
  return widgetSet.CreateLabel(ParentNative(), *this);
}

void TLabel::AdjustSize() {
  const ws::Size size = Caption().empty() ? ws::Size{1, 1} : Native()->PreferredSize();
  SetBounds({Left(), Top(), size.Width, size.Height});
}

ws::NativeLabel* TLabel::NativeLabel() const { return static_cast<ws::NativeLabel*>(Native()); }
