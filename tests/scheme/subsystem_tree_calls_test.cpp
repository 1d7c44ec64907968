// Calls passed through the whole tree, calculation suspension and arrays,
// window operations, ancestry and the stub list of the transfer reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "recording_model_gate.h"
#include "scheme/macro_block.h"
#include "scheme/stub_systems.h"
#include "scheme_test_support.h"

namespace {

constexpr int32_t kTreeTestMode = 77;

TBlock* TreeModelBlock(TMacroBlock* parent, const std::string& name) {
  auto* b = new TRecordingBlock(parent, name, nullptr, bkModel);
  AttachFakeModel(*b);
  return b;
}

// root: X, S (subsystem: Z, T (subsystem: U)), W.
struct TTree {
  TTree() {
    AttachFakeModel(root);
    x = TreeModelBlock(&root, "X");
    s = new TMacroBlock(&root, "S", false);
    AttachFakeModel(*s);
    z = TreeModelBlock(s, "Z");
    t = new TMacroBlock(s, "T", false);
    AttachFakeModel(*t);
    u = TreeModelBlock(t, "U");
    w = TreeModelBlock(&root, "W");
  }
  TRecordingModelGate gate;
  TMacroBlock root{nullptr, "root", false};
  TBlock* x;
  TMacroBlock* s;
  TBlock* z;
  TMacroBlock* t;
  TBlock* u;
  TBlock* w;
};

std::vector<std::string>& CalledNames() {
  static std::vector<std::string> names;
  return names;
}

void RecordCallsOfMode(int32_t wanted) {
  CalledNames().clear();
  FakeModelBehaviour() = [wanted](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode == wanted) CalledNames().push_back(static_cast<TBlock*>(data->Block)->NameUtf8());
    return 0;
  };
}

}  // namespace

TEST(SubsystemTreeCallsTest, ChildrenBeforeTheSubsystemsOwnModel) {
  TTree tr;
  RecordCallsOfMode(kTreeTestMode);
  tr.root.CallModeRecursive(kTreeTestMode, true);
  EXPECT_EQ(CalledNames(), (std::vector<std::string>{"X", "Z", "U", "T", "S", "W", "root"}));
  RecordCallsOfMode(kTreeTestMode);
  tr.root.CallModeWithData(kTreeTestMode, nullptr, nullptr, false);
  EXPECT_EQ(CalledNames(), (std::vector<std::string>{"root"}));
  RecordCallsOfMode(ZPX_BFM_UNLOADSYSTEM);
  tr.s->CallUnloadSystem();
  EXPECT_EQ(CalledNames(), (std::vector<std::string>{"Z", "U", "T", "S"}));
}

TEST(SubsystemTreeCallsTest, RecursiveCallSurvivesAModelDeletingItsBlock) {
  TTree tr;
  CalledNames().clear();
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode != kTreeTestMode) return 0;
    auto* b = static_cast<TBlock*>(data->Block);
    CalledNames().push_back(b->NameUtf8());
    if (b == tr.z) delete tr.t;  // a sibling subsystem not yet walked
    return 0;
  };
  tr.root.CallModeRecursive(kTreeTestMode, true);
  EXPECT_EQ(CalledNames(), (std::vector<std::string>{"X", "Z", "S", "W", "root"}));
}

TEST(SubsystemTreeCallsTest, SuspensionPassesDownToModelBlocks) {
  TTree tr;
  struct Case {
    bool Root, S, T;
    bool X, Z, U;
  } cases[] = {
      {false, true, false, false, true, true},
      {false, false, true, false, false, true},
      {true, false, false, true, true, true},
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    tr.s->Options = c.S ? uint32_t(boCalcSuspended) : 0u;
    tr.t->Options = c.T ? uint32_t(boCalcSuspended) : 0u;
    tr.root.SetCalcSuspended(c.Root);
    EXPECT_EQ((tr.x->Options & boCalcSuspended) != 0, c.X);
    EXPECT_EQ((tr.z->Options & boCalcSuspended) != 0, c.Z);
    EXPECT_EQ((tr.u->Options & boCalcSuspended) != 0, c.U);
    EXPECT_EQ((tr.u->BlockData.Flags & 0x100) != 0, c.U);  // what the model sees
  }
  // Asked below a suspended ancestor, the ancestor's flag still counts.
  tr.root.Options = boCalcSuspended;
  tr.t->SetCalcSuspended(false);
  EXPECT_TRUE(tr.u->Options & boCalcSuspended);
}

TEST(SubsystemTreeCallsTest, CalcArraysWithRangesPerSubsystem) {
  TTree tr;
  tr.z->BlockData.Flags |= 0x40;  // runs before the models
  tr.w->BlockData.Flags |= 0x40;
  tr.x->ModelState = 1;          // refused: not calculated
  new TRecordingBlock(tr.s, "Plain", nullptr, bkPlain);
  int32_t pre = -1;
  ASSERT_EQ(tr.root.CountCalcBlocks(&pre), 3);
  EXPECT_EQ(pre, 2);
  std::vector<TBlock*> models(3), preModels(2);
  int32_t index = 0, preIndex = 0;
  tr.root.FillCalcArrays(models.data(), index, preModels.data(), preIndex);
  EXPECT_EQ(models, (std::vector<TBlock*>{tr.z, tr.u, tr.w}));
  EXPECT_EQ(preModels, (std::vector<TBlock*>{tr.z, tr.w}));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(preIndex, 2);
  EXPECT_EQ(tr.s->CalcRangeStart, 0);
  EXPECT_EQ(tr.s->CalcRangeEnd, 2);
  EXPECT_EQ(tr.t->CalcRangeStart, 1);
  EXPECT_EQ(tr.t->CalcRangeEnd, 2);
  EXPECT_EQ(tr.t->PreCalcRangeStart, 1);
  EXPECT_EQ(tr.t->PreCalcRangeEnd, 1);
  EXPECT_EQ(tr.root.PreCalcRangeEnd, 2);
}

TEST(SubsystemTreeCallsTest, WindowOperationOwnThenChildren) {
  TTree tr;
  int token = 0;
  tr.root.Window = reinterpret_cast<TSysWinForm*>(&token);
  std::vector<std::string> seen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) {
    if (mode != ZPX_BFM_WINDOWOPERATION) return 0;
    auto* r = static_cast<ZPX_WINOPERATIONDATA*>(record);
    seen.push_back(static_cast<TBlock*>(data->Block)->NameUtf8() + " " +
                   std::to_string(r->Operation) + " own" + std::to_string(r->OwnWindow) +
                   (r->Handle == &token ? "" : " other"));
    return 0;
  };
  tr.root.SendWindowOperation(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"root 0 own1", "X 0 own0", "S 0 own0", "W 0 own0"}));
  tr.root.Window = nullptr;
  seen.clear();
  tr.root.SendWindowOperation(1);  // no window: nothing
  EXPECT_TRUE(seen.empty());
}

TEST(SubsystemTreeCallsTest, AncestryAndSelectionInside) {
  TTree tr;
  TBlock* child = tr.x;
  EXPECT_TRUE(tr.u->IsDescendantOf(&tr.root, &child));
  EXPECT_EQ(child, tr.s);
  EXPECT_TRUE(tr.u->IsDescendantOf(tr.t, &child));
  EXPECT_EQ(child, nullptr);  // U itself is no subsystem
  EXPECT_FALSE(tr.x->IsDescendantOf(tr.s, &child));
  EXPECT_FALSE(tr.root.IsDescendantOf(&tr.root, nullptr));

  EXPECT_FALSE(tr.u->IsSelectedInside(&tr.root));
  tr.s->SetSelected(1);
  EXPECT_TRUE(tr.u->IsSelectedInside(&tr.root));
  EXPECT_FALSE(tr.u->IsSelectedInside(tr.s));  // T is not selected
  tr.u->SetSelected(1);
  EXPECT_TRUE(tr.u->IsSelectedInside(tr.t));
  EXPECT_FALSE(tr.w->IsSelectedInside(tr.s));
}

TEST(SubsystemTreeCallsTest, ModelNamesListedOnce) {
  TTree tr;
  auto name = [](TBlock* b, const char* file, const char* func) {
    b->Model.SetSlotNames(1, file, func);
  };
  name(tr.x, "a.so", "Gain");
  name(tr.z, "b.so", "Sum");
  name(tr.u, "a.so", "Gain");
  name(tr.w, "a.so", "Scope");
  QStringList funcs, files, top;
  tr.root.ListModelFuncNames(funcs, true, false);
  tr.root.ListModelDllNames(files, true, false);
  tr.root.ListModelFuncNames(top, false, false);
  EXPECT_EQ(funcs, (QStringList{"Gain", "Sum", "Scope"}));
  EXPECT_EQ(files, (QStringList{"a.so", "b.so"}));
  EXPECT_EQ(top, (QStringList{"Gain", "Scope"}));
  QStringList autoComp;
  tr.root.ListModelFuncNames(autoComp, true, true);  // nobody uses a compiled module
  EXPECT_TRUE(autoComp.isEmpty());
}

TEST(SubsystemTreeCallsTest, StubListFreesEntriesButNotSubsystems) {
  TMacroBlock root(nullptr, "root", false);
  auto* a = new TMacroBlock(&root, "A", false);
  auto* b = new TMacroBlock(a, "B", false);
  {
    TStubSystems stubs;
    TStubSystem* ea = stubs.Add(a, ":A");
    TStubSystem* eb = stubs.Add(b, ":A:B");
    stubs.Add(b, ":A:B");
    EXPECT_EQ(stubs.FindByName(":A:B"), eb);
    EXPECT_EQ(stubs.FindByName(":a"), nullptr);
    delete ea;  // an entry unlinks itself
    EXPECT_EQ(stubs.First, eb);
    EXPECT_EQ(eb->Prev, nullptr);
    stubs.Unlink(eb);
    EXPECT_EQ(stubs.FindByName(":A:B"), stubs.Last);
    EXPECT_NE(stubs.Last, eb);
    delete eb;
  }
  EXPECT_EQ(root.FindBlockByName("A"), a);
  EXPECT_EQ(a->FindBlockByName("B"), b);
}
