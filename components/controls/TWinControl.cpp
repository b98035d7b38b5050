#include "components/controls/TWinControl.h"

#include <algorithm>

#include "components/controls/TLabel.h"

namespace {

constexpr PropertyInfo kProperties[] = {
    PublishedProperty<&TWinControl::SetTabOrder>("TabOrder"),
    PublishedProperty<&TWinControl::SetTabStop>("TabStop"),
};

}  // namespace

const TClassInfo TWinControl::Class{.Name = "TWinControl", .Parent = &TControl::Class, .Properties = kProperties};

TWinControl::~TWinControl() {
  // The owned controls go before this control's native window, which
  // contains theirs.
  DestroyComponents();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* control : controls_) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed != nullptr && windowed->CanFocus()) list.push_back(windowed);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  return list;
}

std::vector<TControl*> TWinControl::CreationOrder() const {
  std::vector<TControl*> order;
  const auto labelsOf = [this, &order](const TWinControl* named) {
    for (TControl* control : controls_) {
      const auto* label = dynamic_cast<const TLabel*>(control);
      if (label != nullptr && label->FocusControl() == named) order.push_back(control);
    }
  };
  for (TWinControl* control : TabList()) {
    labelsOf(control);
    order.push_back(control);
  }
  for (TControl* control : controls_) {
    if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
  }
  return order;
}

void TWinControl::CreateHandle(ws::WidgetSet& widgetSet) {
  TControl::CreateHandle(widgetSet);
  for (TControl* control : CreationOrder()) control->CreateHandle(widgetSet);
}

void TWinControl::InsertControl(TControl& control) {
  // A new windowed child comes last in Tab order until it is given a place.
  if (auto* windowed = dynamic_cast<TWinControl*>(&control); windowed != nullptr && windowed->tabOrder_ < 0) {
    windowed->tabOrder_ = static_cast<int>(std::count_if(
        controls_.begin(), controls_.end(), [](TControl* c) { return dynamic_cast<TWinControl*>(c) != nullptr; }));
  }
  controls_.push_back(&control);
}

void TWinControl::RemoveControl(TControl& control) { std::erase(controls_, &control); }
