/*
 * Edits and runs a batch: a choice of subsystems and an ordered list of actions. The action list
 * lives in options_, and the button handlers change it there and redraw the grid through FillGrid;
 * the scope controls hold their own state until ReadControls copies it into options_.
 * OkButtonClick builds the run on its stack and publishes it in run_ while it works. TFormRunHost
 * moves the progress bar and processes events at each step, which is how Cancel and Escape reach
 * run_. UpdateControls derives the button states from the list, the current row and whether a run
 * is going.
 */
#include "scheme_services/ui/batch_process_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/sys_win_shell_host.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "platform/ui/wait_cursor.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/ui/batch_process_action_form.h"
#include "platform/native_file_names.h"

TBatchProcessForm* BatchProcessForm = nullptr;

namespace {

constexpr int kBatchCodeColumnWidth = 100;
// Names the text group for messages, which are shown long after the constructor's holder is gone.
constexpr char kBatchFormGroup[] = "TBatchProcessForm";

QString BatchFormWord(TInterfaceGroupHolder& holder, const char* key, const char16_t* defaultText) {
  return Utf8ToUStr(InterfaceText(holder, QLatin1String(key), kTextOther, defaultText));
}

// A message of the dialog's own group, with the dialog's caption.
int BatchFormMessage(const TBatchProcessForm* form, const char* key, const char16_t* text, int flags) {
  // Kept in a local because the message box gets a bare pointer into it.
  const std::u16string caption = form->windowTitle().toStdU16String();
  return MessageBoxByGroupKey(kBatchFormGroup, key, text, flags, caption.c_str());
}

// A general message about an option file ("%s" is its name).
void BatchFileMessage(const char* key, const char16_t* text, const QString& fileName) {
  const std::string name = UStrToUtf8(fileName);
  // A mark followed by its replacement, closed by a null pointer. The replacement points into
  // name, which therefore has to live until the call returns.
  const char* const placeholders[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(16, key, text, placeholders);
}

}  // namespace

// Serves the run: progress and pending events before each action, the
// rest from the program's host.
class TBatchProcessForm::TFormRunHost : public TBatchRunHost {
 public:
  // Keeps references only, so the form and the outer host must outlive it; OkButtonClick creates
  // one for a single run.
  TFormRunHost(TBatchProcessForm& form, TBatchRunHost& outer) : form_(form), outer_(outer) {}
  bool SubsystemOpen(TMacroBlock* subsystem) override { return outer_.SubsystemOpen(subsystem); }
  void DropWindowSelection(TMacroBlock* subsystem, bool updateControls) override {
    outer_.DropWindowSelection(subsystem, updateControls);
  }
  void TargetStarted(TMacroBlock* subsystem) override { outer_.TargetStarted(subsystem); }
  void SubsystemChanged(TMacroBlock* subsystem) override { outer_.SubsystemChanged(subsystem); }
  // The bar and the outer host are brought up to date first, so that the events processed last
  // repaint the new position.
  void Step(int32_t position) override {
    form_.ProgressBar1->setValue(position);
    outer_.Step(position);
    // The one thing a user can do meanwhile is Cancel.
    QCoreApplication::processEvents();
  }

 private:
  TBatchProcessForm& form_;
  TBatchRunHost& outer_;
};

TBatchProcessForm::TBatchProcessForm(QWidget* owner, TMacroBlock* root, const QString& schemeFile,
                                     TBatchRunHost* host)
    : QDialog(owner), root_(root), host_(host) {
  // Without a host from the caller the dialog makes and owns a plain one, so the code below can
  // use host_ without a null test. A host passed in stays the caller's and must outlive the
  // dialog.
  if (!host_) {
    ownHost_ = std::make_unique<TBatchRunHost>();
    host_ = ownHost_.get();
  }
  setWindowTitle(QStringLiteral("Пакетная обработка"));
  auto* scope = new QGroupBox(this);
  // The object names of the scope buttons are also their keys in the options: ReadControls stores
  // a button under its objectName and ShowOptions asks for the same string. Changing one here
  // without the other loses the setting.
  RB_InAllSystems = Named(new QRadioButton(QStringLiteral("Во всех подсистемах"), scope), "RB_InAllSystems");
  RB_InOpenSystems =
      Named(new QRadioButton(QStringLiteral("Во всех открытых подсистемах"), scope), "RB_InOpenSystems");
  RB_InClosedSystems =
      Named(new QRadioButton(QStringLiteral("Во всех закрытых подсистемах"), scope), "RB_InClosedSystems");
  RB_InSystemsByList =
      Named(new QRadioButton(QStringLiteral("В подсистемах по списку:"), scope), "RB_InSystemsByList");
  RB_InOpenSystems->setChecked(true);
  CheckListBox1 = Named(new QListWidget(scope), "CheckListBox1");
  CB_RootBlock = Named(new QCheckBox(QStringLiteral("Обработать блок главной системы"), scope), "CB_RootBlock");
  auto* scopeLayout = new QVBoxLayout(scope);
  for (QWidget* w : std::initializer_list<QWidget*>{RB_InAllSystems, RB_InOpenSystems, RB_InClosedSystems,
                                                    RB_InSystemsByList, CheckListBox1, CB_RootBlock})
    scopeLayout->addWidget(w);

  GB_Actions = Named(new QGroupBox(QStringLiteral(" Действия "), this), "GB_Actions");
  StringGrid1 = Named(new QTableWidget(0, 2, GB_Actions), "StringGrid1");
  // Whole-row, single selection fits CurrentRow, which knows just one current action.
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not typed into; a double click is left free to open the action dialog through
  // PropButtonClick.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  // Stands in for the grid while the list is empty. Both are in the layout, and UpdateControls
  // shows one of them at a time.
  Panel1 = Named(new QLabel(GB_Actions), "Panel1");
  Panel1->setAlignment(Qt::AlignCenter);
  AddButton = Named(new QPushButton(QStringLiteral("Добавить действие"), GB_Actions), "AddButton");
  PropButton = Named(new QPushButton(QStringLiteral("Изменить действие"), GB_Actions), "PropButton");
  UpButton = Named(new QPushButton(QStringLiteral("Наверх"), GB_Actions), "UpButton");
  DownButton = Named(new QPushButton(QStringLiteral("Вниз"), GB_Actions), "DownButton");
  DeleteButton = Named(new QPushButton(QStringLiteral("Удалить действие"), GB_Actions), "DeleteButton");
  NewButton = Named(new QPushButton(QStringLiteral("Очистить список"), GB_Actions), "NewButton");
  auto* listButtons = new QHBoxLayout;
  for (QPushButton* b : {AddButton, PropButton, UpButton, DownButton, DeleteButton, NewButton})
    listButtons->addWidget(b);
  auto* actionsLayout = new QVBoxLayout(GB_Actions);
  actionsLayout->addLayout(listButtons);
  actionsLayout->addWidget(StringGrid1, 1);
  actionsLayout->addWidget(Panel1, 1);

  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  OkButton = Named(new QPushButton(QStringLiteral("Старт"), this), "OkButton");
  OkButton->setDefault(true);
  CancelButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "CancelButton");
  OptLoadButton = Named(new QPushButton(QStringLiteral("Загрузить..."), this), "OptLoadButton");
  OptSaveButton = Named(new QPushButton(QStringLiteral("Сохранить..."), this), "OptSaveButton");
  Button1 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button1");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OptLoadButton);
  buttons->addWidget(OptSaveButton);
  buttons->addWidget(ProgressBar1, 1);
  buttons->addStretch();
  for (QPushButton* b : {OkButton, CancelButton, Button1}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scope);
  layout->addWidget(GB_Actions, 1);
  layout->addLayout(buttons);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, OkButton, Button1, CancelButton);
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  // Stored as members because CodeText needs them at each refill of the grid, when the holder no
  // longer exists.
  selText_ = BatchFormWord(holder, "GridText_Sel", u"Выбрать");
  applyText_ = BatchFormWord(holder, "GridText_Apply", u"Установить");
  delText_ = BatchFormWord(holder, "GridText_Del", u"Стереть");
  StringGrid1->setHorizontalHeaderLabels({BatchFormWord(holder, "Col_Action", u"Действие"),
                                          BatchFormWord(holder, "Col_File", u"Файл")});
  StringGrid1->setColumnWidth(0, kBatchCodeColumnWidth);
  Panel1->setText(GeneralWord(gwEmptyListsWord));
  const QString filter = BatchFormWord(holder, "BatchFilesFilter", u"Файлы пакетной обработки") +
                         QStringLiteral(" (*.set);;") + GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
  // Without a scheme file the folder stays empty instead of being worked out from an empty name.
  const QString schemeFolder = schemeFile.isEmpty() ? QString() : QFileInfo(schemeFile).absolutePath();
  OptOpenDialog = Named(new TFileDialog(this), "OptOpenDialog");
  OptOpenDialog->setWindowTitle(QStringLiteral("Загрузка установок"));
  OptOpenDialog->setFileMode(QFileDialog::ExistingFile);
  OptSaveDialog = Named(new TFileDialog(this), "OptSaveDialog");
  OptSaveDialog->setWindowTitle(QStringLiteral("Сохранение установок"));
  OptSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  for (QFileDialog* dialog : {OptOpenDialog, OptSaveDialog}) {
    dialog->setDefaultSuffix(QStringLiteral("set"));
    dialog->setNameFilter(filter);
    dialog->setDirectory(schemeFolder);
  }

  // Unlike clicked, toggled also fires for setChecked, so ShowOptions triggers UpdateControls
  // while it is still halfway through. That does no harm because UpdateControls only derives
  // states, and FillGrid calls it once more at the end.
  for (QRadioButton* radio : {RB_InAllSystems, RB_InOpenSystems, RB_InClosedSystems, RB_InSystemsByList})
    connect(radio, &QRadioButton::toggled, this, [this] { UpdateControls(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PropButtonClick(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(); });
  connect(PropButton, &QPushButton::clicked, this, [this] { PropButtonClick(); });
  connect(UpButton, &QPushButton::clicked, this, [this] { UpButtonClick(); });
  connect(DownButton, &QPushButton::clicked, this, [this] { DownButtonClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  connect(OptLoadButton, &QPushButton::clicked, this, [this] { OptLoadButtonClick(); });
  connect(OptSaveButton, &QPushButton::clicked, this, [this] { OptSaveButtonClick(); });
  connect(Button1, &QPushButton::clicked, this, [] { SysWinShellHost().OpenHelpTopic("m_BatchProcess"); });

  // Both action handlers go through this function and do nothing when it is empty. The folder is
  // captured by value since the local ends with the constructor; a new form is built for each
  // edit.
  EditAction = [this, schemeFolder](char& code, QString& file) {
    TBatchProcessActionForm form(this);
    form.SchemeFolder = schemeFolder;
    return form.Edit(code, file);
  };

  // The order matters: FillSystems puts the subsystems into options_, ShowOptions copies them to
  // the controls, and LoadOptions below begins by reading those controls back. Without ShowOptions
  // in between, an empty list widget would be read as no ticks at all.
  FillSystems();
  ShowOptions();
  // The file used last is loaded silently. A name that no longer leads to a file is passed over
  // without a message.
  const QString last = LastBatchOptionsFile();
  if (!last.isEmpty() && PathLeadsToEntry(last)) {
    if (LoadOptions(last, false)) {
      for (QFileDialog* dialog : {OptOpenDialog, OptSaveDialog})
        dialog->setDirectory(QFileInfo(last).absolutePath());
      OptSaveDialog->selectFile(QFileInfo(last).fileName());
    } else {
      // A failed read may have left part of the actions in options_; an incomplete list is not
      // offered for running.
      options_.Actions.clear();
      ShowOptions();
    }
  }
}

TBatchProcessForm::~TBatchProcessForm() {
  // Another dialog may have taken the global pointer meanwhile, so it is cleared only if it still
  // means this one.
  if (BatchProcessForm == this) BatchProcessForm = nullptr;
}

// Changes options_ alone; the list widget follows at the next ShowOptions.
void TBatchProcessForm::FillSystems() {
  FillBatchSystemItems(root_, *host_, options_);
}

void TBatchProcessForm::ShowOptions() {
  // Qt does not let the checked button of an exclusive group be unchecked directly. The false
  // calls here therefore have no effect on it, and it goes off when another button is checked.
  RB_InAllSystems->setChecked(options_.Checked("RB_InAllSystems"));
  RB_InOpenSystems->setChecked(options_.Checked("RB_InOpenSystems"));
  RB_InClosedSystems->setChecked(options_.Checked("RB_InClosedSystems"));
  RB_InSystemsByList->setChecked(options_.Checked("RB_InSystemsByList"));
  CB_RootBlock->setChecked(options_.Checked("CB_RootBlock"));
  CheckListBox1->clear();
  for (qsizetype i = 0; i < options_.SystemItems.size(); ++i) {
    auto* item = new QListWidgetItem(options_.SystemItems[i], CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The ticks may be fewer than the items, and an item without one counts as unticked: with 5
    // items and 3 ticks, positions 3 and 4 come out unchecked.
    const bool ticked = size_t(i) < options_.SystemChecks.size() && options_.SystemChecks[size_t(i)];
    // Set for unticked items too, because a list item shows no check box until it has a check
    // state.
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Rows are passed counting from 1, with 0 for no row, so a list that has actions starts on its
  // first.
  FillGrid(options_.Actions.empty() ? 0 : 1);
}

// Brings the scope settings in options_ up to date. The actions are not read back, since the
// handlers edit them in options_ directly.
void TBatchProcessForm::ReadControls() {
  for (QRadioButton* radio : {RB_InAllSystems, RB_InOpenSystems, RB_InClosedSystems, RB_InSystemsByList})
    if (radio->isChecked()) options_.SetChecked(radio->objectName().toLatin1().constData(), true);
  options_.SetChecked("CB_RootBlock", CB_RootBlock->isChecked());
  // Sized by the items in options_ and filled as far as the widget reaches, so no index leaves
  // either list. If the widget is shorter, the remaining ticks stay false.
  options_.SystemChecks.assign(size_t(options_.SystemItems.size()), false);
  for (int i = 0; i < CheckListBox1->count() && i < options_.SystemItems.size(); ++i)
    options_.SystemChecks[size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
}

// Returns the live member, not a snapshot: later edits in the dialog show through the reference.
const TBatchOptions& TBatchProcessForm::Options() {
  ReadControls();
  return options_;
}

// A code that is neither baApply nor baDelete reads as a selection, the same choice the action
// dialog makes.
QString TBatchProcessForm::CodeText(char code) const {
  return code == baApply ? applyText_ : code == baDelete ? delText_ : selText_;
}

// Redraws the whole grid from options_.Actions. currentRow counts from 1, and a value outside the
// list leaves the grid's current cell alone.
void TBatchProcessForm::FillGrid(int currentRow) {
  StringGrid1->setRowCount(int(options_.Actions.size()));
  for (int row = 0; row < int(options_.Actions.size()); ++row) {
    const TBatchAction& action = options_.Actions[size_t(row)];
    auto* code = new QTableWidgetItem(CodeText(action.Code));
    // The cell has room for the bare name; the tooltip gives the full path.
    auto* file = new QTableWidgetItem(QFileInfo(action.File).fileName());
    file->setToolTip(action.File);
    // The table takes ownership of the items and deletes the ones they replace.
    StringGrid1->setItem(row, 0, code);
    StringGrid1->setItem(row, 1, file);
  }
  if (currentRow > 0 && currentRow <= int(options_.Actions.size()))
    StringGrid1->setCurrentCell(currentRow - 1, 0);
  // Called explicitly because the grid reports only a change of the current cell. After a deletion
  // the same cell can stay current while the number of actions, and with it the Down button, has
  // changed.
  UpdateControls();
}

// The current action counted from 1, or 0 for none: grid row 2 gives 3, which means Actions[2].
// The list is tested first because the grid can still hold old rows between a change of options_
// and the next FillGrid.
int TBatchProcessForm::CurrentRow() const {
  if (options_.Actions.empty()) return 0;
  const int row = StringGrid1->currentRow();
  return row < 0 ? 0 : row + 1;
}

// Safe to call at any moment after construction of the controls, as it changes no options and
// works from the current state alone.
void TBatchProcessForm::UpdateControls() {
  const bool empty = options_.Actions.empty();
  const int row = CurrentRow();
  const int count = int(options_.Actions.size());
  const bool running = Running();
  StringGrid1->setVisible(!empty);
  Panel1->setVisible(empty);
  CheckListBox1->setEnabled(RB_InSystemsByList->isChecked());
  PropButton->setEnabled(!empty && row >= 1);
  DeleteButton->setEnabled(!empty && row >= 1);
  // With three actions, row 1 can only move down, row 2 both ways and row 3 only up.
  UpButton->setEnabled(!empty && row >= 2);
  DownButton->setEnabled(!empty && row >= 1 && row < count);
  NewButton->setEnabled(!empty);
  OptSaveButton->setEnabled(!empty);
  ProgressBar1->setVisible(running);
  OptLoadButton->setVisible(!running);
  OptSaveButton->setVisible(!running);
  Button1->setVisible(!running && SysWinShellHost().HelpFileExists());
  OkButton->setEnabled(!empty && !running);
  // Events are processed during a run, so the action list is locked as a whole to keep it from
  // being edited while it is carried out. Cancel lies outside this group and stays usable.
  GB_Actions->setEnabled(!running);
}

// The new action starts as a selection without a file and goes to the end of the list, where it
// becomes the current row.
void TBatchProcessForm::AddButtonClick() {
  char code = baSelect;
  QString file;
  if (!EditAction || !EditAction(code, file)) return;
  options_.Actions.push_back({code, file});
  FillGrid(int(options_.Actions.size()));
}

void TBatchProcessForm::PropButtonClick() {
  const int row = CurrentRow();
  if (row < 1 || !EditAction) return;
  TBatchAction& action = options_.Actions[size_t(row - 1)];
  // The editor gets copies because it writes both values back even on Cancel; the list is changed
  // only after it returns true.
  char code = action.Code;
  QString file = action.File;
  if (!EditAction(code, file)) return;
  options_.Actions[size_t(row - 1)] = {code, file};
  FillGrid(row);
}

void TBatchProcessForm::UpButtonClick() {
  const int row = CurrentRow();
  if (row < 2) return;
  // For row 3 this swaps positions 2 and 1, and the moved action stays current as row 2.
  std::swap(options_.Actions[size_t(row - 1)], options_.Actions[size_t(row - 2)]);
  FillGrid(row - 1);
}

void TBatchProcessForm::DownButtonClick() {
  const int row = CurrentRow();
  if (row < 1 || row >= int(options_.Actions.size())) return;
  // For row 2 of 3 this swaps positions 1 and 2, and the moved action becomes row 3.
  std::swap(options_.Actions[size_t(row - 1)], options_.Actions[size_t(row)]);
  FillGrid(row + 1);
}

void TBatchProcessForm::DeleteButtonClick() {
  const int row = CurrentRow();
  if (row < 1) return;
  options_.Actions.erase(options_.Actions.begin() + (row - 1));
  // The row number is kept, so the action after the deleted one becomes current. At the end it
  // steps back: deleting row 3 of 3 gives min(3, 2) = 2, and deleting the only action gives 0.
  FillGrid(std::min(row, int(options_.Actions.size())));
}

void TBatchProcessForm::NewButtonClick() {
  if (options_.Actions.empty()) return;
  // An answer other than Yes keeps the list.
  if (BatchFormMessage(this, "BatchProcessClearAsk", u"Очистить список действий?", 36) != kIdYes) return;
  options_.Actions.clear();
  FillGrid(0);
}

// Reads the file into a copy of the current options, so a missing or malformed file leaves
// options_ and the controls as they were. ReadControls runs first to let the copy start from what
// the user sees.
bool TBatchProcessForm::LoadOptions(const QString& fileName, bool showMessages) {
  ReadControls();
  TBatchOptions loaded = options_;
  const TBatchOptionsResult result = LoadBatchOptionsFile(fileName, loaded);
  if (result == TBatchOptionsResult::NotFound || result == TBatchOptionsResult::BadFormat) {
    if (showMessages) {
      if (result == TBatchOptionsResult::NotFound)
        BatchFileMessage("FileNotFound", u"Файл \"%s\" не существует", fileName);
      else
        BatchFileMessage("FileBadFormatMsg", u"Неверный формат файла:\n%s", fileName);
    }
    return false;
  }
  // What was read stays, also when the rest of the file failed.
  options_ = loaded;
  ShowOptions();
  // The part that was read is already on screen, but false tells the caller that it is incomplete:
  // the constructor then drops the actions, and OptLoadButtonClick does not remember the file.
  if (result != TBatchOptionsResult::Ok) {
    if (showMessages) BatchFileMessage("FileReadErrorMsg", u"Ошибка чтения файла:\n%s", fileName);
    return false;
  }
  return true;
}

bool TBatchProcessForm::SaveOptions(const QString& fileName) {
  ReadControls();
  // Ends with this method, so the wait cursor is gone before the caller shows a write error.
  TWaitCursor wait;
  return SaveBatchOptionsFile(fileName, options_) == TBatchOptionsResult::Ok;
}

void TBatchProcessForm::OptSaveButtonClick() {
  if (!ExecuteCommonDialog(OptSaveDialog) || ChosenFileNames(*OptSaveDialog).isEmpty()) return;
  const QString fileName = ChosenFileName(*OptSaveDialog);
  // Both dialogs follow the chosen folder, so the next load starts where the last save went.
  for (QFileDialog* dialog : {OptOpenDialog, OptSaveDialog})
    dialog->setDirectory(QFileInfo(fileName).absolutePath());
  LastBatchOptionsFile() = fileName;
  if (!SaveOptions(fileName)) FileWriteErrorMsg(fileName);
}

void TBatchProcessForm::OptLoadButtonClick() {
  if (!ExecuteCommonDialog(OptOpenDialog) || ChosenFileNames(*OptOpenDialog).isEmpty()) return;
  const QString fileName = ChosenFileName(*OptOpenDialog);
  for (QFileDialog* dialog : {OptOpenDialog, OptSaveDialog})
    dialog->setDirectory(QFileInfo(fileName).absolutePath());
  // Proposes the loaded name for the next save.
  OptSaveDialog->selectFile(QFileInfo(fileName).fileName());
  if (LoadOptions(fileName, true)) LastBatchOptionsFile() = fileName;
}

void TBatchProcessForm::OkButtonClick() {
  // Tested here as well as in the button states, because events processed during a run could bring
  // a second start.
  if (options_.Actions.empty() || Running()) return;
  // The scope controls do not write to options_ on their own, so the run would otherwise use old
  // settings.
  ReadControls();
  // Declared before the run, which uses it, so that it is destroyed after the run.
  TFormRunHost runHost(*this, *host_);
  TBatchRun run(options_, root_, runHost);
  // With no subsystem to work on nothing is started, and the dialog stays open for another choice.
  if (run.CountTargets() == 0) {
    BatchFormMessage(this, "NoSystemForBatchProcess",
                     u"Нет ни одной подсистемы, в которой будут выполняться указанные действия", 64);
    return;
  }
  bool completed = false;
  {
    // The inner block ends the wait cursor before the result messages appear.
    TWaitCursor wait;
    // From here until it is reset, Cancel and closing the dialog go to this run. It has to be set
    // before UpdateControls, which shows the bar and locks the list according to it.
    run_ = &run;
    // One step for each action in each subsystem: 3 actions in 4 subsystems give a range of 0 to
    // 12.
    ProgressBar1->setRange(0, int(options_.Actions.size()) * run.CountTargets());
    ProgressBar1->setValue(0);
    UpdateControls();
    // Lets the bar and the locked controls be painted before the first action begins.
    QCoreApplication::processEvents();
    completed = run.Run();
    // The run is a local object, so the pointer must not outlive it; the controls are then
    // released for the messages that follow.
    run_ = nullptr;
    UpdateControls();
  }
  if (run.Errors.isEmpty()) {
    if (completed)
      BatchFormMessage(this, "BatchProcessComplete", u"Пакетная обработка завершена", 64);
    else
      BatchFormMessage(this, "BatchProcessCancelled", u"Операция прервана", 64);
  } else {
    // Errors replace the closing message. If the run was also stopped, that is added as the last
    // line of the same list.
    QStringList lines = run.Errors;
    if (!completed)
      lines << Utf8ToUStr(LoadInterfaceText(kBatchFormGroup, "BatchProcessCancelled", kTextMessage,
                                            "Операция прервана"));
    MainFormServices()->ShowErrorList(lines);
  }
  // Closes with kIdOk whether the run was completed, stopped or had errors.
  done(kIdOk);
}

// During a run this only asks it to stop. The click is handled inside the event processing of
// Step, with OkButtonClick still on the stack, so the dialog stays open until Run returns and
// OkButtonClick closes it.
void TBatchProcessForm::CancelButtonClick() {
  if (run_) {
    run_->Cancel();
    return;
  }
  done(kIdCancel);
}

void TBatchProcessForm::reject() {
  // Escape and the title bar during a run ask it to stop, as Cancel does.
  if (run_) {
    run_->Cancel();
    return;
  }
  QDialog::reject();
}

void TBatchProcessForm::showEvent(QShowEvent* event) {
  // The list of subsystems follows the scheme as it is now; the ticks are
  // the open subsystems.
  ReadControls();
  // The radio choice, the root-block box and the actions survive the refill because they are
  // already in options_.
  FillSystems();
  ShowOptions();
  QDialog::showEvent(event);
}

// The help button gets the first look at a key; what it does not take goes to QDialog, which
// handles Enter and Escape.
void TBatchProcessForm::keyPressEvent(QKeyEvent* event) {
  if (FormKeyHelpButton(this, Button1, event)) return;
  QDialog::keyPressEvent(event);
}
