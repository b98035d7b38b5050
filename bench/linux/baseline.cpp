// The reference for the start-up and idle benchmark: a plain Qt Widgets
// window with the same title, size, position, icon and nine controls as the
// program's main window, built without any component library in between.
// BASELINE_ICON is the path of the program's icon file.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QLineEdit* AddEdit(QWidget* window, int left, int top, int width) {
  auto* edit = new QLineEdit(window);
  edit->setGeometry(left, top, width, 23);
  return edit;
}

// Labels size themselves to their caption, as the program's labels do.
QLabel* AddLabel(QWidget* window, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), window);
  QFont font = label->font();
  font.setPixelSize(16);
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowIcon(QIcon(QStringLiteral(BASELINE_ICON)));
  window.setWindowTitle(QString::fromUtf8("Периметр трикутника"));
  window.setGeometry(918, 213, 263, 258);

  QLineEdit* ab = AddEdit(&window, 48, 40, 88);
  QLineEdit* bc = AddEdit(&window, 48, 72, 88);
  QLineEdit* ac = AddEdit(&window, 49, 104, 87);
  auto* button = new QPushButton(QString::fromUtf8("Обчислити периметр"), &window);
  button->setGeometry(72, 192, 144, 39);
  AddLabel(&window, "АВ", 16, 42)->setBuddy(ab);
  AddLabel(&window, "ВС", 16, 72)->setBuddy(bc);
  AddLabel(&window, "АС", 16, 104)->setBuddy(ac);
  AddLabel(&window, "Р=", 19, 148);
  QLabel* result = AddLabel(&window, "", 49, 148);

  QObject::connect(button, &QPushButton::clicked, [&] {
    const qlonglong sum =
        ab->text().trimmed().toLongLong() + bc->text().trimmed().toLongLong() + ac->text().trimmed().toLongLong();
    result->setText(QString::number(sum));
    result->adjustSize();
  });

  ab->setFocus();
  window.show();
  return app.exec();
}
