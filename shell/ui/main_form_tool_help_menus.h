#pragma once
// TMainFormToolHelpMenus, the two menus built at run time from files on
// disk: the tool modules at the end of the Service menu, placed by their
// menu paths, and the help documents at the start of the "?" menu, placed by
// their menu paths and ordered by their order numbers and the order list.
// Items refer to their module or document only through their tag (the
// action's data). The window's handlers of those items forward here.

class QAction;
class TMainForm;

class TMainFormToolHelpMenus {
 public:
  explicit TMainFormToolHelpMenus(TMainForm& form) : form_(form) {}
  TMainFormToolHelpMenus(const TMainFormToolHelpMenus&) = delete;
  TMainFormToolHelpMenus& operator=(const TMainFormToolHelpMenus&) = delete;

  // The menus made again from the module and document lists.
  void BuildToolModulesMenu();
  void BuildHelpMenu();

  // A tool module's item, the Tools item and a help document's item.
  void ToolModuleMenuClick(QAction* item);
  void M_ToolsClick();
  void HelpMenuItemClick(QAction* item);

 private:
  TMainForm& form_;
};
