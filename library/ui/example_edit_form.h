#pragma once
// The dialog that adds an example to the example list or changes one: its
// ".ui" file and identifier, the scheme it opens with its start parameters,
// the title, the categories, the similar examples and the description. On
// OK the example is checked and written (library/example_edit_save.h).

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "library/example_list_file.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct TExampleEditInput;

class TExampleEditForm : public QDialog {
 public:
  // `reference`: the example to edit, or null for a new one. `examples`
  // (not owned, may be null) is the example list of the chooser.
  TExampleEditForm(QWidget* owner, const std::string& emptyCategoryText,
                   const std::string* reference, TExampleRecords* examples);

  QTabWidget* PageControl1;
  QWidget* Tab_FileTopic;
  QWidget* Tab_Scheme;
  QWidget* Tab_Description;
  QComboBox* ComboBox1;  // ".ui" file
  QPushButton* Button4;
  QLineEdit* Edit9;  // identifier
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QLineEdit* Edit3;  // scheme file
  QPushButton* Button3;
  QPushButton* B_LoadScheme;
  QPushButton* B_FileExplorer;
  QCheckBox* CB_SelectBlockByName;
  QLabel* L_FullBlockName;
  QLineEdit* Edit4;
  QCheckBox* CB_SelectBlockByFunc;
  QLabel* L_DLLName;
  QLineEdit* Edit5;
  QLabel* L_FunctionName;
  QLineEdit* Edit6;
  QCheckBox* CB_AdditionalKeys;
  QLabel* L_AdditionalKeys;
  QLineEdit* Edit7;
  QCheckBox* CB_AutoRun;
  QLineEdit* Edit1;  // title
  // The categories: group rows with their category rows below them.
  QTreeWidget* CatFrame;
  QPushButton* B_Add;
  QPushButton* B_EditName;
  QPushButton* B_Delete;
  QLineEdit* Edit8;  // filter words
  QPushButton* B_ClearFilter;
  QListWidget* CheckListBox1;
  QMenu* PopupMenu1;
  QAction* M_ResetAll;
  QLineEdit* Edit2;  // description file
  QPushButton* B_Browse;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

  TExampleRecords* Examples = nullptr;
  bool Editing = false;
  bool Updating = true;
  QString UiFileName;
  QString OldDescriptionPath;
  std::string OldIdentifier;
  bool DescriptionChanged = false;
  int32_t EditedIndex = -1;
  QString AddCategoryCaption, GroupLabel, CategoryLabel, EditCategoryCaption, UiFilterName;
  std::vector<std::string> SeeAlso;
  std::vector<int32_t> ShownExamples;
  std::string ResultReference;

  // The questions the category buttons ask; tests answer them. True on OK.
  std::function<bool(const QStringList& groups, QString& group, QString& category)> AskCategory;
  std::function<bool(const QString& prompt, QString& text)> AskCategoryName;
  // The file dialogs the browse buttons run; an empty answer is a cancel.
  std::function<QString(QFileDialog* dialog)> RunFileDialog;

  void UpdateEditState();
  void FillIdentifiers();
  void FillSeeAlsoList();
  void ComboBox1Change();
  void ListBox1Click();
  void Button4Click();
  void Button3Click();
  void B_BrowseClick();
  void B_LoadSchemeClick();
  void B_FileExplorerClick();
  void B_AddCategoryClick();
  void B_EditClick();
  void B_DeleteClick();
  void CheckListBox1ClickCheck();
  void Edit8Change();
  void B_ClearFilterClick();
  void M_ResetAllClick();
  void Button1Click();

  // The category rows in order, as the writer takes them.
  std::vector<TExampleCategoryRow> CategoryRows() const;
  // Finds (letter case ignored) or adds the group and the category in it,
  // ticks the category and makes it the current row.
  void AddCategory(const QString& group, const QString& category);
  // The dialog's fields as OK reads them.
  TExampleEditInput Input() const;


 private:
  void FillCategoryRows();
  void LoadExample(const TExampleRecord& example);
  void ShowCheckFailure(int check, const QString& ui, const std::string& id);
  QTreeWidgetItem* CurrentGroupRow() const;
  void LoadDescriptionText(const QString& path);
  QString BrowseFile(bool save, const QString& startPath, const QString& filter,
                     const QString& extension);
};
