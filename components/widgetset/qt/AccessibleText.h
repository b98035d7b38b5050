#pragma once

#include <QString>

namespace ws::qt {

// The most characters of a message that assistive technology is given. A
// screen reader speaks and caches the whole of what it gets, so a pasted
// megabyte would stall it; this much takes minutes to listen to already.
inline constexpr qsizetype kAccessibleTextLimit = 4000;

// `text` as assistive technology gets it: whole when it has at most
// kAccessibleTextLimit characters, else its beginning followed by a line
// that tells how much of it that is. Characters are code points, and a
// code point is never cut in two.
QString AccessibleText(const QString& text);

}  // namespace ws::qt
