#include "platform/ui/flag_message_box.h"

#include <QAbstractButton>
#include <QPushButton>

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
