// The main window's scheme commands (File menu, history, templates), the
// modes and run commands, the queued load and save and the auto-save timer.

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QFileInfo>
#include <QTimer>

#include "execution/calc_run_state.h"
#include "foundation/file_listing.h"
#include "foundation/program_folders.h"
#include "platform/native_file_names.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/scheme_document.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

bool TMainForm::OpenSchemeFile(const QString& fileName, bool asTemplate) {
  scheme_->ReadOptions();
  return scheme_->Document.LoadFile(fileName, asTemplate, 0);
}

bool TMainForm::OpenHistorySchemeFile(const QString& fileName) {
  if (!scheme_->Document.Holds(fileName)) return OpenSchemeFile(fileName, false);
  // The scheme is open already: its window comes to the front as it is.
  if (SchemeRoot) SchemeRoot->ShowWindow();
  return true;
}

bool TMainForm::OpenSchemeFileIfExists(const QString& fileName) {
  scheme_->ReadOptions();
  return scheme_->Document.OpenFileIfExists(fileName);
}

QString TMainForm::AskSaveBlockName(const QString& currentName, bool* binary) {
  const QString name = scheme_->AskSaveBlockName(currentName);
  if (!name.isEmpty() && binary) *binary = false;
  return name;
}

void TMainForm::NewScheme(bool showWindow, int32_t unloadFlags) {
  scheme_->ReadOptions();
  scheme_->Document.NewScheme(showWindow, unloadFlags);
}

void TMainForm::SetModified(bool modified) { scheme_->SetModified(modified); }

bool TMainForm::IsModified() const { return scheme_->Document.Modified(); }

void TMainForm::UpdateAutoSaveTimer() { scheme_->UpdateAutoSaveTimer(); }

void TMainForm::AutoSaveTimerTimer() { scheme_->AutoSaveTimerTick(); }

void TMainForm::M_NewSystemClick() {
  scheme_->ReadOptions();
  scheme_->Document.NewCommand();
}

void TMainForm::M_LoadSystemClick() {
  scheme_->ReadOptions();
  scheme_->Document.LoadCommand();
}

void TMainForm::M_SaveSystemClick() {
  scheme_->ReadOptions();
  scheme_->Document.Save();
}

void TMainForm::M_SaveAsClick() {
  scheme_->ReadOptions();
  if (!scheme_->Document.Options.EnableEdit) return;
  scheme_->Document.SaveAs(false, QString(), false);
}

void TMainForm::M_SaveTemplateClick() {
  scheme_->ReadOptions();
  const QString folder = scheme_->Document.Options.TemplateFolder;
  if (!folder.isEmpty() && !QDir().mkpath(folder)) {
    const std::string name = folder.toStdString();
    const char* const placeholders[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "CantCreateDir", u"Невозможно создать папку\n\"%s\"", placeholders);
    return;
  }
  scheme_->Document.SaveAs(false, QString(), true);
}

void TMainForm::TemplateItem1Click() {}

void TMainForm::M_HistoryItemClick() {}

void TMainForm::M_EditModeClick() {
  if (ProgramOptions.EnableEdit) scheme_->Modes.EnterEditMode(true);
}

void TMainForm::M_CalcModeClick() { scheme_->Modes.EnterCalcModeChecked(); }

void TMainForm::M_StartClick() {
  if (ProgramOptions.RunInterface) StartCalcCommand(true, true);
}

void TMainForm::M_StepClick() {
  if (ProgramOptions.RunInterface) scheme_->Modes.StepCalc();
}

void TMainForm::M_StopClick() {
  if (ProgramOptions.RunInterface) StopCalc();
}

void TMainForm::M_ResetClick() {
  if (ProgramOptions.RunInterface) scheme_->Modes.Reset();
}

void TMainForm::StartCalcCommand(bool continuous, bool notify) {
  RunSettings().RunMode = ProgramSettings.RunMode;
  scheme_->Modes.StartCalc(continuous, notify);
}

void TMainForm::StopCalc() { scheme_->Modes.StopCalc(); }

void TMainForm::StartCalc() { StartCalcCommand(true, true); }

void TMainForm::EnterEditMode() { scheme_->Modes.EnterEditMode(true); }

void TMainForm::EnterCalcMode() { scheme_->Modes.EnterCalcModeChecked(); }

void TMainForm::ResetCalc() { scheme_->Modes.Reset(); }

void TMainForm::LoadSchemeFromQueue(const std::string& file, bool asTemplate,
                                    const std::string&, int32_t unloadOptions) {
  scheme_->ReadOptions();
  scheme_->Document.LoadFile(QString::fromStdString(file), asTemplate, unloadOptions);
}

bool TMainForm::SaveSchemeAsForModel() {
  scheme_->ReadOptions();
  return scheme_->Document.SaveAs(false, QString(), false);
}

// Bit 0 of the options creates the file's folder first; bit 1 forbids the
// file dialog an untitled scheme without a given name would need. The
// scheme takes the name it is saved under.
void TMainForm::SaveSchemeFromQueue(const std::string& file, int32_t options) {
  constexpr int32_t kQueuedSaveMakesFolder = 0x1;
  constexpr int32_t kQueuedSaveNoDialog = 0x2;
  scheme_->ReadOptions();
  TSchemeDocument& document = scheme_->Document;
  if (!document.Root()) return;
  QString name = QString::fromStdString(file);
  if (name.isEmpty() && !document.Untitled()) name = document.FileName();
  if (name.isEmpty() && (options & kQueuedSaveNoDialog)) return;
  if (!name.isEmpty() && (options & kQueuedSaveMakesFolder))
    EnsureDirectory(QFileInfo(name).absolutePath());
  document.SaveAs(false, name, false);
}

QMenu* TMainForm::EnsureTemplatesPopupMenu() {
  if (TemplatesPopupMenu) return TemplatesPopupMenu;
  QAction* create = Item("B_New");
  if (!create) return nullptr;
  TemplatesPopupMenu = new QMenu(this);
  TemplatesPopupMenu->setObjectName(QStringLiteral("TemplatesPopupMenu"));
  create->setMenu(TemplatesPopupMenu);
  // A click on the button still makes a new scheme; its arrow offers the templates.
  if (auto* button = qobject_cast<QToolButton*>(GeneralToolbar->widgetForAction(create)))
    button->setPopupMode(QToolButton::MenuButtonPopup);
  return TemplatesPopupMenu;
}

void TMainForm::RebuildHistoryPopupMenu(const QStringList& names, bool emptyItem) {
  QAction* load = Item("B_Load");
  if (!load) return;
  if (!HistoryPopupMenu) {
    HistoryPopupMenu = new QMenu(this);
    HistoryPopupMenu->setObjectName(QStringLiteral("HistoryPopupMenu"));
    load->setMenu(HistoryPopupMenu);
    // A click on the button still loads; its arrow opens the history.
    if (auto* button = qobject_cast<QToolButton*>(GeneralToolbar->widgetForAction(load)))
      button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  HistoryPopupMenu->clear();
  for (int32_t i = 0; i < names.size(); ++i) {
    QAction* item = HistoryPopupMenu->addAction(ShownFileNameText(names[i]));
    item->setProperty("Tag", i);
    const QString name = names[i];
    connect(item, &QAction::triggered, this, [this, name] { OpenHistorySchemeFile(name); });
  }
  if (names.isEmpty() && emptyItem) {
    QAction* none = HistoryPopupMenu->addAction(
        EmptyListText.isEmpty() ? QStringLiteral("(пусто)") : EmptyListText);
    none->setProperty("Tag", -1);
    none->setEnabled(false);
  }
}
