#include "components/widgetset/qt/QtWidgetSet.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <vector>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/widgetset/qt/AccessibleRoles.h"
#include "components/widgetset/qt/AccessibleScreenPixels.h"
#include "components/widgetset/qt/DesktopScale.h"
#include "components/widgetset/qt/DisplayConnection.h"
#include "components/widgetset/qt/IconGroupReader.h"
#include "components/widgetset/qt/IdleMode.h"
#include "components/widgetset/qt/QtButton.h"
#include "components/widgetset/qt/QtEdit.h"
#include "components/widgetset/qt/QtForm.h"
#include "components/widgetset/qt/QtLabel.h"
#include "components/widgetset/qt/QtMessageDialog.h"
#include "components/widgetset/qt/QtNative.h"

namespace ws {

std::unique_ptr<WidgetSet> CreateWidgetSet() { return std::make_unique<qt::QtWidgetSet>(); }

}  // namespace ws

namespace ws::qt {

namespace {

// Gives the activation back to `window` and the focus to `focus`, where
// they were before a dialog took them.
void RestoreActivation(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
  if (window) window->activateWindow();
  if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

QtWidgetSet::QtWidgetSet() = default;

QtWidgetSet::~QtWidgetSet() {
  accessibleScreenPixels_.reset();
  accessibleRoles_.reset();
  idleMode_.reset();
  application_.reset();
}

void QtWidgetSet::AppInit() {
  if (application_) return;
  if (const std::string platform = RequireDisplay(); !platform.empty()) qputenv("QT_QPA_PLATFORM", platform.c_str());
  FollowDesktopScale();
  arguments_ = platform::CommandLineArguments();
  if (arguments_.empty()) arguments_.push_back(platform::ExecutablePath());
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
  application_ = std::make_unique<QApplication>(argc_, argv_.data());
  QApplication::setApplicationName(
      QString::fromStdString(platform::FileNameWithoutExtension(platform::ExecutablePath())));
  // Names the installed desktop entry, so that the desktop shows the window,
  // its taskbar entry and the menu entry as one application.
  QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));
  QApplication::setQuitOnLastWindowClosed(false);
  idleMode_ = std::make_unique<IdleMode>();
  accessibleRoles_ = std::make_unique<AccessibleRoles>();
  accessibleScreenPixels_ = std::make_unique<AccessibleScreenPixels>();
}

void QtWidgetSet::AppProcessMessages() {
  RequireInitialized(application_ != nullptr);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  RaisePendingError();
}

void QtWidgetSet::AppWaitMessage() {
  RequireInitialized(application_ != nullptr);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  RaisePendingError();
}

void QtWidgetSet::AppTerminate() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void QtWidgetSet::AppSetIcon(std::span<const std::uint8_t> iconGroup) {
  RequireInitialized(application_ != nullptr);
  // Decoded and applied once the message loop runs, which is after the main
  // window is on screen: the images, a quarter of a megabyte once decoded,
  // would otherwise delay the window's first appearance.
  QTimer::singleShot(0, application_.get(), [bytes = std::vector<std::uint8_t>(iconGroup.begin(), iconGroup.end())] {
    QApplication::setWindowIcon(ReadIconGroup(bytes));
  });
}

int QtWidgetSet::ScreenPixelsPerInch() const {
  RequireInitialized(application_ != nullptr);
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 96 : qRound(screen->logicalDotsPerInch());
}

std::unique_ptr<NativeControl> QtWidgetSet::CreateControl(const ControlState& state, ControlEvents& events) {
  RequireInitialized(application_ != nullptr);
  switch (state.Kind) {
    case ControlKind::Form:
      return std::make_unique<QtForm>(state, events, *this);
    case ControlKind::Edit:
      return std::make_unique<QtEdit>(&ParentForm<QtForm>(state.Parent), state, events, *this);
    case ControlKind::Button:
      return std::make_unique<QtButton>(&ParentForm<QtForm>(state.Parent), state, events, *this);
    case ControlKind::Label:
      return std::make_unique<QtLabel>(&ParentForm<QtForm>(state.Parent), state, events, *this);
  }
  RaiseUnknownKind(state.Kind);
}

ModalResult QtWidgetSet::MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) {
  RequireInitialized(application_ != nullptr);
  const QPointer<QWidget> window = QApplication::activeWindow();
  const QPointer<QWidget> focus = window ? window->focusWidget() : QApplication::focusWidget();
  // On the heap: should the program end while the dialog is open, the
  // window that owns it deletes it, which a dialog on the stack would not
  // survive.
  const ModalResult answer = std::make_unique<QtMessageDialog>(text, caption, flags, window)->Ask();
  RestoreActivation(window, focus);
  return answer;
}

void QtWidgetSet::CancelMouseCapture() {
  if (!application_) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace ws::qt
