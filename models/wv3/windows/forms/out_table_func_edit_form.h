#pragma once
// The windows that create or change one output table function of a block:
// the function window (name, type, one or two arguments, the tabulated
// results or value) and the chooser that appends results to it. Nothing
// reaches the block's set before OK of the function window.

#include <QDialog>
#include <QStringList>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace wv3 {

class TWv3UserVarsAndFuncs;
struct TWv3OutTableFunction;
struct TWv3OutTableFuncType;

class TOutTableFuncEditForm : public QDialog {
 public:
  // `function` null makes a new one, appended on OK.
  TOutTableFuncEditForm(QWidget* owner, TWv3UserVarsAndFuncs* set, TWv3OutTableFunction* function);

  void UpdateControls(bool force);
  void RefreshResultList();
  bool CheckOutputName(bool showMessages);
  std::string ChosenArgument(QComboBox* combo) const;
  const TWv3OutTableFuncType* SelectedType() const;
  void AddButtonClick();
  void DelButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  void Button1Click();

  QLabel* L_BlockOutName;
  QLineEdit* Edit1;
  QLabel* Label6;
  QToolButton* SpeedButton1;
  QLabel* L_FuncType;
  QComboBox* ComboBox1;
  QRadioButton* RB_OneArg;
  QRadioButton* RB_TwoArgs;
  QLabel* L_Arguments;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QLabel* L_Values;
  QListWidget* ListBox1;
  QToolButton* AddButton;
  QToolButton* UpButton;
  QToolButton* DownButton;
  QToolButton* DelButton;
  QComboBox* ComboBox4;
  QPushButton* Button1;
  QPushButton* Button2;

  TWv3UserVarsAndFuncs* VarsAndFuncs;
  TWv3OutTableFunction* Function;
  QStringList Candidates;  // what may be tabulated, beside the value list
  QStringList Results;     // the working results
  std::string FirstArg, SecondArg;
  QString ArgumentsCaption, ValuesCaption, ValueText, ArgumentText;
  bool Updating = true;

 private:
  void SelectArgument(QComboBox* combo, const std::string& name);
  void ResultEdited(int select);
};

class TOutTableFuncAddResultsForm : public QDialog {
 public:
  TOutTableFuncAddResultsForm(QWidget* owner, const QStringList& candidates, QStringList* results,
                              TWv3UserVarsAndFuncs* set);
  void CheckListBox1ClickCheck();
  void B_AddClick();

  QLabel* L_Results;
  QListWidget* CheckListBox1;
  QPushButton* B_Add;
  QPushButton* Button2;
  QStringList* Results;
  QStringList Refs;  // beside the list's items
};

}  // namespace wv3
