#pragma once

namespace ws::qt {

// While it lives, assistive technology sees the widget set's windows in
// their roles: a form is a frame named by its title, a message dialog is an
// alert, the dialog's text area is a label whose name is the message, and a
// label's announcement (LiveAnnouncement) is a notification.
// Qt asks the roles installed last first, so this is made after the
// QApplication, whose own roles for widgets would otherwise win. Qt keeps
// installed roles for the whole process, so one instance at a time.
class AccessibleRoles final {
 public:
  AccessibleRoles();
  ~AccessibleRoles();
  AccessibleRoles(const AccessibleRoles&) = delete;
  AccessibleRoles& operator=(const AccessibleRoles&) = delete;
};

}  // namespace ws::qt
