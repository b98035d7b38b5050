/*
 * Drives the real main window with synthetic keys and clicks and compares what it shows with fixed
 * values and JSON tables. main creates and shows Form1 before the tests start, and the helpers
 * then find its widgets by object name. The tests share that one window and Qt Test runs them in
 * order of declaration, so focus, text and captions left by one are seen by the next. Tests that
 * depend on such state set it first, while the check of the initial focus must stay ahead of those
 * that move it.
 */
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/unit1.h"
#include "components/forms/Globals.h"
#include "components/platform/Resources.h"
#include "components/widgetset/qt/IconGroupReader.h"
#include "convert/convert.h"

namespace {

// Counts the clicks of a button whose handler it replaces.
class ClickCounter : public TComponent {
 public:
  int clicks = 0;
  TNotifyEvent Handler() {
    // The cast holds because the handler is bound to *this, so self is the counter itself. The
    // counter must therefore outlive its use as a handler.
    return TNotifyEvent(*this, [](TComponent& self, TObject*) { ++static_cast<ClickCounter&>(self).clicks; });
  }
};

// Returns null when no top-level widget has the name. The helpers below use the result unchecked
// and rely on initTestCase having verified it.
QWidget* Window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "Form1") return widget;
  }
  return nullptr;
}

// Searches the window's descendants at any depth. The result is null if no widget has both the
// name and the type T.
template <class T = QWidget>
T* Control(const char* name) {
  return Window()->findChild<T*>(name);
}

QString AccessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Replaces the whole text at once, without key events and without moving the focus.
void Type(const char* edit, const QString& text) { Control<QLineEdit>(edit)->setText(text); }

// A table that the end-to-end tests read as well.
QJsonObject TestData(const char* name) {
  QFile file(QString(TRIANGLE_TEST_DATA "/") + name);
  // Ends the program, so a missing table cannot pass for an empty one. Text that is not valid JSON
  // still yields an empty object.
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file.fileName()));
  return QJsonDocument::fromJson(file.readAll()).object();
}

QRect ClientArea() {
  const QJsonArray client = TestData("layout.json")["client"].toArray();
  return QRect(client[0].toInt(), client[1].toInt(), client[2].toInt(), client[3].toInt());
}

// A control's place as far as the layout fixes it: left, top, and the
// width and height where it gives them.
QList<int> Place(const QRect& geometry, qsizetype count) {
  // The count may be at most 4. With 2, a control at (8, 16) gives {8, 16} and its size is left
  // out.
  return QList<int>{geometry.x(), geometry.y(), geometry.width(), geometry.height()}.first(count);
}

QList<int> ExpectedPlace(const QJsonValue& row) {
  QList<int> place;
  for (const QJsonValue& value : row.toArray()) place.append(value.toInt());
  return place;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this first and skips the tests if it fails. Waiting for activation matters
  // because the focus checks need an active window.
  void initTestCase() {
    QVERIFY(Window() != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(Window()));
  }

  void focusStartsInTheFirstEditBox() { QCOMPARE(QApplication::focusWidget(), Control("Edit1")); }

  void windowHasItsStoredClientAreaAndTitle() {
    // geometry() leaves out the window manager's frame, so it can be compared with the client area
    // directly.
    QCOMPARE(Window()->geometry(), ClientArea());
    QCOMPARE(Window()->windowTitle(), QString("Периметр трикутника"));
  }

  void theIconHasItsSixImages() {
    const QList<QSize> sizes = Window()->windowIcon().availableSizes();
    for (const int extent : {16, 32, 48, 64, 128, 256}) QVERIFY(sizes.contains(QSize(extent, extent)));
    // Decoding them loads none of the image format plugins, each a library
    // to map and relocate.
    QFile maps("/proc/self/maps");
    // The kernel lists mapped files here by path, so a loaded plugin shows by its directory. On
    // failure the list itself is the message.
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), mapped.constData());
  }

  void aDamagedIconGroupLosesImagesButNeverReadsPastItsEnd() {
    const std::span<const std::uint8_t> icon =
        platform::FindResource("MAINICON", platform::ResourceType::IconGroup)->Data;
    // The first image's entry starts at byte 6, so cuts of 0, 5 and 6 leave no entry at all. The
    // last cut drops a single byte, and even that must cost an image.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{6}, std::size_t{50}, std::size_t{101},
                                  icon.size() / 2, icon.size() - 1}) {
      QVERIFY(ws::qt::ReadIconGroup(icon.first(cut)).availableSizes().size() < 6);
    }
    std::vector<std::uint8_t> lying(icon.begin(), icon.end());
    // Bytes 8 to 11 of an entry hold the image's size, lowest byte first. Setting the lowest to
    // 0xFF and the highest to 0x7F makes it at least 0x7F0000FF, far beyond the data, yet still
    // positive as a signed number. The other five images must survive.
    lying[6 + 8] = 0xFF;  // the first image claims more bytes than there are
    lying[6 + 11] = 0x7F;
    QCOMPARE(ws::qt::ReadIconGroup(lying).availableSizes().size(), 5);
  }

  void controlsStandWhereTheDescriptionPutsThem() {
    const QJsonObject controls = TestData("layout.json")["controls"].toObject();
    // Without this count an empty table would let the loop below pass without comparing anything.
    QCOMPARE(controls.size(), 9);
    for (auto row = controls.begin(); row != controls.end(); ++row) {
      // The length of the row decides how much is compared: two numbers check the position, four
      // the size as well.
      const QList<int> expected = ExpectedPlace(row.value());
      QCOMPARE(Place(Control(qPrintable(row.key()))->geometry(), expected.size()), expected);
    }
    QCOMPARE(Control<QPushButton>("Button1")->text(), QString("Обчислити периметр"));
    // The escape shows that the letter is Cyrillic and not the Latin P it looks like, which would
    // compare unequal.
    QCOMPARE(Control<QLabel>("Label4")->text(), QString("\u0420="));
    QCOMPARE(Control<QLabel>("Label1")->font().pixelSize(), 16);
    // Labels and edit boxes size themselves to their font and text.
    QCOMPARE(Control("Label1")->size(), Control("Label1")->sizeHint());
    QCOMPARE(Control("Edit1")->height(), Control("Edit1")->sizeHint().height());
    QVERIFY(!Control("Label1")->autoFillBackground());
  }

  void tabVisitsFourStopsBothWays() {
    // Starting from Edit1, the fourth Tab wraps round to it again. That also leaves the focus
    // where the backward pass has to begin.
    const QStringList forward{"Edit2", "Edit3", "Button1", "Edit1"};
    Control("Edit1")->setFocus();
    for (const QString& next : forward) {
      // The key goes to whichever widget has the focus now, so each step continues from the one
      // before.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    const QStringList backward{"Button1", "Edit3", "Edit2", "Edit1"};
    for (const QString& next : backward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
  }

  void arrowKeysMoveTheFocusFromTheButtonOnly() {
    struct Step {
      Qt::Key key;
      const char* from;
      const char* to;
    };
    // From the button, Right and Down go to the next tab stop, which wraps to Edit1, and Left and
    // Up go to the previous one, Edit3. In an edit box the focus must stay.
    const Step steps[] = {{Qt::Key_Right, "Button1", "Edit1"}, {Qt::Key_Down, "Button1", "Edit1"},
                          {Qt::Key_Left, "Button1", "Edit3"},  {Qt::Key_Up, "Button1", "Edit3"},
                          {Qt::Key_Right, "Edit2", "Edit2"},   {Qt::Key_Down, "Edit2", "Edit2"}};
    for (const Step& step : steps) {
      Control(step.from)->setFocus();
      QTest::keyClick(Control(step.from), step.key);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(step.to));
    }
  }

  void theButtonClicksOnceAtTheReleaseOfEnterOrSpace() {
    ClickCounter counter;
    // Put back at the end, as the counting handler is bound to a local object and later tests need
    // the button to calculate.
    const TNotifyEvent original = Form1->Button1->OnClick();
    Form1->Button1->SetOnClick(counter.Handler());
    QWidget* button = Control("Button1");
    button->setFocus();
    // Qt gives the main Enter key and the one on the keypad separate codes, Key_Return and
    // Key_Enter, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      const int before = counter.clicks;
      QTest::keyPress(button, key);
      QCOMPARE(counter.clicks, before);
      QTest::keyRelease(button, key);
      QCOMPARE(counter.clicks, before + 1);
    }
    // Enter pressed on the button and released elsewhere clicks nothing.
    QTest::keyPress(button, Qt::Key_Return);
    Control("Edit1")->setFocus();
    QTest::keyRelease(Control("Edit1"), Qt::Key_Return);
    // Still the three clicks of the loop above, one for each key.
    QCOMPARE(counter.clicks, 3);
    // Enter in an edit box selects its text and clicks nothing; Escape does nothing.
    Type("Edit2", "123");
    // Setting the caret clears any selection, so the text found selected below was selected by the
    // Enter key.
    Control<QLineEdit>("Edit2")->setCursorPosition(1);
    QTest::keyClick(Control("Edit2"), Qt::Key_Return);
    QCOMPARE(Control<QLineEdit>("Edit2")->selectedText(), QString("123"));
    QTest::keyClick(Control("Edit2"), Qt::Key_Escape);
    QTest::keyClick(button, Qt::Key_Escape);
    QCOMPARE(counter.clicks, 3);
    QVERIFY(Window()->isVisible());
    Form1->Button1->SetOnClick(original);
  }

  void anEditBoxSelectsAllWhenFocusedExceptByAClick() {
    auto* edit = Control<QLineEdit>("Edit3");
    Type("Edit3", "4567");
    Control("Edit2")->setFocus();
    QTest::keyClick(Control("Edit2"), Qt::Key_Tab);
    QCOMPARE(edit->selectedText(), QString("4567"));

    // Moves the focus away, so that the press below is what brings it back.
    Control("Edit1")->setFocus();
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(5, 5));
    // A click that brings the focus does select the text, but at the release: after the press
    // nothing is selected yet.
    QCOMPARE(edit->selectedText(), QString());
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(edit->selectedText(), QString("4567"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    // A further click places the caret.
    QCOMPARE(edit->selectedText(), QString());
  }

  void editBoxesHaveNoLengthLimit() {
    // QLineEdit cuts text at 32767 characters by default, so this length shows that the limit has
    // been raised.
    const QString longText(100000, QChar('7'));
    Type("Edit1", longText);
    QCOMPARE(Control<QLineEdit>("Edit1")->text().size(), longText.size());
    QCOMPARE(Form1->Edit1->Text().size(), std::size_t(100000));
  }

  void screenReadersNameEditBoxesByTheirLabels() {
    // The expected names are Cyrillic letters that look like the Latin AB, BC and AC.
    QCOMPARE(AccessibleName(Control("Edit1")), QString("\u0410\u0412"));
    QCOMPARE(AccessibleName(Control("Edit2")), QString("\u0412\u0421"));
    QCOMPARE(AccessibleName(Control("Edit3")), QString("\u0410\u0421"));
    Form1->Label5->SetCaption("42");
    QCOMPARE(AccessibleName(Control("Label5")), QString("42"));
  }

  void screenReadersSeeTheWindowAsAFrameNamedByItsTitle() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Периметр трикутника"));
    // The same nine controls as in the layout table.
    QCOMPARE(window->childCount(), 9);
  }

  // Qt Test calls this before the test of the same name and runs that test once for each row. The
  // column names must match the QFETCH names, and the values must follow the order of the columns.
  void clickingTheButtonShowsTheExactSum_data() {
    QTest::addColumn<QString>("ab");
    QTest::addColumn<QString>("bc");
    QTest::addColumn<QString>("ac");
    QTest::addColumn<QString>("sum");
    for (const QJsonValue& value : TestData("sums.json")["sums"].toArray()) {
      const QJsonObject row = value.toObject();
      const QJsonArray sides = row["sides"].toArray();
      QTest::newRow(qPrintable(row["name"].toString()))
          << sides[0].toString() << sides[1].toString() << sides[2].toString() << row["sum"].toString();
    }
  }

  void clickingTheButtonShowsTheExactSum() {
    QFETCH(QString, ab);
    QFETCH(QString, bc);
    QFETCH(QString, ac);
    QFETCH(QString, sum);
    Type("Edit1", ab);
    Type("Edit2", bc);
    Type("Edit3", ac);
    // The second click must show the same sum. For sides 3, 4 and 5, a result added to the
    // previous one would turn 12 into 24.
    for (int click = 0; click < 2; ++click) {
      QTest::keyClick(Control("Button1"), Qt::Key_Space);
      QCOMPARE(Control<QLabel>("Label5")->text(), sum);
    }
    // The label must have resized itself to the new text while its top left corner stayed where
    // the layout puts it.
    QCOMPARE(Control("Label5")->size(), Control("Label5")->sizeHint());
    const QList<int> corner = ExpectedPlace(TestData("layout.json")["controls"].toObject()["Label5"]).first(2);
    QCOMPARE(Place(Control("Label5")->geometry(), 2), corner);
  }

  void theFirstInvalidEntryStopsTheActionAndIsReported_data() {
    QTest::addColumn<QString>("ab");
    QTest::addColumn<QString>("bc");
    QTest::addColumn<QString>("ac");
    QTest::addColumn<QString>("message");
    // All three entries are invalid here, and the message must quote the one in Edit1.
    QTest::newRow("first of several") << "abc"
                                      << ""
                                      << "x"
                                      << R"("abc" is an invalid integer)";
    QTest::newRow("empty second") << "1"
                                  << ""
                                  << "5"
                                  << R"("" is an invalid integer)";
    // The blank is neither trimmed nor ignored, and the message quotes it.
    QTest::newRow("trailing blank") << "1"
                                    << "2"
                                    << "3 "
                                    << R"("3 " is an invalid integer)";
    // The entry must appear in the message as typed and not be taken as a format string.
    QTest::newRow("format characters") << "%s"
                                       << "1"
                                       << "1"
                                       << R"("%s" is an invalid integer)";
  }

  void theFirstInvalidEntryStopsTheActionAndIsReported() {
    QFETCH(QString, ab);
    QFETCH(QString, bc);
    QFETCH(QString, ac);
    QFETCH(QString, message);
    // A marker that no calculation has produced here: finding it unchanged below shows that the
    // failed action wrote no result.
    Form1->Label5->SetCaption("77");
    Type("Edit1", ab);
    Type("Edit2", bc);
    Type("Edit3", ac);
    try {
      // Called directly and not through a key press, so that the exception reaches the catch below
      // without passing through Qt's event handling.
      Form1->Button1Click(Form1->Button1);
      QFAIL("no conversion error");
    } catch (const EConvertError& error) {
      QCOMPARE(QString::fromStdString(error.Message), message);
    }
    QCOMPARE(Control<QLabel>("Label5")->text(), QString("77"));
    QCOMPARE(Control<QLineEdit>("Edit1")->text(), ab);
    QCOMPARE(Control<QLineEdit>("Edit3")->text(), ac);
  }

  void theCaretStopsBlinkingAfterAWhileWithoutInput() {
    Control("Edit1")->setFocus();
    // A key press counts as input, so the caret is blinking when its flash time is read.
    QTest::keyClick(Control("Edit1"), Qt::Key_End);
    const int flashTime = QApplication::cursorFlashTime();
    QVERIFY(flashTime > 0);
    // A flash time of 0 means a steady caret. The macro keeps processing events while it waits, up
    // to 8 seconds, so timers can run.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::cursorFlashTime(), 0, 8000);
    // New input must bring back the same flash time as before, not just a nonzero one.
    QTest::keyClick(Control("Edit1"), Qt::Key_Home);
    QCOMPARE(QApplication::cursorFlashTime(), flashTime);
  }
};

int main(int argc, char** argv) {
  RequireDerivedFormResource = true;
  Application.Initialize();
  Application.CreateForm<TForm1>(Form1);
  Form1->Show();
  MainWindowTest test;
  // Kept until the application has shut down, so that failed tests still decide the exit code.
  const int result = QTest::qExec(&test, argc, argv);
  // Ends the application as closing its window does, so the forms and the
  // connection to the display go before the process's exit handlers run.
  Application.Terminate();
  Application.Run();
  return result;
}

#include "MainWindowTest.moc"
