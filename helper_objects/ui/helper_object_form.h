#pragma once
// THelperObjectForm: the modal window built for one run of a model's
// dialog description. It makes a page of controls for every tab (or one
// common panel without tabs), the OK and Cancel buttons (or one closing
// button), an optional help button and search-results panel, lays them out
// by pixel rules, tells the model what the user does through its check and
// service callbacks, and lets the model refuse OK, Cancel and closing.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

#include "model_api/zpx_form_records.h"

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TFormHelper;
class TFormHelperTab;
class TFormInputView;

class THelperObjectForm : public QDialog {
 public:
  THelperObjectForm(QWidget* owner, ZPX_FORMSERVFUNC service, ZPX_FORMCHECKFUNC check,
                    TFormHelper* form);
  ~THelperObjectForm() override;

  QFrame* NoTabs_Panel;
  QScrollArea* NoTabs_ScrollBox;
  QTabWidget* PageControl1;
  QFrame* SidePanel;
  QScrollArea* SidePanel_ScrollBox;
  QFrame* ButtonPanel;
  QPushButton* OK_Button;
  QPushButton* Cancel_Button;
  QPushButton* HelpButton;
  QFrame* SearchResultsPanel;
  QLabel* L_SearchResults;
  QListWidget* ListBox1;
  QPushButton* SearchShowButton;
  QMenu* PopupMenu1;
  QAction* M_Copy;

  bool InputsPresent = false;
  bool Reopened = false;
  bool Busy = false;

  // The record as every event starts it.
  static ZPX_FORMSERVFUNCDATA DefaultServiceData(int32_t event);

  void ArrangeWindow();
  void UpdateMainButtons();
  void SetTabShown(int32_t tabId, bool shown);
  void ActivateTabSheet(int32_t tabId);
  void RepaintDrawnInputs();

  // Event raisers.
  void NotifyChanged(const void* control);
  void NotifyCtrlBox(const void* control);
  void NotifyButton(int32_t inputId, int32_t button);
  void NotifyHidden();
  void NotifyShownAgain();
  bool AskCanClose(int32_t event);

  // Handlers.
  void OK_ButtonClick();
  void Cancel_ButtonClick();
  void HelpButtonClick();
  void EnableShowResultsButton();
  void SearchShowButtonClick();
  // The copy command of a read-only text panel.
  void M_CopyClick(QWidget* panel);
  void FormActivate();

  // Asks the close question, then ends the run with `result`.
  void done(int result) override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Builds the controls of one tab into `container`; gives the extents.
  QSize BuildInputs(TFormHelperTab& tab, QWidget* container);
  void RaiseService(ZPX_FORMSERVFUNCDATA& data);
  // Events 1, 2, 3 and 9: inside the block-call guard.
  void RaiseServiceInBlockCall(ZPX_FORMSERVFUNCDATA& data);
  void FinishRun(int result);

  TFormHelper* form_;
  ZPX_FORMSERVFUNC service_;
  ZPX_FORMCHECKFUNC check_;
  std::vector<std::unique_ptr<TFormInputView>> views_;
  std::vector<QWidget*> fullWidth_;
  QWidget* firstPage_ = nullptr;
  QSize pageContent_{0, 0};
  QSize sideContent_{0, 0};
  bool closing_ = false;
};

// Makes dialog descriptions show their dialogs in this window (called by
// the program at start-up, and by tests).
void InstallFormWindow();
