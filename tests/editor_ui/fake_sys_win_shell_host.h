#pragma once
// What a scheme window asks of the main window, for the tests: each
// permission and setting is a field that starts at the program's default,
// and every command, menu click, help topic and file question is written
// down in Calls (the help topics in Topics too); a file question answers
// Answer, a menu item click MenuItemClicked. The tests install it
// themselves.

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/sys_win_shell_host.h"
#include "foundation/ui/menu_group_index.h"

class TFakeSysWinShellHost : public TSysWinShellHost {
 public:
  bool RunControlAllowed() override { return RunAllowed; }
  bool EditModeAllowed() override { return EditAllowed; }
  bool CalcModeAllowed() override { return CalcAllowed; }
  bool CalcMenuAllowed() override { return MenuAllowed; }
  void EnterEditMode(bool ask) override { Calls.push_back(ask ? "edit(ask)" : "edit"); }
  void EnterCalcMode() override { Calls.push_back("calc"); }
  void StartClick() override { Calls.push_back("start"); }
  void StopClick() override { Calls.push_back("stop"); }
  bool ClickMainMenuItem(const char* name) override {
    Calls.push_back(std::string("click ") + name);
    return MenuItemClicked;
  }
  void MinimizeApplicationFromRoot() override { Calls.push_back("minimise application"); }
  void BringMainWindowToFront() override { Calls.push_back("main window to front"); }
  void PopupMainMenuCopy(const QPoint&, const QList<QAction*>& windowMenu) override {
    std::string call = "main menu copy";
    for (const QAction* item : windowMenu)
      call += " + " + item->text().toStdString() + "/" + std::to_string(MenuGroupIndex(item));
    Calls.push_back(call);
  }
  bool HelpFileExists() override { return HelpExists; }
  void OpenHelpTopic(const std::string& topic) override {
    Calls.push_back("help " + topic);
    Topics.push_back(topic);
  }
  bool BlockModelHintsInEditMode() override { return EditHints; }
  int32_t ScrollDragBitmapBorder() override { return Border; }
  bool ScrollDragAutoUpdate() override { return AutoUpdate; }
  QString AskSingleBlockSaveName(bool subsystem) override {
    Calls.push_back(subsystem ? "save scheme" : "save block");
    return Answer;
  }
  QString AskBlockOrSchemeOpenName() override {
    Calls.push_back("open");
    return Answer;
  }

  bool RunAllowed = true, EditAllowed = true, CalcAllowed = true, MenuAllowed = true;
  bool MenuItemClicked = false;
  bool HelpExists = false;
  bool AutoUpdate = false;
  bool EditHints = false;
  int32_t Border = -2;
  QString Answer;
  std::vector<std::string> Calls;
  std::vector<std::string> Topics;
};
