#pragma once
// TFr_ClassListEdit: the check list of the scheme's object classes with
// "Включить все", "Выключить все" and "Классы..." that the property dialogs
// of blocks, connections and buses, the group edit and the selection
// criteria embed. A click right of an item's check box toggles it too; the
// class editor opened from the frame keeps the same classes checked after
// renaming, deleting and merging.

#include <QListWidget>
#include <QWidget>

#include <functional>
#include <string>

#include "foundation/ui/check_list_box.h"
#include "scheme_services/class_check_list.h"

class QPushButton;
class TObjectClassList;

// The check list: a press on an item's text toggles the item as a press on
// its check box does.
using TClassCheckListBox = TCheckListBox;

class TFr_ClassListEdit : public QWidget {
 public:
  explicit TFr_ClassListEdit(QWidget* owner);

  void LoadNames();
  void LoadClasses(const TObjectClassList& list);
  void StoreClasses(TObjectClassList& list) const;
  std::string ItemText(int32_t index) const;
  void CheckByName(const std::string& name);
  // Every item unchecked; the buttons follow.
  void UncheckAll();
  std::string CheckedNamesText(bool asCommaText) const;
  void SetCheckedNames(const std::string& text, bool asCommaText);
  void SetListEnabled(bool enabled);

  void SB_AllOnClick();
  void SB_AllOffClick();
  void SB_ClassesEditClick();

  TClassCheckListBox* CheckListBox1;
  QPushButton* SB_AllOn;
  QPushButton* SB_AllOff;
  QPushButton* SB_ClassesEdit;

 private:
  // The list's checks into the data, and the data into the list.
  void Pull();
  void Push();
  void UpdateButtons();

  mutable TClassCheckList data_;
  bool loading_ = false;
};
