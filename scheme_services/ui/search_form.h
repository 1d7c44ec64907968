#pragma once
// TSearchForm: the main window's block search. It finds blocks anywhere in
// the open scheme by a text in their names (or paths), in their comments,
// or by the last search criteria, lists their full names, and hands one
// back ("Показать", modal result 6) for the main window to show; the main
// window then shows the same dialog again with its results. The pattern
// history, the last pattern, the mode and the options are remembered for
// the program run when the dialog goes.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TMacroBlock;

class TSearchForm : public QDialog {
 public:
  TSearchForm(QWidget* owner, TMacroBlock* root);
  ~TSearchForm() override;  // remembers the settings

  // Clears the chosen result and the results; once after creating.
  void Prepare();
  // The full name "Показать" handed back; empty for none.
  const QString& ChosenResult() const { return chosen_; }

  QGroupBox* SearchGroupBox;
  QLabel* L_Sample;
  QComboBox* ComboBox1;
  QRadioButton* RB_SearchNames;
  QRadioButton* RB_SearchComments;
  QRadioButton* RB_UseCriteria;
  QCheckBox* CB_Strict;
  QCheckBox* CB_Wildcards;
  QCheckBox* CB_CaseSensitive;
  QPushButton* B_Criteria;
  QPushButton* SearchButton;
  QPushButton* ExitButton;
  QPushButton* HelpButton;
  QPushButton* ShowButton;
  QGroupBox* ResultsGroupBox;
  QListWidget* ResultsListBox;

  void SearchButtonClick();
  void ShowButtonClick();
  void B_CriteriaClick();
  void HelpButtonClick();
  void UpdateControls();
  // The height the dialog takes with its results group shown or hidden; the
  // width stays.
  void FitHeightToResults();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusFirstEnabled();

  TMacroBlock* root_;
  QString chosen_;
  QString resultsFormat_;
};
