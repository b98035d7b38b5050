#pragma once

namespace ws::qt {

// While it lives, assistive technology on a scaled X11 desktop gets the
// places and sizes of widgets in the screen's pixels, as it gets every other
// window's, rather than in Qt's device-independent pixels: a magnifier or a
// screen reader's mouse review then finds a control where it is drawn.
// Qt 6.4's accessibility bridge hands its device-independent rectangles on
// as they are. Made after AccessibleRoles, whose roles it keeps; one
// instance at a time.
class AccessibleScreenPixels final {
 public:
  AccessibleScreenPixels();
  ~AccessibleScreenPixels();
  AccessibleScreenPixels(const AccessibleScreenPixels&) = delete;
  AccessibleScreenPixels& operator=(const AccessibleScreenPixels&) = delete;
};

}  // namespace ws::qt
