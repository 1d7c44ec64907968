/*
 * Shows the interface tools as a page of controls and passes the user's actions to the
 * TInterfaceModTools object it owns. Type changes, creation, export and import run in one cycle:
 * PullValues copies control states into tools_, a handler of tools_ works on them, and PushValues
 * shows the resulting modification list and enabled states. In the other direction tools_ reaches
 * the tab as its host, for file dialogs, the busy cursor and model data; the last is forwarded to
 * models_ when one is set. The data list is filled outside that cycle, under the Filling flag.
 */
#include "interface_texts/ui/interface_tools_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/file_listing.h"
#include "foundation/shell_services.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/file_dialog_filters.h"
#include "platform/ui/native_file_dialog.h"

namespace {

// The caption is decoded as UTF-8 because the callers pass Cyrillic literals; the object name is
// plain ASCII, for which Latin-1 is enough.
QCheckBox* ToolsCheckBox(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QComboBox* ToolsComboBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Sizes the box by a minimum contents length rather than by its longest entry, so long file
  // paths in a list do not widen the page.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

QPushButton* ToolsButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// tools_ receives the tab as its host while the tab is still being built. It is declared before
// models_ and the control pointers, so none of these are set yet while its constructor runs.
TInterfaceToolsTab::TInterfaceToolsTab(QWidget* parent) : QWidget(parent), tools_(*this) {
  setObjectName(QStringLiteral("InterfaceToolsTab"));
  setWindowTitle(tools_.Texts.Caption);

  types_ = ToolsComboBox("CB_InterfaceTypes", this);
  types_->addItem(tools_.Texts.TypeLanguage);
  mods_ = ToolsComboBox("CB_InterfaceMod", this);
  dataType_ = ToolsComboBox("CB_DataType", this);
  // The order is a contract: FillInterfaceDataList takes index 1 for the modules, and PullValues
  // passes the index on as DataSource.
  dataType_->addItems({QStringLiteral("Файл описания"), QStringLiteral("Модели схемы")});
  dataFile_ = ToolsComboBox("CB_InterfaceFile", this);
  auto* exportButton = ToolsButton("Btn_InterfaceExport", "Экспорт...", this);
  auto* importButton = ToolsButton("Btn_InterfaceImport", "Импорт...", this);
  onlyNew_ = ToolsCheckBox("CB_ExportOnlyNew", "Только новые описания", this);
  join_ = ToolsCheckBox("CB_JoinSimilar", "Объединить одинаковые", this);
  modName_ = new QLineEdit(this);
  modName_->setObjectName(QStringLiteral("E_InterfaceModName"));
  ownPanelLib_ = ToolsCheckBox("CB_OwnPanelLib", "Своя панель и библиотека блоков", this);
  ownTemplates_ = ToolsCheckBox("CB_OwnTemplates", "Своя папка шаблонов", this);
  ownDocs_ = ToolsCheckBox("CB_OwnDocs", "Своя папка документации", this);
  ownStruct_ = ToolsCheckBox("CB_OwnStruct", "Свои структуры", this);
  ownStyles_ = ToolsCheckBox("CB_OwnStyles", "Свои стили связей и шин", this);
  ownTools_ = ToolsCheckBox("CB_OwnTools", "Свой список модулей расширения", this);
  ownAutocomp_ = ToolsCheckBox("CB_OwnAutocomp", "Свой список автокомпиляции", this);
  ownSamples_ = ToolsCheckBox("CB_OwnSamples", "Своя папка примеров схем", this);
  auto* createButton = ToolsButton("Btn_CreateInterface", "Создать...", this);

  auto* grid = new QGridLayout;
  // The buddy links a label to the control it describes. The heading of the creation part has no
  // control of its own and passes null.
  const auto label = [this](const char* name, const char* caption, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label("L_InterfaceTypes", "Тип модификации интерфейса:", types_), 0, 0);
  grid->addWidget(types_, 0, 1);
  grid->addWidget(label("L_InterfaceMod", "Модификация:", mods_), 1, 0);
  grid->addWidget(mods_, 1, 1);
  grid->addWidget(label("L_DataType", "Данные", dataType_), 2, 0);
  grid->addWidget(dataType_, 2, 1);
  grid->addWidget(dataFile_, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(exportButton);
  buttons->addWidget(importButton);
  buttons->addWidget(onlyNew_);
  buttons->addWidget(join_);
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 2);
  // The creation of a new description, below a dividing line.
  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel4"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  grid->addWidget(bevel, 5, 0, 1, 2);
  auto* createLabel = label("L_CreateNewInterafce", "Создание новой модификации интерфейса", nullptr);
  grid->addWidget(createLabel, 6, 0, 1, 2);
  auto* nameLabel = label("L_InteraceModName", "Имя модификации:", modName_);
  grid->addWidget(nameLabel, 7, 0);
  grid->addWidget(modName_, 7, 1);
  // The eight check boxes take rows 8 to 15, and `row` is then 16 for the button. A box added to
  // this list moves the button down by itself.
  int row = 8;
  for (QCheckBox* box : {ownPanelLib_, ownTemplates_, ownDocs_, ownStruct_, ownStyles_, ownTools_,
                         ownAutocomp_, ownSamples_})
    grid->addWidget(box, row++, 0, 1, 2);
  grid->addWidget(createButton, row, 0);
  // ShowCreateInterfaceControls works through this list, so a control added to the creation part
  // must be entered here as well, or it stays visible when the rest is hidden.
  createControls_ = {bevel,        createLabel,   nameLabel, modName_,     ownPanelLib_,
                     ownTemplates_, ownDocs_,     ownStruct_, ownStyles_,  ownTools_,
                     ownAutocomp_, createButton,  ownSamples_};
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();

  // The connections come after the controls are created and filled. Adding the first entry to an
  // empty combo box changes its current index, and a handler run by that would read control
  // pointers not set yet.
  connect(types_, &QComboBox::currentIndexChanged, this, [this] { TypesChange(); });
  connect(dataType_, &QComboBox::currentIndexChanged, this, [this] { FillInterfaceDataList(); });
  connect(dataFile_, &QComboBox::currentIndexChanged, this, [this] { FileChange(); });
  connect(exportButton, &QPushButton::clicked, this, [this] { RunExchange(true); });
  connect(importButton, &QPushButton::clicked, this, [this] { RunExchange(false); });
  connect(createButton, &QPushButton::clicked, this,
          [this] { Run(&TInterfaceModTools::CreateInterfaceClick); });

  // The signals of the first filling went unheard, so both updates are made by hand once. models_
  // is still null here, and the data kind is index 0, so the list starts with the description
  // files.
  TypesChange();
  FillInterfaceDataList();
}

TInterfaceToolsTab::~TInterfaceToolsTab() = default;

void TInterfaceToolsTab::ShowCreateInterfaceControls(bool show) {
  for (QWidget* w : createControls_) w->setVisible(show);
}

// Must run before a handler of tools_, which sees only these copies and not the controls. The data
// entry is passed both as text and as position; the position is -1 when nothing is selected.
void TInterfaceToolsTab::PullValues() {
  tools_.TypeIndex = types_->currentIndex();
  tools_.ModIndex = mods_->currentIndex();
  tools_.DataSource = dataType_->currentIndex();
  tools_.DataName = dataFile_->currentText();
  tools_.DataIndex = dataFile_->currentIndex();
  tools_.ExportOnlyNew = onlyNew_->isChecked();
  tools_.JoinSimilar = join_->isChecked();
  tools_.NewModName = modName_->text();
  tools_.OwnPanelLib = ownPanelLib_->isChecked();
  tools_.OwnTemplates = ownTemplates_->isChecked();
  tools_.OwnStruct = ownStruct_->isChecked();
  tools_.OwnStyles = ownStyles_->isChecked();
}

void TInterfaceToolsTab::PushValues() {
  // Clearing and refilling change the current index several times; the blocker keeps these passing
  // states from listeners of the box.
  const QSignalBlocker blocker(mods_);
  mods_->clear();
  mods_->addItems(tools_.Modifications);
  // The index can be set only once the entries are in, since clear() has dropped the previous
  // selection.
  mods_->setCurrentIndex(tools_.ModIndex);
  mods_->setEnabled(tools_.ModificationsEnabled);
  for (QCheckBox* box : {ownPanelLib_, ownTemplates_, ownDocs_, ownStruct_, ownStyles_, ownTools_,
                         ownAutocomp_})
    box->setEnabled(tools_.SwitchesEnabled);
}

void TInterfaceToolsTab::TypesChange() { Run(&TInterfaceModTools::InterfaceTypesChange); }

// Only pulls: the modification list and the enabled states are not rebuilt when another data entry
// is selected.
void TInterfaceToolsTab::FileChange() {
  PullValues();
  tools_.InterfaceFileChange();
}

// Takes the handler as a member pointer, so that handlers without arguments share one pull, call,
// push order. RunExchange repeats that order for the call that needs a direction.
void TInterfaceToolsTab::Run(void (TInterfaceModTools::*handler)()) {
  PullValues();
  (tools_.*handler)();
  PushValues();
}

void TInterfaceToolsTab::RunExchange(bool isExport) {
  PullValues();
  tools_.ExportImportClick(isExport);
  PushValues();
}

void TInterfaceToolsTab::FillInterfaceDataList() {
  // Filling is held in tools_ and turns away a nested call, which would otherwise clear the list
  // while the outer call is still adding to it.
  if (tools_.Filling) return;
  tools_.Filling = true;
  {
    // Without the blocker, clear() and the first added entry would each be able to start
    // FileChange on a half-filled list. The inner scope ends the blocking before Filling is reset.
    // As a result no FileChange follows a refill, and tools_ learns the new entry at the next
    // PullValues.
    const QSignalBlocker blocker(dataFile_);
    dataFile_->clear();
    if (dataType_->currentIndex() == 1) {
      const QStringList modules = AutoCompiledModules();
      // The empty string in front shifts the modules by one: for modules A and B the list is "",
      // A, B, with A at index 1.
      tools_.Modules = QStringList{QString()} + modules;
      dataFile_->addItems(tools_.ModuleEntries(modules));
      dataFile_->setCurrentIndex(0);
    } else {
      // The description files of the folder and of its sub-folders, by
      // their path in the folder.
      QStringList files;
      // The folder name is appended without a separator, so ProgramFolderPath has to end with one.
      ListFilesRecursive(ProgramFolderPath.GetUnicode() + QStringLiteral("Description"), QString(),
                         QStringLiteral("*.dat"), QString(), files);
      files.sort();
      dataFile_->addItems(files);
      // The file used last is selected again if it is still listed, otherwise the first one; an
      // empty list gets -1.
      const int last = dataFile_->findText(tools_.LastDatFile);
      dataFile_->setCurrentIndex(last >= 0 ? last : (dataFile_->count() > 0 ? 0 : -1));
    }
  }
  tools_.Filling = false;
}

// Called by tools_ as its host. An empty result means that the dialog was cancelled or gave no
// file.
QString TInterfaceToolsTab::ChooseExchangeFile(bool isExport, const TIntfDialogSetup& setup) {
  TFileDialog dialog(this);
  dialog.setObjectName(isExport ? QStringLiteral("IntfExportDialog") : QStringLiteral("IntfImportDialog"));
  dialog.setWindowTitle(isExport ? QStringLiteral("Файл экспорта") : QStringLiteral("Файл импорта"));
  dialog.setAcceptMode(isExport ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An export may name a file that does not exist yet, while an import needs one that does.
  dialog.setFileMode(isExport ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = StoredFilterToNameFilters(setup.Filter);
  dialog.setNameFilters(filters);
  // FilterIndex counts from 1: a value of 2 selects filters[1]. Zero or a value beyond the list
  // leaves the dialog's own selection.
  if (setup.FilterIndex >= 1 && setup.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[setup.FilterIndex - 1]);
  dialog.setDirectory(setup.Folder);
  if (!setup.FileName.isEmpty()) dialog.selectFile(setup.FileName);
  if (!ExecuteCommonDialog(&dialog) || ChosenFileNames(dialog).isEmpty()) return {};
  return ChosenFileName(dialog);
}

// Qt keeps override cursors on a stack, so each BeginBusy needs exactly one EndBusy, on error
// paths too, or the wait cursor stays.
void TInterfaceToolsTab::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void TInterfaceToolsTab::EndBusy() { QApplication::restoreOverrideCursor(); }

// models_ is not owned by the tab: whoever installs it must keep it alive or set it back to null.
// While it is null, this answers false.
bool TInterfaceToolsTab::SchemeHasAutoCompiledModels() {
  return models_ && models_->SchemeHasAutoCompiledModels();
}

QStringList TInterfaceToolsTab::AutoCompiledModules() {
  return models_ ? models_->AutoCompiledModules() : QStringList();
}

int32_t TInterfaceToolsTab::ExportImportModuleUIData(const QString& module, bool isExport,
                                                     const std::string& type, TInterfaceGroups& table,
                                                     int32_t format, bool newOnly, const QString& file,
                                                     const std::string& mod) {
  // Without a models host nothing is exchanged, and the result is 1.
  return models_ ? models_->ExportImportModuleUIData(module, isExport, type, table, format, newOnly,
                                                     file, mod)
                 : 1;
}
