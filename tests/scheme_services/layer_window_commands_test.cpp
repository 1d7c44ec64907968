// The layer window's work on a subsystem without the window: clicks on the
// layer states, the choice of a new current layer, the class settings, the
// layer and configuration commands with their questions and name checks,
// the buttons, and undo of the layer and configuration commands.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/scheme_edit_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "foundation/installed_slot.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_services/layer_window_commands.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/fake_undo_store_host.h"
#include "tests/editor/fake_scheme_edit_host.h"
#include "tests/scheme_services/fake_translation_host.h"

namespace {

// The current configuration's order and marks ("3*2+1-") and its current
// layer.
std::string LayerStates(TMacroBlock& sub) {
  // Marks runs parallel to Order: entry i is the state of the layer at row i + 1, not of the layer
  // with id i. The tests use '*' for editable, '+' for shown but locked and '-' for hidden. Order
  // 3, 2, 1 with marks "*+-" and layer 3 current gives "3*2+1- @3".
  const TConfig& config = *sub.CurrentLayerConfig();
  std::string text;
  for (size_t i = 0; i < config.Order.size(); ++i)
    text += std::to_string(config.Order[i]) + static_cast<char>(config.Marks[i]);
  return text + " @" + std::to_string(config.CurrentLayer);
}

// Writes the state straight into the configuration, past the commands, so a case can start from
// states no click would leave, such as no current layer (-1). The marks go in row order from the
// top, while current is a layer id: ("-*-", 2) shows layer 2 alone. There must be no more marks
// than layers, as the index is not checked.
void SetLayerStates(TMacroBlock& sub, const std::string& marks, int32_t current) {
  TConfig& config = *sub.CurrentLayerConfig();
  for (size_t i = 0; i < marks.size(); ++i) config.Marks[i] = static_cast<uint8_t>(marks[i]);
  config.CurrentLayer = current;
}

class LayerWindowCommands : public ::testing::Test {
 protected:
  // The message box recorder, the class list and the undo holder are shared by the whole program,
  // so each test starts by resetting them. With two layers added to the one a new subsystem has,
  // row 1 is layer 3, row 2 is layer 2 and row 3 is layer 1, which is the current layer.
  void SetUp() override {
    TTranslBoxRecorder::Install();
    SchemeClasses().Clear();
    root_.AddLayer("L2", false, 0);
    root_.AddLayer("L3", false, 0);  // order 3, 2, 1
    SysUndoHolder().SetSize(20);
  }
  // Runs while root_ and undoHost_ still exist, so the shared undo holder is set back to size 0
  // before the subsystem its steps were made on is destroyed.
  void TearDown() override {
    SysUndoHolder().SetSize(0);
    TTranslBoxRecorder::Remove();
    SchemeClasses().Clear();
  }

  // Members are built in this order and destroyed in reverse. root_ has to stand before undoHost_
  // and commands_, which are both given its address.
  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
  TMacroBlock root_{nullptr, "root", false};
  TFakeUndoStoreHost undoHost_{&root_};
  TLayerWindowCommands commands_{&root_};
};

// Each row gives the marks and current layer before one click, and the states expected after it.
// Rows count from 1 at the top, while the number after @ is a layer id. In the first case layer 3
// is current and hidden by row 1, and layer 2, the next one marked '*', becomes current.
TEST_F(LayerWindowCommands, ClicksOnTheLayerStatesKeepAnEditableCurrentLayer) {
  struct Case {
    const char* what;
    std::string marks;
    int32_t current;
    int32_t row, column;
    std::string after;
    bool dropSelection;
  } cases[] = {
      {"hiding the current layer picks the next editable one", "***", 3, 1, lgShown, "3-2*1* @2",
       true},
      {"hiding the last shown one brings back the first", "-*-", 2, 2, lgShown, "3*2-1- @3", true},
      {"no editable layer: the first shown becomes editable", "*+-", 3, 1, lgShown,
       "3-2*1- @2", true},
      {"a hidden layer shown while none is current", "*--", -1, 3, lgShown, "3*2-1+ @3", true},
      {"a hidden layer made current", "**-", 3, 3, lgCurrent, "3*2*1* @1", true},
      {"an editable layer made current", "***", 3, 2, lgCurrent, "3*2*1* @2", false},
      {"a locked layer made editable", "*+*", 3, 2, lgEditable, "3*2*1* @3", true},
  };
  // The cases share root_, so the states are written anew before each click. DropSelection is
  // false in just one case, where an editable layer becomes current: there no mark changes, while
  // in the others at least one layer is hidden, shown or made editable.
  for (const Case& c : cases) {
    SetLayerStates(root_, c.marks, c.current);
    const TLayerClickResult result = commands_.ClickLayerCell(c.row, c.column);
    EXPECT_EQ(LayerStates(root_), c.after) << c.what;
    EXPECT_TRUE(result.Changed) << c.what;
    EXPECT_EQ(result.DropSelection, c.dropSelection) << c.what;
  }
  // Clicking the name or the current layer's own mark changes nothing.
  SetLayerStates(root_, "***", 3);
  EXPECT_FALSE(commands_.ClickLayerCell(1, lgName).Changed);
  EXPECT_FALSE(commands_.ClickLayerCell(1, lgCurrent).Changed);
  // Row 4 lies past the three layers, and such a click must change nothing.
  EXPECT_FALSE(commands_.ClickLayerCell(4, lgShown).Changed);
}

// Hiding and showing a layer is not a round trip. The layer comes back as '+', shown but locked,
// even if it was '*' before, and the current layer chosen when it was hidden stays. From "***"
// with layer 3 current, two clicks on row 1 give "3-2*1* @2" and then "3+2*1* @2".
TEST_F(LayerWindowCommands, ALayerShownAgainIsShownOnlyAndTakesNoCurrentLayerAway) {
  struct Case {
    const char* what;
    std::string marks;
    int32_t current;
    int32_t row;
    std::string hidden;
    std::string shown;
  } cases[] = {
      {"the current layer, another one editable", "***", 3, 1, "3-2*1* @2", "3+2*1* @2"},
      {"the current layer, the others locked", "*++", 3, 1, "3-2*1+ @2", "3+2*1+ @2"},
      {"the current layer, the others hidden", "-*-", 2, 2, "3*2-1- @3", "3*2+1- @3"},
      {"a locked layer", "*+*", 3, 2, "3*2-1* @3", "3*2+1* @3"},
      {"an editable layer that is not current", "***", 3, 3, "3*2*1- @3", "3*2*1+ @3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLayerStates(root_, c.marks, c.current);
    ASSERT_TRUE(commands_.ClickLayerCell(c.row, lgShown).Changed);
    EXPECT_EQ(LayerStates(root_), c.hidden);
    // This click starts from what the first one left, so the states must not be set again in
    // between.
    ASSERT_TRUE(commands_.ClickLayerCell(c.row, lgShown).Changed);
    EXPECT_EQ(LayerStates(root_), c.shown);
  }
  // The only shown layer cannot be hidden.
  SetLayerStates(root_, "*--", 3);
  // Hiding layer 2 when it is the last one shown brings back layer 3, the first. Here the clicked
  // layer is itself the first, so no other layer would take over and the click is refused.
  EXPECT_FALSE(commands_.ClickLayerCell(1, lgShown).Changed);
  EXPECT_EQ(LayerStates(root_), "3*2-1- @3");
}

// Layer states, class settings and the choice of a configuration count as view settings: they
// report a change but leave no undo step and do not mark the scheme as modified.
TEST_F(LayerWindowCommands, StatesClassSettingsAndTheConfigurationChoiceAreNeitherUndoneNorModifications) {
  for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  root_.AddLayerConfig("Second", -1);
  // Nothing hands this host to commands_; it collects the modifications just by being alive. It is
  // created after the set-up above, so what it records comes from the clicks.
  TRecordingEditHost modified;
  SetLayerStates(root_, "***", 3);
  struct Case {
    const char* what;
    std::function<bool()> click;
  } cases[] = {
      {"hiding a layer", [&] { return commands_.ClickLayerCell(1, lgShown).Changed; }},
      {"locking a layer", [&] { return commands_.ClickLayerCell(3, lgEditable).Changed; }},
      {"a current layer", [&] { return commands_.ClickLayerCell(3, lgCurrent).Changed; }},
      {"hiding a class", [&] { return commands_.ClickClassCell(4, cgShown).Changed; }},
      {"a class for new objects", [&] { return commands_.ClickClassCell(3, cgCurrent).Changed; }},
      {"no class shown", [&] { return commands_.ShowNoClasses(); }},
      {"every class shown", [&] { return commands_.ShowAllClasses(); }},
      {"forgetting the changes", [&] { return commands_.SetRememberChanges(false); }},
      {"another configuration", [&] { return commands_.SelectConfig(1 - root_.CurrentConfig); }},
  };
  // The cases run in order on one subsystem and build on each other. Showing every class, for
  // example, is a change because the case before it hid them all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The click has to report a change first, or the two checks after it would hold for a command
    // that did nothing.
    EXPECT_TRUE(c.click());
    EXPECT_FALSE(SysUndoHolder().CanUndo());
    EXPECT_TRUE(modified.Modified.empty());
  }
  // The layer and configuration commands stay undo steps that modify.
  commands_.AddConfig();
  // The counterpart to the loop: the same holder and host do register a command that changes the
  // configurations, so their silence above means something.
  EXPECT_TRUE(SysUndoHolder().CanUndo());
  EXPECT_EQ(modified.Modified.size(), 1u);
}

TEST_F(LayerWindowCommands, ALockedSubsystemIsNotChanged) {
  // The lock is set on the subsystem itself, and commands_, built earlier, must notice it.
  // SetLayerStates still works below because it does not go through the commands.
  root_.EditorFlags |= efNoEdit;
  ASSERT_FALSE(commands_.Editable());
  SetLayerStates(root_, "***", 3);
  EXPECT_FALSE(commands_.ClickLayerCell(1, lgShown).Changed);
  EXPECT_EQ(LayerStates(root_), "3*2*1* @3");
  // Rows 1 and 2 of three could be merged or deleted in an editable subsystem, so those buttons
  // are off here because of the lock.
  const TLayerWindowButtons b = commands_.Buttons(TLayerRows{1, 2}, 0);
  EXPECT_FALSE(b.LayerAdd || b.LayerMerge || b.LayerDelete || b.ConfigAdd || b.LayerUp);
}

// DeleteTarget answers with a layer id for a range of rows. The current layer is taken if it
// survives; otherwise the layer just above the range, or the one just below when the range starts
// at row 1. With layer 2 current and rows 2 to 3 deleted, the objects go to layer 3.
TEST_F(LayerWindowCommands, DeletedLayersGiveTheirObjectsToTheRightLayer) {
  struct Case {
    const char* what;
    int32_t current;
    TLayerRows rows;
    int32_t target;
  } cases[] = {
      {"the current layer when it stays", 1, {1, 2}, 1},
      {"the layer above the rows", 2, {2, 3}, 3},
      {"the layer below the rows", 3, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    SetLayerStates(root_, "***", c.current);
    EXPECT_EQ(commands_.DeleteTarget(c.rows), c.target) << c.what;
  }
  // Declined, nothing happens; agreed, the layers go and undo brings them
  // back.
  SetLayerStates(root_, "***", 1);
  // One queued answer declines the first question. The queue is then empty and the recorder agrees
  // to the second, so the same test covers both outcomes.
  TTranslBoxRecorder::Answers() = {7};
  EXPECT_FALSE(commands_.DeleteLayers(TLayerRows{1, 1}));
  EXPECT_EQ(TTranslBoxRecorder::Texts().value(0), QStringLiteral("Удалить слой \"L3\"?"));
  EXPECT_EQ(root_.Layers.size(), 3u);
  // For one row the question names the layer, for several it is general. Rows 1 and 2 are layers 3
  // and 2, which leaves layer 1, and a single undo brings both back with their order and marks.
  EXPECT_TRUE(commands_.DeleteLayers(TLayerRows{1, 2}));
  EXPECT_EQ(TTranslBoxRecorder::Texts().value(1), QStringLiteral("Удалить слои?"));
  EXPECT_EQ(LayerStates(root_), "1* @1");
  SysUndoHolder().Undo();
  EXPECT_EQ(LayerStates(root_), "3*2*1* @1");
  // Every layer selected: nothing to give the objects to.
  EXPECT_FALSE(commands_.Buttons(TLayerRows{1, 3}, 0).LayerDelete);
  EXPECT_FALSE(commands_.DeleteLayers(TLayerRows{1, 3}));
}

TEST_F(LayerWindowCommands, MergingKeepsTheTopLayer) {
  SetLayerStates(root_, "***", 1);
  // Rows 2 and 3 are layers 2 and 1; layer 2, the upper one, remains. Layer 1 was current and is
  // gone, and the current layer becomes 3, not the layer it was merged into.
  EXPECT_TRUE(commands_.MergeLayers(TLayerRows{2, 3}));
  EXPECT_EQ(TTranslBoxRecorder::Texts().value(0), QStringLiteral("Объединить слои?"));
  EXPECT_EQ(LayerStates(root_), "3*2* @3");
  EXPECT_FALSE(commands_.MergeLayers(TLayerRows{1, 1}));  // one row is no merge
}

TEST_F(LayerWindowCommands, MovedLayersStaySelected) {
  TLayerRows select;
  // The target is a gap between rows: 0 lies above the first row and 3 below the last of three.
  // Layers 2 and 1 move above layer 3, and select receives the rows they now occupy, 1 to 2, so
  // that the window can keep them selected.
  EXPECT_TRUE(commands_.MoveLayers(TLayerRows{2, 3}, 0, &select));
  EXPECT_EQ(LayerStates(root_), "2*1*3* @1");
  EXPECT_EQ(select.First, 1);
  EXPECT_EQ(select.Last, 2);
  EXPECT_TRUE(commands_.MoveLayers(TLayerRows{1, 1}, 3, &select));
  EXPECT_EQ(LayerStates(root_), "1*3*2* @1");
  EXPECT_EQ(select.First, 3);
  EXPECT_FALSE(commands_.MoveLayers(TLayerRows{1, 2}, 2, &select));  // into itself
  // Two undos for two moves: the refused move must not have left a step of its own, or the order
  // would not be back at 3, 2, 1.
  SysUndoHolder().Undo();
  SysUndoHolder().Undo();
  EXPECT_EQ(LayerStates(root_), "3*2*1* @1");
}

TEST_F(LayerWindowCommands, NamesMustDifferFromTheOthersAfterTrimming) {
  // The name is set directly, so it keeps its blanks, which RenameLayer would trim. Both sides are
  // trimmed for the comparison, but the message quotes the stored name as it is.
  root_.FindLayerById(2)->Name.SetUtf8(" Pipes ");
  // RenameLayer takes a layer id, not a row: 3 is the layer in row 1. RenameConfig further down
  // takes an index.
  EXPECT_FALSE(commands_.RenameLayer(3, "Pipes  "));
  EXPECT_EQ(TTranslBoxRecorder::Texts().value(0),
            QStringLiteral("Слой \" Pipes \" уже есть в подсистеме"));
  EXPECT_EQ(root_.FindLayerById(3)->Name.GetUtf8(), "L3");
  EXPECT_TRUE(commands_.RenameLayer(2, "Pipes"));  // its own name
  EXPECT_EQ(root_.FindLayerById(2)->Name.GetUtf8(), "Pipes");
  EXPECT_TRUE(commands_.RenameLayer(3, "  Valves "));
  EXPECT_EQ(root_.FindLayerById(3)->Name.GetUtf8(), "Valves");
  SysUndoHolder().Undo();
  EXPECT_EQ(root_.FindLayerById(3)->Name.GetUtf8(), "L3");

  root_.AddLayerConfig("Second", -1);
  EXPECT_FALSE(commands_.RenameConfig(1, root_.LayerConfigs[0]->Name.GetUtf8()));
  EXPECT_EQ(TTranslBoxRecorder::Texts().value(1),
            QStringLiteral("Конфигурация \"Основная\" уже есть в подсистеме"));
  EXPECT_TRUE(commands_.RenameConfig(1, "View"));
  EXPECT_EQ(root_.LayerConfigs[1]->Name.GetUtf8(), "View");
}

TEST_F(LayerWindowCommands, ConfigurationsAreChosenMovedAndForgetTheirChanges) {
  commands_.AddConfig();
  ASSERT_EQ(root_.LayerConfigs.size(), 2u);
  EXPECT_TRUE(commands_.Buttons(TLayerRows{1, 1}, 1).ConfigDelete);
  // The new configuration forgets what is changed while it is current.
  ASSERT_EQ(root_.CurrentConfig, 1);
  EXPECT_TRUE(commands_.SetRememberChanges(false));
  // This hides layer 3 in the new configuration. The change lasts until another configuration is
  // selected, and coming back shows the states from before it.
  commands_.ClickLayerCell(1, lgShown);
  const std::string changed = LayerStates(root_);
  EXPECT_TRUE(commands_.SelectConfig(0));
  EXPECT_TRUE(commands_.SelectConfig(1));
  // (It began as a copy of the first one, its current layer 1 too.)
  EXPECT_EQ(LayerStates(root_), "3*2*1* @1") << "was " << changed;

  // Moving it keeps it current and leaves the other one as it was.
  commands_.ClickLayerCell(2, lgShown);
  // A copy, not a reference: after the move, index 0 holds the other configuration.
  const TConfig first = *root_.LayerConfigs[0];
  // MoveConfig returns the new index, and CurrentConfig has to follow it. Fixed, set when
  // remembering was switched off, shows that the configuration now at index 0 is the one that was
  // moved.
  EXPECT_EQ(commands_.MoveConfig(1, 0), 0);
  EXPECT_EQ(root_.CurrentConfig, 0);
  EXPECT_TRUE(root_.LayerConfigs[0]->Fixed);
  EXPECT_EQ(root_.LayerConfigs[1]->Marks, first.Marks);
  EXPECT_EQ(root_.LayerConfigs[1]->CurrentLayer, first.CurrentLayer);

  EXPECT_TRUE(commands_.DeleteConfig(1));
  EXPECT_EQ(root_.LayerConfigs.size(), 1u);
  EXPECT_FALSE(commands_.Buttons(TLayerRows{1, 1}, 0).ConfigDelete);
  // The last configuration cannot be deleted, even when the command is called without its button.
  // The undo below therefore takes back the deletion before it.
  EXPECT_FALSE(commands_.DeleteConfig(0));
  SysUndoHolder().Undo();
  EXPECT_EQ(root_.LayerConfigs.size(), 2u);

  // Without the program's permission the configuration always remembers.
  services_.RememberChanges = true;
  EXPECT_FALSE(commands_.SetRememberChanges(true));
}

TEST_F(LayerWindowCommands, ClassSettingsOfTheConfiguration) {
  for (const char* name : {"A", "B"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  ASSERT_TRUE(TLayerWindowCommands::ClassesTabShown());
  // A reference into root_, so the checks on AllClasses below see the effect of each command.
  const TConfig& config = *root_.CurrentLayerConfig();
  EXPECT_FALSE(commands_.Buttons(TLayerRows{}, 0).ClassShowAll);
  // Hiding class B (row 4) lists the others, the unclassed stay shown.
  EXPECT_TRUE(commands_.ClickClassCell(4, cgShown).Changed);
  EXPECT_FALSE(config.AllClasses);
  EXPECT_TRUE(commands_.ClassShown(3));
  EXPECT_FALSE(commands_.ClassShown(4));
  EXPECT_TRUE(commands_.ClassShown(2));
  EXPECT_TRUE(commands_.Buttons(TLayerRows{}, 0).ClassShowAll);
  EXPECT_TRUE(commands_.ShowNoClasses());
  EXPECT_FALSE(commands_.ClassShown(2));
  EXPECT_FALSE(commands_.ClassShown(3));
  EXPECT_FALSE(commands_.ShowNoClasses());  // nothing left to hide
  EXPECT_TRUE(commands_.ShowAllClasses());
  EXPECT_TRUE(config.AllClasses);
  EXPECT_TRUE(commands_.ClassShown(3));
  EXPECT_FALSE(commands_.ShowAllClasses());
  // New objects get class A only.
  EXPECT_TRUE(commands_.ClickClassCell(3, cgCurrent).Changed);
  EXPECT_TRUE(commands_.ClassCurrent(3));
  EXPECT_FALSE(commands_.ClassCurrent(1));

  // The tab needs both the program's permission and at least one class. Each is taken away in turn
  // while the other holds.
  services_.ClassesOn = false;
  EXPECT_FALSE(TLayerWindowCommands::ClassesTabShown());
  services_.ClassesOn = true;
  SchemeClasses().Clear();
  EXPECT_FALSE(TLayerWindowCommands::ClassesTabShown());
}

// Up needs a row above the range and down a row below it, a name needs exactly one row and a merge
// at least two. Deleting needs a layer outside the range: rows 1 to 3 can be merged but not
// deleted. An empty range leaves just adding enabled.
TEST_F(LayerWindowCommands, TheButtonsFollowTheSelectedRows) {
  struct Case {
    TLayerRows rows;
    bool up, down, name, merge, remove;
  } cases[] = {
      {{1, 1}, false, true, true, false, true},
      {{2, 3}, true, false, false, true, true},
      {{1, 3}, false, false, false, true, false},
      {{}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const TLayerWindowButtons b = commands_.Buttons(c.rows, 0);
    EXPECT_EQ(b.LayerUp, c.up) << c.rows.First << ".." << c.rows.Last;
    EXPECT_EQ(b.LayerDown, c.down) << c.rows.First;
    EXPECT_EQ(b.LayerName, c.name) << c.rows.First;
    EXPECT_EQ(b.LayerMerge, c.merge) << c.rows.First;
    EXPECT_EQ(b.LayerDelete, c.remove) << c.rows.First;
    EXPECT_TRUE(b.LayerAdd);
  }
  // A new subsystem has one layer, so selecting row 1 selects them all and there is nowhere for
  // the objects to go.
  TMacroBlock lone(nullptr, "lone", false);
  EXPECT_FALSE(TLayerWindowCommands(&lone).Buttons(TLayerRows{1, 1}, 0).LayerDelete);
}

}  // namespace
