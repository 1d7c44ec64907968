#pragma once
// The dialog that adds or changes one variable of a simple list: its name,
// its type and its initial value. Nothing is written before OK.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace wv3 {

class TWv3UserVarList;
class TWv3UserVarsAndFuncs;
struct TWv3UserVar;

class TSimpleVarEditForm : public QDialog {
 public:
  // `var` null adds a variable to `list` on OK.
  TSimpleVarEditForm(QWidget* owner, TWv3UserVarsAndFuncs* set, TWv3UserVarList* list,
                     TWv3UserVar* var);

  bool CheckName(bool showMessage);
  void EnableControls();
  void Button1Click();

  QLabel* L_Name;
  QLineEdit* Edit1;
  QToolButton* SpeedButton1;
  QLabel* L_Type;
  QComboBox* CB_Type;
  QLabel* L_DefaultValue;
  QLineEdit* Edit2;
  QComboBox* CB_LogValues;
  QComboBox* CB_TriLogValues;
  QPushButton* Button1;
  QPushButton* Button2;

  TWv3UserVar* Var;
  TWv3UserVarList* List;
  TWv3UserVarsAndFuncs* VarsAndFuncs;
  bool Loading = true;
  int ObjKind = 0;
  bool LogicalAllowed = false;
};

}  // namespace wv3
