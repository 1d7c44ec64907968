#pragma once
// The questions a subsystem asks when objects that have just arrived
// would be hidden by the current configuration's classes or by the
// subsystem's class filters: a small modal dialog with the two choices and
// a box to remember the answer; the warnings after "do nothing" are
// message boxes.

#include <QDialog>

#include "scheme/new_object_classes.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TNewObjectQuestionDialog : public QDialog {
 public:
  // How a question looks: its form's name (which its translation follows),
  // the name of its message label, the message and the choice that makes
  // the objects visible. A question icon stands beside the message.
  struct TLook {
    const char* FormName;
    const char* MessageName;
    QString Message;
    QString ShowText;
  };
  TNewObjectQuestionDialog(const TLook& look, int32_t preset);
  // 1 make visible, 2 do nothing.
  int32_t Choice() const;
  bool RememberAnswer() const;

  QLabel* Image1;  // the icon, 32 x 32
  QLabel* Message;
  QRadioButton* RB_VisibilityOn;
  QRadioButton* RB_DoNothing;
  QCheckBox* CB_RememberAnswer;
  QPushButton* Button1;  // OK

 protected:
  // The texts of the current interface language (the group of the form's
  // class) and the stored fonts; the class's own constructor calls it.
  void TranslateAndApplyFonts();
};

// The question when new objects would be hidden because the current layer
// configuration does not show their classes: an icon, the question the
// caller gives and the two choices.
class TAskAboutClassVisibilityForm : public TNewObjectQuestionDialog {
 public:
  TAskAboutClassVisibilityForm(const QString& question, int32_t preset);
};

// The question when new objects would be hidden by the subsystem's class
// filters: an icon, the message and the two choices.
class TAskAboutFilterVisibilityForm : public TNewObjectQuestionDialog {
 public:
  explicit TAskAboutFilterVisibilityForm(int32_t preset);
  // Its client size, fixed.
  static constexpr int kClientWidth = 488;
  static constexpr int kClientHeight = 189;
};

class TNewObjectQuestionsBox : public TNewObjectQuestions {
 public:
  int32_t AskClassVisibility(int32_t preset, bool& remember) override;
  int32_t AskFilterVisibility(int32_t preset, bool& remember) override;
  void Warn(const char* key, const char16_t* defaultText) override;
};

// Installs one program-wide box (the window hosts do so at start-up).
void InstallNewObjectQuestionsBox();
