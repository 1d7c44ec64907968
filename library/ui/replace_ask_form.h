// The question a copy or move of library objects asks when an object of the
// same name is already there. Six buttons with fixed answers; the ones a
// question offers take the design's slots in turn, and the dialog is as
// tall as the last slot used.
#pragma once

#include <QDialog>
#include <QPoint>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

// The answers (button tags).
constexpr int32_t kReplaceAskYes = 1, kReplaceAskNo = 2, kReplaceAskYesAll = 4,
                  kReplaceAskNoAll = 8, kReplaceAskOtherName = 16, kReplaceAskCancel = 32;

class TReplaceAskForm : public QDialog {
 public:
  explicit TReplaceAskForm(QWidget* owner = nullptr);

  // Shows the buttons of `mask` in the slots and sizes the dialog to them;
  // false when the mask offers none.
  bool Arrange(const QString& text, const QString& caption, int32_t mask, int32_t defaultTag);
  int32_t Answer() const { return answer_; }

  QLabel* Label1;
  QLabel* Image1;
  QPushButton* YesButton;
  QPushButton* NoButton;
  QPushButton* YesAllButton;
  QPushButton* NoAllButton;
  QPushButton* ChangeNameButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The buttons in the order they take the slots.
  std::array<QPushButton*, 6> Ordered() const;

  std::array<QPoint, 6> slots_{};
  int bottomDistance_ = 0;
  int32_t defaultTag_ = kReplaceAskYes;
  int32_t answer_ = kReplaceAskCancel;
};

// Asks the question modally and gives the tag of the button pressed; 32
// (Cancel) when the dialog is closed otherwise or the mask offers nothing,
// which shows nothing.
int32_t AskReplace(const QString& text, const QString& caption, int32_t mask, int32_t defaultTag,
                   QWidget* owner = nullptr);
