#pragma once
// TVarTreeForm: picks the variable, field or element of a block to which a
// connection end is attached, over TVarTreeChoice.

#include <QDialog>

#include <string>

#include "scheme/var_tree_choice.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TBlock;

class TVarTreeForm : public QDialog {
 public:
  TVarTreeForm(QWidget* owner, TBlock* block, bool inputsAllowed, bool outputsAllowed,
               const std::string& typeText, std::string* path, bool* notInput);

  QTreeWidget* TreeView1;
  QCheckBox* CB_ShowAllVars;
  QLineEdit* Edit1;
  QLabel* PaintBox1;     // the status line
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel

  void FillTree();
  void Button2Click();

  TVarTreeChoice Choice;

 private:
  void ShowStatus();

  std::string* path_;
  bool* notInput_;
};
