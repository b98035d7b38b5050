#include "components/controls/TControl.h"

#include <algorithm>
#include <vector>

#include "components/controls/TWinControl.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TControl::SetLeft>("Left"),
    PublishedProperty<&TControl::SetTop>("Top"),
    PublishedProperty<&TControl::SetWidth>("Width"),
    PublishedProperty<&TControl::SetHeight>("Height"),
    PublishedProperty<&TControl::SetCaption>("Caption"),
    PublishedProperty<&TControl::SetFontHeight>("Font.Height"),
    PublishedProperty<&TControl::SetParentFont>("ParentFont"),
    PublishedProperty<&TControl::SetParentColor>("ParentColor"),
};

}  // namespace

const TClassInfo TControl::Class{.Name = "TControl", .Parent = &TComponent::Class, .Properties = kProperties};

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  // The native control lives inside the old parent's, which frees it.
  native_.reset();
  if (parent_ != nullptr) parent_->RemoveControl(*this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->InsertControl(*this);
}

void TControl::SetLeft(std::int32_t left) { SetBounds({left, bounds_.Top, bounds_.Width, bounds_.Height}); }
void TControl::SetTop(std::int32_t top) { SetBounds({bounds_.Left, top, bounds_.Width, bounds_.Height}); }
void TControl::SetWidth(std::int32_t width) { SetBounds({bounds_.Left, bounds_.Top, width, bounds_.Height}); }
void TControl::SetHeight(std::int32_t height) { SetBounds({bounds_.Left, bounds_.Top, bounds_.Width, height}); }

void TControl::SetBounds(const ws::Rect& bounds) {
  if (bounds_ == bounds) return;
  bounds_ = bounds;
  if (native_) native_->SetBounds(bounds_);
}

std::string TControl::Caption() const { return native_ ? native_->Text() : caption_; }

void TControl::SetCaption(std::string_view caption) {
  if (Caption() == caption) return;
  caption_ = caption;
  if (!native_) return;
  native_->SetText(caption_);
  AdjustSize();
}

void TControl::SetFontHeight(std::int32_t height) {
  if (fontHeight_ == height) return;
  fontHeight_ = height;
  if (!native_) return;
  native_->SetFontHeight(height);
  AdjustSize();
}

ws::ControlState TControl::RecordedState(ws::ControlKind kind) const {
  ws::ControlState state;
  state.Kind = kind;
  state.Name = Name();
  state.Text = caption_;
  state.Bounds = bounds_;
  state.FontHeight = fontHeight_;
  state.TabStop = CanFocus();
  if (kind == ws::ControlKind::Form) return state;
  if (parent_ == nullptr || parent_->Native() == nullptr) {
    throw Exception("Control " + Name() + " has no parent window");
  }
  state.Parent = parent_->Native();
  const std::vector<TControl*>& siblings = parent_->Controls();
  state.Place = static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  return state;
}

void TControl::CreateHandle(ws::WidgetSet& widgetSet) {
  if (native_) return;
  const ws::ControlState state = InitialState();
  native_ = widgetSet.CreateControl(state, *this);
  // The widget set fitted the size to the content.
  if (state.Sizing != ws::SizeRule::AsGiven) bounds_ = native_->Bounds();
}
