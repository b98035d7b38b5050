#pragma once

#include <vector>

#include "components/widgetset/FocusMove.h"
#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

// A sizeable top-level window placed by its client area, owned by the
// application window (which carries the taskbar button). Its controls are
// kept where they are when it is resized. A request to close it goes to
// its component, which decides; the window itself stays. When it is
// activated again, the control that had the focus gets it back.
class Win32Form final : public Win32Native<NativeForm> {
 public:
  Win32Form(const wchar_t* windowClass, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet);
  ~Win32Form() override;

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override;
  Size PreferredSize() const override;
  void LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) override;
  void Show(NativeControl* focus) override;

  // The identifier of the control at `place` among the window's controls.
  static int ControlId(int place) { return kFirstControlId + place; }
  // A control was made on this window; it stands last in the window order.
  void AddControl(HWND control) { stacking_.push_back(control); }
  // Moves the focus from `from` to the next control in Tab order, or the
  // previous one, going round.
  void MoveFocus(HWND from, FocusDirection direction);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void HandleCommand(WPARAM wParam, LPARAM lParam);
  void HandleActivation(WPARAM wParam);
  // Whether the Tab order's controls were made in that order, whatever
  // else stands between them, as the component library makes them.
  bool MadeInTabOrder() const;
  // Stacks the Tab order's controls in that order, for controls made in
  // another; the system's keyboard navigation follows the window order.
  void StackInTabOrder();
  // Whether `label` was made right before `control`.
  bool MadeRightBefore(HWND label, HWND control) const;
  // Where `control` stands in stacking_: the last entry, since a handle may
  // be reused once its window is gone.
  std::vector<HWND>::const_iterator MadeAt(HWND control) const;

  // Control identifiers start above those the system's dialog keys send
  // (IDOK, IDCANCEL and the like).
  static constexpr int kFirstControlId = 100;
  // The controls in the order they were made, which is the window order
  // unless StackInTabOrder moved them; kept here so that linking them asks
  // the system nothing.
  std::vector<HWND> stacking_;
  std::vector<HWND> tabOrder_;
  HWND focusToRestore_ = nullptr;
};

}  // namespace ws::win32
