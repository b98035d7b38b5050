#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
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
  QtNative(QWidget* parent, ControlEvents& events, WidgetSet& widgetSet)
      : Widget(parent), events_(events), widgetSet_(widgetSet) {}

  void SetName(std::string_view name) override { this->setObjectName(ToQString(name)); }
  void SetBounds(const Rect& bounds) override {
    this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  void SetFontHeight(int height) override {
    // A negative height is a character height, a positive one a cell
    // height; Qt's pixel size is close enough to either.
    QFont font = this->font();
    font.setPixelSize(std::abs(height));
    this->setFont(font);
  }

 protected:
  // Reports an event to the component inside the widget set's catch-all:
  // `report` is called with the component's events.
  template <class Report>
  void Deliver(Report&& report) {
    widgetSet_.DeliverMessage([&] { report(events_); });
  }

 private:
  ControlEvents& events_;
  WidgetSet& widgetSet_;
};

}  // namespace ws::qt
