#include "components/widgetset/qt/DesktopScale.h"

#include <QGuiApplication>

namespace ws::qt {

void FollowDesktopScale() {
  // A fractional factor such as 1.5 is kept: rounded to 2 the window would
  // be a third larger than the desktop asks for, rounded to 1 too small to
  // hold its captions. QT_SCALE_FACTOR_ROUNDING_POLICY still overrides this.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

}  // namespace ws::qt
