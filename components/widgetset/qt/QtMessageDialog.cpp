#include "components/widgetset/qt/QtMessageDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "components/widgetset/LineBreaks.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

namespace {

// The room on the screen the dialog opens on, without panels and docks.
QSize AvailableSize(const QWidget* parent) {
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
}

// `wanted` pixels, rounded up, and no more than `limit`.
int Pixels(double wanted, int limit) { return static_cast<int>(std::ceil(std::min<double>(wanted, limit))); }

// The size that shows `text` without scrolling where the limit allows,
// measured on its first kMeasuredTextLength characters: a huge text takes
// the whole height the limit allows.
QSize TextSize(const QString& text, const QFontMetrics& metrics, Size limit) {
  const QStringList lines = text.left(kMeasuredTextLength).split(u'\n');
  double widest = 0;
  for (const QString& line : lines) widest = std::max<double>(widest, metrics.horizontalAdvance(line));
  const int width = MessageTextSize({Pixels(widest, limit.Width), 0}, limit).Width;
  if (IsHugeMessage(static_cast<std::size_t>(text.size()))) return {width, limit.Height};
  double rows = 0;
  for (const QString& line : lines) rows += std::max(1.0, std::ceil(metrics.horizontalAdvance(line) / width));
  const Size size = MessageTextSize({width, Pixels(rows * metrics.lineSpacing(), limit.Height)}, limit);
  return {size.Width, size.Height};
}

}  // namespace

QtMessageDialog::QtMessageDialog(std::string_view text, std::string_view caption, MessageBoxFlags flags,
                                 QWidget* parent)
    : QDialog(parent) {
  const std::string shown = WithLineBreaks(text, "\n");
  text_ = ToQString(shown);
  setObjectName(QStringLiteral("MessageDialog"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(ToQString(MessageDialogTitle(caption)));
  auto* content = new QHBoxLayout;
  if (HasFlag(flags, MessageBoxFlags::IconError)) {
    auto* icon = new QLabel(this);
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    // Drawn from the image that suits the screen's pixel density.
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(QSize(extent, extent), devicePixelRatio()));
    icon->setObjectName(QStringLiteral("ErrorIcon"));
    content->addWidget(icon, 0, Qt::AlignTop);
  }
  QPlainTextEdit* area = CreateTextArea();
  content->addWidget(area, 1);
  // A screen reader reads an alert's labels when it opens, and then its
  // description unless it had nothing else to read: the text area is offered
  // to it as the one label, and the dialog has no description, so that the
  // message is spoken once.
  area->setAccessibleName(ToQString(AccessibleTextOf(shown)));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(content, 1);
  layout->addLayout(CreateButtons(flags));
  setMaximumSize(AvailableSize(parent));
  // Opens at the size its text needs rather than the text area's default.
  resize(minimumSizeHint());
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, [this] { CopyText(); });
}

ModalResult QtMessageDialog::Ask() { return exec() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel; }

QPlainTextEdit* QtMessageDialog::CreateTextArea() {
  auto* area = new QPlainTextEdit(this);
  area->setObjectName(QStringLiteral("MessageText"));
  area->setReadOnly(true);
  area->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The buttons keep the focus, so Enter, Esc and Ctrl+C always reach the
  // dialog.
  area->setFocusPolicy(Qt::NoFocus);
  area->setFrameShape(QFrame::NoFrame);
  area->setBackgroundRole(QPalette::Window);
  area->viewport()->setBackgroundRole(QPalette::Window);
  // Wrapping at word boundaries takes time that grows with the square of
  // the longest run without a break, so a long text (a pasted megabyte,
  // say) wraps anywhere instead, which takes linear time.
  area->setWordWrapMode(IsHugeMessage(static_cast<std::size_t>(text_.size()))
                            ? QTextOption::WrapAnywhere
                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
  area->setPlainText(text_);
  const int margins = 2 * static_cast<int>(std::ceil(area->document()->documentMargin())) +
                      area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize available = AvailableSize(parentWidget());
  const QSize size = TextSize(text_, area->fontMetrics(), MessageTextLimit({available.width(), available.height()}));
  area->setMinimumSize(size + QSize(margins, margins));
  return area;
}

QHBoxLayout* QtMessageDialog::CreateButtons(MessageBoxFlags flags) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(ToQString(kOkCaption), this);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(ok);
  if (HasFlag(flags, MessageBoxFlags::OkCancel)) {
    auto* cancel = new QPushButton(ToQString(kCancelCaption), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
  }
  ok->setFocus(Qt::OtherFocusReason);
  return row;
}

void QtMessageDialog::CopyText() const { QGuiApplication::clipboard()->setText(text_); }

}  // namespace ws::qt
