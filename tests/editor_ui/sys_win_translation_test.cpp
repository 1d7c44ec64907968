// The scheme window in an interface language: its menu items take the
// texts of its group by name, and twin items share one translation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "../editor/editor_test_scheme.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

class SysWinTranslation : public TLanguageFixture {};

TEST_F(SysWinTranslation, MenuItemsTakeTheirGroupsTextsAndTwinsShareThem) {
  WriteLanguageFile(ProgramFolder(), "Test",
                    {{"TSysWinForm", "M_Zoom2", 1, "Zoom"},
                     {"TSysWinForm", "M_BlockFromFile", 1, "Load..."},
                     {"TSysWinForm", "M_SetPrintZone", 1, "Set print zone"},
                     {"TSysWinForm", "M_Cut", 1, "Cut"},
                     {"TSysWinForm", "ZoneToolButton", 3, "Print zone"}});
  UseLanguage("Test");
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "root", false);
  SetEditorTestWorkspace(root, 400, 300);
  root->ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root->Window;
  ASSERT_NE(window, nullptr);
  struct TCase {
    const char* Item;
    const char* Text;
  };
  const TCase cases[] = {
      {"M_Cut", "Cut"},                        // by its own name
      {"M_Zoom2", "Zoom"},                     // the main menu's zoom submenu ...
      {"M_Scale1", "Zoom"},                    // ... and its twin in the context menu
      {"M_BlockFromFile1", "Load..."},         // the Edit menu's twin of the context menu's
      {"M_SetPrintZone1", "Set print zone"},   // the zone menu's twin of the main menu's
      {"M_PrintZone", "Print zone"},           // the zone button's hint
      {"M_Del", "Удалить"},                    // untranslated twins keep the caption
  };
  for (const TCase& c : cases) {
    QAction* item = window->NamedMenuItem(c.Item);
    ASSERT_NE(item, nullptr) << c.Item;
    EXPECT_EQ(item->text(), QString::fromUtf8(c.Text)) << c.Item;
  }
  EXPECT_EQ(window->Widgets().ZoneToolButton->toolTip(), QStringLiteral("Print zone"));
  delete root;
  InstallSubsystemWindowHooks(nullptr);
}

}  // namespace
