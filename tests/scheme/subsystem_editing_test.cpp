/*
 * Runs editing operations of a subsystem on small trees built in memory and compares the resulting
 * coordinates, structure text or order of calls with expected values. Blocks and connections are
 * created under a parent, and the operation is then called on the tree's root or on the block
 * itself. Effects that leave no readable state are caught in two ways: a fake model callback
 * collects deletion notices, and a connection subclass writes a line into a log that the test
 * holds. Checks on such a log compare the whole list, so an extra, missing or reordered call
 * fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_model_gate.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"

namespace {

// A block of a given kind (port blocks have no other behaviour here).
class TKindBlock : public TBlock {
 public:
  TKindBlock(TMacroBlock* parent, const std::string& name, int32_t kind)
      : TBlock(parent, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

// A connection that records the subsystem-wide calls it receives.
class TRecordingEditConn : public TConnection {
 public:
  explicit TRecordingEditConn(TMacroBlock* parent, std::vector<std::string>* log)
      : TConnection(parent), log_(log) {}
  void MoveBy(int32_t dx, int32_t dy, bool finalPass) override {
    // With RuntimeId 7, a move by 5,-3 is logged as "move 7 5,-3", and the closing pass adds "
    // final". The id tells the connections of one test apart in their shared log.
    log_->push_back("move " + std::to_string(RuntimeId) + " " + std::to_string(dx) + "," +
                    std::to_string(dy) + (finalPass ? " final" : ""));
  }
  void DetachBlock(TBlock* block, bool) override {
    // The name is read during the call, so the block being removed must still have its name when
    // its connections are told.
    log_->push_back("detach " + std::to_string(RuntimeId) + " " + block->NameUtf8());
  }
  void ReplaceBusRef(int32_t oldId, int32_t newId) override {
    log_->push_back("bus " + std::to_string(oldId) + "->" + std::to_string(newId));
  }

 private:
  // Borrowed from the test and shared by its connections, so the lines also show the order between
  // them.
  std::vector<std::string>* log_;
};

// One deletion notice, copied out of the callback's record. Block serves as an identity and is
// compared by address.
struct TManualDeleteCall {
  const ZPX_BLOCKDATA* Block;
  int64_t Single;
  int64_t WithSys;
};

}  // namespace

TEST(SubsystemEditing, ManualDeleteNoticesTellSingleAndSubsystemContents) {
  // The first round selects the subsystem alone; the second also selects a plain block, which
  // changes the Single value expected for the subsystem.
  for (int selected : {1, 2}) {
    TRecordingModelGate gate;
    TMacroBlock root(nullptr, "", false);
    TMacroBlock* sub = new TMacroBlock(&root, "S", false);
    TBlock* inner = new TBlock(sub, "K");
    TBlock* plain = new TBlock(&root, "X");
    TBlock* idle = new TBlock(&root, "Y");
    // The blocks that should stay silent get a model too; otherwise the absence of a notice for
    // them would prove nothing.
    for (TBlock* b : {static_cast<TBlock*>(sub), inner, plain, idle}) AttachFakeModel(*b);
    sub->SetSelected(1);
    // A value of 2 must leave the block out of the notices, just like idle, whose selection is
    // never set.
    plain->SetSelected(selected == 2 ? 1 : 2);
    std::vector<TManualDeleteCall> calls;
    bool noticesDuringCall = true;
    FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      if (mode != ZPX_BFM_MANUALDELETE) return 0;
      const auto* r = static_cast<const ZPX_MANUALDELETEDATA*>(record);
      calls.push_back({data, r->Single, r->WithSys});
      // Turns false at the first notice that finds the switch off and stays false from then on.
      noticesDuringCall = noticesDuringCall && root.NoticesOn();
      return 0;
    };
    root.NotifyManualDeleteSelected();

    // The block inside the subsystem is told first, marked WithSys, and then the subsystem itself.
    // Single is 1 just for a subsystem that is the whole selection, never for its contents.
    std::vector<TManualDeleteCall> expected = {{&inner->BlockData, 0, 1},
                                               {&sub->BlockData, selected == 1 ? 1 : 0, 0}};
    if (selected == 2) expected.push_back({&plain->BlockData, 0, 0});
    // Stops the test on a mismatch, because the loop below uses the index of one list in the
    // other.
    ASSERT_EQ(calls.size(), expected.size()) << selected;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Block, expected[i].Block) << selected << " " << i;
      EXPECT_EQ(calls[i].Single, expected[i].Single) << selected << " " << i;
      EXPECT_EQ(calls[i].WithSys, expected[i].WithSys) << selected << " " << i;
    }
    EXPECT_FALSE(noticesDuringCall);
    EXPECT_TRUE(root.NoticesOn());  // given back
  }
}

TEST(SubsystemEditing, NewPortBlockPositions) {
  const struct {
    const char* name;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> children;  // kind, x, y
    int32_t kind;
    // Negative values are markers that resolve() replaces, so a row can't use -1, -2 or -3 as real
    // coordinates.
    int32_t x, y;
  } cases[] = {
      {"empty input", {}, bkInput, 15, 15},
      {"empty bus port", {}, bkBusPort, 15, 15},
      {"empty output", {}, bkOutput, 75, 15},
      {"empty other", {}, bkModel, 10, 10},
      {"other with children", {{bkInput, 40, 40}}, bkSubsystem, 10, 10},
      {"inputs", {{bkInput, 40, 20}, {bkPlain, 0, 300}, {bkInput, 30, 80}}, bkInput, 30, -1},
      {"outputs", {{bkOutput, 200, 20}, {bkOutput, 180, 60}}, bkOutput, -2, -1},
      {"output beside others", {{bkPlain, 50, 40}, {bkInput, 10, 25}}, bkOutput, -3, 25},
  };
  // In "inputs" the new block lines up with the smaller x of 40 and 30, and the plain block at y
  // 300 has no say. In "output beside others" there is no output to line up with, so y is the
  // smallest of 40 and 25.
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "", false);
    int n = 0;
    for (const auto& [kind, x, y] : k.children) {
      TBlock* b = new TKindBlock(&root, "B" + std::to_string(++n), kind);
      b->X = x;
      b->Y = y;
    }
    // Expected values that depend on the drawn size are worked out from the
    // children's rectangles: -1 the largest bottom of the kind + 30, -2 the
    // largest right edge of the kind, -3 the largest right edge + 30.
    int32_t bottom = INT32_MIN, kindRight = INT32_MIN, allRight = INT32_MIN;
    for (TBlock* b = root.FirstChild; b; b = b->Next) {
      const TERect r = b->GetDrawRect(0, 0, root.Zoom, false, true, false);
      // Taken before the kind check, since this edge counts children of any kind.
      allRight = std::max(allRight, r.Right());
      if (b->GetKind() != k.kind) continue;
      bottom = std::max(bottom, r.Top + r.Height);
      kindRight = std::max(kindRight, r.Right());
    }
    auto resolve = [&](int32_t v) {
      return v == -1 ? bottom + 30 : v == -2 ? kindRight : v == -3 ? allRight + 30 : v;
    };
    int32_t x = 0, y = 0;
    root.NewPortBlockPosition(k.kind, x, y);
    EXPECT_EQ(x, resolve(k.x)) << k.name;
    EXPECT_EQ(y, resolve(k.y)) << k.name;
  }
}

TEST(SubsystemEditing, ShiftAllMovesEverythingThenRunsOneFinalPass) {
  TMacroBlock root(nullptr, "", false);
  TBlock* b = new TBlock(&root, "B");
  b->X = 10;
  b->Y = 20;
  std::vector<std::string> log;
  auto* c1 = new TRecordingEditConn(&root, &log);
  auto* c2 = new TRecordingEditConn(&root, &log);
  // A zero shift must return without the final pass as well, so the log stays empty.
  root.ShiftAll(0, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(b->X, 10);

  root.ShiftAll(5, -3);
  EXPECT_EQ(b->X, 15);
  EXPECT_EQ(b->Y, 17);
  // Runtime ids are given out at run time, so the expected lines are built from the actual ones.
  const std::string a = std::to_string(c1->RuntimeId), z = std::to_string(c2->RuntimeId);
  // Both connections get the offset before either gets its final pass. That pass carries 0,0, so
  // nothing is shifted twice.
  EXPECT_EQ(log, (std::vector<std::string>{"move " + a + " 5,-3", "move " + z + " 5,-3",
                                           "move " + a + " 0,0 final",
                                           "move " + z + " 0,0 final"}));
}

TEST(SubsystemEditing, MirroringSwapsChildrenAcrossTheMiddle) {
  for (bool horizontal : {true, false}) {
    TMacroBlock root(nullptr, "", false);
    TBlock* a = new TBlock(&root, "A");
    TBlock* b = new TBlock(&root, "B");
    b->X = 100;
    b->Y = 60;
    const TERect ra = a->GetDrawRect(0, 0, 1.0, false, true, false);
    const TERect rb = b->GetDrawRect(0, 0, 1.0, false, true, false);
    // The edges trade places exactly because both blocks have the same size. If A spans 0 to 40
    // and B 100 to 140, A's new left edge is 0 + 140 - 40 = 100, which was B's.
    root.MirrorObjects(nullptr, horizontal, false, false);
    const TERect na = a->GetDrawRect(0, 0, 1.0, false, true, false);
    const TERect nb = b->GetDrawRect(0, 0, 1.0, false, true, false);
    if (horizontal) {
      EXPECT_EQ(na.Left, rb.Left);
      EXPECT_EQ(nb.Left, ra.Left);
      // The coordinate across the mirrored direction must not change.
      EXPECT_EQ(na.Top, ra.Top);
    } else {
      EXPECT_EQ(na.Top, rb.Top);
      EXPECT_EQ(nb.Top, ra.Top);
      EXPECT_EQ(na.Left, ra.Left);
    }
  }
}

TEST(SubsystemEditing, NoticesSwitchReachesNestedSubsystemsAndGatesTheNotices) {
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TMacroBlock* deeper = new TMacroBlock(sub, "D", false);
  std::vector<std::string> log;
  auto* conn = new TRecordingEditConn(&root, &log);
  root.SetNoticesEnabled(false);
  // The flag is checked in each subsystem as well as the answer of NoticesOn, so the switch has to
  // be written down the tree.
  for (TMacroBlock* m : {&root, sub, deeper}) {
    EXPECT_FALSE(m->NoticesOn());
    EXPECT_FALSE(m->EditorFlags & efNotices);
  }
  root.ReplaceBusRef(3, 4);
  // Deleting the block is what would send the detach call; with notices off the connection must
  // hear nothing.
  delete new TBlock(&root, "Gone");
  EXPECT_TRUE(log.empty());

  root.SetNoticesEnabled(true);
  EXPECT_TRUE(deeper->NoticesOn());
  root.ReplaceBusRef(3, 4);
  delete new TBlock(&root, "Gone");
  // The connection was never joined to the block, yet it is told of the removal.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "bus 3->4", "detach " + std::to_string(conn->RuntimeId) + " Gone"}));
}

TEST(SubsystemEditing, RestoringTheVariableStructureTakesTheCopysLayout) {
  TMacroBlock root(nullptr, "", false);
  TBlock* b = new TBlock(&root, "B");
  b->CreateDefaultVars();
  // The clone belongs to the test, which frees it through this pointer.
  std::unique_ptr<TStructVar> copy(b->CloneVarStruct());
  const std::string before = b->VarStruct->TypeText();
  b->RestoreVarStruct(nullptr);  // no copy: nothing
  b->DeleteVar("Ready");
  // Confirms that the deletion changed the layout; otherwise the comparison after restoring would
  // pass without any restoring.
  ASSERT_NE(b->VarStruct->TypeText(), before);
  b->RestoreVarStruct(copy.get());
  EXPECT_EQ(b->VarStruct->TypeText(), before);
  // The block must hold a structure of its own, as the copy is still freed by its unique_ptr.
  EXPECT_NE(b->VarStruct, copy.get());
  // A block without a structure stays without one.
  TBlock bare(nullptr, "N");
  bare.RestoreVarStruct(copy.get());
  EXPECT_EQ(bare.VarStruct, nullptr);
}
