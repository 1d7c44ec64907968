#pragma once
// The questions a subsystem asks when objects that have just arrived
// would be hidden by the current configuration's classes or by the
// subsystem's class filters: a small modal dialog with the two choices and
// a box to remember the answer; the warnings after "do nothing" are
// message boxes.

#include <QDialog>

#include "scheme/new_object_classes.h"

class QCheckBox;
class QRadioButton;

class TNewObjectQuestionDialog : public QDialog {
 public:
  // `showText`: the choice that makes the objects visible.
  TNewObjectQuestionDialog(const QString& question, const QString& showText, int32_t preset);
  // 1 make visible, 2 do nothing.
  int32_t Choice() const;
  bool RememberAnswer() const;

  QRadioButton* RB_VisibilityOn;
  QRadioButton* RB_DoNothing;
  QCheckBox* CB_RememberAnswer;
};

class TNewObjectQuestionsBox : public TNewObjectQuestions {
 public:
  int32_t AskClassVisibility(int32_t preset, bool& remember) override;
  int32_t AskFilterVisibility(int32_t preset, bool& remember) override;
  void Warn(const char* key, const char16_t* defaultText) override;
};

// Installs one program-wide box (the window hosts do so at start-up).
void InstallNewObjectQuestionsBox();
