#pragma once

#include "components/platform/win32/Handles.h"

struct IAccPropServices;

namespace ws::win32 {

// Tells screen readers of a control's new text as they are told of a web
// page's polite live region: the control is marked as one (UI Automation's
// LiveSetting, set through the accessibility property services), and each
// Announce() raises EVENT_OBJECT_LIVEREGIONCHANGED for it.
//
// What the marking needs (COM, from ole32) is loaded when the region is
// made, at the first announcement, so that a program pays nothing for it at
// start-up. The marking helps where it is supported; where it fails (no
// property services, or Wine, which answers E_NOTIMPL) the event still goes
// out and nothing else changes.
class LiveRegion final {
 public:
  explicit LiveRegion(HWND control);
  ~LiveRegion();
  LiveRegion(const LiveRegion&) = delete;
  LiveRegion& operator=(const LiveRegion&) = delete;

  void Announce() const;

 private:
  void Mark();

  HWND control_;
  platform::win32::UniqueLibrary ole32_;
  bool comStarted_ = false;
  platform::win32::UniqueCom<IAccPropServices> services_;
  bool marked_ = false;
};

}  // namespace ws::win32
