#pragma once

#include <string>
#include <vector>

#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebNative.h"

namespace ws::web {

// A window as an area of the page: its client area, an element of the
// page's body at its stored size, hidden until it is shown. A page has no
// screen position, so the stored place is kept but not used; the page's
// stylesheet places the area. Its caption is the page's title while it is
// shown and names the area for screen readers. What lies outside the area
// is cut off, and a press on its background leaves the focus where it is.
class WebForm final : public WebNative<NativeForm> {
 public:
  WebForm(PageEventTargets& targets, ControlEvents& events, const ControlState& state);

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override { return bounds_; }
  void SetText(std::string_view utf8) override;
  std::string Text() const override { return caption_; }
  Size PreferredSize() const override { return {bounds_.Width, bounds_.Height}; }
  void LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) override;
  void Show(NativeControl* focus) override;

  // Moves the focus from `control` to the next control in Tab order, or
  // the previous one, wrapping around at either end.
  void MoveFocus(const NativeControl& control, FocusDirection direction) const;

  // The page can ask a window to close only by closing the page itself,
  // which ends the program with it; the form takes no page events.
  void HandlePageEvent(const PageEvent&) override {}

 private:
  std::string caption_;
  Rect bounds_;
  bool shown_ = false;
  std::vector<NativeControl*> tabOrder_;
};

}  // namespace ws::web
