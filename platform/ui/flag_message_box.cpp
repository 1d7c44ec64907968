#include "platform/ui/flag_message_box.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// What the title bar and the borders a window manager adds may take of the
// screen's height, above the box's own.
constexpr int kFrameReserve = 48;

}  // namespace

QMessageBox::StandardButton StandardButtonForCode(int32_t code) {
  switch (code) {
    case kIdOk: return QMessageBox::Ok;
    case kIdCancel: return QMessageBox::Cancel;
    case kIdAbort: return QMessageBox::Abort;
    case kIdRetry: return QMessageBox::Retry;
    case kIdIgnore: return QMessageBox::Ignore;
    case kIdYes: return QMessageBox::Yes;
    case kIdNo: return QMessageBox::No;
    // Qt has no "Try again" and "Continue" buttons; the nearest ones stand in.
    case kIdTryAgain: return QMessageBox::Retry;
    case kIdContinue: return QMessageBox::Ignore;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon QtMessageBoxIcon(TMessageBoxIcon icon) {
  switch (icon) {
    case TMessageBoxIcon::Error: return QMessageBox::Critical;
    case TMessageBoxIcon::Question: return QMessageBox::Question;
    case TMessageBoxIcon::Warning: return QMessageBox::Warning;
    case TMessageBoxIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

TFlagMessageBox::TFlagMessageBox(const QString& text, const QString& caption, int32_t flags,
                                 QWidget* parent)
    : QMessageBox(parent) {
  const TMessageBoxLayout layout = MessageBoxLayout(flags);
  setText(text);
  setWindowTitle(caption);
  setIcon(QtMessageBoxIcon(layout.Icon));
  escapeResult_ = layout.EscapeResult;
  for (int32_t code : layout.Buttons) {
    QAbstractButton* button = addButton(StandardButtonForCode(code));
    buttons_.push_back({button, code});
  }
  if (auto* def = qobject_cast<QPushButton*>(buttons_[layout.DefaultIndex].Button)) {
    setDefaultButton(def);
  }
  // Escape answers as on Windows. Where a Windows box cannot be closed
  // without a button (Yes/No, Abort/Retry/Ignore), Qt's own choice stands:
  // Escape answers No, respectively Abort.
  QAbstractButton* escape = ButtonForCode(escapeResult_);
  if (escape) setEscapeButton(escape);
}

QAbstractButton* TFlagMessageBox::ButtonForCode(int32_t code) const {
  for (const TButtonCode& b : buttons_) {
    if (b.Code == code) return b.Button;
  }
  return nullptr;
}

void TFlagMessageBox::SetButtonWord(int32_t code, const QString& word) {
  QAbstractButton* button = ButtonForCode(code);
  if (!button) return;
  const bool letter = (code == kIdYes || code == kIdNo) && !word.isEmpty() && !word.contains(u'&');
  button->setText(letter ? u'&' + word : word);
}

std::vector<int32_t> TFlagMessageBox::Codes() const {
  std::vector<int32_t> codes;
  for (const TButtonCode& b : buttons_) codes.push_back(b.Code);
  return codes;
}

int32_t TFlagMessageBox::ResultCode() const {
  QAbstractButton* clicked = clickedButton();
  for (const TButtonCode& b : buttons_) {
    if (clicked && b.Button == clicked) return b.Code;
  }
  return escapeResult_ ? escapeResult_ : kIdCancel;
}

int32_t TFlagMessageBox::ExecCode() {
  exec();
  return ResultCode();
}

void TFlagMessageBox::showEvent(QShowEvent* event) {
  // Before the base sizes the box to its parts and centres it.
  FitTextOnScreen();
  QMessageBox::showEvent(event);
}

bool TFlagMessageBox::event(QEvent* event) {
  const bool taken = QMessageBox::event(event);
  // The box takes its size from its parts once it is shown (at a layout
  // request): it is then brought wholly onto the screen.
  if (event->type() == QEvent::LayoutRequest && isVisible()) KeepOnScreen();
  return taken;
}

void TFlagMessageBox::KeepOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  const QRect area = shownOn->availableGeometry();
  QRect frame = frameGeometry();
  // Not framed yet: room for the title bar the window manager adds.
  if (frame.size() == size()) frame.setTop(frame.top() - kFrameReserve / 2);
  if (area.contains(frame)) return;
  // Centred then, as the box is before it knows its size.
  const int left = area.left() + std::max(0, (area.width() - frame.width()) / 2);
  const int top = area.top() + std::max(0, (area.height() - frame.height()) / 2);
  move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void TFlagMessageBox::FitTextOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  const QRect area = shownOn->availableGeometry();
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grid || !label || label->parentWidget() != this) return;
  // The text's lines as they stand, and what the buttons, the margins and
  // the frame need below and around them.
  const int lines = label->sizeHint().height();
  const int rest = 4 * fontMetrics().height() + kFrameReserve;
  const int room = area.height() - rest;
  if (lines <= room || room <= 0) return;
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("TextScrollArea"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  // The box lays itself out from its parts' least sizes: the text's part
  // asks for the room there is.
  scroll->setMinimumSize(std::min(label->sizeHint().width() + bar + 4, area.width() / 2), room);
  delete grid->replaceWidget(label, scroll);
  scroll->setWidget(label);
}
