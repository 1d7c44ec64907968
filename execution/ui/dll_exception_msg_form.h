#pragma once
// The fatal model-error dialog: which block failed in which mode, in which
// library and function, with the error name and the model's debug text when
// there are any, and the choice to end the program or go on. The choice
// made with the button is remembered for the run and preselected the next
// time; a double click decides without being remembered.

#include <QDialog>

#include "execution/model_exception_report.h"

class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDllExceptionMsgForm : public QDialog {
 public:
  // Modal result 3 (end the program) or 5 (continue).
  TDllExceptionMsgForm(QWidget* owner, const TModelExceptionTexts& texts);
  ~TDllExceptionMsgForm() override;

  QLabel* L_Text;
  QLabel* L_Module;
  QLabel* Panel2;
  QLabel* L_Function;
  QLabel* Panel3;
  QLabel* L_ErrorName;
  QLabel* Panel4;
  QLabel* L_DebugText;
  QFrame* Panel5;
  QLineEdit* Edit1;
  QFrame* Panel1;
  QLabel* L_Select;
  QRadioButton* RB_Abort;
  QRadioButton* RB_Continue;
  QLabel* L_StabilityWarning;
  QPushButton* Button1;

  void Button1Click();
  // A double click on a choice or on the warning: that choice, not
  // remembered.
  void RB_AbortDblClick();
  void L_StabilityWarningClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the dialog on the main thread; the report's dialog runner.
int ShowDllExceptionMsgForm(const TModelExceptionTexts& texts);
// Installs ShowDllExceptionMsgForm as the report's dialog (shell start-up).
void InstallDllExceptionMsgForm();
