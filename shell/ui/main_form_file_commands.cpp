// The main window's scheme file commands (File menu, history, templates)
// and the queued load and save.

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
#include "shell/ui/main_form_file_commands.h"
#include "shell/ui/main_form_parts.h"
#include "shell/ui/main_form_scheme.h"

namespace {

// The drop-down part of a button of the general tool bar. It hangs on the
// button, not on its command: a command that has a menu takes the menu's
// enabled state, and the main window's menus go grey with it while it is
// hidden (/hide, a controlling program), so "Новый" and "Загрузить" of a
// floating bar went grey though their commands were open. A child of the
// button, the drop-down is usable wherever the bar takes input. Null when
// the bar shows no button for the command.
QMenu* MakeButtonDropDown(QToolBar* bar, QAction* command, const char* name) {
  auto* button = bar ? qobject_cast<QToolButton*>(bar->widgetForAction(command)) : nullptr;
  if (!button) return nullptr;
  auto* menu = new QMenu(button);
  menu->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  // A click on the button still runs the command; its arrow opens the menu.
  button->setPopupMode(QToolButton::MenuButtonPopup);
  return menu;
}

}  // namespace

bool TMainFormFileCommands::OpenSchemeFile(const QString& fileName, bool asTemplate) {
  form_.Scheme().ReadOptions();
  return form_.Scheme().Document.LoadFile(fileName, asTemplate, 0);
}

bool TMainFormFileCommands::OpenHistorySchemeFile(const QString& fileName) {
  if (!form_.Scheme().Document.Holds(fileName)) return OpenSchemeFile(fileName, false);
  // The scheme is open already: its window comes to the front as it is.
  if (form_.State().SchemeRoot) form_.State().SchemeRoot->ShowWindow();
  return true;
}

bool TMainFormFileCommands::OpenSchemeFileIfExists(const QString& fileName) {
  form_.Scheme().ReadOptions();
  return form_.Scheme().Document.OpenFileIfExists(fileName);
}

QString TMainFormFileCommands::AskSaveBlockName(const QString& currentName, bool* binary) {
  const QString name = form_.Scheme().AskSaveBlockName(currentName);
  if (!name.isEmpty() && binary) *binary = false;
  return name;
}

void TMainFormFileCommands::NewScheme(bool showWindow, int32_t unloadFlags) {
  form_.Scheme().ReadOptions();
  form_.Scheme().Document.NewScheme(showWindow, unloadFlags);
}

void TMainFormFileCommands::M_NewSystemClick() {
  form_.Scheme().ReadOptions();
  form_.Scheme().Document.NewCommand();
}

void TMainFormFileCommands::M_LoadSystemClick() {
  form_.Scheme().ReadOptions();
  form_.Scheme().Document.LoadCommand();
}

void TMainFormFileCommands::M_SaveSystemClick() {
  form_.Scheme().ReadOptions();
  form_.Scheme().Document.Save();
}

void TMainFormFileCommands::M_SaveAsClick() {
  form_.Scheme().ReadOptions();
  if (!form_.Scheme().Document.Options.EnableEdit) return;
  form_.Scheme().Document.SaveAs(false, QString(), false);
}

void TMainFormFileCommands::M_SaveTemplateClick() {
  form_.Scheme().ReadOptions();
  const QString folder = form_.Scheme().Document.Options.TemplateFolder;
  if (!folder.isEmpty() && !QDir().mkpath(folder)) {
    const std::string name = folder.toStdString();
    const char* const placeholders[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "CantCreateDir", u"Невозможно создать папку\n\"%s\"", placeholders);
    return;
  }
  form_.Scheme().Document.SaveAs(false, QString(), true);
}

void TMainFormFileCommands::LoadSchemeFromQueue(const std::string& file, bool asTemplate,
                                                const std::string&, int32_t unloadOptions) {
  form_.Scheme().ReadOptions();
  form_.Scheme().Document.LoadFile(QString::fromStdString(file), asTemplate, unloadOptions);
}

bool TMainFormFileCommands::SaveSchemeAsForModel() {
  form_.Scheme().ReadOptions();
  return form_.Scheme().Document.SaveAs(false, QString(), false);
}

// Bit 0 of the options creates the file's folder first; bit 1 forbids the
// file dialog an untitled scheme without a given name would need. The
// scheme takes the name it is saved under.
void TMainFormFileCommands::SaveSchemeFromQueue(const std::string& file, int32_t options) {
  constexpr int32_t kQueuedSaveMakesFolder = 0x1;
  constexpr int32_t kQueuedSaveNoDialog = 0x2;
  form_.Scheme().ReadOptions();
  TSchemeDocument& document = form_.Scheme().Document;
  if (!document.Root()) return;
  QString name = QString::fromStdString(file);
  if (name.isEmpty() && !document.Untitled()) name = document.FileName();
  if (name.isEmpty() && (options & kQueuedSaveNoDialog)) return;
  if (!name.isEmpty() && (options & kQueuedSaveMakesFolder))
    EnsureDirectory(QFileInfo(name).absolutePath());
  document.SaveAs(false, name, false);
}

QMenu* TMainFormFileCommands::EnsureTemplatesPopupMenu() {
  TMainFormState& state = TMainFormParts::State(form_);
  if (state.TemplatesPopupMenu) return state.TemplatesPopupMenu;
  QAction* create = form_.Item("B_New");
  if (!create) return nullptr;
  // The button's arrow offers the templates.
  state.TemplatesPopupMenu = MakeButtonDropDown(form_.GeneralToolbar, create, "TemplatesPopupMenu");
  return state.TemplatesPopupMenu;
}

void TMainFormFileCommands::RebuildHistoryPopupMenu(const QStringList& names, bool emptyItem) {
  TMainFormState& state = TMainFormParts::State(form_);
  QAction* load = form_.Item("B_Load");
  if (!load) return;
  // The button's arrow opens the history.
  if (!state.HistoryPopupMenu)
    state.HistoryPopupMenu = MakeButtonDropDown(form_.GeneralToolbar, load, "HistoryPopupMenu");
  if (!state.HistoryPopupMenu) return;
  state.HistoryPopupMenu->clear();
  for (int32_t i = 0; i < names.size(); ++i) {
    QAction* item = state.HistoryPopupMenu->addAction(ShownFileNameText(names[i]));
    item->setProperty("Tag", i);
    item->setProperty("FileName", names[i]);
    QObject::connect(item, &QAction::triggered, &form_, [this, item] { form_.M_HistoryItemClick(item); });
  }
  if (names.isEmpty() && emptyItem) {
    QAction* none = state.HistoryPopupMenu->addAction(form_.State().EmptyListText.isEmpty()
                                                          ? QStringLiteral("(пусто)")
                                                          : form_.State().EmptyListText);
    none->setProperty("Tag", -1);
    none->setEnabled(false);
  }
}
