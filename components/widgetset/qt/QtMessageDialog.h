#pragma once

#include <QDialog>
#include <QString>

#include "components/widgetset/WidgetSet.h"

class QHBoxLayout;
class QPlainTextEdit;

namespace ws::qt {

// A modal message dialog: an optional error icon, the text, and the
// buttons of MessageDialogRules.h, the default one chosen by Enter. Ctrl+C
// copies the whole text. The text sits in a read-only area that scrolls when the text
// is larger than the screen allows, so the buttons always stay on screen.
// Assistive technology sees an alert whose description, and the label
// inside it, carry the text, shortened only when it is huge.
class QtMessageDialog final : public QDialog {
 public:
  // Each line break of `text` (CR LF, LF CR, CR or LF) shows as one.
  QtMessageDialog(std::string_view text, std::string_view caption, MessageBoxFlags flags, QWidget* parent);

  // Runs the dialog's own modal loop and returns the answer.
  ModalResult Ask();

 private:
  QPlainTextEdit* CreateTextArea();
  QHBoxLayout* CreateButtons(MessageBoxFlags flags);
  void CopyText() const;

  QString text_;
};

}  // namespace ws::qt
