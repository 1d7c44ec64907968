#pragma once
// TMainFormServiceCommands, the main window's commands of the service and
// help menus that hand over to another part of the program or to an outside
// program: the settings dialog and what follows it, the interface language,
// the block-panel configuration menus, the installer, updater and remover,
// loading a scheme into a new copy, the close request of the service window,
// the block selection of the command line and the main menu as a pop-up.
// The window's handlers of those items forward here.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class TMainForm;
struct TSetupStoreResult;

class TMainFormServiceCommands {
 public:
  explicit TMainFormServiceCommands(TMainForm& form) : form_(form) {}
  TMainFormServiceCommands(const TMainFormServiceCommands&) = delete;
  TMainFormServiceCommands& operator=(const TMainFormServiceCommands&) = delete;

  // Connects the service and help menus' items (at construction).
  void SetUpServiceCommands();
  // "Настройки ZPX...": the settings dialog; after OK the program follows
  // the new settings and a changed language is announced. True after OK.
  // `networkPage`: the dialog opens on its page of the network settings.
  bool ExecuteSetupDialog(bool withLanguageChoice, bool networkPage = false);
  // What follows the settings dialog's OK.
  void ApplySetupResult(const struct TSetupStoreResult& result);
  // The picture editor follows the settings (at start and after the dialog).
  void ApplyPictureEditorOptions();
  // Gives every object of the scheme missing or repeated ids a new one;
  // true (the scheme then modified) when an id changed.
  bool CheckSchemeIds();
  // False when `language` is already the interface language.
  bool SwitchInterfaceLanguage(const std::string& language, const QString& message,
                               const QString& caption);
  // The language-dependent files and folders follow the current interface
  // language. Once it differs from the language the lists were read in, the
  // lists are read again: structure types, line styles, compiler and tool
  // modules with the tool and help menus, and the block panel's pages.
  void UpdateLanguageFiles(bool refresh);
  // The configuration menus: the main menu's, the tool-bar pop-up's and
  // the block panel's pop-up (the ones that exist).
  std::vector<QMenu*> PanelConfigMenus() const;
  void LoadBlockPanelConfigs(bool keep);
  void FillPanelConfigMenu(QMenu* menu, bool check);
  void CheckPanelConfigMenu(QMenu* menu);
  // The service window's close request.
  void ServiceCloseRequest();
  // "name=<path>" and "func=<function>:<library>" lines: the block to show
  // and select.
  void SelectObjectsByList(const QStringList& lines);
  // The main menu as a pop-up for scheme windows: its visible items copied
  // into "_MainCopyPopupMenu", the visible ones of `windowMenu` (a window's
  // top-level menu items, may be empty) merged in by their group index, then
  // shown at the point.
  void BuildMainMenuCopy(QMenu* popup, const QList<QAction*>& windowMenu);
  void PopupMainMenuCopy(const QPoint& screenPoint, const QList<QAction*>& windowMenu);

  // The service and help menus' items.
  void M_InterfaceLanguageClick();
  void M_NoBlockPanelConfigsClick(QAction* sender);
  void M_EditBlockPanelConfigsClick();
  void M_CheckForUpdatesClick();
  void M_ZpxGetClick();
  void M_UninstallClick();
  void M_LoadInCopyClick();
  void M_ChangeLogClick();
  void M_SchemeGlobalClick();

 private:
  TMainForm& form_;
};
