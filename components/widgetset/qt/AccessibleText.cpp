#include "components/widgetset/qt/AccessibleText.h"

namespace ws::qt {

namespace {

// Where the first `count` code points of `text` end, in UTF-16 units, or
// the text's size when it is not longer than that.
qsizetype EndOfCodePoints(const QString& text, qsizetype count) {
  qsizetype end = 0;
  for (qsizetype seen = 0; end < text.size() && seen < count; ++seen) {
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
  }
  return end;
}

qsizetype CodePoints(QStringView text) {
  qsizetype pairs = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) ++pairs;
  }
  return text.size() - pairs;
}

}  // namespace

QString AccessibleText(const QString& text) {
  const qsizetype end = EndOfCodePoints(text, kAccessibleTextLimit);
  if (end == text.size()) return text;
  return text.left(end) +
         QString::fromStdString(AccessibleTextNote(CodePoints(QStringView(text).mid(end)) + kAccessibleTextLimit));
}

}  // namespace ws::qt
