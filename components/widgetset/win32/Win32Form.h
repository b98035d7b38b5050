#pragma once

#include <vector>

#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

enum class FocusDirection { Forward, Backward };

// A sizeable top-level window placed by its client area, owned by the
// application window (which carries the taskbar button). Its controls are
// kept where they are when it is resized. A request to close it goes to
// its component, which decides; the window itself stays. When it is
// activated again, the control that had the focus gets it back.
class Win32Form final : public Win32Native<NativeForm> {
 public:
  Win32Form(const wchar_t* windowClass, ControlEvents& events, Win32WidgetSet& widgetSet);
  ~Win32Form() override;

  void SetBounds(const Rect& bounds) override;
  Size PreferredSize() const override;
  void SetTabOrder(std::span<NativeControl* const> controls) override;
  void Show(NativeControl* focus) override;

  // The identifier of the next control created on this window.
  int NextControlId() { return nextControlId_++; }
  // Moves the focus from `from` to the next control in Tab order, or the
  // previous one, going round.
  void MoveFocus(HWND from, FocusDirection direction);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void HandleCommand(WPARAM wParam, LPARAM lParam);
  void HandleActivation(WPARAM wParam);
  // The stacking of the Tab order put the labels last; each goes back
  // before the control it names, where screen readers look for it.
  // Whether the Tab order's controls are stacked in that order already,
  // whatever else stands between them.
  bool StackedInTabOrder() const;
  void StackLabelsBeforeTheirControls() const;

  // Control identifiers start above those the system's dialog keys send
  // (IDOK, IDCANCEL and the like).
  int nextControlId_ = 100;
  std::vector<HWND> tabOrder_;
  HWND focusToRestore_ = nullptr;
};

}  // namespace ws::win32
