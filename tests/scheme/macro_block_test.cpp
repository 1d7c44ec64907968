/*
 * Checks the scheme's subsystem block: its child and connection lists, unique names and ids, path
 * lookup and creation, selection bookkeeping, structure types, and destruction. Most tests build a
 * small tree under a stack-allocated root, edit it through the block and connection methods, then
 * compare what the subsystem answers with literal values or with a fresh walk over its lists.
 * Objects are created with plain new and mostly left alone, because destroying a subsystem deletes
 * the connections and blocks still linked into it. An object that has been unlinked belongs to the
 * test and must be deleted by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"
#include "scheme/stub_systems.h"
#include "scheme_test_support.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

// Walks from FirstChild along Next, so the result also shows list order. Tests compare it with a
// literal list to catch a child that is missing, duplicated or out of place.
std::vector<std::string> ChildNames(TMacroBlock& sub) {
  std::vector<std::string> names;
  for (TBlock* b = sub.FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
  return names;
}

TEST(SubsystemTest, ConstructionDefaults) {
  TFakeSchemeProgramServices program;
  // The defaults must be set before root is built, since the constructor is what copies them into
  // EditorFlags.
  program.Defaults().EditorFlags = efGrid | efSnap | efPrintBar | 0x80000;
  TMacroBlock root(nullptr, "root", false);
  EXPECT_EQ(root.GetKind(), bkSubsystem);
  ASSERT_NE(root.VarStruct, nullptr);
  EXPECT_EQ(root.VarStruct->FieldCount(), 0);
  EXPECT_EQ(root.WinWidth, 640);
  EXPECT_EQ(root.WinHeight, 600);
  EXPECT_EQ(root.WinLeft, 480);
  EXPECT_EQ(root.WinTop, 150);
  EXPECT_DOUBLE_EQ(root.Zoom, 1.0);
  EXPECT_EQ(root.RefreshDelay, 100);
  // Only the five editor default bits are taken over; the fixed set is on.
  EXPECT_EQ(root.EditorFlags, efGrid | efSnap | efPrintBar | efStatusBar | efNotices |
                                  efSystemFieldColor | efLayerBar | efZoomBar | efDisplayBar |
                                  efCalcBar);
  EXPECT_EQ(root.FilterPanelSize, -1);
  EXPECT_EQ(root.LayerBarPos[0], -1);

  // With true as the third argument the constructor leaves the variable structure, the layers and
  // the current configuration unset instead of creating them.
  TMacroBlock loaded(nullptr, "root", true);
  EXPECT_EQ(loaded.VarStruct, nullptr);
  EXPECT_TRUE(loaded.Layers.empty());
  EXPECT_EQ(loaded.CurrentConfig, -1);
}

// Covers the three positions that need different pointer repairs: the sole child, the head and the
// tail. A stale FirstChild, LastChild, Prev or Next would only show up in a later walk.
TEST(SubsystemTest, UnlinkKeepsHeadAndTailRight) {
  TMacroBlock root(nullptr, "root", false);
  auto* only = new TBlock(&root, "A");
  only->Unlink();
  EXPECT_EQ(root.FirstChild, nullptr);
  EXPECT_EQ(root.LastChild, nullptr);
  EXPECT_EQ(only->Parent, nullptr);
  // Unlink detaches without deleting, so root no longer reaches this block and the test has to
  // free it.
  delete only;

  auto* a = new TBlock(&root, "A");
  auto* b = new TBlock(&root, "B");
  auto* c = new TBlock(&root, "C");
  a->Unlink();
  EXPECT_EQ(root.FirstChild, b);
  EXPECT_EQ(b->Prev, nullptr);
  c->Unlink();
  EXPECT_EQ(root.LastChild, b);
  EXPECT_EQ(b->Next, nullptr);
  // Linking appends at the tail: A was created first but now comes after B. The true asks for a
  // rename on a clash; there is none here, so the name stays "A".
  a->LinkToParent(&root, true);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B", "A"}));
  // Deleting a block that is still linked takes it out of its parent's list, while c below was
  // unlinked before and leaves the list as it is.
  delete a;
  delete c;
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B"}));
}

// One row of the name table: the children already present, the name asked for and the name
// expected back.
struct TUniqueNameCase {
  std::vector<std::string> children;
  std::string wanted;
  std::string result;
};

class UniqueBlockNameTest : public ::testing::TestWithParam<TUniqueNameCase> {};

// A free name comes back unchanged. A taken one loses its trailing digits, and the smallest number
// from 1 upward that no child with the same stem holds is appended.
TEST_P(UniqueBlockNameTest, SmallestFreeNumber) {
  const TUniqueNameCase& c = GetParam();
  TMacroBlock root(nullptr, "root", true);
  // Creating a child makes its name unique as well, so the children of a row must differ from each
  // other to arrive under the names written there.
  for (const std::string& name : c.children) new TBlock(&root, name);
  EXPECT_EQ(root.MakeUniqueBlockName(c.wanted), c.result);
}

// Traced: "Sum2" beside Sum1, Sum2 and Sum4 has the stem "Sum"; 1 and 2 are held, so it gives
// "Sum3", and the bare "Sum" is not offered although it is free. "12" is all digits, so its stem
// is empty and the result is just "1". "y3" has another stem and does not block "x3".
INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueBlockNameTest,
    ::testing::Values(TUniqueNameCase{{"Sum", "Sum2"}, "Sum", "Sum1"},
                      TUniqueNameCase{{"Sum1", "Sum2", "Sum4"}, "Sum2", "Sum3"},
                      TUniqueNameCase{{"Sum1"}, "Sum3", "Sum3"},
                      TUniqueNameCase{{}, "Sum", "Sum"},
                      TUniqueNameCase{{"12"}, "12", "1"},
                      TUniqueNameCase{{"x", "x1", "x2", "y3"}, "x", "x3"},
                      // A trailing number too large to count does not take part.
                      TUniqueNameCase{{"a99999999999"}, "a99999999999", "a1"}));

TEST(SubsystemTest, SameWantedNameTwiceGivesTwoNames) {
  TMacroBlock root(nullptr, "root", true);
  TBlock* first = new TBlock(&root, "Block");
  TBlock* second = new TBlock(&root, "Block");
  EXPECT_EQ(first->NameUtf8(), "Block");
  EXPECT_EQ(second->NameUtf8(), "Block1");
  // A rename frees the old name and takes the new one.
  second->SetName("Other");
  // "Block1" was given up by the rename and is returned as asked, which shows that the name record
  // follows SetName and not only creation and deletion.
  EXPECT_EQ(root.MakeUniqueBlockName("Block1"), "Block1");
  EXPECT_EQ(root.MakeUniqueBlockName("Other"), "Other1");
  EXPECT_EQ(root.FindBlockByName("Other"), second);
  EXPECT_EQ(root.FindBlockByName("Block1"), nullptr);
  // Linked without renaming, two children may share a name; the first wins.
  auto* twin = new TBlock(nullptr, "Block");
  // With false the name is left alone, so root now holds two children called "Block".
  twin->LinkToParent(&root, false);
  EXPECT_EQ(root.FindBlockByName("Block"), first);
  delete first;
  EXPECT_EQ(root.FindBlockByName("Block"), twin);
  // The twin still holds "Block" after first is gone. A record that kept only one holder for each
  // name would wrongly report it free here.
  EXPECT_EQ(root.MakeUniqueBlockName("Block"), "Block1");
}

// After the first numbered name the subsystem keeps its names by stem: the
// numbers children free or take afterwards count as the list would.
TEST(SubsystemTest, NumberedNamesFollowLaterChanges) {
  TMacroBlock root(nullptr, "root", true);
  for (const char* name : {"B", "B1", "B2", "B3", "C7"}) new TBlock(&root, name);
  // This first numbered request is what makes the subsystem build its record by stem; the edits
  // below then have to keep that record up to date.
  EXPECT_EQ(root.MakeUniqueBlockName("B"), "B4");
  delete root.FindBlockByName("B2");
  // "B3" is still taken, so the search restarts from 1 for stem "B": 1 is held and 2 was just
  // freed, giving "B2".
  EXPECT_EQ(root.MakeUniqueBlockName("B3"), "B2");
  root.FindBlockByName("B1")->SetName("X");
  EXPECT_EQ(root.MakeUniqueBlockName("B"), "B1");
  // A new namesake takes the free number.
  TBlock* added = new TBlock(&root, "B3");
  EXPECT_EQ(added->NameUtf8(), "B1");
  // The block being renamed does not stand in its own way.
  TBlock* b3 = root.FindBlockByName("B3");
  EXPECT_EQ(root.MakeUniqueBlockName("B3", b3), "B3");
  // Leaving b3 out frees only number 3. "B1" is held by the added block, so the smallest free
  // number is 2.
  EXPECT_EQ(root.MakeUniqueBlockName("B1", b3), "B2");
  // "B01" holds number 1 too: freeing "B1" leaves it taken.
  new TBlock(&root, "B01");
  delete added;
  // The bare "B" is taken and "B01" occupies number 1, so the next free number is 2.
  EXPECT_EQ(root.MakeUniqueBlockName("B"), "B2");
  // "B1" itself is free as a full name, and a free name is returned before any numbers are
  // considered. Number 1 being held by "B01" matters only once a new number has to be picked.
  EXPECT_EQ(root.MakeUniqueBlockName("B1"), "B1");
  EXPECT_EQ(root.MakeUniqueBlockName("C7"), "C1");
  // A child linked without renaming shares the name; both count.
  auto* twin = new TBlock(nullptr, "X");
  twin->LinkToParent(&root, false);
  delete root.FindBlockByName("X");
  EXPECT_EQ(root.MakeUniqueBlockName("X"), "X1");
  delete twin;
  EXPECT_EQ(root.MakeUniqueBlockName("X"), "X");
}

// The leading colon is optional, an empty path means the subsystem asked, and a path cannot
// continue through a block that is not a subsystem, as ":M:X" shows.
TEST(SubsystemTest, PathLookups) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  auto* b = new TMacroBlock(a, "B", false);
  auto* m = new TRecordingBlock(&root, "M", nullptr, bkModel);
  new TBlock(a, "X");
  EXPECT_EQ(root.FindByPath(":A:B", false), b);
  EXPECT_EQ(root.FindByPath("A:B", false), b);
  EXPECT_EQ(root.FindByPath("", false), &root);
  EXPECT_EQ(root.FindByPath(":M:X", false), nullptr);
  EXPECT_EQ(root.FindByPath(":M", false), m);
  // M exists but is not a subsystem, so with the flag set it is refused as a first step. The plain
  // block X is still accepted below because it is the second step.
  EXPECT_EQ(root.FindByPath(":M", true), nullptr);
  EXPECT_EQ(root.FindByPath(":A:X", true), a->FindBlockByName("X"));  // only the first step
  EXPECT_EQ(root.FindByPath(":Q", false), nullptr);
  EXPECT_EQ(b->FullName(), ":A:B");
  EXPECT_EQ(root.FullName(), "");
  // Counts blocks at all depths without the root itself: A, B, M and X.
  EXPECT_EQ(root.TreeBlockCount(), 4);
}

TEST(SubsystemTest, FindOrCreateSubsystemPath) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  new TBlock(a, "P");
  TStubSystems created;
  // A exists already, so only B and C are made, and only those two reach the collector.
  TMacroBlock* c = root.FindOrCreateSubsystemPath(":A:B:C", &created);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->FullName(), ":A:B:C");
  // Each new subsystem is reported with its full name, outermost first.
  ASSERT_NE(created.First, nullptr);
  EXPECT_EQ(created.First->FullName, ":A:B");
  EXPECT_EQ(created.First->Subsystem, c->Parent);
  ASSERT_NE(created.First->Next, nullptr);
  EXPECT_EQ(created.First->Next->FullName, ":A:B:C");
  EXPECT_EQ(created.First->Next->Subsystem, c);
  EXPECT_EQ(created.First->Next, created.Last);
  // Nothing new, nothing reported.
  EXPECT_EQ(root.FindOrCreateSubsystemPath(":A:B", &created), c->Parent);
  EXPECT_EQ(created.First->Next, created.Last);
  // The collector is optional, and finding an existing path returns the same object rather than a
  // namesake.
  EXPECT_EQ(root.FindOrCreateSubsystemPath("A:B:C", nullptr), c);
  // P is a plain block, so nothing can be placed below it. The call returns null and, as the next
  // check shows, does not put Q beside P instead.
  EXPECT_EQ(root.FindOrCreateSubsystemPath(":A:P:Q", nullptr), nullptr);
  EXPECT_EQ(a->FindBlockByName("Q"), nullptr);
}

// A path component no block name may hold is cleaned as a stored name is:
// the subsystem made for it writes a name the reader keeps.
TEST(SubsystemTest, FindOrCreateSubsystemPathCleansNames) {
  TMacroBlock root(nullptr, "root", false);
  TStubSystems created;
  TMacroBlock* made = root.FindOrCreateSubsystemPath(":$:A@", &created);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->FullName(), ":_:A_");
  ASSERT_NE(created.Last, nullptr);
  EXPECT_EQ(created.Last->FullName, ":_:A_");
  EXPECT_EQ(root.FindOrCreateSubsystemPath("_:A_", nullptr), made);
  // Cleaning has to happen before the lookup. "$:A$" also becomes "_:A_" and so finds the
  // subsystem already made; looking up the raw text would miss it and create a second one.
  EXPECT_EQ(root.FindOrCreateSubsystemPath("$:A$", nullptr), made);
  EXPECT_EQ(root.FindBlockByName("$"), nullptr);
}

TEST(SubsystemTest, RecordCreatedSubsystemAppendsToTheCollector) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  TMacroBlock::RecordCreatedSubsystem(nullptr, a, ":A");  // no collector: nothing
  TStubSystems collector;
  TMacroBlock::RecordCreatedSubsystem(&collector, a, ":A");
  // Entries are appended in call order, and the root is recorded under the empty name it was
  // given.
  TMacroBlock::RecordCreatedSubsystem(&collector, &root, "");
  ASSERT_NE(collector.First, nullptr);
  EXPECT_EQ(collector.First->Subsystem, a);
  EXPECT_EQ(collector.First->FullName, ":A");
  EXPECT_EQ(collector.Last->Subsystem, &root);
  EXPECT_EQ(collector.FindByName(":A"), collector.First);
}

TEST(SubsystemTest, ConnectionIdsAndBuses) {
  TMacroBlock root(nullptr, "root", false);
  EXPECT_EQ(root.MakeUniqueConnId(5), 5);
  auto* c1 = new TRecordingConnection(&root);
  auto* c2 = new TRecordingConnection(&root);
  EXPECT_EQ(c1->RuntimeId, 0);
  EXPECT_EQ(c2->RuntimeId, 1);
  c1->RuntimeId = 5;
  c2->RuntimeId = 7;
  // A taken id is replaced by one above the largest in use: 5 and 7 are held, so the answer is 8,
  // not the gap at 6. A free id such as 6 is returned as asked.
  EXPECT_EQ(root.MakeUniqueConnId(5), 8);
  EXPECT_EQ(root.MakeUniqueConnId(6), 6);
  auto* bus = new TRecordingConnection(&root, 2, "Bus");
  // Id 0 is available again because c1 and c2 were moved to 5 and 7 above.
  EXPECT_EQ(bus->RuntimeId, 0);
  EXPECT_EQ(root.FindBusById(0), bus);
  EXPECT_EQ(root.FindBusById(5), nullptr);  // a plain connection
  EXPECT_EQ(root.FindBusById(99), nullptr);
  EXPECT_EQ(root.FindConnById(7), c2);
  EXPECT_EQ(root.FindBusByName("Bus"), bus);
  // The second argument names the bus being renamed, whose own name is no obstacle. With -1 no bus
  // is left out, so "Bus" counts as taken.
  EXPECT_EQ(root.MakeUniqueBusName("Bus", bus->RuntimeId), "Bus");
  EXPECT_EQ(root.MakeUniqueBusName("Bus", -1), "Bus1");
  EXPECT_EQ(root.ConnectionCount(), 3);
  delete c1;
  EXPECT_EQ(root.FirstConn, c2);
  EXPECT_EQ(root.ConnectionCount(), 2);
}

TEST(SubsystemTest, ObjectIds) {
  TMacroBlock root(nullptr, "root", false);
  EXPECT_EQ(root.NextObjectId(), 1u);
  EXPECT_EQ(root.NextObjectId(), 2u);

  TMacroBlock other(nullptr, "root", false);
  auto* sub = new TMacroBlock(&other, "S", false);
  auto* b = new TBlock(sub, "B");
  b->Id = 40;
  auto* c = new TRecordingConnection(sub);
  // The highest 32-bit value is in use, so no id can be handed out above it. The next one has to
  // come from below the lowest, 40 - 1 = 39.
  c->Id = 0xFFFFFFFF;
  auto* fresh = new TBlock(sub, "F");
  fresh->EnsureId();  // asks the root, which finds 40..0xFFFFFFFF
  EXPECT_EQ(fresh->Id, 39u);
  EXPECT_EQ(other.Id, 0u);
  other.EnsureId();  // the root keeps 0
  EXPECT_EQ(other.Id, 0u);

  // With the lowest id already at 1 there is no room below either. The result 0 means no id is
  // left, so callers must not treat it as an id.
  other.LowestId = 1;
  EXPECT_EQ(other.NextObjectId(), 0u);  // both ends exhausted
}

TEST(SubsystemTest, SelectionQueries) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TBlock(&root, "A");
  auto* b = new TBlock(&root, "B");
  auto* c = new TRecordingConnection(&root);
  auto* bus = new TRecordingConnection(&root, 2, "Bus");
  int32_t layer = -7;
  // With nothing selected the query succeeds and leaves the output untouched, so a caller must set
  // its own value beforehand.
  EXPECT_TRUE(root.SelectionLayer(&layer));
  EXPECT_EQ(layer, -7);
  a->SetSelected(1);
  b->SetSelected(1);
  c->SetSelected(1);
  c->Flags |= 0x2;
  bus->SetSelected(1);
  int32_t blocks = 0, conns = 0, buses = 0, on = 0, off = 0;
  // The bus is counted among the connections as well as on its own, giving 2 and 1. The on and off
  // counts add up to 1, so the bus is in neither, and flag 0x2 puts c under off.
  root.CountSelected(&blocks, &conns, &buses, &on, &off);
  EXPECT_EQ(blocks, 2);
  EXPECT_EQ(conns, 2);
  EXPECT_EQ(buses, 1);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(off, 1);
  EXPECT_EQ(root.NextSelectedBlock(nullptr), a);
  EXPECT_EQ(root.NextSelectedBlock(a), b);
  EXPECT_EQ(root.NextSelectedBlock(b), nullptr);
  EXPECT_TRUE(root.SelectionLayer(&layer));
  EXPECT_EQ(layer, 1);
  b->LayerId = 2;
  // False means the selected objects lie on different layers: a is still on 1, b is now on 2.
  EXPECT_FALSE(root.SelectionLayer(&layer));
  root.DeselectAll();
  EXPECT_EQ(root.NextSelectedConn(nullptr), nullptr);
}

// The counts are kept while marks and lists change, so each step targets a place where they could
// drift: setting the same mark again, moving a marked object, and deleting marked and unmarked
// ones.
TEST(SubsystemTest, SelectionCountsFollowTheFlagsAndTheListsAndDeselectingClearsEveryMark) {
  // Models may leave any mark in the flag; only 1 counts as selected, and
  // deselecting all writes 2 into every one, wherever it lies in the lists.
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock other(nullptr, "other", false);
  std::vector<TBlock*> blocks;
  std::vector<TConnection*> conns;
  for (int i = 0; i < 6; ++i) {
    blocks.push_back(new TBlock(&root, "B" + std::to_string(i)));
    conns.push_back(new TRecordingConnection(&root));
  }
  const uint8_t marks[6] = {1, 0, 2, 5, 1, 2};
  for (int i = 0; i < 6; ++i) {
    blocks[i]->SetSelected(marks[i]);
    // Connections take the marks in reverse, so the selected ones are conns[5] and conns[1], at
    // other list positions than the selected blocks 0 and 4.
    conns[5 - i]->SetSelected(marks[i]);
  }
  EXPECT_EQ(root.SelectedBlockCount(), 2);
  EXPECT_EQ(root.SelectedConnCount(), 2);
  // Setting 1 over 1 must not count the block twice.
  blocks[0]->SetSelected(1);  // no change
  // The mark travels with the block, so one count goes down and the other goes up.
  blocks[4]->LinkToParent(&other, false);  // a selected block leaves
  EXPECT_EQ(root.SelectedBlockCount(), 1);
  EXPECT_EQ(other.SelectedBlockCount(), 1);
  delete conns[0];  // an unselected connection goes
  delete conns[5];  // a selected connection goes
  EXPECT_EQ(root.SelectedConnCount(), 1);
  root.DeselectAll();
  EXPECT_EQ(root.SelectedBlockCount(), 0);
  EXPECT_EQ(root.SelectedConnCount(), 0);
  // Selected is a byte, which the test library would print as a character; the cast makes a
  // failure show the number.
  for (TBlock* b = root.FirstChild; b; b = b->Next) EXPECT_EQ(int(b->Selected), 2) << b->NameUtf8();
  for (TConnection* c = root.FirstConn; c; c = c->Next) EXPECT_EQ(int(c->Selected), 2);
  EXPECT_EQ(int(blocks[4]->Selected), 1);  // the other subsystem's own
  delete blocks[4];
  EXPECT_EQ(other.SelectedBlockCount(), 0);
}

// What the subsystem keeps about its lists (the one selected object, the
// subsystem children) answers as a walk does after each of many mixed
// edits: selection marks of every kind, objects moving between subsystems,
// going, coming, subsystems made and destroyed inside.
TEST(SubsystemTest, KeptSelectionAndSubsystemChildrenAnswerAsAWalk) {
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock other(nullptr, "other", false);
  uint32_t seed = 12345;
  // A small generator with a fixed seed, so a failing step number can be reproduced. Unsigned
  // arithmetic wraps by definition, and the shift drops the low bits, which repeat after short
  // cycles in this kind of generator.
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const auto blocksOf = [](TMacroBlock* m) {
    std::vector<TBlock*> all;
    for (TBlock* b = m->FirstChild; b; b = b->Next) all.push_back(b);
    return all;
  };
  const auto connsOf = [](TMacroBlock* m) {
    std::vector<TConnection*> all;
    for (TConnection* c = m->FirstConn; c; c = c->Next) all.push_back(c);
    return all;
  };
  int soleSeen = 0;
  // Recomputes each kept answer from the lists alone. An object counts as marked when its value is
  // anything but 2, yet as selected only when it is 1, so marks 0 and 5 separate the two figures.
  const auto expectAsAWalk = [&](TMacroBlock* m, int step) {
    std::vector<TBlock*> blocks;
    bool subsystems = false;
    size_t marked = 0;
    for (TBlock* b : blocksOf(m)) {
      marked += b->Selected != 2;
      if (b->Selected == 1) blocks.push_back(b);
      subsystems = subsystems || b->GetKind() == bkSubsystem;
    }
    std::vector<TConnection*> conns;
    for (TConnection* c : connsOf(m)) {
      marked += c->Selected != 2;
      if (c->Selected == 1) conns.push_back(c);
    }
    EXPECT_EQ(m->MarkedObjectCount(), marked) << m->NameUtf8() << " step " << step;
    EXPECT_EQ(SelectedBlocksOf(*m), blocks) << m->NameUtf8() << " step " << step;
    EXPECT_EQ(SelectedConnsOf(*m), conns) << m->NameUtf8() << " step " << step;
    EXPECT_EQ(m->NextSelectedBlock(nullptr), blocks.empty() ? nullptr : blocks.front()) << step;
    EXPECT_EQ(m->NextSelectedConn(nullptr), conns.empty() ? nullptr : conns.front()) << step;
    // The one selected last, when it is the one selected.
    if (TBlock* sole = m->SoleSelectedChild()) {
      EXPECT_EQ(blocks, std::vector<TBlock*>{sole}) << step;
    }
    if (TConnection* sole = m->SoleSelectedConn()) {
      EXPECT_EQ(conns, std::vector<TConnection*>{sole}) << step;
    }
    // Counts how often a sole block was reported. The two checks above run only when there is one,
    // so without this figure they could pass by never running.
    soleSeen += m->SoleSelectedChild() != nullptr;
    EXPECT_EQ(m->HasSubsystemChildren(), subsystems) << m->NameUtf8() << " step " << step;
  };
  int made = 0;
  const uint8_t marks[] = {1, 2, 0, 5};
  for (int step = 0; step < 600; ++step) {
    TMacroBlock* m = next(3) == 0 ? &other : &root;
    TMacroBlock* elsewhere = m == &root ? &other : &root;
    // The lists are read afresh on each step because earlier steps delete and move objects; a
    // pointer kept from a previous step could be dangling.
    const std::vector<TBlock*> blocks = blocksOf(m);
    const std::vector<TConnection*> conns = connsOf(m);
    TBlock* block = blocks.empty() ? nullptr : blocks[next(uint32_t(blocks.size()))];
    TConnection* conn = conns.empty() ? nullptr : conns[next(uint32_t(conns.size()))];
    switch (next(9)) {
      case 0:
        if (next(4) == 0)
          new TMacroBlock(m, "S" + std::to_string(++made), false);
        else
          new TBlock(m, "B" + std::to_string(++made));
        break;
      case 1:
        new TRecordingConnection(m, next(4) == 0 ? 2 : 1);
        break;
      case 2:
      case 3:
        if (block) block->SetSelected(marks[next(4)]);
        break;
      case 4:
        if (conn) conn->SetSelected(marks[next(4)]);
        break;
      case 5:
        // Names are made unique on arrival. The block may itself be a subsystem, so
        // HasSubsystemChildren can change on both sides of the move.
        if (block) block->LinkToParent(elsewhere, true);
        break;
      case 6:
        if (conn) conn->AttachToParent(elsewhere);
        break;
      case 7:
        // Either pointer may be null when its list is empty, and deleting null does nothing.
        if (next(2) == 0)
          delete block;
        else
          delete conn;
        break;
      case 8:
        // Runs on only a quarter of these draws, so that marks can build up between clearings.
        if (next(4) == 0) m->DeselectAll();
        break;
    }
    expectAsAWalk(&root, step);
    expectAsAWalk(&other, step);
  }
  // Up to 1200 checks are made, two for each step; more than 20 must have seen a sole selected
  // block for the comparison to mean anything.
  EXPECT_GT(soleSeen, 20);
}

// A few connections put in list order by stepping between them come out as
// a walk over the list finds them; one of another subsystem is refused.
TEST(SubsystemTest, ConnectionsInListOrderAreThoseAWalkMeets) {
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock other(nullptr, "other", false);
  std::vector<TConnection*> all;
  for (int i = 0; i < 40; ++i) all.push_back(new TRecordingConnection(&root));
  // Reattaching to the same parent moves the connection to the tail, so list order no longer
  // equals creation order. The vector is then refilled from the list to hold the real order.
  all[7]->AttachToParent(&root);  // moved to the end
  all.clear();
  for (TConnection* c = root.FirstConn; c; c = c->Next) all.push_back(c);
  // The picks cover no members, each end alone, both ends together, neighbours, and scattered
  // members given out of order.
  const std::vector<std::vector<int>> cases = {
      {}, {0}, {39}, {0, 39}, {39, 0}, {5, 6, 7}, {38, 2, 20, 21, 3}, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}};
  for (const std::vector<int>& picked : cases) {
    // The map has no useful order of its own, so the order of the result can come only from the
    // connection list.
    std::unordered_map<const TConnection*, int32_t> members;
    for (int i : picked) members.emplace(all[size_t(i)], 0);
    std::vector<TConnection*> expected;
    for (TConnection* c : all)
      if (members.count(c)) expected.push_back(c);
    std::vector<TConnection*> ordered;
    EXPECT_TRUE(root.ConnectionsInListOrder(members, ordered)) << picked.size();
    EXPECT_EQ(ordered, expected) << picked.size();
  }
  TConnection* foreign = new TRecordingConnection(&other);
  std::vector<TConnection*> ordered;
  EXPECT_FALSE(root.ConnectionsInListOrder({{all[3], 0}, {foreign, 0}}, ordered));
}

TEST(SubsystemTest, StructureTypesOfTheTree) {
  // Returns a new object on each call, so the two blocks below hold separate but equal definitions
  // of "Pt" rather than sharing one.
  auto pointType = [] {
    auto* type = new TStructVar("p", "Pt", 0);
    type->AppendField(NewVarOfType('D', "", nullptr, false));
    return type;
  };
  auto varsWithPoint = [&] {
    auto* vars = new TStructVar();
    vars->AppendField(pointType());
    return vars;
  };
  TMacroBlock root(nullptr, "root", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  (new TBlock(sub, "A"))->ReplaceVarStruct(varsWithPoint());
  (new TBlock(&root, "B"))->ReplaceVarStruct(varsWithPoint());
  new TBlock(&root, "C");
  // Without the tree flag even B, a direct child of root, is not counted; with it both A, one
  // level deeper, and B are.
  EXPECT_EQ(root.UsesStructType("Pt", false), 0);
  EXPECT_EQ(root.UsesStructType("Pt", true), 2);
  EXPECT_EQ(root.UsesStructType("Other", true), 0);
  TStructHolder holder;
  root.CollectStructs(&holder);
  // The two equal definitions are collected as a single entry under their common type name.
  ASSERT_EQ(holder.Count(), 1);
  EXPECT_EQ(holder.TypeNameAt(0), "Pt");
}

// Destroying a subsystem deletes every connection before any block, and
// with notices off no block hears of the connections going.
TEST(SubsystemTest, DestructionOrder) {
  std::vector<std::string> notices;
  TDestructionLog log;
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  auto* child = new TMacroBlock(root.get(), "S", false);
  new TRecordingBlock(child, "Inner", &notices);
  new TRecordingBlock(root.get(), "A", &notices);
  auto* bus = new TRecordingConnection(root.get(), 2, "Bus");
  new TRecordingConnection(root.get());
  (void)bus;

  // The fake shows that notices do reach blocks while they are on.
  delete new TRecordingConnection(root.get());
  // Only A is told, because it shares the parent of the deleted connection; Inner sits in the
  // child subsystem and hears nothing.
  EXPECT_EQ(notices, std::vector<std::string>{"conncheck A"});
  notices.clear();
  // Drops what was logged up to here, so the expected list covers the destruction of the tree
  // alone.
  log.Events.clear();

  root.reset();
  // The streamed text is evaluated only when the check fails, which is exactly when the vector has
  // a first element.
  EXPECT_TRUE(notices.empty()) << notices.front();
  // Each subsystem appears twice: as "subsystem" before its contents go and as "block" after them.
  // Both root connections therefore precede S and A, and "block root" comes last.
  const std::vector<std::string> expected{"subsystem root", "connection", "connection",
                                          "subsystem S",    "block Inner", "block S",
                                          "block A",        "block root"};
  EXPECT_EQ(log.Events, expected);
}

TEST(SubsystemTest, DestroyingMarksTheWholeTree) {
  struct TMarkCheck : TSchemeObjectListener {
    void BlockDestroying(TBlock* block) override {
      // The parent is tested first because a block without one has no options to read. The flag
      // starts false, so the test also fails if the listener is never called for Deep.
      if (block->NameUtf8() == "Deep" && block->Parent)
        parentMarked = (block->Parent->Options & boDestroying) != 0;
    }
    bool parentMarked = false;
  } check;
  AddSchemeObjectListener(&check);
  {
    TMacroBlock root(nullptr, "root", false);
    auto* s = new TMacroBlock(&root, "S", false);
    new TBlock(s, "Deep");
  }
  // Runs after the inner scope has destroyed the tree, so the listener hears it, and before check
  // goes out of scope, so no pointer to a dead local stays registered.
  RemoveSchemeObjectListener(&check);
  EXPECT_TRUE(check.parentMarked);
}

}  // namespace
