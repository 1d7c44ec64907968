// Layers, name labels, switching connections, drawing order and groups
// through the editing commands of a scheme window.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "editor/scheme_edit_commands.h"
#include "scheme/layer_config.h"
#include "scheme/selection_groups.h"
#include "editor_test_scheme.h"
#include "scheme_edit_test_support.h"

namespace {

// Fixture with one subsystem and the test doubles its commands work with. Tests build the scheme
// directly through sub_, run a command, then compare the scheme and the change kinds recorded in
// host_.Modified, where a refused command must leave no entry.
class SchemeEditArrangement : public ::testing::Test {
 protected:
  // Names in the order of the sibling list, which is also the drawing order, so reordering tests
  // can compare whole lists.
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    for (TBlock* b = sub_.FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
    return names;
  }
  // Names in the order of the subsystem's own layer list, which is separate from the Order kept by
  // each configuration.
  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (TLayer* layer : sub_.Layers) names.push_back(layer->Name.GetUtf8());
    return names;
  }
  // Three layers "L1".."L3" (ids 1..3; the first is the subsystem's own).
  void ThreeLayers() {
    sub_.Layers[0]->Name.SetUtf8("L1");
    sub_.AddLayer("L2", false, 0);
    sub_.AddLayer("L3", false, 0);
  }

  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  // Declared last, so it is destroyed first, while the doubles above still exist.
  TMacroBlock sub_{nullptr, "S", false};
};

// With three layers present the new one is number 3 + 1 = 4. The name is not made unique, so two
// layers may share it and code must tell them apart by Id.
TEST_F(SchemeEditArrangement, ANewLayerIsNumberedByTheCountEvenWhenTheNameIsTaken) {
  ThreeLayers();
  sub_.Layers[2]->Name.SetUtf8("Слой 4");
  TSchemeEditCommands(&sub_, host_).AddLayer();
  ASSERT_EQ(sub_.Layers.size(), 4u);
  EXPECT_EQ(sub_.Layers[3]->Name.GetUtf8(), "Слой 4");
  EXPECT_NE(sub_.Layers[3]->Id, sub_.Layers[2]->Id);
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckLayersChanged}));
  // A new configuration is numbered by the count before it, and is current.
  TSchemeEditCommands(&sub_, host_).AddLayerConfig();
  ASSERT_EQ(sub_.LayerConfigs.size(), 2u);
  // Configurations count differently from layers: one existed before, so the new one is number 1,
  // not 2.
  EXPECT_EQ(sub_.LayerConfigs[1]->Name.GetUtf8(), "Вариант 1");
  EXPECT_EQ(sub_.CurrentConfig, 1);
}

// A new configuration is a copy of the current one: its order, its marks
// and its current layer.
TEST_F(SchemeEditArrangement, ANewConfigurationCopiesTheCurrentOne) {
  // The current configuration is first moved away from its initial state, so that a freshly
  // initialised configuration could not pass for a copy.
  ThreeLayers();
  TConfig* current = sub_.CurrentLayerConfig();
  ASSERT_NE(current, nullptr);
  ASSERT_EQ(current->Order.size(), 3u);
  std::reverse(current->Order.begin(), current->Order.end());
  // Marks run parallel to Order: index 1 is a position in the order, not a layer id.
  current->Marks[1] = 0;
  current->CurrentLayer = current->Order[2];
  sub_.LoadLayerConfig(-1);
  // Held by value and taken before the command, so the comparison does not depend on what happens
  // to the current configuration afterwards.
  const std::vector<int32_t> order = current->Order;
  const auto marks = current->Marks;
  const int32_t layer = current->CurrentLayer;
  TSchemeEditCommands(&sub_, host_).AddLayerConfig();
  ASSERT_EQ(sub_.LayerConfigs.size(), 2u);
  const TConfig* added = sub_.LayerConfigs[1];
  EXPECT_EQ(added->Order, order);
  EXPECT_EQ(added->Marks, marks);
  EXPECT_EQ(added->CurrentLayer, layer);
}

TEST_F(SchemeEditArrangement, MovingARunOfLayersIntoItselfDoesNothing) {
  ThreeLayers();
  const std::vector<int32_t> before = sub_.CurrentLayerConfig()->Order;
  TSchemeEditCommands commands(&sub_, host_);
  // Positions 0 and 1 both lie within the run 0..1 being moved. The call must return false and
  // report no change.
  for (int32_t position : {0, 1})
    EXPECT_FALSE(commands.MoveLayers(0, 1, position)) << position;
  EXPECT_FALSE(commands.MoveLayers(1, 2, 5));  // outside the order
  EXPECT_EQ(sub_.CurrentLayerConfig()->Order, before);
  EXPECT_TRUE(host_.Modified.empty());
  // The position is the index the layer ends up at: moving index 0 to 2 puts it last. Read as
  // "insert before index 2" it would give 1, 0, 2 instead.
  EXPECT_TRUE(commands.MoveLayers(0, 0, 2));
  EXPECT_EQ(sub_.CurrentLayerConfig()->Order,
            (std::vector<int32_t>{before[1], before[2], before[0]}));
}

TEST_F(SchemeEditArrangement, MergingLayersMovesTheirObjectsToTheTarget) {
  ThreeLayers();
  // A second configuration, so that the check below covers the order of a configuration that is
  // not current as well.
  TSchemeEditCommands(&sub_, host_).AddLayerConfig();
  AddEditTestBlock(&sub_, "A", 0, 0)->LayerId = 1;
  AddEditTestBlock(&sub_, "B", 50, 0)->LayerId = 2;
  // The constructor links the connection into the subsystem's list, so no separate adding call is
  // needed.
  auto* line = new TPlainConnection(&sub_);
  line->LayerId = 3;
  // The target, layer 1, is itself among the merged ids and must survive the merge.
  const int32_t ids[] = {2, 3, 1};
  TSchemeEditCommands(&sub_, host_).MergeLayers(ids, 3, 1);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"L1"}));
  for (TConfig* config : sub_.LayerConfigs)
    EXPECT_EQ(config->Order, (std::vector<int32_t>{1}));
  for (TBlock* b = sub_.FirstChild; b; b = b->Next) EXPECT_EQ(b->LayerId, 1);
  EXPECT_EQ(line->LayerId, 1);
  // An unknown target changes nothing.
  TSchemeEditCommands(&sub_, host_).MergeLayers(ids, 1, 9);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"L1"}));
}

// Layers are addressed by id, configurations by index. An unknown id, an index past the end or a
// negative one is ignored without a report.
TEST_F(SchemeEditArrangement, RenamesAreTrimmedAndUnknownTargetsIgnored) {
  ThreeLayers();
  TSchemeEditCommands commands(&sub_, host_);
  commands.RenameLayer(2, "  Трубы  ");
  commands.RenameLayer(99, "x");
  commands.RenameLayerConfig(0, " Основной ");
  commands.RenameLayerConfig(4, "x");
  commands.MoveLayerConfig(3, 0);
  commands.DeleteLayerConfig(-1);
  EXPECT_EQ(sub_.FindLayerById(2)->Name.GetUtf8(), "Трубы");
  EXPECT_EQ(sub_.LayerConfigs[0]->Name.GetUtf8(), "Основной");
  // Six calls, two reports: the two renames that found their target.
  EXPECT_EQ(host_.Modified.size(), 2u);
}

TEST_F(SchemeEditArrangement, TheLayerSubmenuListsEditableLayersFirst) {
  ThreeLayers();
  // Order of the configuration: L3, L2, L1; L2 only visible.
  TConfig* config = sub_.CurrentLayerConfig();
  // Marks are indexed by position, so the layer id has to be turned into its place in the order
  // first.
  config->Marks[size_t(config->PositionOf(2))] = lmLocked;
  TEditTestBlock* a = AddEditTestBlock(&sub_, "A", 0, 0);
  TEditTestBlock* b = AddEditTestBlock(&sub_, "B", 50, 0);
  a->LayerId = b->LayerId = 1;
  a->SetSelected(1); b->SetSelected(1);
  auto entries = TSchemeEditCommands(&sub_, host_).LayerMenuEntries();
  // Three layers and the separator between the editable ones and the locked one.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Caption, QStringLiteral("L3"));
  EXPECT_EQ(entries[1].Caption, QStringLiteral("L1"));
  EXPECT_TRUE(entries[2].Separator);
  EXPECT_EQ(entries[3].Caption, QStringLiteral("L2"));
  EXPECT_EQ(entries[3].LayerId, 2);
  EXPECT_FALSE(entries[0].Checked);
  // Both selected blocks are on layer 1, so L1 carries the check mark.
  EXPECT_TRUE(entries[1].Checked);
  // A selection spread over two layers checks nothing.
  b->LayerId = 3;
  for (const TLayerMenuEntry& e : TSchemeEditCommands(&sub_, host_).LayerMenuEntries())
    EXPECT_FALSE(e.Checked);
  // Choosing a layer moves the selected objects to it.
  TSchemeEditCommands(&sub_, host_).SetSelectionLayer(2);
  // Layer 2 is the locked one: the command still accepts it as a target.
  EXPECT_EQ(a->LayerId, 2);
  EXPECT_EQ(b->LayerId, 2);
  EXPECT_EQ(host_.Modified.back(), 3);
}

TEST_F(SchemeEditArrangement, NameLabelCommandsSetTheirFlags) {
  TEditTestBlock* a = AddEditTestBlock(&sub_, "A", 100, 100);
  TSchemeEditCommands commands(&sub_, host_);
  // A label dragged by hand and hidden goes above the block, shown.
  a->Options |= boNameAtOffset | boNameHidden;
  // A marker value: the command has to replace the hand-set offset, not just clear the flag.
  a->NameDy = 77;
  commands.SetBlockNameLabel(a, TSchemeEditCommands::nlAbove);
  EXPECT_EQ(a->Options & (boNameUp | boNameAtOffset | boNameHidden), uint32_t(boNameUp));
  const int16_t above = a->NameDy;
  EXPECT_NE(above, 77);
  commands.SetBlockNameLabel(a, TSchemeEditCommands::nlBelow);
  // Below and visible is the state with none of the three flags set.
  EXPECT_EQ(a->Options & (boNameUp | boNameAtOffset | boNameHidden), 0u);
  EXPECT_GT(a->NameDy, above);
  commands.SetBlockNameLabel(a, TSchemeEditCommands::nlToggle);
  EXPECT_TRUE(a->Options & boNameHidden);
  // Hiding sets the flag rather than flipping it, so a label already hidden stays hidden.
  commands.SetBlockNameLabel(a, TSchemeEditCommands::nlHide);
  EXPECT_TRUE(a->Options & boNameHidden);
  commands.SetBlockNameLabel(a, TSchemeEditCommands::nlToggle);
  EXPECT_FALSE(a->Options & boNameHidden);
  // Five calls, five reports: hiding the label that was already hidden is reported too.
  EXPECT_EQ(host_.Modified, std::vector<int32_t>(5, ckBlockEdited));
  commands.SetBlockNameLabel(nullptr, TSchemeEditCommands::nlHide);
  EXPECT_EQ(host_.Modified.size(), 5u);
}

TEST_F(SchemeEditArrangement, TheVariableNameToggleNeedsAnEndPoint) {
  AddEditTestBlock(&sub_, "A", 0, 0);
  auto* line = new TPlainConnection(&sub_);
  line->Points.push_back(std::make_unique<TConnInternalPoint>());
  auto end = std::make_unique<TConnBlockPoint>(0, 10, "A", "y");
  // Cleared so that the label state at the start is known.
  end->Flags = 0;
  line->Points.push_back(std::move(end));
  // The points are held by unique_ptr, so these addresses stay valid even if the vector moves its
  // elements.
  auto* endFlags = &static_cast<TConnInternalPoint*>(line->Points[1].get())->Flags;
  auto* innerFlags = &static_cast<TConnInternalPoint*>(line->Points[0].get())->Flags;
  TSchemeEditCommands commands(&sub_, host_);
  struct TCase {
    int32_t index, hitKind;
    bool changes;
  };
  // Kind 1 works on the end point but not on the internal one, kind 4 works on both, and kind 2
  // does nothing even on the end. Indices 2 and -1 are outside the two points and must be refused.
  const TCase cases[] = {{0, 1, false}, {1, 2, false}, {2, 1, false}, {-1, 4, false},
                         {1, 1, true},  {1, 4, true},  {0, 4, true}};
  for (const TCase& c : cases) {
    // Flipping a bit in one of the two words changes their exclusive or, so a single value watches
    // both points.
    const uint32_t before = *endFlags ^ *innerFlags;
    EXPECT_EQ(commands.ToggleVarName(line, c.index, c.hitKind), c.changes)
        << c.index << " " << c.hitKind;
    EXPECT_EQ((*endFlags ^ *innerFlags) != before, c.changes);
  }
  // The end was toggled on and off again; the internal point shows its name.
  EXPECT_FALSE(*endFlags & cpfLabelShown);
  EXPECT_TRUE(*innerFlags & cpfLabelShown);
  EXPECT_EQ(host_.Modified, std::vector<int32_t>(3, ckConnectionEdited));
}

// The selected plain connections are switched on when those that are off outnumber the others, and
// switched off otherwise. Two off against one on gives on; a tie of one and one gives off.
TEST_F(SchemeEditArrangement, SwitchingFollowsTheMajorityAndLeavesBusesAlone) {
  struct TCase {
    std::vector<bool> off;  // of the selected plain connections
    bool expectOff;
  };
  const TCase cases[] = {{{true, true, false}, false},
                         {{true, false}, true},
                         {{false}, true},
                         {{true}, false}};
  for (const TCase& c : cases) {
    // A new subsystem for each case, so that connections of earlier cases cannot take part in the
    // count.
    TMacroBlock sub(nullptr, "S", false);
    std::vector<TConnection*> plain;
    for (bool off : c.off) {
      auto* line = new TPlainConnection(&sub);
      if (off) line->Flags |= cfOff;
      line->SetSelected(1);
      plain.push_back(line);
    }
    // The bus is selected but has no vote. In the last case, one connection off, counting the bus
    // as on would make a tie and leave the line off.
    auto* bus = new TBus(&sub);
    bus->SetSelected(1);
    auto* unselected = new TPlainConnection(&sub);
    EXPECT_TRUE(TSchemeEditCommands(&sub, host_).SwitchSelectedConnections());
    for (TConnection* line : plain) EXPECT_EQ((line->Flags & cfOff) != 0, c.expectOff);
    EXPECT_EQ(bus->Flags & cfOff, 0u);
    EXPECT_EQ(unselected->Flags & cfOff, 0u);
  }
  // Only a bus selected: nothing to switch.
  TMacroBlock sub(nullptr, "S", false);
  (new TBus(&sub))->SetSelected(1);
  EXPECT_FALSE(TSchemeEditCommands(&sub, host_).SwitchSelectedConnections());
}

// The start of a list is the back of the drawing. Blocks and connections are separate lists, each
// reordered on its own, and both the moved and the remaining objects keep their relative order.
TEST_F(SchemeEditArrangement, SelectedObjectsGoToTheBackOrFrontInTheirOrder) {
  for (const char* name : {"A", "B", "C", "D"}) AddEditTestBlock(&sub_, name, 0, 0);
  auto* first = new TPlainConnection(&sub_);
  auto* second = new TPlainConnection(&sub_);
  auto* third = new TPlainConnection(&sub_);
  auto select = [&] {
    sub_.DeselectAll();
    sub_.FindBlockByName("B")->SetSelected(1);
    sub_.FindBlockByName("D")->SetSelected(1);
    third->SetSelected(1);
  };
  TSchemeEditCommands commands(&sub_, host_);
  select();
  EXPECT_TRUE(commands.ReorderSelection(false));
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"B", "D", "A", "C"}));
  // The connections are now third, first, second.
  EXPECT_EQ(sub_.FirstConn, third);
  EXPECT_EQ(sub_.LastConn, second);
  // The selection survives the first reordering, so it is not made again here.
  EXPECT_TRUE(commands.ReorderSelection(true));
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "C", "B", "D"}));
  EXPECT_EQ(sub_.FirstConn, first);
  EXPECT_EQ(sub_.LastConn, third);
  // Already in front: nothing moves.
  EXPECT_TRUE(commands.ReorderSelection(true));
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "C", "B", "D"}));
  // The third call moved nothing but was reported like the others; the empty selection below
  // returns false instead.
  EXPECT_EQ(host_.Modified, std::vector<int32_t>(3, ckOrderChanged));
  sub_.DeselectAll();
  EXPECT_FALSE(commands.ReorderSelection(false));
}

// Groups concern selecting, not the scheme's content, so neither grouping nor ungrouping may reach
// host_.Modified.
TEST_F(SchemeEditArrangement, GroupingChangesNoModifiedState) {
  TEditTestBlock* a = AddEditTestBlock(&sub_, "A", 0, 0);
  TEditTestBlock* b = AddEditTestBlock(&sub_, "B", 50, 0);
  a->SetSelected(1); b->SetSelected(1);
  TSchemeEditCommands commands(&sub_, host_);
  commands.ChangeGroups(TSchemeEditCommands::grGroup);
  EXPECT_EQ(sub_.SelectionGroups()->Count(), 1);
  commands.ChangeGroups(TSchemeEditCommands::grGroup);
  commands.ChangeGroups(TSchemeEditCommands::grUngroupAll);
  EXPECT_EQ(sub_.SelectionGroups()->Count(), 0);
  // The selection stays.
  EXPECT_EQ(a->Selected, 1);
  EXPECT_TRUE(host_.Modified.empty());
}

}  // namespace

namespace {

// The merge changes layers, configurations and objects, yet must form one undo step. The layers
// and blocks are set up directly on the subsystem, not through commands, so the merge is the
// single step to undo.
TEST_F(SchemeEditArrangement, AMergeOfLayersIsUndoneInOneStep) {
  TEditTestUndo undo(true, &sub_);
  ThreeLayers();
  TEditTestBlock* a = AddEditTestBlock(&sub_, "A", 0, 0);
  TEditTestBlock* b = AddEditTestBlock(&sub_, "B", 50, 0);
  a->LayerId = 2;
  b->LayerId = 3;
  const int32_t ids[] = {2, 3};
  TSchemeEditCommands(&sub_, host_).MergeLayers(ids, 2, 1);
  ASSERT_EQ(LayerNames(), (std::vector<std::string>{"L1"}));
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"L1", "L2", "L3"}));
  // The old pointers are read after the undo, so undoing a merge has to keep the block objects and
  // restore their fields in place.
  EXPECT_EQ(a->LayerId, 2);
  EXPECT_EQ(b->LayerId, 3);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  SysUndoHolder().Redo();
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"L1"}));
  EXPECT_EQ(a->LayerId, 1);
}

// Four commands make four steps, undone in reverse: label, switching, groups, order. After each
// undo the check concerns what that step had changed.
TEST_F(SchemeEditArrangement, OrderSwitchingLabelsAndGroupsAreUndone) {
  TEditTestUndo undo(true, &sub_);
  for (const char* name : {"A", "B", "C"}) AddEditTestBlock(&sub_, name, 0, 0);
  // Lines with points: a reload drops connections without any.
  TPlainConnection* first = AddEditorTestLine(&sub_, {{0, 0}, {50, 0}});
  TPlainConnection* second = AddEditorTestLine(&sub_, {{0, 20}, {50, 20}});
  TBlock* b = sub_.FindBlockByName("B");
  TSchemeEditCommands commands(&sub_, host_);
  b->SetSelected(1);
  commands.ReorderSelection(true);
  commands.ChangeGroups(TSchemeEditCommands::grGroup);
  // Block B stays selected too, but switching acts on the connections alone.
  first->SetSelected(1); second->SetSelected(1);
  commands.SwitchSelectedConnections();
  commands.SetBlockNameLabel(b, TSchemeEditCommands::nlHide);
  // Grouping takes a step of its own although it reports no modification.
  ASSERT_EQ(SysUndoHolder().Top, 4);
  SysUndoHolder().Undo();
  // The block is looked up by name again instead of trusting the pointer taken before the undo.
  EXPECT_FALSE(sub_.FindBlockByName("B")->Options & boNameHidden);
  SysUndoHolder().Undo();
  // The connections are read back anew: look them up again.
  int32_t conns = 0;
  for (TConnection* c = sub_.FirstConn; c; c = c->Next, ++conns) EXPECT_EQ(c->Flags & cfOff, 0u);
  // Without the count the loop above would also pass on an empty list, had the undo lost the
  // connections.
  EXPECT_EQ(conns, 2);
  SysUndoHolder().Undo();
  EXPECT_EQ(sub_.SelectionGroups()->Count(), 0);
  SysUndoHolder().Undo();
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B", "C"}));
  // Reordering, switching and the label command. The four undos have added no entries through the
  // host.
  EXPECT_TRUE(host_.Modified.size() == 3u);  // groups mark nothing
}

}  // namespace
