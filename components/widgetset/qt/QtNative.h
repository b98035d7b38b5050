#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/ControlState.h"
#include "components/widgetset/NativeControl.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::qt {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// A Qt widget that is also the native control of one component: the parts
// every kind of control shares. `Widget` is the Qt widget class and
// `Interface` the widget-set interface it implements.
template <class Widget, class Interface>
class QtNative : public Widget, public Interface {
 public:
  // The widget with the state's name and font; the concrete class gives it
  // its text and then places it (Place).
  QtNative(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet)
      : Widget(parent), events_(events), widgetSet_(widgetSet) {
    this->setObjectName(ToQString(state.Name));
    if (state.FontHeight) GiveFontHeight(*state.FontHeight);
  }

  void SetName(std::string_view name) override { this->setObjectName(ToQString(name)); }
  void SetBounds(const Rect& bounds) override {
    this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  Rect Bounds() const override {
    const QRect geometry = this->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
  }
  void SetFontHeight(int height) override { GiveFontHeight(height); }

 protected:
  // Gives the widget its geometry, once its text and font are in: the
  // state's bounds, fitted to what the content needs as the state asks.
  // The window is not shown yet, so Qt only records it.
  void Place(const ControlState& state) {
    SetBounds(state.Sizing == SizeRule::AsGiven ? state.Bounds
                                                : Fitted(state.Bounds, state.Sizing, this->PreferredSize()));
  }

  // Reports an event to the component inside the widget set's catch-all:
  // `report` is called with the component's events.
  template <class Report>
  void Deliver(Report&& report) {
    widgetSet_.DeliverMessage([&] { report(events_); });
  }

 private:
  void GiveFontHeight(int height) {
    // A negative height is a character height, a positive one a cell
    // height; Qt's pixel size is close enough to either.
    QFont font = this->font();
    font.setPixelSize(std::abs(height));
    this->setFont(font);
  }

  ControlEvents& events_;
  WidgetSet& widgetSet_;
};

}  // namespace ws::qt
