#pragma once

#include <cstdint>
#include <vector>

#include "components/controls/TControl.h"

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  ~TWinControl() override;

  // The child controls, in the order they were placed here.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(std::int32_t order) { tabOrder_ = order; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  bool CanFocus() const override { return tabStop_; }

  // The focusable children in the order Tab visits them: by TabOrder, ties
  // in placement order.
  std::vector<TWinControl*> TabList() const;

  // The children in the order their native controls are made, which is
  // their stacking order: the Tab order, each control right after the
  // labels that name it, then the others in placement order. Made so,
  // nothing needs to be moved once they exist.
  std::vector<TControl*> CreationOrder() const;

  // Creates the native control, then its children's in CreationOrder.
  void CreateHandle(ws::WidgetSet& widgetSet) override;

 protected:
  TWinControl() = default;

 private:
  friend class TControl;
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);

  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_ = false;
};
