#pragma once

#include <QString>

#include "components/widgetset/MessageDialogRules.h"

namespace ws::qt {

// `text` as assistive technology gets it: whole when it has at most
// kAccessibleTextLimit characters, else its beginning followed by a line
// that tells how much of it that is. Characters are code points, and a
// code point is never cut in two.
QString AccessibleText(const QString& text);

}  // namespace ws::qt
