#pragma once
// The scheme's class filters: add, edit, delete and reorder them on a copy;
// OK makes the copy the scheme's filters in one undoable step.

#include <QDialog>

#include <functional>
#include <string>

#include "scheme/class_filters_list.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class TMacroBlock;

class TClassFiltersListForm : public QDialog {
 public:
  TClassFiltersListForm(QWidget* owner, TMacroBlock* root);

  QGroupBox* GB_Filters;
  QListWidget* ListBox1;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_Edit;
  QPushButton* B_Add;
  QPushButton* B_Delete;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel

  TClassFiltersList Work;
  // After OK (the main window marks the scheme modified).
  std::function<void()> Applied;

  void FillList(int32_t select);
  void UpdateButtons();
  void B_UpClick();
  void B_DownClick();
  void B_EditClick();
  void B_AddClick();
  void B_DeleteClick();
  void Button2Click();

 private:
  TMacroBlock* root_;
  std::string hiddenPrefix_;
};
