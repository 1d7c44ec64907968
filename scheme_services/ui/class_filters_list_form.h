#pragma once
// The scheme's class filters: add, edit, delete and reorder them on a copy;
// OK makes the copy the scheme's filters in one undoable step.

#include <QDialog>
#include <QPoint>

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
  // The position of the filter being dragged (-1: none).
  int32_t DragFrom = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The drop position for a point of the list's viewport: the line under
  // it, the end below the last line.
  int32_t DropRow(const QPoint& at) const;
  TMacroBlock* root_;
  QPoint pressAt_;
  bool pressed_ = false;
  std::string hiddenPrefix_;
};
