#pragma once
// TSelectForm: the dialog in which the user edits selection criteria. The
// subsystem window runs it to select the objects of its subsystem that
// match; the search window runs it in search mode to edit the criteria of
// a block search. The criteria live in a TSelectionCriteria that the form
// mirrors: every click goes to the criteria (whose rules keep the boxes
// consistent) and the controls are shown again from them. The last
// criteria of the program run come back in every new dialog.

#include <QDialog>
#include <QString>

#include <map>
#include <string>

#include "scheme_services/selection_criteria.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TFr_ClassListEdit;
class QWidget;
class TMacroBlock;

class TSelectForm : public QDialog {
 public:
  explicit TSelectForm(QWidget* owner);
  ~TSelectForm() override;  // remembers the criteria

  // Selects in the subsystem by the criteria the user confirms; false for
  // a null subsystem or Cancel.
  bool Run(TMacroBlock* subsystem);
  // Edits the criteria of the block search; Cancel brings back the
  // criteria as they were when the dialog opened.
  void EditSearchCriteria();

  TSelectionCriteria& Criteria() { return criteria_; }
  // Shows the criteria in the controls and recomputes the enabled states.
  void ShowCriteria();

  QTabWidget* PageControl;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* OptLoadButton;
  QPushButton* OptSaveButton;
  QPushButton* ResetButton;
  QPushButton* HelpButton;
  QPushButton* BSourceType;
  QPushButton* BIOType;
  QListWidget* CLBLayersList;
  QListWidget* ConnparamListBox;
  QTableWidget* SGCommentSearch;
  TFr_ClassListEdit* Fr_ClassListEdit1;
  QListWidget* ClassList;  // the check list of the class frame
  QLabel* L_ClassesCount;
  QPushButton* B_AddFragment;
  QPushButton* B_DeleteFragment;
  QPushButton* B_AddParam;
  QPushButton* B_DeleteParam;
  QFileDialog* OptOpenDialog;
  QFileDialog* OptSaveDialog;

  // The control of a registry entry or another named control; null for
  // none.
  QWidget* Control(const QString& name) const;

  void OkButtonClick();
  void ResetButtonClick();
  void OptSaveButtonClick();
  void OptLoadButtonClick();
  void HelpButtonClick();
  void BSourceTypeClick();
  void BIOTypeClick();
  void AddFragmentClick();
  void DeleteFragmentClick();
  void AddParamClick();
  void DeleteParamClick();
  // The pair a parameter dialog would give (trimmed); an empty name is
  // refused with a message. True when added.
  bool AddParamPair(const QString& name, const QString& value);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildGeneralPage();
  void BuildAdditionalPage();
  void BuildErrorsPage();
  void BuildCompilationPage();
  void BuildClassesPage();
  QWidget* Register(QWidget* control, const char* name);
  QCheckBox* Box(QWidget* parent, const char* name, const char16_t* caption);
  QRadioButton* Radio(QWidget* parent, const char* name, const char16_t* caption);
  QComboBox* List(QWidget* parent, const char* name);
  QComboBox* Combo(QWidget* parent, const char* name);
  void ConnectRegistryControls();
  void EnableControls();
  // The class frame from the criteria, and the criteria from the frame.
  void ShowClassFrame();
  void TakeClassFrame();
  void TakeClassChecks();
  void FragmentCellChanged(int row);
  void ShowFragments();
  void ShowParams();
  bool ChooseType(QPushButton* button, std::string& type, std::string& structName);

  TSelectionCriteria criteria_;
  std::map<QString, QWidget*> controls_;
  QString savedLayers_;   // checked layer names when the dialog last closed
  QString savedClasses_;  // checked class names likewise
  bool showing_ = false;  // controls are being filled from the criteria
  // Texts of the form's group, looked up once.
  QString titleRoot_, titleAny_, titleSearch_;
  QString paramTitle_, paramName_, paramValue_;
};

// The dialog while the subsystem window or the search window uses it.
extern TSelectForm* SelectForm;
