#pragma once
// The editor of one class filter of the filter list dialog's working copy:
// its name, hidden mark and type, its options and each option's condition
// tree. It works on a copy of the filter; OK writes the copy back (a new
// filter is appended only then).

#include <QDialog>

#include "scheme/class_filters_list.h"
#include "scheme_services/class_filters_edit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class TClassesFilterEditForm : public QDialog {
 public:
  // `filter` null: a new filter of `list`.
  TClassesFilterEditForm(QWidget* owner, TClassFilter* filter, TClassFiltersList& list);

  QGroupBox* GB_Filter;
  QLabel* L_FilterName;
  QLineEdit* Edit1;
  QCheckBox* CB_Hide;
  QLabel* L_FilterType;
  QRadioButton* RB_AnyOption;
  QRadioButton* RB_AllOptions;
  QRadioButton* RB_SingleOption;
  QGroupBox* GB_Options;
  QListWidget* ListBox1;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_Add;
  QPushButton* B_Delete;
  QGroupBox* GB_OptionEdit;
  QLabel* L_OptionName;
  QLineEdit* Edit2;
  QLabel* L_Conditions;
  QTreeWidget* TreeView1;
  QPushButton* B_AddCondition;
  QPushButton* B_EditCondition;
  QPushButton* B_DeleteCondition;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel

  TClassFilter Work;
  TConditionTexts Texts;

  int32_t SelectedOption() const;
  // The path of the selected tree node; false when none is selected.
  bool SelectedCondition(TConditionPath& path) const;
  void SelectCondition(const TConditionPath& path);
  void UpdateControls();
  void ShowOption();
  void Edit2Change();
  void B_AddClick();
  void B_UpClick();
  void B_DownClick();
  void B_DeleteClick();
  void B_AddConditionClick();
  void B_EditConditionClick();
  void B_DeleteConditionClick();
  void Button2Click();

 private:
  void FillOptions(int32_t select);
  void FillTree();
  void AddTreeNode(QTreeWidgetItem* parent, const TClassFilterOperation& node,
                   const TConditionPath& path);
  std::string OptionText(int32_t index) const;

  TClassFilter* filter_;
  TClassFiltersList& list_;
  bool busy_ = false;
  std::string optionStem_ = "Вариант";
};
