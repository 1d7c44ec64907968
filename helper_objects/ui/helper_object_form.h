#pragma once
// THelperObjectForm: the modal window built for one run of a model's
// dialog description. It makes a page of controls for every tab (or one
// common panel without tabs), the OK and Cancel buttons (or one closing
// button), an optional help button and search-results panel, lays them out
// by pixel rules, tells the model what the user does through its check and
// service callbacks, and lets the model refuse OK, Cancel and closing.

#include <QDialog>
#include <QFont>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model_api/zpx_form_records.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QAbstractButton;
class QPainter;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class TFormHelper;
class TFormHelperTab;
class TFormInputView;
class TFormHelperControl;
class TFormInputControls;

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
  // Runs while the window has a number input with arrows (off until then).
  QTimer* Timer1;

  // The layout lists, applied by ArrangeWindow to the controls they hold
  // (see ApplyLayoutLists); controls deleted meanwhile are skipped.
  using TLayoutControl = QPointer<QWidget>;
  using TLayoutPair = std::pair<TLayoutControl, TLayoutControl>;
  // Left = parent's client width - own width - 8.
  std::vector<TLayoutControl> RightAnchored;
  // Width = parent's client width - 16.
  std::vector<TLayoutControl> FullWidth;
  // (anchor, control): control's Left = anchor's Left - control's Width - 1.
  std::vector<TLayoutPair> LeftOfPairs;
  // (control, anchor): control's Width = anchor's Left - control's Left - 1.
  std::vector<TLayoutPair> StretchPairs;
  // The control takes the rest of its parent's height.
  std::vector<TLayoutControl> FillHeight;

  // The font the font inputs edit, and their sample background.
  QFont DialogFont;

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
  // Table frames recompute their column widths, button rows their buttons.
  void ArrangeTables();

  // Event raisers.
  void NotifyChanged(const void* control);
  void NotifyCtrlBox(const void* control);
  void NotifyButton(int32_t inputId, int32_t button);
  void NotifyHidden();
  void NotifyShownAgain();
  bool AskCanClose(int32_t event);

  // The controls' handlers (see helper_object_form_inputs.cpp).
  void CtrlBoxClick(QAbstractButton* box);
  void CheckRadioClick(QAbstractButton* button);
  void ColorButtonClick(QAbstractButton* button);
  void FileButtonClick(QWidget* button);
  void FolderButtonClick(QWidget* button);
  void FontButtonClick(QWidget* button);
  void UpDownClick(QWidget* upDown, bool up);
  // A number typed into an up-down input is held at its limits when the
  // typing ends.
  void UpDownEditDone(QLineEdit* edit);
  void InputButtonClick(QWidget* button);
  void ControlChange(QWidget* control);
  // Event 1 for a paint area of a paint-box input.
  void DrawPaintBox(QWidget* paintBox, QPainter* painter);
  // A variable-type chooser or a button row enables its parts, anything
  // else itself.
  static void EnableInputControl(QWidget* control, bool enabled);
  // Runs `service` as the block that showed the dialog, drawing with
  // `painter` (or the current canvas when null).
  void CallServiceInBlockCall(ZPX_FORMSERVFUNC service, ZPX_FORMSERVFUNCDATA& data,
                              QPainter* painter);
  TFormHelper* Form() const { return form_; }
  ZPX_FORMSERVFUNC Service() const { return service_; }

  // Handlers.
  void OK_ButtonClick();
  void Cancel_ButtonClick();
  void HelpButtonClick();
  void EnableShowResultsButton();
  void SearchShowButtonClick();
  // The copy command of a read-only text panel.
  void M_CopyClick(QWidget* panel);
  void FormActivate();
  // Each tick sets every up-down control of the window to 0.
  void Timer1Timer();

  // Asks the close question, then ends the run with `result`.
  void done(int result) override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Builds the controls of one tab into `container`; gives the extents
  // (the widest row's measure and the final row position).
  QSize BuildInputs(TFormHelperTab& tab, QWidget* container);
  // The controls of one input of BuildInputs: main and second control,
  // made by the input's field type.
  struct TInputMaking;
  void MakeInputControls(TFormHelperControl& input, QWidget* container, TFormInputControls& view,
                         int& measure);
  void RaiseService(ZPX_FORMSERVFUNCDATA& data);
  // Events 1, 2, 3 and 9: inside the block-call guard.
  void RaiseServiceInBlockCall(ZPX_FORMSERVFUNCDATA& data);
  void FinishRun(int result);
  // What the tab widget takes around its page: the tab bar and the pane's
  // frame. The shown tab widget is measured, given room first (squeezed
  // below its tab bar it gives its page no size, and the difference says
  // nothing); before the window is shown it lays nothing out, and the tab
  // bar's and the style's hints stand in.
  QSize PageFrame();
  // The scroll boxes' contents take their client width (and at least their
  // client height), as the controls' parents of the layout lists.
  void FitContentsToScrollBoxes();
  void ApplyLayoutLists();
  void ApplyFillHeight(QWidget* control);
  void UndoFillHeight(QWidget* control);
  // Enter in an edit-with-button input presses its button (event 2).
  bool HandleInputEnter(QKeyEvent* event);
  // Alt with an arrow key moves the window whichever control has the focus
  // (a hot-key input keeps the key as its value).
  void TakeAltArrowsFromControls();
  void FocusFirstInput();
  bool TakeAltArrow(QObject* watched, QEvent* event);

  TFormHelper* form_;
  ZPX_FORMSERVFUNC service_;
  ZPX_FORMCHECKFUNC check_;
  std::vector<std::unique_ptr<TFormInputView>> views_;
  QSize pageContent_{0, 0};
  QSize sideContent_{0, 0};
  bool closing_ = false;
};

// Makes dialog descriptions show their dialogs in this window, and the
// input-string hook of the lower layers ask through one (called by the
// program at start-up, and by tests).
void InstallFormWindow();
