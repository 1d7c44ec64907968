#pragma once
// The window that edits the inner functions of one user function on a
// working copy: their call names, titles, bodies, parameters, result
// variables and return types. Renaming an inner function rewrites its
// calls; reordering its parameters rewrites the calls' arguments. The user
// function changes only when OK succeeds.

#include <QDialog>
#include <array>
#include <string>

#include "userfuncs/user_function.h"
#include "userfuncs/user_var_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace wv3 {

class TVarListFrame;

class TInnerFunctionsForm : public QDialog {
 public:
  TInnerFunctionsForm(QWidget* owner, TWv3UserFunction* function);

  void RefreshFunctionList();
  void ShowInnerFunction();
  void StoreInnerFunction();
  void SetDetailsVisible(bool visible);
  bool CheckInnerName(const std::string& name, bool isCallName, bool showMessages, int kind,
                      bool emptyAllowed);
  bool CheckResultVar(bool showMessages);
  bool CheckCallName(int position, bool showMessages);
  void UpdateListButtons();
  void ListBox1Click();
  void FuncAddButtonClick();
  void FuncDelButtonClick();
  void FuncUpButtonClick();
  void FuncDownButtonClick();
  void Button1Click();

  QGroupBox* GB_FuncList;
  QListWidget* ListBox1;
  QToolButton* FuncAddButton;
  QToolButton* FuncUpButton;
  QToolButton* FuncDownButton;
  QToolButton* FuncDelButton;
  QGroupBox* GB_FuncParams;
  QLabel* L_FuncCallName;
  QLabel* Label5;
  QLineEdit* Edit3;
  QToolButton* SpeedButton2;
  QLabel* L_FuncTitle;
  QLineEdit* Edit1;
  TVarListFrame* ParamsFrame;
  QLabel* L_FuncSourceCode;
  QPlainTextEdit* Memo1;
  QLabel* L_ReturnType;
  QComboBox* CB_ReturnType;
  QLabel* L_ResultVar;
  QLineEdit* Edit2;
  QToolButton* SpeedButton1;
  QLabel* L_None;
  QPushButton* Button1;
  QPushButton* Button2;

  TWv3UserFunction* Edited;
  TWv3UserFunction Work;       // copies of the inner functions and the body
  TWv3UserVarList ParamList;   // the shown inner function's parameters
  int Shown = -1;
  bool Changed = false;
  bool Updating = true;
  bool ReadOnly = false;
  std::string TitlePrefix;
  static constexpr std::array<char, 5> kReturnTypes{'D', 'M', 'A', 'B', '3'};

 protected:
  bool event(QEvent* event) override;

 private:
  void ShowNameMessage(const char* key, const QString& text, int kind);
  void SelectAndShow(int row);
};

}  // namespace wv3
