#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/qt/QtWidgetSet.h"
#include "components/widgetset/tests/MadeControls.h"

namespace {

constexpr auto kErrorFlags = ws::MessageBoxFlags::OkCancel | ws::MessageBoxFlags::IconError;
constexpr const char* kPromptText =
    "\"abc\" is an invalid integer.\r\n\r\n"
    "Press OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

// Counts the clicks of a button.
class ClickCounter final : public ws::ControlEvents {
 public:
  void Clicked() override { ++clicks; }
  int clicks = 0;
};

QWidget* Widget(ws::NativeControl& control) { return dynamic_cast<QWidget*>(&control); }

QDialog* OpenDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

QPushButton* Button(QDialog& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

QString ShownText(QDialog& dialog) { return dialog.findChild<QPlainTextEdit*>("MessageText")->toPlainText(); }

// What a screen reader gets of an open dialog: its role, its description,
// and the names of its labels.
struct SpokenDialog {
  QAccessible::Role role;
  QString description;
  QStringList labels;
};

SpokenDialog Spoken(QDialog& dialog) {
  QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&dialog);
  SpokenDialog spoken{alert->role(), alert->text(QAccessible::Description), {}};
  for (int i = 0; i < alert->childCount(); ++i) {
    QAccessibleInterface* child = alert->child(i);
    if (child->role() == QAccessible::StaticText) spoken.labels << child->text(QAccessible::Name);
  }
  return spoken;
}

}  // namespace

class MessageDialogTest : public QObject {
  Q_OBJECT

 public:
  explicit MessageDialogTest(ws::qt::QtWidgetSet& widgetSet) : widgetSet_(widgetSet) {}

 private:
  // Shows a message box over the main window and hands the open dialog to
  // `act`, which must close it; returns the answer. A dialog left open is
  // closed after a while, failing the test instead of hanging it.
  ws::ModalResult Answer(const std::function<void(QDialog&)>& act, const std::string& text = kPromptText,
                         const std::string& caption = "triangle", ws::MessageBoxFlags flags = kErrorFlags) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      QDialog* dialog = OpenDialog();
      // A window counts as active for QWindow while its transient parent
      // is, so wait for the widget's own activation.
      if (dialog == nullptr || !QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); })) return;
      act(*dialog);
      acted = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] {
      if (QDialog* dialog = OpenDialog()) dialog->reject();
    });
    watchdog.start(20000);
    const ws::ModalResult answer = widgetSet_.MessageBox(text, caption, flags);
    if (!acted) qWarning("the dialog did not open or was not acted on");
    return acted ? answer : ws::ModalResult(0);
  }

  static void Press(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key, modifiers);
  }

  ws::qt::QtWidgetSet& widgetSet_;
  ClickCounter formEvents_;
  ClickCounter buttonEvents_;
  std::unique_ptr<ws::NativeForm> form_;
  std::unique_ptr<ws::NativeControl> edit_;
  std::unique_ptr<ws::NativeControl> button_;

 private slots:
  void initTestCase() {
    form_ = ws::MakeForm(widgetSet_, formEvents_, "TTestForm", {100, 100, 300, 200});
    edit_ = ws::MakeControl(widgetSet_, ws::ControlKind::Edit, *form_, formEvents_, {10, 10, 100, 24});
    button_ = ws::MakeControl(widgetSet_, ws::ControlKind::Button, *form_, buttonEvents_, {10, 50, 100, 30}, "Go");
    form_->Show(button_.get());
    QVERIFY(QTest::qWaitForWindowActive(Widget(*form_)));
  }

  void init() {
    Widget(*form_)->activateWindow();
    Widget(*button_)->setFocus();
    QTRY_VERIFY(Widget(*button_)->hasFocus());
  }

  void showsTitleIconTextAndButtons() {
    Answer([&](QDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QString("triangle"));
      QCOMPARE(dialog.parentWidget(), Widget(*form_));
      QVERIFY(dialog.isModal());
      const auto* icon = dialog.findChild<QLabel*>("ErrorIcon");
      QVERIFY(icon != nullptr && !icon->pixmap().isNull());
      QCOMPARE(ShownText(dialog), QString("\"abc\" is an invalid integer.\n\n"
                                          "Press OK to ignore and risk data corruption.\n"
                                          "Press Cancel to kill the program."));
      const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
      QCOMPARE(buttons.size(), 2);
      QCOMPARE(buttons[0]->text(), QString("&OK"));
      QCOMPARE(buttons[1]->text(), QString("Cancel"));
      QVERIFY(buttons[0]->x() < buttons[1]->x());
      QVERIFY(buttons[0]->isDefault());
      QCOMPARE(QApplication::focusWidget(), buttons[0]);
      dialog.accept();
    });
  }

  // Sizes are in device-independent pixels and the screen is measured as
  // the scale leaves it, so a scaled screen (QT_SCALE_FACTOR) gets the same
  // dialog at its own pixel density, the icon drawn from an image as dense.
  void sizeRulesMeasureTheScaledScreen() {
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    const double scale = factor.isEmpty() ? 1.0 : factor.toDouble();
    Answer([scale](QDialog& dialog) {
      QCOMPARE(dialog.devicePixelRatio(), scale);
      const QSize screen = dialog.screen()->availableGeometry().size();
      QCOMPARE(dialog.maximumSize(), screen);
      QVERIFY(QRect(QPoint(0, 0), screen).contains(QRect(QPoint(0, 0), dialog.frameGeometry().size())));
      const auto* area = dialog.findChild<QPlainTextEdit*>("MessageText");
      QVERIFY2(area->minimumWidth() >= 240, qPrintable(QString::number(area->minimumWidth())));
      QVERIFY(area->minimumHeight() <= screen.height());
      const QPixmap icon = dialog.findChild<QLabel*>("ErrorIcon")->pixmap();
      const int extent = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
      // No larger than its place, whichever of the style's images it is drawn from.
      QVERIFY(icon.deviceIndependentSize().width() <= extent && icon.deviceIndependentSize().height() <= extent);
      dialog.accept();
    });
  }

  // The message once: as the one label's name, and not again as the
  // alert's description, which a screen reader reads after its labels.
  void screenReadersGetAnAlertWhoseOneLabelHoldsTheText() {
    Answer([](QDialog& dialog) {
      const QString text = ShownText(dialog);
      const SpokenDialog spoken = Spoken(dialog);
      QCOMPARE(spoken.role, QAccessible::AlertMessage);
      QCOMPARE(spoken.description, QString());
      QCOMPARE(spoken.labels, QStringList{text});
      dialog.accept();
    });
  }

  void emptyCaptionGivesTitleError() {
    Answer(
        [](QDialog& dialog) {
          QCOMPARE(dialog.windowTitle(), QString("Error"));
          dialog.accept();
        },
        kPromptText, "");
  }

  void answers_data() {
    QTest::addColumn<std::function<void(QDialog&)>>("act");
    QTest::addColumn<int>("answer");
    const auto ok = static_cast<int>(ws::ModalResult::Ok);
    const auto cancel = static_cast<int>(ws::ModalResult::Cancel);
    using Act = std::function<void(QDialog&)>;
    QTest::newRow("Enter") << Act([](QDialog& d) { Press(d, Qt::Key_Return); }) << ok;
    QTest::newRow("keypad Enter") << Act([](QDialog& d) { Press(d, Qt::Key_Enter, Qt::KeypadModifier); }) << ok;
    QTest::newRow("Alt+O") << Act([](QDialog& d) { Press(d, Qt::Key_O, Qt::AltModifier); }) << ok;
    QTest::newRow("click OK") << Act([](QDialog& d) { QTest::mouseClick(Button(d, "OkButton"), Qt::LeftButton); })
                              << ok;
    QTest::newRow("Esc") << Act([](QDialog& d) { Press(d, Qt::Key_Escape); }) << cancel;
    QTest::newRow("click Cancel") << Act([](QDialog& d) {
      QTest::mouseClick(Button(d, "CancelButton"), Qt::LeftButton);
    }) << cancel;
    QTest::newRow("Tab then Space") << Act([](QDialog& d) {
      Press(d, Qt::Key_Tab);
      Press(d, Qt::Key_Space);
    }) << cancel;
    QTest::newRow("close box") << Act([](QDialog& d) { d.close(); }) << cancel;
  }

  void answers() {
    QFETCH(std::function<void(QDialog&)>, act);
    QFETCH(int, answer);
    QCOMPARE(static_cast<int>(Answer(act)), answer);
    QVERIFY(OpenDialog() == nullptr);
  }

  void activationAndFocusComeBackToTheButton() {
    Answer([](QDialog& dialog) {
      QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->window() == &dialog);
      Press(dialog, Qt::Key_Return);
    });
    QTRY_COMPARE(QApplication::activeWindow(), Widget(*form_));
    QTRY_COMPARE(QApplication::focusWidget(), Widget(*button_));
    // The button works again.
    const int before = buttonEvents_.clicks;
    QTest::keyClick(Widget(*button_), Qt::Key_Space);
    QCOMPARE(buttonEvents_.clicks, before + 1);
  }

  void mainWindowTakesNoInputWhileTheDialogIsOpen() {
    const int before = buttonEvents_.clicks;
    Answer([&](QDialog& dialog) {
      QWindow* window = Widget(*form_)->windowHandle();
      const QPoint centre = Widget(*button_)->geometry().center();
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
      QTest::keyClick(window, Qt::Key_Space);
      QCOMPARE(buttonEvents_.clicks, before);
      dialog.accept();
    });
  }

  void lineBreaksOfEveryKindShowAsOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\nb";
    QTest::newRow("LF CR") << "a\n\rb"
                           << "a\nb";
    QTest::newRow("CR") << "a\rb"
                        << "a\nb";
    QTest::newRow("LF") << "a\nb"
                        << "a\nb";
    QTest::newRow("two CR LF") << "a\r\n\r\nb"
                               << "a\n\nb";
    QTest::newRow("LF LF") << "a\n\nb"
                           << "a\n\nb";
    QTest::newRow("CR CR") << "a\r\rb"
                           << "a\n\nb";
    QTest::newRow("LF CR LF") << "a\n\r\nb"
                              << "a\n\nb";
    QTest::newRow("leading") << "\r\n\r\nx"
                             << "\n\nx";
  }

  void lineBreaksOfEveryKindShowAsOne() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Answer(
        [&](QDialog& dialog) {
          QCOMPARE(ShownText(dialog), shown);
          dialog.accept();
        },
        text.toStdString());
  }

  void ctrlCCopiesTheWholeText() {
    QGuiApplication::clipboard()->clear();
    Answer([](QDialog& dialog) {
      Press(dialog, Qt::Key_C, Qt::ControlModifier);
      dialog.accept();
    });
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("\"abc\" is an invalid integer.\n\n"
                                                           "Press OK to ignore and risk data corruption.\n"
                                                           "Press Cancel to kill the program."));
  }

  void hugeTextStillFitsTheScreenWithItsButtonsAndOpensQuickly_data() {
    QTest::addColumn<QString>("shape");
    QTest::newRow("one long line") << "line";
    QTest::newRow("many short lines") << "lines";
  }

  void hugeTextStillFitsTheScreenWithItsButtonsAndOpensQuickly() {
    QFETCH(QString, shape);
    const std::string unit = shape == "line" ? "0123456789abcdef" : "0123456789abcde\n";
    std::string text;
    while (text.size() < (1u << 20)) text += unit;
    QElapsedTimer opening;
    opening.start();
    qint64 openedAfter = -1;
    Answer(
        [&](QDialog& dialog) {
          openedAfter = opening.elapsed();
          // On a scaled screen Qt rounds the frame's fractions of a pixel
          // when it keeps the dialog on the screen, each side its own way.
          const int rounding = dialog.devicePixelRatio() == 1.0 ? 0 : 1;
          const QRect screen = dialog.screen()->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
          QVERIFY2(screen.contains(dialog.frameGeometry()),
                   qPrintable(QStringLiteral("the dialog at %1,%2 %3x%4 leaves the screen %5x%6")
                                  .arg(dialog.frameGeometry().x())
                                  .arg(dialog.frameGeometry().y())
                                  .arg(dialog.frameGeometry().width())
                                  .arg(dialog.frameGeometry().height())
                                  .arg(screen.width())
                                  .arg(screen.height())));
          for (const char* name : {"OkButton", "CancelButton"}) {
            QPushButton* button = Button(dialog, name);
            QVERIFY(button->isVisible());
            QVERIFY(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
          }
          QCOMPARE(ShownText(dialog).size(), static_cast<qsizetype>(text.size()));
          const SpokenDialog spoken = Spoken(dialog);
          QCOMPARE(spoken.labels,
                   QStringList{QString::fromStdString(ws::AccessibleTextOf(ShownText(dialog).toStdString()))});
          // Still responsive: keys are handled at once.
          Press(dialog, Qt::Key_Escape);
        },
        text);
    // A guard against a layout whose time grows with the square of the text
    // (word wrapping of a pasted megabyte takes minutes), not a timing: the
    // sanitizers and a busy machine slow an opening of well under a second
    // several-fold.
    QVERIFY2(openedAfter >= 0 && openedAfter < 30000, qPrintable(QString("opened after %1 ms").arg(openedAfter)));
  }
};

int main(int argc, char** argv) {
  ws::qt::QtWidgetSet widgetSet;
  widgetSet.AppInit();
  MessageDialogTest test(widgetSet);
  return QTest::qExec(&test, argc, argv);
}

#include "MessageDialogTest.moc"
