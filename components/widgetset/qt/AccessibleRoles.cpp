#include "components/widgetset/qt/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>

#include "components/widgetset/qt/LiveAnnouncement.h"
#include "components/widgetset/qt/QtForm.h"
#include "components/widgetset/qt/QtMessageDialog.h"

namespace ws::qt {

namespace {

// A read-only text shown whole, as a label is: its name is the text, and
// the scroll bars inside it are not offered as parts of their own.
class AccessibleMessageText final : public QAccessibleWidget {
 public:
  explicit AccessibleMessageText(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A form's window, named by its title. Its announcement (LiveAnnouncement)
// is no part of what it holds: a screen reader is told of it when it shows,
// and finds the window's controls as they are when it reads the window.
class AccessibleForm final : public QAccessibleWidget {
 public:
  explicit AccessibleForm(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Controls().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> controls = Controls();
    return index >= 0 && index < controls.size() ? controls[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Controls().indexOf(child));
  }

 private:
  QList<QAccessibleInterface*> Controls() const {
    QList<QAccessibleInterface*> controls;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (child != nullptr && child->role() != QAccessible::Notification) controls << child;
    }
    return controls;
  }
};

bool IsMessageText(const QWidget& widget) {
  return dynamic_cast<const QPlainTextEdit*>(&widget) != nullptr &&
         dynamic_cast<const QtMessageDialog*>(widget.parentWidget()) != nullptr;
}

// Qt keeps the interface it is given and deletes it with the object.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (dynamic_cast<QtForm*>(widget) != nullptr) return new AccessibleForm(widget);
  if (dynamic_cast<QtMessageDialog*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  }
  if (IsMessageText(*widget)) return new AccessibleMessageText(widget);
  if (dynamic_cast<LiveAnnouncement*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

AccessibleRoles::AccessibleRoles() { QAccessible::installFactory(CreateAccessible); }

AccessibleRoles::~AccessibleRoles() { QAccessible::removeFactory(CreateAccessible); }

}  // namespace ws::qt
