#include "components/widgetset/qt/AccessibleScreenPixels.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace ws::qt {

namespace {

// Set on a widget while the interface that Qt would give it is being made,
// so that the request does not come back here.
constexpr const char* kMakingInner = "ws_accessible_inner";

// Qt's factor from device-independent to screen pixels for `widget`, and the
// point both share: Qt keeps each screen's top-left corner where it is.
struct Scaling {
  qreal factor;
  QPointF origin;
};

Scaling ScalingOf(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return {widget.devicePixelRatio(), screen != nullptr ? QPointF(screen->geometry().topLeft()) : QPointF()};
}

QRect ToScreenPixels(const QRect& rect, const Scaling& scaling) {
  const QPointF topLeft = scaling.origin + (QPointF(rect.topLeft()) - scaling.origin) * scaling.factor;
  const QSizeF size = QSizeF(rect.size()) * scaling.factor;
  return {topLeft.toPoint(), QSize(qRound(size.width()), qRound(size.height()))};
}

QPoint FromScreenPixels(const QPoint& point, const Scaling& scaling) {
  return (scaling.origin + (QPointF(point) - scaling.origin) / scaling.factor).toPoint();
}

// The interface Qt gives a widget, with its rectangle in the screen's
// pixels. Everything else, the text and action interfaces included, is the
// inner interface's. Qt's cache owns both; this one ends the inner one.
class ScreenPixelsInterface final : public QAccessibleInterface {
 public:
  ScreenPixelsInterface(QAccessibleInterface* inner, QWidget& widget) : inner_(inner), widget_(widget) {}
  ~ScreenPixelsInterface() override { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(inner_)); }

  bool isValid() const override { return inner_->isValid(); }
  QObject* object() const override { return inner_->object(); }
  QWindow* window() const override { return inner_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return inner_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = FromScreenPixels({x, y}, ScalingOf(widget_));
    return inner_->childAt(point.x(), point.y());
  }
  QAccessibleInterface* parent() const override { return inner_->parent(); }
  QAccessibleInterface* child(int index) const override { return inner_->child(index); }
  int childCount() const override { return inner_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return inner_->indexOfChild(child); }
  QString text(QAccessible::Text kind) const override { return inner_->text(kind); }
  void setText(QAccessible::Text kind, const QString& text) override { inner_->setText(kind, text); }
  QRect rect() const override { return ToScreenPixels(inner_->rect(), ScalingOf(widget_)); }
  QAccessible::Role role() const override { return inner_->role(); }
  QAccessible::State state() const override { return inner_->state(); }
  QColor foregroundColor() const override { return inner_->foregroundColor(); }
  QColor backgroundColor() const override { return inner_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return inner_->interface_cast(type); }

 private:
  QAccessibleInterface* inner_;
  QWidget& widget_;
};

bool ScaledX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb") && qGuiApp->devicePixelRatio() != 1.0;
}

// Qt keeps the interface it is given and deletes it with the object.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || widget->property(kMakingInner).isValid() || !ScaledX11()) return nullptr;
  widget->setProperty(kMakingInner, true);
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(widget);
  widget->setProperty(kMakingInner, QVariant());
  return inner == nullptr ? nullptr : new ScreenPixelsInterface(inner, *widget);
}

}  // namespace

AccessibleScreenPixels::AccessibleScreenPixels() { QAccessible::installFactory(CreateAccessible); }

AccessibleScreenPixels::~AccessibleScreenPixels() { QAccessible::removeFactory(CreateAccessible); }

}  // namespace ws::qt
