/*
 * Checks the rules that turn a snapshot of the program's state into enabled and visible flags for
 * menu items and buttons, and the building of the main window's title. The menu tests fill a
 * TMenuStateInputs, ask for a map of states keyed by item name and read it through EnabledIn or
 * VisibleIn. The inputs are plain values, so a test can change one field and ask again to see what
 * that field alone does.
 */
#include "shell/menu_state.h"

#include <gtest/gtest.h>

#include "shell/main_caption.h"

namespace {

// A state that leaves Enabled unset counts as enabled, so a true result does not prove that a rule
// set it. A name missing from the map is recorded as a failure and gives false; the second test
// for end() is needed because EXPECT_NE lets the function go on, and the end iterator must not be
// read.
bool EnabledIn(const TMenuItemStates& states, const char* name) {
  auto it = states.find(name);
  EXPECT_NE(it, states.end()) << name;
  return it != states.end() && it->second.Enabled.value_or(true);
}

// Follows the same convention as EnabledIn: an unset Visible means shown, and a missing name fails
// the test.
bool VisibleIn(const TMenuItemStates& states, const char* name) {
  auto it = states.find(name);
  EXPECT_NE(it, states.end()) << name;
  return it != states.end() && it->second.Visible.value_or(true);
}

TEST(MenuState, WithoutASchemeOnlyNewAndLoadAreOffered) {
  TMenuStateInputs in;  // no root
  const TMenuItemStates s = AllControlStates(in);
  for (const char* name : {"M_SaveSystem", "M_SaveAs", "M_SaveTemplate", "M_Print", "M_Search",
                           "M_Start", "M_Step", "M_Stop", "M_Reset", "M_EditMode", "M_CalcMode",
                           "M_WinConfigs", "RunButton", "StopButton", "ResetButton", "B_Save"})
    EXPECT_FALSE(EnabledIn(s, name)) << name;
  for (const char* name : {"M_NewSystem", "M_LoadSystem", "B_Load", "B_New", "M_ZPX1"})
    EXPECT_TRUE(EnabledIn(s, name)) << name;
}

TEST(MenuState, WhileRunningTheFileCommandsAreOffAndStopIsOnlyOfferedInCalculationMode) {
  TMenuStateInputs in;
  in.Root = true;
  in.Running = true;
  in.RegisteredSchemeWindows = 1;
  in.CalcMode = false;
  TMenuItemStates s = AllControlStates(in);
  for (const char* name : {"M_NewSystem", "M_LoadSystem", "M_SaveSystem", "M_SaveAs", "M_Print",
                           "M_ZPX1", "M_BatchProcess", "M_Start", "B_Load"})
    EXPECT_FALSE(EnabledIn(s, name)) << name;
  EXPECT_FALSE(EnabledIn(s, "M_Stop"));
  // Nothing but CalcMode changes between the two calls, so it alone decides whether a running
  // scheme can be stopped from here.
  in.CalcMode = true;
  s = AllControlStates(in);
  EXPECT_TRUE(EnabledIn(s, "M_Stop"));
  EXPECT_TRUE(EnabledIn(s, "StopButton"));
}

TEST(MenuState, HiddenRunInterfaceHidesTheCalculationMenuAndTheRunBar) {
  TMenuStateInputs in;
  in.RunInterfaceShown = false;
  const TMenuItemStates s = MenuVisibilityStates(in);
  EXPECT_FALSE(VisibleIn(s, "M_CalcSubMenu"));
  EXPECT_FALSE(VisibleIn(s, "RunToolbar"));
  EXPECT_FALSE(VisibleIn(s, "M_RunButtons"));
  EXPECT_TRUE(VisibleIn(s, "M_EditMode"));  // the modes stay in the System menu
}

TEST(MenuState, ResetButtonWaitsForAStartUnlessAModelAllowsItBefore) {
  TMenuStateInputs in;
  in.Root = true;
  in.NeverStarted = true;
  EXPECT_FALSE(EnabledIn(ControlStates(in), "ResetButton"));
  // The menu item and the button follow different rules: before the first start M_Reset is already
  // enabled while ResetButton is not.
  EXPECT_TRUE(EnabledIn(ControlStates(in), "M_Reset"));
  in.ResetBeforeStartAllowed = true;
  EXPECT_TRUE(EnabledIn(ControlStates(in), "ResetButton"));
  // The permission is taken back, so that the earlier start alone has to enable the button.
  in.ResetBeforeStartAllowed = false;
  in.NeverStarted = false;
  EXPECT_TRUE(EnabledIn(ControlStates(in), "ResetButton"));
}

TEST(MenuState, WaitingToStartAgainLeavesTheStateRulesOut) {
  TMenuStateInputs in;
  in.AfterStopAction = 2;
  // The map itself is empty, which differs from entries set to disabled. EnabledIn would report a
  // failure here for any name.
  EXPECT_TRUE(ControlStates(in).empty());
}

TEST(MenuState, OptionRulesFollowTheEditingOptions) {
  TMenuStateInputs in;
  in.EnableEdit = false;
  TMenuItemStates s = MenuVisibilityStates(in);
  for (const char* name : {"M_EditMode", "M_NewSystem", "M_SaveAs", "M_LayerEditor", "M_Undo1",
                           "M_GlobalStruct", "M_Classes", "M_ClassFilters", "M_System1"})
    EXPECT_FALSE(VisibleIn(s, name)) << name;
  EXPECT_FALSE(EnabledIn(s, "EditModeButton"));
  // With editing back on, each option hides just its own item: SavesByController takes M_SaveAs
  // but leaves M_SaveSystem, and AllowClassFilters takes M_ClassFilters but leaves M_Classes.
  in.EnableEdit = true;
  in.SavesByController = true;
  in.AllowClassFilters = false;
  s = MenuVisibilityStates(in);
  EXPECT_FALSE(VisibleIn(s, "M_SaveAs"));
  EXPECT_TRUE(VisibleIn(s, "M_SaveSystem"));
  EXPECT_TRUE(VisibleIn(s, "M_Classes"));
  EXPECT_FALSE(VisibleIn(s, "M_ClassFilters"));
}

TEST(MainCaption, TitleSchemeNameAndExtras) {
  struct Case {
    const char* file;
    bool root;
    bool debug;
    const char* extra1;
    bool guided;
    const char* expected;
  } cases[] = {
      {"", false, false, "", false, "ZPX"},
      {"", true, false, "", false, "ZPX - Untitled"},
      {"C:\\work\\b.zpx", true, false, "", false, "ZPX - b"},
      {"/home/u/my.scheme.zpx", true, false, "", false, "ZPX - my.scheme"},
      {"/x/b.zpx", true, false, "Saving", false, "ZPX - b [Saving]"},
      {"", true, true, "", true, "ZPX DBG 32 - Untitled [Guided]"},
  };
  // The scheme name loses its folder, with either kind of slash, and its last extension only:
  // my.scheme.zpx gives my.scheme. Without a root no name is added, not even the untitled one. The
  // debug title and platform word go straight after the base caption, and the extras come last in
  // brackets.
  for (const Case& c : cases) {
    TMainCaptionParts parts;
    parts.BaseCaption = QStringLiteral("ZPX");
    parts.DebugLibrary = c.debug;
    parts.DebugTitle = QStringLiteral("DBG");
    parts.PlatformWord = QStringLiteral("32");
    parts.SchemeFile = QString::fromUtf8(c.file);
    parts.Root = c.root;
    parts.UntitledName = QStringLiteral("Untitled");
    parts.Extra1 = QString::fromUtf8(c.extra1);
    parts.Guided = c.guided;
    EXPECT_EQ(BuildMainCaption(parts).toStdString(), c.expected);
  }
}

}  // namespace
