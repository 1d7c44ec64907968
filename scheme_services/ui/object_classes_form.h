#pragma once
// The object classes editor: adds, renames (in place), deletes, merges and
// reorders the scheme's classes on a working copy; OK applies everything in
// one undoable step.

#include <QDialog>

#include <functional>
#include <vector>

#include "scheme_services/object_classes_edit.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMacroBlock;
class TObjectClassList;

class TObjectClassesForm : public QDialog {
 public:
  // `root`: the scheme's root subsystem (null: no scheme objects);
  // `listToUpdate` (may be null): the caller's list, brought up to date on
  // OK.
  TObjectClassesForm(QWidget* owner, TMacroBlock* root, TObjectClassList* listToUpdate);

  QGroupBox* GB_Classes;
  QListWidget* ListBox1;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_EditName;
  QPushButton* B_MergeClasses;
  QPushButton* B_Add;
  QPushButton* B_Delete;
  QLineEdit* HiddenEdit;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel
  QPushButton* HelpButton;

  TObjectClassesEdit WorkClasses;
  int32_t EditedIndex = -1;
  std::string OriginalName;
  // After OK has applied the edit (the main window marks the scheme
  // modified and updates its controls).
  std::function<void()> Applied;

  int32_t SelectedIndex() const;
  std::vector<int32_t> SelectedIndexes() const;
  void SelectOnly(int32_t index);
  void UpdateButtons();
  void ListBox1Click();
  void B_UpClick();
  void B_DownClick();
  void B_EditNameClick();
  void B_AddClick();
  void B_DeleteClick();
  void B_MergeClassesClick();
  void HiddenEditExit();
  void Button2Click();
  void HelpButtonClick();
  void ApplyRename();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillList();
  void EndInPlaceEdit(bool apply);

  TMacroBlock* root_;
  TObjectClassList* listToUpdate_;
  std::string usedSuffix_;
  std::string newClassName_;
};

// Counts the uses of the scheme's classes in the tree under `root`.
void RecountClassUses(TMacroBlock* root);
