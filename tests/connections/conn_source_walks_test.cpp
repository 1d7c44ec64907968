// Walks from a block's links: the model blocks that feed them, and the far
// ends seen from them, through subsystems and port blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/outer_sources.h"
#include "connections/plain_connection.h"
#include "scheme/connection_walk.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TWalkModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

TVar* WalkTestVar(const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

TBlock* WalkModel(TMacroBlock* parent, const std::string& name) {
  TBlock* block = new TWalkModelBlock(parent, name);
  block->AddVar(WalkTestVar("y", 'O'));
  block->AddVar(WalkTestVar("u", 'I'));
  return block;
}

TPlainConnection* WalkLink(TMacroBlock* parent, const std::string& from, const std::string& fromVar,
                           const std::vector<std::pair<std::string, std::string>>& to) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(from, fromVar, false));
  for (const auto& [block, var] : to) c->Points.push_back(BlockEnd(block, var, true));
  return c;
}

TMacroBlock* WalkSubsystem(TMacroBlock* parent, const std::string& name) {
  auto* s = new TMacroBlock(parent, name, false);
  (new TInputBlock(s, "In"))->SetPortVar(WalkTestVar("in", 0));
  (new TOutputBlock(s, "Out"))->SetPortVar(WalkTestVar("out", 0));
  return s;
}

// A -> S.in; inside S: In -> M.u, M.y -> Out; S.out -> B.u and C.u; A -> C.u
// once more; D -> B.u over a connection that is switched off.
struct TWalkScheme {
  TMacroBlock root{nullptr, "", false};
  TBlock* a = WalkModel(&root, "A");
  TBlock* b = WalkModel(&root, "B");
  TBlock* c = WalkModel(&root, "C");
  TBlock* d = WalkModel(&root, "D");
  TMacroBlock* s = WalkSubsystem(&root, "S");
  TBlock* m = WalkModel(s, "M");
  TPlainConnection* off = nullptr;

  TWalkScheme() {
    WalkLink(&root, "A", "y", {{"S", "in"}});
    WalkLink(s, "In", "in", {{"M", "u"}});
    WalkLink(s, "M", "y", {{"Out", "out"}});
    WalkLink(&root, "S", "out", {{"B", "u"}, {"C", "u"}});
    WalkLink(&root, "A", "y", {{"C", "u"}});
    off = WalkLink(&root, "D", "y", {{"B", "u"}});
    off->Flags |= cfOff;
    s->CompileAllLinks();
    root.CompileAllLinks();
  }
};

std::vector<std::string> WalkNames(const std::vector<TBlock*>& blocks) {
  std::vector<std::string> names;
  for (TBlock* block : blocks) names.push_back(block->NameUtf8());
  return names;
}

// Collects the far ends' block names; stops (answers 0) at `StopAt`.
struct TFarEnds {
  std::vector<std::string> Names;
  std::string StopAt;
};
int32_t RecordFarEnd(void* data, ZPX_POINTDESCRIPTION* record, void* argument) {
  auto* ends = static_cast<TFarEnds*>(data);
  EXPECT_EQ(argument, data);
  EXPECT_EQ(record->servSize, 152);
  const std::string name = static_cast<TBlock*>(record->Block)->NameUtf8();
  ends->Names.push_back(name + ":" + (record->VarNameA ? record->VarNameA : ""));
  return name == ends->StopAt ? 0 : 1;
}

}  // namespace

TEST(ConnSourceWalks, SourcesThroughSubsystemsAndPorts) {
  TWalkScheme w;
  std::vector<TBlock*> blocks;
  // B is fed from inside S; the switched-off connection from D gives nothing.
  w.b->ConnList.NotifyLinks(blocks, nullptr, false);
  EXPECT_EQ(WalkNames(blocks), std::vector<std::string>{"M"});
  // M is fed from outside through the input port; A once although C's
  // second link comes from it too.
  blocks.clear();
  w.m->ConnList.NotifyLinks(blocks, nullptr, false);
  w.c->ConnList.NotifyLinks(blocks, nullptr, false);
  EXPECT_EQ(WalkNames(blocks), (std::vector<std::string>{"A", "M"}));
  // Output links of A feed nothing; with `all` they name A itself.
  blocks.clear();
  w.a->ConnList.NotifyLinks(blocks, nullptr, false);
  EXPECT_TRUE(blocks.empty());
  w.a->ConnList.NotifyLinks(blocks, nullptr, true);
  EXPECT_EQ(WalkNames(blocks), std::vector<std::string>{"A"});
}

TEST(ConnSourceWalks, SelectedBlocksWithinASubsystemAreLeftOut) {
  struct TCase {
    const char* Name;
    bool SelectA, SelectS, SelectM;
    std::vector<std::string> Expected;
  };
  const std::vector<TCase> cases = {
      {"nothing selected", false, false, false, {"A", "M"}},
      {"A selected", true, false, false, {"M"}},
      {"S selected hides M inside it", false, true, false, {"A"}},
      {"M selected is not a child of the root", false, false, true, {"A", "M"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWalkScheme w;
    w.a->SetSelected(c.SelectA ? 1 : 2);
    w.s->SetSelected(c.SelectS ? 1 : 2);
    w.m->SetSelected(c.SelectM ? 1 : 2);
    std::vector<TBlock*> blocks;
    w.c->ConnList.NotifyLinks(blocks, &w.root, false);
    w.b->ConnList.NotifyLinks(blocks, &w.root, false);
    std::vector<std::string> names = WalkNames(blocks);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.Expected);
  }
}

TEST(ConnSourceWalks, APortRingWithoutModelsEnds) {
  // Inside R the input port feeds the output port directly; outside R's
  // output feeds its own input.
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* r = WalkSubsystem(&root, "R");
  WalkLink(r, "In", "in", {{"Out", "out"}});
  WalkLink(&root, "R", "out", {{"R", "in"}});
  r->CompileAllLinks();
  root.CompileAllLinks();
  std::vector<TBlock*> blocks;
  r->ConnList.NotifyLinks(blocks, nullptr, true);
  EXPECT_TRUE(blocks.empty());
  TFarEnds ends;
  EXPECT_EQ(r->ConnList.EnumLinkedPoints(&ends, true, &ends, &RecordFarEnd,
                                         fewInputs | fewOutputs, false),
            nullptr);
  EXPECT_TRUE(ends.Names.empty());
}

TEST(ConnSourceWalks, FarEndsThroughSubsystemsAndPorts) {
  struct TCase {
    const char* Name;
    int Start;  // 0 A, 1 B, 2 M
    bool Direction;
    uint32_t Flags;
    bool Restrict;
    const char* StopAt;
    std::vector<std::string> Expected;
    const char* Found;  // null: none
  };
  // A list is walked from its newest link.
  const std::vector<TCase> cases = {
      {"A's outputs reach C and M inside S", 0, false, fewInputs, true, "", {"C:u", "M:u"},
       nullptr},
      {"stopped at C", 0, false, fewInputs, true, "C", {"C:u"}, "C"},
      {"stopped at M", 0, false, fewInputs, true, "M", {"C:u", "M:u"}, "M"},
      {"inputs are not reported without the flag", 0, false, fewOutputs, true, "", {}, nullptr},
      {"restricted to input entries, A has none", 0, true, fewInputs, true, "", {}, nullptr},
      {"B sees M behind S; D only when switched-off links count", 1, true, fewOutputs, true, "",
       {"M:y"}, nullptr},
      {"with switched-off links", 1, true, fewOutputs | fewSwitchedOff, true, "",
       {"D:y", "M:y"}, nullptr},
      {"M sees A behind the input port", 2, true, fewOutputs, true, "A", {"A:y"}, "A"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWalkScheme w;
    TBlock* start = c.Start == 0 ? w.a : c.Start == 1 ? w.b : w.m;
    TFarEnds ends;
    ends.StopAt = c.StopAt;
    TBlock* found =
        start->ConnList.EnumLinkedPoints(&ends, c.Direction, &ends, &RecordFarEnd, c.Flags,
                                         c.Restrict);
    std::vector<std::string> names = ends.Names;
    EXPECT_EQ(names, c.Expected);
    EXPECT_EQ(found ? found->NameUtf8() : std::string("(none)"),
              c.Found ? std::string(c.Found) : std::string("(none)"));
  }
}

TEST(ConnSourceWalks, OuterSourcesOfPastedInputPorts) {
  TWalkScheme w;
  TBlock* in = w.s->FindBlockByName("In");
  ASSERT_NE(in, nullptr);
  std::vector<TBlock*> blocks;
  // Nothing selected: nothing collected.
  CollectOuterSources(w.s, blocks);
  EXPECT_TRUE(blocks.empty());
  // The selected input port names the model outside that feeds it; the
  // selected model block inside adds nothing of its own.
  in->SetSelected(1);
  w.m->SetSelected(1);
  CollectOuterSources(w.s, blocks);
  EXPECT_EQ(WalkNames(blocks), std::vector<std::string>{"A"});
}
