#include "components/widgetset/qt/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>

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

bool IsMessageText(const QWidget& widget) {
  return dynamic_cast<const QPlainTextEdit*>(&widget) != nullptr &&
         dynamic_cast<const QtMessageDialog*>(widget.parentWidget()) != nullptr;
}

// Qt keeps the interface it is given and deletes it with the object.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (dynamic_cast<QtForm*>(widget) != nullptr) return new QAccessibleWidget(widget, QAccessible::Window);
  if (dynamic_cast<QtMessageDialog*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  }
  if (IsMessageText(*widget)) return new AccessibleMessageText(widget);
  return nullptr;
}

}  // namespace

AccessibleRoles::AccessibleRoles() { QAccessible::installFactory(CreateAccessible); }

AccessibleRoles::~AccessibleRoles() { QAccessible::removeFactory(CreateAccessible); }

}  // namespace ws::qt
