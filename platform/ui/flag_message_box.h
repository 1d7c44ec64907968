#pragma once
// A QMessageBox laid out from a classic flag word (buttons, icon, default
// button) that answers with the classic result code (1 OK, 2 Cancel, 6 Yes,
// 7 No ...). Main thread only, like every widget.

#include <QMessageBox>

#include <cstdint>
#include <vector>

#include "platform/message_box_flags.h"

class TFlagMessageBox : public QMessageBox {
 public:
  TFlagMessageBox(const QString& text, const QString& caption, int32_t flags,
                  QWidget* parent = nullptr);

  // The button that answers `code`, or null when the box has none.
  QAbstractButton* ButtonForCode(int32_t code) const;
  // Puts `word` on the button that answers `code`, when the box has one.
  // Yes and No also answer by their first letter, as on the system's own
  // boxes ("&Да", "&Нет"); a word that marks a letter itself keeps it.
  void SetButtonWord(int32_t code, const QString& word);
  // The result codes of the buttons, left to right.
  std::vector<int32_t> Codes() const;
  // The answer after the box was closed: the code of the pressed button;
  // a box closed without any button answers its escape code, else kIdCancel.
  int32_t ResultCode() const;
  // Shows the box modally and returns ResultCode().
  int32_t ExecCode();

 protected:
  // A text taller than the screen scrolls inside the box, which keeps its
  // buttons on the screen.
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FitTextOnScreen();
  void KeepOnScreen();
  struct TButtonCode {
    QAbstractButton* Button;
    int32_t Code;
  };
  std::vector<TButtonCode> buttons_;
  int32_t escapeResult_ = 0;
};

// The Qt standard button shown for a result code.
QMessageBox::StandardButton StandardButtonForCode(int32_t code);
QMessageBox::Icon QtMessageBoxIcon(TMessageBoxIcon icon);
