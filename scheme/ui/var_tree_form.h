#pragma once
// TVarTreeForm: picks the variable, field or element of a block to which a
// connection end is attached, over TVarTreeChoice.

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <string>

#include "scheme/var_tree_choice.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class TBlock;

// A variable tree node's picture, 32 by 16 points: its state image (input,
// output, not allowed here; a blank slot for -1) left of its fit image
// (fits, fits with loss, does not fit), both from the main window's
// variable image list. Null until the list is there.
QPixmap VarTreeNodePicture(int32_t state, int32_t image);

class TVarTreeForm : public QDialog {
 public:
  TVarTreeForm(QWidget* owner, TBlock* block, bool inputsAllowed, bool outputsAllowed,
               const std::string& typeText, std::string* path, bool* notInput);

  QTreeWidget* TreeView1;
  QCheckBox* CB_ShowAllVars;
  QLineEdit* Edit1;
  QLabel* PaintBox1;     // the status line
  QLabel* StatusIcon;    // inside it: the icon of a refusal
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help: opens PopupMenu1
  QMenu* PopupMenu1;
  QAction* M_Help_ConnToSimpleVars;
  QAction* M_Help_ConnToFieldsAndItems;

  void FillTree();
  void Button2Click();
  void Button5Click();
  void M_Help_ConnToSimpleVarsClick();
  void M_Help_ConnToFieldsAndItemsClick();
  // Opens a help topic; by default through the help topic file.
  std::function<void(const std::string& topic)> OpenTopic;

  TVarTreeChoice Choice;

 private:
  void ShowStatus();

  std::string* path_;
  bool* notInput_;
};
