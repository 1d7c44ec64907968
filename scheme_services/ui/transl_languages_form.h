#pragma once
// The scheme languages dialog: the scheme's list of translation languages
// (add, rename, delete, reorder) and its current language. It works on a
// copy (TSchemeLanguagesEditor); OK with changes gives the scheme the list
// and the choice and marks the scheme modified.

#include <QDialog>

#include "scheme_services/scheme_languages_editor.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class TSchemeTranslationHost;
class TTranslLanguages;

class TTranslLanguagesForm : public QDialog {
 public:
  // `host` (may be null) marks the scheme modified after OK with changes.
  TTranslLanguagesForm(QWidget* owner, TTranslLanguages& languages, TSchemeTranslationHost* host);

  QGroupBox* GB_LanguagesList;
  QListWidget* ListBox1;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QPushButton* B_Name;
  QPushButton* B_Add;
  QPushButton* B_Delete;
  QGroupBox* GB_CurrentLanguage;
  QComboBox* ComboBox1;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel

  TSchemeLanguagesEditor Editor;

  void B_UpClick();
  void B_DownClick();
  void B_NameClick();
  void B_AddClick();
  void B_DeleteClick();
  void ListBox1Click();
  void ComboBox1Change();
  void Button2Click();

  // Fills the combo box: the not-set entry, then the list's names.
  void FillCurrentChoices();
  void UpdateButtons();

 private:
  // Shows the editor's list, selection and choice.
  void ShowEditor();

  TTranslLanguages& languages_;
  TSchemeTranslationHost* host_;
  bool updating_ = true;
};

// Shows the dialog modally; true when it closed with OK.
bool ShowLanguagesDialog(QWidget* owner, TTranslLanguages& languages,
                         TSchemeTranslationHost* host);
