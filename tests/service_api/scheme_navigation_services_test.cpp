// How models find their way around the scheme: the root and parents,
// children by kind, name and port, the connections of a subsystem and the
// blocks joined through connections, through subsystems and port blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../connections/conn_test_support.h"
#include "connections/plain_connection.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "service_api/connected_blocks_walk.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TNavModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

TVar* NavTestVar(const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Variables: 0 "y" output, 1 "u" input.
TBlock* NavModel(TMacroBlock* parent, const std::string& name) {
  TBlock* block = new TNavModelBlock(parent, name);
  block->AddVar(NavTestVar("y", 'O'));
  block->AddVar(NavTestVar("u", 'I'));
  return block;
}

TPlainConnection* NavLink(TMacroBlock* parent, const std::string& from, const std::string& fromVar,
                          const std::vector<std::pair<std::string, std::string>>& to) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(from, fromVar, false));
  for (const auto& [block, var] : to) c->Points.push_back(BlockEnd(block, var, true));
  return c;
}

// Root: A, B, C, D (models), S (subsystem with ports In "in", Out "out"
// and model M). A.y -> S.in; In -> M.u; M.y -> Out; S.out -> B.u, C.u;
// D.y -> B.u switched off; C.y -> D.u.
struct TNavScheme {
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = NavModel(&Root, "A");
  TBlock* B = NavModel(&Root, "B");
  TBlock* C = NavModel(&Root, "C");
  TBlock* D = NavModel(&Root, "D");
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* In = new TInputBlock(S, "In");
  TBlock* Out = new TOutputBlock(S, "Out");
  TBlock* M = NavModel(S, "M");
  TPlainConnection* AtoS = nullptr;
  TPlainConnection* Off = nullptr;

  TNavScheme() {
    static_cast<TInputBlock*>(In)->SetPortVar(NavTestVar("in", 0));
    static_cast<TOutputBlock*>(Out)->SetPortVar(NavTestVar("out", 0));
    AtoS = NavLink(&Root, "A", "y", {{"S", "in"}});
    NavLink(S, "In", "in", {{"M", "u"}});
    NavLink(S, "M", "y", {{"Out", "out"}});
    NavLink(&Root, "S", "out", {{"B", "u"}, {"C", "u"}});
    Off = NavLink(&Root, "D", "y", {{"B", "u"}});
    Off->Flags |= cfOff;
    NavLink(&Root, "C", "y", {{"D", "u"}});
    S->CompileAllLinks();
    Root.CompileAllLinks();
    SetServiceRootSystem(&Root);
  }
  ~TNavScheme() { SetServiceRootSystem(nullptr); }
};

std::string NavName(void* block) {
  return block ? static_cast<TBlock*>(block)->NameUtf8() : std::string("-");
}

struct TNavSeen {
  std::vector<std::string> Names;
  std::string StopAt;
};

int32_t NavCollectBlock(void* block, void* data) {
  auto* seen = static_cast<TNavSeen*>(data);
  seen->Names.push_back(NavName(block));
  return seen->Names.back() == seen->StopAt ? 0 : 1;
}

int32_t NavCollectFar(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far, void* data) {
  auto* seen = static_cast<TNavSeen*>(data);
  const std::string name = NavName(far->Block) + "." + (far->VarNameA ? far->VarNameA : "");
  seen->Names.push_back(NavName(own->Block) + "." + (own->VarNameA ? own->VarNameA : "") + ">" +
                        name);
  return NavName(far->Block) == seen->StopAt ? 0 : 1;
}

}  // namespace

TEST(SchemeNavigation, RootParentsAndInvalidHandles) {
  TNavScheme s;
  ZPX_BLOCKDESCRIPTION description{};
  description.servSize = sizeof(description);
  EXPECT_EQ(zpxGetRootSystem(&description), &s.Root);
  EXPECT_EQ(description.Block, &s.Root);
  EXPECT_EQ(zpxIsRoot(&s.Root), 1);
  EXPECT_EQ(zpxIsRoot(s.A), 0);
  EXPECT_EQ(zpxParentIsRoot(s.A), 1);
  EXPECT_EQ(zpxParentIsRoot(s.M), 0);
  EXPECT_EQ(zpxParentIsRoot(&s.Root), 0);
  EXPECT_EQ(zpxGetParentBlock(s.M, nullptr), s.S);
  EXPECT_EQ(zpxGetParentBlock(&s.Root, nullptr), nullptr);
  // Outside a model call there is no calling block.
  EXPECT_EQ(zpxGetCallerBlock(nullptr), nullptr);
  // A connection or a random pointer is no block.
  int junk = 0;
  for (void* bad : {static_cast<void*>(s.AtoS), static_cast<void*>(&junk)}) {
    EXPECT_EQ(zpxIsRoot(bad), 0);
    EXPECT_EQ(zpxGetParentBlock(bad, nullptr), nullptr);
    EXPECT_EQ(zpxCountBlocks(bad, 0, 0), 0);
    EXPECT_EQ(zpxGetNextBlock(bad, 0, nullptr), nullptr);
  }
  // A model block is not a subsystem.
  EXPECT_EQ(zpxGetFirstBlock(s.A, 0, nullptr), nullptr);
}

TEST(SchemeNavigation, CountsAndWalksChildrenByKind) {
  TNavScheme s;
  struct TCase {
    int32_t Mask;
    int32_t Recursive;
    int32_t Count;
  };
  for (const TCase& c : {TCase{0, 0, 5}, TCase{ZPX_BLOCKMASK_MODEL, 0, 4},
                         TCase{ZPX_BLOCKMASK_MODEL, 1, 5}, TCase{0, 1, 8},
                         TCase{ZPX_BLOCKMASK_INPUT | ZPX_BLOCKMASK_OUTPUT, 1, 2},
                         TCase{ZPX_BLOCKMASK_SUBSYSTEM, 0, 1}})
    EXPECT_EQ(zpxCountBlocks(&s.Root, c.Mask, c.Recursive), c.Count)
        << "mask " << c.Mask << " recursive " << c.Recursive;

  // First and next by kind, ending after the last selected child.
  std::vector<std::string> order;
  for (void* b = zpxGetFirstBlock(&s.Root, ZPX_BLOCKMASK_MODEL, nullptr); b;
       b = zpxGetNextBlock(b, ZPX_BLOCKMASK_MODEL, nullptr))
    order.push_back(NavName(b));
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));

  // The walk stops at the third selected child and returns it.
  TNavSeen seen;
  seen.StopAt = "C";
  EXPECT_EQ(zpxEnumBlocks(&s.Root, ZPX_BLOCKMASK_MODEL, 1, &NavCollectBlock, &seen), s.C);
  EXPECT_EQ(seen.Names, (std::vector<std::string>{"A", "B", "C"}));
  // Recursive: into S right after it.
  seen = TNavSeen{};
  EXPECT_EQ(zpxEnumBlocks(&s.Root, ZPX_BLOCKMASK_MODEL, 1, &NavCollectBlock, &seen), nullptr);
  EXPECT_EQ(seen.Names, (std::vector<std::string>{"A", "B", "C", "D", "M"}));
  EXPECT_EQ(zpxEnumBlocks(&s.Root, 0, 1, nullptr, &seen), nullptr);
}

TEST(SchemeNavigation, ChildrenByNameAndPortBlocks) {
  TNavScheme s;
  ZPX_BLOCKDESCRIPTION description{};
  description.servSize = sizeof(description);
  EXPECT_EQ(zpxGetChildBlockByNameA(&s.Root, "C", &description), s.C);
  EXPECT_EQ(description.Block, s.C);
  EXPECT_EQ(zpxGetChildBlockByNameW(s.S, u"M", nullptr), s.M);
  EXPECT_EQ(zpxGetChildBlockByNameA(&s.Root, "M", nullptr), nullptr);  // not a direct child
  EXPECT_EQ(zpxGetChildBlockByNameA(&s.Root, nullptr, nullptr), nullptr);
  EXPECT_EQ(zpxGetIOBlockByVarNameA(s.S, "in", nullptr), s.In);
  EXPECT_EQ(zpxGetIOBlockByVarNameW(s.S, u"out", nullptr), s.Out);
  EXPECT_EQ(zpxGetIOBlockByVarNameA(s.S, "none", nullptr), nullptr);
  void* first = zpxGetIOBlockByVarNum(s.S, 0, nullptr);
  void* second = zpxGetIOBlockByVarNum(s.S, 1, nullptr);
  EXPECT_TRUE((first == s.In && second == s.Out) || (first == s.Out && second == s.In));
  EXPECT_EQ(zpxGetIOBlockByVarNum(s.S, 2, nullptr), nullptr);
  EXPECT_EQ(zpxGetIOBlockByVarNum(s.S, -1, nullptr), nullptr);
}

TEST(SchemeNavigation, ConnectionsOfASubsystem) {
  TNavScheme s;
  std::vector<void*> conns;
  for (void* c = zpxGetFirstConn(&s.Root, 0, nullptr); c; c = zpxGetNextConn(c, 0, nullptr))
    conns.push_back(c);
  ASSERT_EQ(conns.size(), 4u);
  EXPECT_EQ(conns.front(), s.AtoS);
  EXPECT_EQ(zpxGetFirstConn(&s.Root, ZPX_CONNMASK_BUS, nullptr), nullptr);
  ZPX_CONNDESCRIPTION description{};
  description.servSize = sizeof(description);
  EXPECT_EQ(zpxGetConnDescription(s.Off, &description), 1);
  EXPECT_EQ(description.Conn, s.Off);
  EXPECT_EQ(description.NumPoints, 2);
  // A block or a pointer that is no connection of the scheme.
  int junk = 0;
  EXPECT_EQ(zpxGetConnDescription(s.A, &description), 0);
  EXPECT_EQ(zpxGetConnDescription(&junk, &description), 0);
  EXPECT_EQ(zpxGetNextConn(&junk, 0, nullptr), nullptr);
}

TEST(SchemeNavigation, ConnectedBlocksByFlags) {
  TNavScheme s;
  struct TCase {
    TBlock* TNavScheme::*Block;
    int32_t Flags;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      // B's input: through S to M, and C's input on the same connection
      // (no far-end choice: both kinds); the switched-off link from D is
      // left out.
      {&TNavScheme::B, ZPX_ECB_INPUTS | ZPX_ECB_THROUGH, {"B.u>C.u", "B.u>M.y"}},
      {&TNavScheme::B, ZPX_ECB_INPUTS | ZPX_ECB_THROUGH | ZPX_ECB_FAROUTPUTS, {"B.u>M.y"}},
      {&TNavScheme::B, ZPX_ECB_INPUTS | ZPX_ECB_THROUGH | ZPX_ECB_INACTIVE | ZPX_ECB_FAROUTPUTS,
       {"B.u>D.y", "B.u>M.y"}},
      // Without going through, the subsystem end is reported itself.
      {&TNavScheme::B, ZPX_ECB_INPUTS | ZPX_ECB_FAROUTPUTS, {"B.u>S.out"}},
      // A's output, far inputs only: through S to M (C and B are not behind A).
      {&TNavScheme::A, ZPX_ECB_OUTPUTS | ZPX_ECB_THROUGH | ZPX_ECB_FARINPUTS, {"A.y>M.u"}},
      // Far outputs only from an output link: nothing.
      {&TNavScheme::A, ZPX_ECB_OUTPUTS | ZPX_ECB_THROUGH | ZPX_ECB_FAROUTPUTS, {}},
      // C: both sides.
      {&TNavScheme::C, ZPX_ECB_INPUTS | ZPX_ECB_OUTPUTS | ZPX_ECB_THROUGH,
       {"C.y>D.u", "C.u>M.y", "C.u>B.u"}},
  };
  for (const TCase& c : cases) {
    TNavSeen seen;
    EXPECT_EQ(zpxEnumConnectedBlocks(s.*c.Block, c.Flags, &NavCollectFar, &seen), nullptr);
    std::vector<std::string> got = seen.Names;
    std::vector<std::string> want = c.Expected;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << NavName(s.*c.Block) << " flags " << c.Flags;
  }
  // Flags without a side: nothing, no callback.
  TNavSeen none;
  EXPECT_EQ(zpxEnumConnectedBlocks(s.B, ZPX_ECB_THROUGH, &NavCollectFar, &none), nullptr);
  EXPECT_TRUE(none.Names.empty());
  // A stop returns the far block.
  TNavSeen stop;
  stop.StopAt = "M";
  EXPECT_EQ(zpxEnumConnectedBlocks(s.B, ZPX_ECB_INPUTS | ZPX_ECB_THROUGH, &NavCollectFar, &stop),
            s.M);
}

TEST(SchemeNavigation, ConnectedBlocksOfOneVariable) {
  TNavScheme s;
  TNavSeen seen;
  // Variable 0 of C is its output: only the link to D.
  EXPECT_EQ(zpxEnumConnectedBlocksByVar(s.C, 0, ZPX_ECB_THROUGH, &NavCollectFar, &seen), nullptr);
  EXPECT_EQ(seen.Names, std::vector<std::string>{"C.y>D.u"});
  seen = TNavSeen{};
  EXPECT_EQ(zpxEnumConnectedBlocksByVar(s.C, 1, ZPX_ECB_THROUGH | ZPX_ECB_FAROUTPUTS,
                                        &NavCollectFar, &seen),
            nullptr);
  EXPECT_EQ(seen.Names, std::vector<std::string>{"C.u>M.y"});
  // A number past the variables.
  seen = TNavSeen{};
  EXPECT_EQ(zpxEnumConnectedBlocksByVar(s.C, 2, 0, &NavCollectFar, &seen), nullptr);
  EXPECT_TRUE(seen.Names.empty());
}

TEST(SchemeNavigation, SimpleSourcesAndDestinations) {
  TNavScheme s;
  // Upstream of D: C, then M feeding C, then A feeding M; the start is
  // never counted.
  EXPECT_EQ(zpxCountSimpleSourceBlocks(s.D, -1), 3);
  EXPECT_EQ(zpxCountSimpleSourceBlocks(s.B, -1), 2);  // M and A; D's link is off
  EXPECT_EQ(zpxCountSimpleSourceBlocks(s.A, -1), 0);
  // Downstream of A: M, then B and C, then D.
  EXPECT_EQ(zpxCountSimpleDestBlocks(s.A, -1), 4);
  const int32_t output = 0;
  const int32_t input = 1;
  EXPECT_EQ(zpxCountSimpleDestBlocksN(s.C, &output, 1), 1);
  EXPECT_EQ(zpxCountSimpleDestBlocksN(s.C, &input, 1), 0);
  EXPECT_EQ(zpxCountSimpleSourceBlocksN(s.D, nullptr, 0), 3);
  EXPECT_EQ(zpxCountSimpleSourceBlocks(nullptr, -1), 0);  // no calling block
}

TEST(SchemeNavigation, RingCountsEachOtherOnce) {
  TMacroBlock root{nullptr, "", false};
  TBlock* p = NavModel(&root, "P");
  TBlock* q = NavModel(&root, "Q");
  NavLink(&root, "P", "y", {{"Q", "u"}});
  NavLink(&root, "Q", "y", {{"P", "u"}});
  root.CompileAllLinks();
  EXPECT_EQ(zpxCountSimpleSourceBlocks(p, -1), 1);
  EXPECT_EQ(zpxCountSimpleSourceBlocks(q, -1), 1);
  EXPECT_EQ(zpxCountSimpleDestBlocks(p, -1), 1);
}

TEST(SchemeNavigation, CallsAlongConnectionsUseTheWalk) {
  TNavScheme s;
  ASSERT_NE(ConnectedBlocksWalk(), nullptr);
  ZPX_POINTDESCRIPTION far;
  EXPECT_EQ(zpxFindDataSourceBlock(s.B, 1, &far), s.M);
  EXPECT_EQ(far.Block, s.M);
  EXPECT_EQ(zpxFindDataSourceBlock(s.D, 1, nullptr), s.C);
  EXPECT_EQ(zpxFindDataSourceBlock(s.A, 1, nullptr), nullptr);
}
