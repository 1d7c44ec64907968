#pragma once
// The example chooser: the examples of the examples folder with their
// descriptions, filtered by words of the title and by categories. It
// returns the chosen example's id in Edit1; in edit mode it also adds,
// changes and deletes examples through the example editor and opens
// examples while it stays open.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "library/example_chooser.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TTwoLevelCheckFrame;

class TLoadExampleForm : public QDialog {
 public:
  TLoadExampleForm(QWidget* owner, bool editMode);

  QLabel* L_ExampleId;
  QLineEdit* Edit1;  // the id of the current example (hidden)
  QPushButton* B_Load;
  QPushButton* Button2;
  QGroupBox* GB_ExampleDescriprion;
  QTextEdit* Memo1;
  QToolButton* SB_SeeAlso;
  QGroupBox* GB_Examples;
  QLabel* L_Filter;
  QLineEdit* Edit2;  // the filter words
  QToolButton* B_ClearFilter;
  QListWidget* ListBox1;
  QPushButton* B_AddExample;
  QPushButton* B_EditExample;
  QPushButton* B_DelExample;
  QGroupBox* GB_Categories;
  TTwoLevelCheckFrame* CatFrame;
  QLabel* L_NoCategories;
  QRadioButton* RB_AnyCategory;
  QRadioButton* RB_AllCategories;

  // The examples, the edit mode and what the buttons do to the topic files.
  TExampleChooser Chooser;
  // For each row of ListBox1 the position of its example in the list.
  std::vector<int32_t> Shown;
  bool Updating = true;
  // While set, the selection follows the id in Edit1; otherwise Edit1
  // follows the selection.
  bool ById = false;
  bool CategoriesFilled = false;
  QStringList SeeAlsoKeys;  // those of the selected example

  // The example of the selected row, or null.
  const TExampleItem* SelectedExample() const;
  std::string CurrentExampleId() const;

  void FillExampleList();
  void ShowDescription();
  // The description is plain text in the example list's font.
  void ApplyDescriptionFont();
  void ShowSelectedId();
  void UpdateButtons();
  void ApplyCategoryMode();
  void FilterChanged();
  void CategoriesChanged(bool checkChanged);
  void ReloadAndSelect(const std::string& id);

  void ListBox1Click();
  void ListBox1DblClick();
  void Edit1Change();
  void Edit2Change();
  void B_ClearFilterClick();
  void RB_AnyCategoryClick();
  void B_LoadClick();
  void B_AddExampleClick();
  void B_EditExampleClick();
  void B_DelExampleClick();
  void SB_SeeAlsoClick();
  // Space on the focused category grid toggles its current row; Alt with an
  // arrow moves the form. True when the key was used.
  bool FormShortCut(QKeyEvent* event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunExampleEditor(bool editing);
  void SelectRowOfId(const std::string& id);
};

// Shows the chooser modally; after OK gives the chosen example's topic file
// (".ui" added when it had no extension, in full) and topic. Errors inside
// the dialog give false.
bool ChooseExample(QString& file, std::string& topic);
// Shows the chooser in edit mode, modally.
void EditExamplesList();
