// The two menus built at run time from files on disk: the tool modules at
// the end of the Service menu, placed by their menu paths, and the help
// documents at the start of the "?" menu, placed by their menu paths and
// ordered by their order numbers and the order list. Items refer to their
// module or document only through their tag (the action's data).

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <string>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/path_macros.h"
#include "interface_texts/message_boxes.h"
#include "service_api/available_methods.h"
#include "service_api/module_setup_actions.h"
#include "service_api/module_setup_list.h"
#include "service_api/tool_module_descriptions.h"
#include "service_api/tool_modules.h"
#include "service_api/ui/module_setup_dialog.h"
#include "shell/help_menu_entries.h"
#include "shell/menu_path.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_tool_help_menus.h"

namespace {

// Tags of run-time items: -1 a submenu made for a menu path, n + 1 entry n
// of the list behind the menu; the form's own items have none (0).
constexpr int kPathSubmenuTag = -1;

int RuntimeMenuTag(const QAction* action) {
  const QVariant data = action->data();
  return data.isValid() ? data.toInt() : 0;
}

// Deletes the items made at run time (a submenu takes its items with it).
void DeleteRuntimeMenuItems(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (RuntimeMenuTag(action) == 0 || !action->objectName().isEmpty()) continue;
    menu->removeAction(action);
    if (QMenu* sub = action->menu())
      sub->deleteLater();
    else
      action->deleteLater();
  }
}

// Walks the levels but the last from `root`, making the submenus that are
// missing (a level matches a submenu of equal caption, letter case
// counting), and appends the last level as an item with `tag`.
QAction* AddMenuPathItem(QMenu* root, const QStringList& levels, int tag, QObject* owner) {
  QMenu* menu = root;
  for (qsizetype i = 0; i + 1 < levels.size(); ++i) {
    QMenu* next = nullptr;
    for (QAction* action : menu->actions())
      if (action->menu() && RuntimeMenuTag(action) == kPathSubmenuTag &&
          action->menu()->title() == levels[i]) {
        next = action->menu();
        break;
      }
    if (!next) {
      next = new QMenu(levels[i], menu);
      next->menuAction()->setData(kPathSubmenuTag);
      menu->addMenu(next);
    }
    menu = next;
  }
  auto* item = new QAction(levels.back(), owner);
  item->setData(tag);
  menu->addAction(item);
  return item;
}

QString HelpFolderOf(const TMainForm& form) {
  QString folder = form.State().HelpFolderOverride.isEmpty()
                       ? ProgramFolders.DocLanguage.GetUnicode()
                       : form.State().HelpFolderOverride;
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// The separator a build put before "Загрузить пример...".
constexpr char kHelpSeparatorName[] = "M_HelpDocumentsDivider";

}  // namespace

// --- Tool modules ---

void TMainFormToolHelpMenus::BuildToolModulesMenu() {
  QMenu* service = form_.Menu("M_Service");
  if (!service) return;
  DeleteRuntimeMenuItems(service);
  const TAvailableMethodsHolder& holder = ToolModuleHolder();
  bool divided = false;
  for (int32_t i = 0; i < holder.Count(); ++i) {
    const TAvailableMethod* entry = holder.Get(i);
    if (!entry || !entry->Usable()) continue;
    const QString name = entry->DisplayName(false).trimmed();
    if (name.isEmpty() || name.startsWith(u'$')) continue;
    const QStringList levels = SplitMenuPath(name);
    if (levels.isEmpty()) continue;
    if (!divided) {
      // The fixed items end with a divider while modules follow them.
      service->addSeparator()->setData(kPathSubmenuTag);
      divided = true;
    }
    QAction* item = AddMenuPathItem(service, levels, i + 1, &form_);
    QObject::connect(item, &QAction::triggered, &form_,
                     [this, item] { ToolModuleMenuClick(item); });
  }
}

void TMainFormToolHelpMenus::ToolModuleMenuClick(QAction* item) {
  const int32_t index = RuntimeMenuTag(item) - 1;
  const TAvailableMethodsHolder& holder = ToolModuleHolder();
  if (index < 0 || index >= holder.Count()) return;
  // The modules are called through the usable descriptions, in the
  // holder's order.
  int32_t usable = 0;
  for (int32_t i = 0; i < index; ++i)
    if (holder.Get(i)->Usable()) ++usable;
  const std::vector<TToolModuleDescription>& descriptions = ToolModuleDescriptions();
  if (!holder.Get(index)->Usable() || usable >= static_cast<int32_t>(descriptions.size())) return;
  RunToolModuleCommand(descriptions[static_cast<size_t>(usable)]);
}

void TMainFormToolHelpMenus::M_ToolsClick() {
  // Its setup button asks the selected module about itself.
  const auto about = [](const TDllFunction& function, const std::string& displayName,
                        const std::string& formatName) {
    ShowToolModuleAbout(function, displayName, formatName);
  };
  if (!ExecModuleSetupForm(&form_, mskToolModules, about, form_.ToolModulesFileName)) return;
  BuildToolModulesMenu();
}

// --- Help documents ---

void TMainFormToolHelpMenus::BuildHelpMenu() {
  QMenu* help = form_.Menu("M_HelpSubMenu");
  if (!help) return;
  const QString folder = HelpFolderOf(form_);
  // The forms of the lower layers read the program-wide flag it sets.
  form_.HelpAvailable = !folder.isEmpty() && FindMainHelpFile(folder);
  if (folder.isEmpty()) HelpTopicAvailable = 0;
  form_.HelpSequence.clear();
  DeleteRuntimeMenuItems(help);
  for (QAction* action : help->actions())
    if (action->objectName() == QLatin1String(kHelpSeparatorName)) {
      help->removeAction(action);
      action->deleteLater();
    }
  std::vector<THelpMenuEntry> entries;
  if (!folder.isEmpty()) entries = CollectHelpMenuEntries(folder);
  OrderHelpMenuEntries(entries, ReadHelpOrderList(folder, form_.HelpSequenceFileName));
  int32_t made = 0;
  for (const THelpMenuEntry& entry : entries) {
    if (entry.Hidden || entry.MenuText.isEmpty()) continue;
    const int32_t tag = static_cast<int32_t>(form_.HelpSequence.size()) + 1;
    form_.HelpSequence << entry.Name;
    const QStringList levels = SplitMenuPath(entry.MenuText);
    if (levels.isEmpty()) continue;
    QAction* item = AddMenuPathItem(help, levels, tag, &form_);
    QObject::connect(item, &QAction::triggered, &form_, [this, item] { HelpMenuItemClick(item); });
    ++made;
  }
  // The form's own items end the menu, after one divider when documents
  // are listed.
  QAction* loadExample = form_.Item("M_LoadExample");
  for (const char* name : {"M_LoadExample", "M_ChangeLog", "M_About"}) {
    QAction* own = form_.Item(name);
    help->removeAction(own);
    help->addAction(own);
  }
  if (made > 0) {
    auto* divider = new QAction(&form_);
    divider->setSeparator(true);
    divider->setObjectName(QString::fromLatin1(kHelpSeparatorName));
    help->insertAction(loadExample, divider);
  }
}

void TMainFormToolHelpMenus::HelpMenuItemClick(QAction* item) {
  const int32_t k = RuntimeMenuTag(item) - 1;
  if (k < 0 || k >= form_.HelpSequence.size()) return;
  const QString description = HelpDescriptionPath(HelpFolderOf(form_), form_.HelpSequence[k]);
  TUTF8MemIniFile ini;
  if (!QFileInfo(description).isReadable() || !ini.LoadFromFile(description)) {
    const std::string path = description.toStdString();
    const char* const placeholders[] = {"%s", path.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s", placeholders);
    return;
  }
  const QString value = ini.ReadString(QStringLiteral("Main"), QStringLiteral("File"), QString());
  if (value.isEmpty()) return;
  const QString target = HelpDocumentTarget(description, value);
  if (IsWebLink(value)) {
    DocumentOpener()->ShellOpen(QString(), target, QString());
    return;
  }
  std::string error;
  if (OpenDocument(target, std::string(), &error, 0) != kOpenDocOk && !error.empty())
    ShowMessageBoxUtf8Str(error, nullptr, 16);
}
