// Selection groups of a subsystem, the draw-lock holder, the calculation
// steps that the window and the view ports follow, the connection-change
// questions of a tree and the dynamic variables of enclosing subsystems.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/int_array.h"
#include "recording_model_gate.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/conn_change_ask.h"
#include "scheme/connection.h"
#include "scheme/dyn_vars.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "tests/common/control_update_recorder.h"
#include "scheme/viewport_set.h"
#include "variables/builtin_var_kinds.h"

namespace {

// A, B, C and connections with runtime ids 1 and 2; groups {A, B, conn 1}
// and the newer {B, C}.
struct TGroupedSubsystem {
  TMacroBlock s{nullptr, "S", false};
  TBlock* a = new TBlock(&s, "A");
  TBlock* b = new TBlock(&s, "B");
  TBlock* c = new TBlock(&s, "C");
  TConnection* first = new TConnection(&s);
  TConnection* second = new TConnection(&s);

  TGroupedSubsystem() {
    first->RuntimeId = 1;
    second->RuntimeId = 2;
    a->SetSelected(1); b->SetSelected(1); first->SetSelected(1);
    s.SelectionGroups()->GroupSelection(&s);
    s.DeselectAll();
    b->SetSelected(1); c->SetSelected(1);
    s.SelectionGroups()->GroupSelection(&s);
    s.DeselectAll();
  }
  std::string Marks() {
    std::string m;
    for (TBlock* x : {a, b, c}) m += x->Selected == 1 ? 'x' : '.';
    for (TConnection* x : {first, second}) m += x->Selected == 1 ? 'x' : '.';
    return m;
  }
};

}  // namespace

TEST(SelectionGroups, TheNewestGroupOfAMemberActs) {
  struct TCase {
    const char* Name;  // a block name, or empty for the connection id
    int32_t Id;
    bool Select;
    const char* Marks;  // A B C conn1 conn2
  };
  const TCase cases[] = {
      {"A", 0, true, "xx.x."},  {"B", 0, true, ".xx.."}, {"C", 0, true, ".xx.."},
      {"", 1, true, "xx.x."},   {"", 2, true, "....."},  {"Z", 0, true, "....."},
      {"B", 0, false, "x...x"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string(k.Name) + "/" + std::to_string(k.Id));
    TGroupedSubsystem g;
    if (!k.Select) {
      g.a->SetSelected(1); g.b->SetSelected(1); g.c->SetSelected(1); g.second->SetSelected(1);
    }
    if (*k.Name)
      g.s.SelectGroupByName(k.Name, k.Select);
    else
      g.s.SelectGroupByNumber(k.Id, k.Select);
    EXPECT_EQ(g.Marks(), k.Marks);
  }
}

TEST(SelectionGroups, MembersLeavingOrRenamedUpdateTheGroups) {
  TGroupedSubsystem g;
  // Renaming B keeps it in both groups.
  g.b->SetName("B2");
  g.s.NotifyChildRenamed("B", g.b, nullptr, nullptr);
  g.s.SelectGroupByName("B2", true);
  EXPECT_EQ(g.Marks(), ".xx..");
  g.s.DeselectAll();

  // C goes: the group {B, C} goes with it; B falls back to {A, B}.
  g.s.DrawLockHolder = g.c;
  delete g.c;
  g.c = nullptr;
  EXPECT_EQ(g.s.DrawLockHolder, nullptr);
  ASSERT_EQ(g.s.SelectionGroups()->Count(), 1);
  g.s.SelectGroupByName("B2", true);
  EXPECT_EQ(g.a->Selected, 1);
  EXPECT_EQ(g.first->Selected, 1);

  // Connection 1 goes: the last group too.
  delete g.first;
  g.first = nullptr;
  EXPECT_EQ(g.s.SelectionGroups()->Count(), 0);
}

TEST(SubsystemTreeWalks, RenumberingGivesPastedConnectionsFreshIds) {
  TMacroBlock root(nullptr, "root", false);
  auto* first = new TConnection(&root);
  auto* pasted = new TConnection(&root);
  first->Id = 40;
  pasted->Id = 40;
  TIntArray used;
  EXPECT_TRUE(root.RenumberId(used));
  EXPECT_EQ(first->Id, 40u);
  EXPECT_NE(pasted->Id, 40u);
  EXPECT_NE(pasted->Id, 0u);
  TIntArray again;
  EXPECT_FALSE(root.RenumberId(again));  // nothing left to change
}

namespace {

class TRunStepViewports : public TViewportSet {
 public:
  TInstallScope<TViewportSet*> installed_{InstallViewportSet, this};
  bool RenderForRecord(TMacroBlock*, TWinRefreshTimer*) override { return false; }
  void RenderAll(TMacroBlock* subsystem) override { Rendered.push_back(subsystem); }
  void Repaint(TMacroBlock*) override {}
  void DropRecord(TWinRefreshTimer*) override {}
  void BlockChanged(TBlock*) override {}
  std::vector<TMacroBlock*> Rendered;
};

TSysWinForm* RunStepWindow() {
  static int token;
  return reinterpret_cast<TSysWinForm*>(&token);
}

}  // namespace

TEST(SubsystemTreeWalks, WindowAndViewPortsFollowStartStopAndReset) {
  TRecordingModelGate gate;
  TControlUpdateRecorder hooks;
  TRunStepViewports ports;
  TMacroBlock root(nullptr, "root", false);
  auto* inner = new TMacroBlock(&root, "Inner", false);
  root.Window = RunStepWindow();
  inner->ViewPorts = 1;
  struct TCase {
    int32_t Mode;
    bool Shown;
  };
  for (const TCase& k : {TCase{10, true}, TCase{11, true}, TCase{12, true}, TCase{2, false},
                         TCase{13, false}}) {
    SCOPED_TRACE(k.Mode);
    hooks.Updated.clear();
    ports.Rendered.clear();
    root.CallModeRecursive(k.Mode, true);
    EXPECT_EQ(hooks.Updated.size(), k.Shown ? 1u : 0u);  // only the root has a window
    EXPECT_EQ(ports.Rendered, k.Shown ? std::vector<TMacroBlock*>{inner}
                                      : std::vector<TMacroBlock*>{});
    hooks.Updated.clear();
    ports.Rendered.clear();
    int32_t out = 0;
    root.CallModeWithData(k.Mode, nullptr, &out, true);
    EXPECT_EQ(hooks.Updated.size(), k.Shown ? 1u : 0u);
    EXPECT_EQ(ports.Rendered.size(), k.Shown ? 1u : 0u);
  }
  root.Window = nullptr;
}

TEST(SubsystemTreeWalks, EditModeReleasesTheDrawLock) {
  TRecordingModelGate gate;
  TMacroBlock root(nullptr, "root", false);
  TBlock* child = new TBlock(&root, "A");
  root.DrawLockHolder = child;
  gate.InCalcMode = true;
  root.ResendEditMode();
  EXPECT_EQ(root.DrawLockHolder, child);
  gate.InCalcMode = false;
  root.ResendEditMode();
  EXPECT_EQ(root.DrawLockHolder, nullptr);
}

TEST(SubsystemTreeWalks, ClearTextListReachesEveryLevel) {
  TMacroBlock root(nullptr, "root", false);
  auto* inner = new TMacroBlock(&root, "Inner", false);
  TBlock* a = new TBlock(&root, "A");
  TBlock* b = new TBlock(inner, "B");
  for (TBlock* x : std::vector<TBlock*>{&root, inner, a, b}) x->AddConnChangeAsk()->Key = 1;
  root.ClearTextList();
  for (TBlock* x : std::vector<TBlock*>{&root, inner, a, b})
    EXPECT_EQ(x->ConnChangeAsks, nullptr) << x->NameUtf8();
}

namespace {

struct TSeenDynVar {
  std::string Name;
  TBlock* Owner;
  void* Value;
};

int32_t SeeDynVarUtf8(const char* name, void* owner, void*, const char* type, void* user) {
  static_cast<std::vector<TSeenDynVar>*>(user)->push_back(
      {name, static_cast<TBlock*>(owner), nullptr});
  return std::string(type) == "D" ? 1 : 0;
}

int32_t SeeDynVarExUtf16(void* value, const char16_t* name, void* owner, void*,
                         const char16_t*, void* user) {
  static_cast<std::vector<TSeenDynVar>*>(user)->push_back(
      {QString::fromUtf16(name).toStdString(), static_cast<TBlock*>(owner), value});
  return 1;
}

}  // namespace

TEST(SubsystemTreeWalks, ExternalDynamicVariablesOfEveryEnclosingSubsystem) {
  RegisterBuiltInVarKinds();
  TMacroBlock root(nullptr, "root", false);
  auto* mid = new TMacroBlock(&root, "Mid", false);
  auto* inner = new TMacroBlock(mid, "Inner", false);
  TBlock* block = new TBlock(inner, "B");
  ASSERT_TRUE(root.CreateDynamicVar(&root, "g", "D", false, nullptr));
  ASSERT_TRUE(root.CreateDynamicVar(&root, "shared", "D", false, nullptr));
  ASSERT_TRUE(root.CreateDynamicVar(&root, "$hidden", "D", false, nullptr));
  ASSERT_TRUE(mid->CreateDynamicVar(mid, "shared", "I", false, nullptr));  // hides the root's
  ASSERT_TRUE(mid->CreateDynamicVar(mid, "m", "I", false, nullptr));
  ASSERT_TRUE(block->CreateDynamicVar(block, "own", "D", false, nullptr));  // not enclosing

  std::vector<TSeenDynVar> seen;
  TDynVarEnumCallbacks both;
  both.Utf8 = &SeeDynVarUtf8;  // preferred over the extended form
  both.WideEx = &SeeDynVarExUtf16;
  EXPECT_EQ(root.EnumExternalDynVars(block, both, &seen), 1);  // only "g" is of type D
  std::vector<std::string> names;
  for (const TSeenDynVar& v : seen) names.push_back(v.Name + "@" + v.Owner->NameUtf8());
  EXPECT_EQ(names, (std::vector<std::string>{"shared@Mid", "m@Mid", "g@root"}));

  seen.clear();
  TDynVarEnumCallbacks extended;
  extended.WideEx = &SeeDynVarExUtf16;
  EXPECT_EQ(root.EnumExternalDynVars(block, extended, &seen), 3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].Value, nullptr);
  EXPECT_EQ(root.EnumExternalDynVars(nullptr, extended, &seen), 0);
}
