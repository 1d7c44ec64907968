// The context menu's plan: which items fit the object under the mouse.

#include "editor/scheme_popup_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(SchemePopupPlan, EmptySpaceWithNothingSelectedOffersCreationAndSubsystemParameters) {
  // Default facts stand for an editable scheme with nothing under the mouse and nothing selected;
  // each test below changes only the facts it is about.
  const TSchemePopupPlan plan{TSchemePopupFacts{}};
  for (const char* name : {"M_NewBlock", "M_NewSubSystem", "M_NewInput", "M_NewOutput",
                           "M_BlockFromFile", "M_StartBus", "M_CreateSub"}) {
    EXPECT_TRUE(plan.Item(name).Visible) << name;
    EXPECT_TRUE(plan.Item(name).Enabled) << name;
  }
  EXPECT_TRUE(plan.Item("M_EditorProperties").Visible);
  for (const char* name : {"M_Cut", "M_Copy", "M_Del1", "M_Properties", "M_ContinueConn",
                           "M_StartConnection", "M_OpenSubsystem", "M_VarName"})
    EXPECT_FALSE(plan.Item(name).Visible) << name;
}

TEST(SchemePopupPlan, CreationIsDisabledOverAnObjectAndHiddenInTheCalculationMode) {
  TSchemePopupFacts onBlock;
  // HitBlock tells what lies under the mouse, while Blocks is a count kept apart from it, so a
  // test has to set both to describe one block that was clicked.
  onBlock.HitBlock = true;
  onBlock.Blocks = 1;
  const TSchemePopupPlan over(onBlock);
  // Over an object the create item is only disabled; the calculation mode is what hides items.
  EXPECT_FALSE(over.Item("M_NewBlock").Enabled);
  EXPECT_TRUE(over.Item("M_StartConnection").Visible);
  EXPECT_TRUE(over.Item("M_Properties").Visible);
  EXPECT_FALSE(over.Item("M_EditorProperties").Visible);
  // Copied from the block case, so the calculation mode is the only difference and must be what
  // hides the items.
  TSchemePopupFacts calc = onBlock;
  calc.CalcMode = true;
  const TSchemePopupPlan running(calc);
  for (const char* name : {"M_Cut", "M_Del1", "M_Properties", "M_StartConnection", "M_CreateSub"})
    EXPECT_FALSE(running.Item(name).Visible) << name;
  // The caption names the mode the item switches to, not the current one: during calculation it
  // offers the editing mode.
  EXPECT_EQ(running.Item("M_ModeChange").Caption, QStringLiteral("В режим редактирования"));
}

// With the option the create items stay in the calculation mode until the
// calculation runs.
TEST(SchemePopupPlan, TheCreateItemsFollowTheModeAndTheOption) {
  // The item shows when CalcMode is off, or when Option is on and Running is off. So {true, true,
  // false} shows it and {true, true, true} hides it.
  const struct {
    bool Option, CalcMode, Running, Visible;
  } cases[] = {
      {false, false, false, true}, {false, true, false, false}, {true, false, false, true},
      {true, true, false, true},   {true, true, true, false},
  };
  for (const auto& c : cases) {
    TSchemePopupFacts f;
    f.EnableBlockCreateInCalc = c.Option;
    f.CalcMode = c.CalcMode;
    f.CalcRunning = c.Running;
    EXPECT_EQ(TSchemePopupPlan(f).Item("M_CreateSub").Visible, c.Visible)
        << c.Option << c.CalcMode << c.Running;
    // Reuses the facts of the row: a scheme that can't be edited hides the item even in the rows
    // where it was visible a moment ago.
    f.Editable = false;
    EXPECT_FALSE(TSchemePopupPlan(f).Item("M_CreateSub").Visible);
  }
}

TEST(SchemePopupPlan, TheContinueItemFollowsTheLinesAtThePoint) {
  struct Case {
    const char* what;
    std::function<void(TSchemePopupFacts&)> setup;
    bool visible;
    const char* caption;
  };
  // Base facts for the rows below: a selected connection hit at a free point where the given
  // number of lines meet. A row calls this first and then overrides single facts, since a later
  // call would undo its changes to the fields set here.
  const auto freePoint = [](TSchemePopupFacts& f, int32_t lines) {
    f.HitConnection = f.HitConnectionSelected = true;
    f.Connections = 1;
    f.HitKind = 1;
    f.FreePoint = true;
    f.LineCount = lines;
  };
  // One line at a free point continues it, two lines branch off it. HitKind 5, a segment, gives
  // the branch caption even with a line count of 1, so the kind of hit outweighs the count.
  // HitIsBus changes only the noun in the caption.
  const std::vector<Case> cases = {
      {"connection end", [&](TSchemePopupFacts& f) { freePoint(f, 1); }, true, "Продолжить связь"},
      {"bus end", [&](TSchemePopupFacts& f) { freePoint(f, 1); f.HitIsBus = true; }, true,
       "Продолжить шину"},
      {"branch point", [&](TSchemePopupFacts& f) { freePoint(f, 2); }, true, "Ответвить связь"},
      {"branch point, branching off", [&](TSchemePopupFacts& f) {
         // The option blocks branching only, so the row needs two lines at the point to be
         // affected by it.
         freePoint(f, 2);
         f.DisableBranchConnections = true;
       }, false, ""},
      {"bus branch point", [&](TSchemePopupFacts& f) { freePoint(f, 2); f.HitIsBus = true; }, true,
       "Ответвить шину"},
      {"segment", [&](TSchemePopupFacts& f) { freePoint(f, 1); f.HitKind = 5; }, true,
       "Ответвить связь"},
      {"end at a block", [&](TSchemePopupFacts& f) {
         freePoint(f, 1);
         f.FreePoint = false;
       }, false, ""},
      {"connection not selected", [&](TSchemePopupFacts& f) {
         freePoint(f, 1);
         f.HitConnectionSelected = false;
       }, false, ""},
  };
  for (const Case& c : cases) {
    TSchemePopupFacts f;
    c.setup(f);
    const TSchemePopupPlan plan(f);
    EXPECT_EQ(plan.Item("M_ContinueConn").Visible, c.visible) << c.what;
    // Captions are compared for visible items only; the empty strings in the hidden rows are
    // placeholders and say nothing about the caption there.
    if (c.visible) { EXPECT_EQ(plan.Item("M_ContinueConn").Caption, QString::fromUtf8(c.caption)) << c.what; }
  }
}

TEST(SchemePopupPlan, SegmentItemsNameTheOtherLineShape) {
  TSchemePopupFacts f;
  f.HitConnection = f.HitConnectionSelected = true;
  f.HitKind = 5;
  // The caption names the result of the click, so a curved segment offers to be made straight, and
  // a straight one to be made curved.
  f.SegmentCurved = true;
  EXPECT_EQ(TSchemePopupPlan(f).Item("M_MakeCurve").Caption, QStringLiteral("Сделать прямой"));
  f.SegmentCurved = false;
  const TSchemePopupPlan straight(f);
  EXPECT_EQ(straight.Item("M_MakeCurve").Caption, QStringLiteral("Сделать кривой"));
  // On a segment a node can be added, but there is none under the mouse to delete.
  EXPECT_TRUE(straight.Item("M_AddNode").Visible);
  EXPECT_FALSE(straight.Item("M_DelNode").Visible);
}

TEST(SchemePopupPlan, TheVariableNamePositionIsCheckedByTheLabelOffsets) {
  struct Case {
    int32_t dx, dy;
    bool manual;
    const char* checked;
  };
  // A negative dx means left and a negative dy means up, as y grows downwards: {-8, 6} is left and
  // down. The last row repeats the offsets of the first with manual off, which shows that the
  // automatic placement wins over whatever offsets are stored.
  const std::vector<Case> cases = {
      {-8, -6, true, "M_VarNameLeftUp"},   {-8, 6, true, "M_VarNameLeftDown"},
      {8, -6, true, "M_VarNameRightUp"},   {8, 6, true, "M_VarNameRightDown"},
      {-8, -6, false, "M_VarNameAuto"},
  };
  for (const Case& c : cases) {
    TSchemePopupFacts f;
    f.HitConnection = f.HitConnectionSelected = true;
    f.HitKind = 1;
    f.VariablePoint = true;
    f.PointKind = 1;
    f.VarNameManual = c.manual;
    f.VarNameOffsetX = c.dx;
    f.VarNameOffsetY = c.dy;
    const TSchemePopupPlan plan(f);
    EXPECT_TRUE(plan.Item("M_VarName").Visible);
    // All five items are compared with the expected name, so exactly one may be checked.
    for (const char* name : {"M_VarNameAuto", "M_VarNameLeftUp", "M_VarNameLeftDown",
                             "M_VarNameRightUp", "M_VarNameRightDown"})
      EXPECT_EQ(plan.Item(name).Checked, std::string(name) == c.checked) << c.checked << " " << name;
  }
}

}  // namespace

TEST(SchemePopupPlan, TheModelEditorIsOfferedForOneAutoCompiledBlockAndSaysWhyItCannotOpen) {
  // Visible, Enabled and Default are the expected results, the other fields the facts. Default is
  // the name of the item marked as default, or empty when no item is.
  struct TEditorCase {
    const char* Name;
    int32_t Blocks;
    bool Subsystem;
    bool AutoComp;
    bool Allowed;
    bool Editable;
    bool ModuleLoaded;
    bool Visible;
    bool Enabled;
    const char* Default;
  };
  // Only a missing module leaves the editor item visible but disabled, and it even stays the
  // default. Every other obstacle hides the item with Enabled still true, and the default falls to
  // the properties or, for a subsystem, to opening it. With editing forbidden there is no default
  // at all.
  const TEditorCase cases[] = {
      {"auto-compiled block", 1, false, true, true, true, true, true, true, "M_ModelEditor1"},
      {"module not loaded", 1, false, true, true, true, false, true, false, "M_ModelEditor1"},
      {"a library model", 1, false, false, true, true, true, false, true, "M_Properties"},
      {"model changes not allowed", 1, false, true, false, true, true, false, true, "M_Properties"},
      {"editing forbidden", 1, false, true, true, false, true, false, true, ""},
      {"two blocks", 2, false, true, true, true, true, false, true, "M_Properties"},
      {"a subsystem", 1, true, false, true, true, true, false, true, "M_OpenSubsystem"},
  };
  for (const TEditorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSchemePopupFacts f;
    f.Blocks = c.Blocks;
    f.SingleIsSubsystem = c.Subsystem;
    f.SingleUsesAutoCompModel = c.AutoComp;
    f.ModelEditorAllowed = c.Allowed;
    f.Editable = c.Editable;
    f.ModelEditorModuleLoaded = c.ModuleLoaded;
    const TSchemePopupPlan plan(f);
    const TSchemePopupItem& editor = plan.Item("M_ModelEditor1");
    EXPECT_EQ(editor.Visible, c.Visible);
    EXPECT_EQ(editor.Enabled, c.Enabled);
    // The hint carries the reason for a disabled item, so it must be empty exactly when the item
    // is enabled.
    EXPECT_EQ(editor.Hint.isEmpty(), c.Enabled);
    // The names of all default items are joined, so a second default would produce a string that
    // matches no expected name. This checks both which item is the default and that there is at
    // most one.
    std::string defaults;
    for (const auto& [name, item] : plan.Items())
      if (item.Default) defaults += name;
    EXPECT_EQ(defaults, c.Default);
  }
}
