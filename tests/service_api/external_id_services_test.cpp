// User name sets, scheme-wide ids of blocks and connections, and the walk
// over a block's links, as models reach them through the public header.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/plain_connection.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Exercises the services for user names, external ids and block links through the public header.
// Names and global cells are registered without a scheme, so those tests keep to their own "ext."
// names. The other tests each build a small scheme of models, a subsystem and connections with
// fixed numbers, compile its links and install its root for as long as the scheme object lives.
// Ids are handed out by one service and looked up by another, with the range in use kept in the
// root block; links are walked by passing each returned connection back in.
TEST(UserNameServices, SetsNumberTheirNamesApart) {
  const int32_t colours = zpxRegisterUserNameSetA("ext.colours");
  const int32_t shapes = zpxRegisterUserNameSetW(u"ext.shapes");
  ASSERT_GT(colours, 0);
  EXPECT_NE(colours, shapes);
  // The wide and the UTF-8 form of one name must reach the same set, so models using either agree
  // on its number.
  EXPECT_EQ(zpxRegisterUserNameSetW(u"ext.colours"), colours);

  const int32_t red = zpxRegisterUserNameA(colours, "красный");
  EXPECT_EQ(red, 1);
  EXPECT_EQ(zpxRegisterUserNameA(colours, "green"), 2);
  EXPECT_EQ(zpxRegisterUserNameW(colours, u"красный"), red);
  // Each set counts from 1 on its own.
  EXPECT_EQ(zpxRegisterUserNameA(shapes, "circle"), 1);
  EXPECT_STREQ(zpxGetRegisteredUserNameA(colours, 2), "green");
  EXPECT_EQ(std::u16string(zpxGetRegisteredUserNameW(colours, red)), u"красный");
  // Two names are registered, so 99 lies past the end and gives null.
  EXPECT_EQ(zpxGetRegisteredUserNameA(colours, 99), nullptr);

  // The common set exists without registration; an unknown set gives 0.
  EXPECT_GT(zpxRegisterUserNameA(0, "ext.common"), 0);
  // Registering into a set that does not exist gives 0, which cannot be mistaken for a name since
  // numbering starts at 1.
  EXPECT_EQ(zpxRegisterUserNameA(987654, "x"), 0);
  EXPECT_EQ(zpxGetRegisteredUserNameA(987654, 1), nullptr);
}

TEST(UserNameServices, GlobalIntegerCellIsSharedAndStartsAtZero) {
  int32_t* cell = zpxRegisterGlobalIntVarA("ext.shared");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(*cell, 0);
  *cell = 41;
  // The address is the same and not merely the value, so models that register the name write to
  // one cell.
  EXPECT_EQ(zpxRegisterGlobalIntVarW(u"ext.shared"), cell);
}

class TExtModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  // The kind is what makes the lookup by id report these blocks as ZPX_OBJ_MODEL.
  int32_t GetKind() const override { return bkModel; }
};

// The kinds have to be registered before NewVarOfType can make a variable of type D. A dir of 0
// leaves the direction unset, as the port variable of In needs.
TVar* ExtTestVar(const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Variables: "y" output, "u" input.
TBlock* ExtModel(TMacroBlock* parent, const std::string& name) {
  TBlock* block = new TExtModelBlock(parent, name);
  block->AddVar(ExtTestVar("y", 'O'));
  block->AddVar(ExtTestVar("u", 'I'));
  return block;
}

// The first point is the source and the second the target; the last argument of BlockEnd tells
// them apart.
TPlainConnection* ExtLink(TMacroBlock* parent, const std::string& from, const std::string& fromVar,
                          const std::string& to, const std::string& toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(from, fromVar, false));
  c->Points.push_back(BlockEnd(to, toVar, true));
  return c;
}

// Root: models A, B, C and subsystem S (input port In, model M).
// AB: A.y -> B.u, BA: B.y -> A.u, AC: A.y -> C.u, AS: A.y -> S.in. The
// connection numbers run against the order the connections were made in.
struct TExtScheme {
  // Members are initialised in this order, so Root has to come first, S before the blocks inside
  // it, and the blocks before the connections that name them.
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = ExtModel(&Root, "A");
  TBlock* B = ExtModel(&Root, "B");
  TBlock* C = ExtModel(&Root, "C");
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* In = new TInputBlock(S, "In");
  TBlock* M = ExtModel(S, "M");
  TPlainConnection* AB = ExtLink(&Root, "A", "y", "B", "u");
  TPlainConnection* BA = ExtLink(&Root, "B", "y", "A", "u");
  TPlainConnection* AC = ExtLink(&Root, "A", "y", "C", "u");
  TPlainConnection* AS = ExtLink(&Root, "A", "y", "S", "in");
  TPlainConnection* Inner = ExtLink(S, "In", "in", "M", "u");

  TExtScheme() {
    // The connections AS and Inner refer to the variable "in", so the port must have it before the
    // links are compiled.
    static_cast<TInputBlock*>(In)->SetPortVar(ExtTestVar("in", 0));
    AB->RuntimeId = 40;
    BA->RuntimeId = 10;
    AC->RuntimeId = 30;
    AS->RuntimeId = 20;
    S->CompileAllLinks();
    Root.CompileAllLinks();
    SetServiceRootSystem(&Root);
  }
  // Runs before the members are destroyed, so the services never hold a Root that is already gone.
  ~TExtScheme() { SetServiceRootSystem(nullptr); }
};

TEST(ExternalIdServices, IdsAreGivenOnceAndFoundAgain) {
  TExtScheme s;
  const int32_t a = zpxGetExtId(s.A, nullptr);
  ASSERT_NE(a, 0);
  EXPECT_EQ(zpxGetExtId(s.A, s.AB), a);  // the block wins over the connection
  const int32_t ab = zpxGetExtId(nullptr, s.AB);
  const int32_t m = zpxGetExtId(s.M, nullptr);
  EXPECT_NE(ab, a);
  EXPECT_NE(m, ab);
  // The root gets no id of its own. The lookup mirrors this: id 0 without a system finds the root.
  EXPECT_EQ(zpxGetExtId(&s.Root, nullptr), 0);
  EXPECT_EQ(zpxGetExtId(nullptr, nullptr), 0);
  // A block handle that is no block is not taken for the connection.
  EXPECT_EQ(zpxGetExtId(s.AB, s.AB), 0);

  struct TCase {
    void* system;
    int32_t id;
    int32_t found;
    void* block;
    void* conn;
    int32_t type;
  };
  auto* bus = new TBus(&s.Root);
  // A bus is passed as a connection here, but the lookup tells the two apart by type.
  const int32_t busId = zpxGetExtId(nullptr, bus);
  const TCase cases[] = {
      {nullptr, 0, 1, &s.Root, nullptr, ZPX_OBJ_SUBSYSTEM},
      {nullptr, a, 1, s.A, nullptr, ZPX_OBJ_MODEL},
      {nullptr, ab, 1, nullptr, s.AB, ZPX_OBJ_CONNECTION},
      {nullptr, busId, 1, nullptr, bus, ZPX_OBJ_BUS},
      {nullptr, m, 1, s.M, nullptr, ZPX_OBJ_MODEL},  // nested subsystems are searched
      {s.S, m, 1, s.M, nullptr, ZPX_OBJ_MODEL},
      {s.S, a, 0, nullptr, nullptr, 0},              // outside the given subsystem
      {nullptr, 0x7000000, 0, nullptr, nullptr, 0},
  };
  for (const TCase& c : cases) {
    ZPX_FINDBYEXTIDDATA record{};
    record.servSize = sizeof record;
    // A value no lookup gives, so a miss has to overwrite it with 0 for the check on Type to pass.
    record.Type = -5;
    EXPECT_EQ(zpxBlockOrConnByExtId(c.system, c.id, &record), c.found) << c.id;
    EXPECT_EQ(record.Found, c.found);
    EXPECT_EQ(record.Block, c.block);
    EXPECT_EQ(record.Conn, c.conn);
    EXPECT_EQ(record.Type, c.type);
    // Without a record the return value alone carries the answer.
    EXPECT_EQ(zpxBlockOrConnByExtId(c.system, c.id, nullptr), c.found);
  }
  // A model block is no subsystem to search.
  EXPECT_EQ(zpxBlockOrConnByExtId(s.A, a, nullptr), 0);
}

TEST(ExternalIdServices, RecordIsWrittenOnlyAsFarAsItReaches) {
  TExtScheme s;
  const int32_t a = zpxGetExtId(s.A, nullptr);
  ZPX_FINDBYEXTIDDATA record{};
  // The size ends just before Type, so Found and Block are filled while Type keeps its -5.
  record.servSize = offsetof(ZPX_FINDBYEXTIDDATA, Type);
  record.Type = -5;
  EXPECT_EQ(zpxBlockOrConnByExtId(nullptr, a, &record), 1);
  EXPECT_EQ(record.Found, 1);
  EXPECT_EQ(record.Block, s.A);
  EXPECT_EQ(record.Type, -5);

  ZPX_FINDBYEXTIDDATA small{};
  // A size that stops before Conn is too small: nothing is written, though the return value still
  // reports the find.
  small.servSize = offsetof(ZPX_FINDBYEXTIDDATA, Conn);
  EXPECT_EQ(zpxBlockOrConnByExtId(nullptr, a, &small), 1);
  EXPECT_EQ(small.Found, 0);
  EXPECT_EQ(small.Block, nullptr);
}

TEST(ExternalIdServices, IdsCountDownOnceTheTopIsReached) {
  TExtScheme s;
  s.Root.IdRangeKnown = true;
  s.Root.LowestId = 3;
  // One below the largest 32-bit value, so a single id is left at the top. A takes 0xFFFFFFFF,
  // which reads as -1 when signed; B and C then go below LowestId 3 and get 2 and 1.
  s.Root.HighestId = 0xFFFFFFFEu;
  EXPECT_EQ(zpxGetExtId(s.A, nullptr), -1);  // 0xFFFFFFFF
  EXPECT_EQ(zpxGetExtId(s.B, nullptr), 2);
  EXPECT_EQ(zpxGetExtId(s.C, nullptr), 1);
  EXPECT_EQ(zpxGetExtId(s.M, nullptr), 0);  // no id is left
  // Asked again, M still gets 0: a failed request must not leave a half-made id behind.
  EXPECT_EQ(zpxGetExtId(s.M, nullptr), 0);

  // Recomputing the range from the objects frees the room again.
  s.A->Id = 7;
  // The objects now hold 7 (A), 2 (B) and 1 (C), so the range becomes 1 to 7 and M can have 8.
  zpxUpdateExtIdsRange();
  EXPECT_EQ(s.Root.LowestId, 1u);
  EXPECT_EQ(s.Root.HighestId, 7u);
  EXPECT_EQ(zpxGetExtId(s.M, nullptr), 8);
}

TEST(ExternalIdServices, RangeOfASchemeWithoutIdsStartsAtOne) {
  TExtScheme s;
  zpxUpdateExtIdsRange();
  EXPECT_TRUE(s.Root.IdRangeKnown);
  EXPECT_EQ(s.Root.LowestId, 1u);
  EXPECT_EQ(s.Root.HighestId, 1u);
}

// Starts with a null previous connection and feeds each result back in. The limit of 10 makes a
// walk that never ends fail the comparison instead of hanging the test.
std::vector<void*> WalkBlockLinks(void* block, int32_t inputs, int32_t outputs) {
  std::vector<void*> seen;
  for (void* c = zpxGetBlockLink(block, nullptr, inputs, outputs, nullptr); c && seen.size() < 10;
       c = zpxGetBlockLink(block, c, inputs, outputs, nullptr))
    seen.push_back(c);
  return seen;
}

TEST(BlockLinkServices, WalkVisitsTheLinksInConnectionNumberOrder) {
  TExtScheme s;
  struct TCase {
    int32_t inputs;
    int32_t outputs;
    std::vector<void*> expected;
  };
  // By number the links run BA 10, AS 20, AC 30, AB 40. Only BA enters A, so the input flag alone
  // gives one link and the output flag alone the other three.
  const TCase cases[] = {
      {1, 1, {s.BA, s.AS, s.AC, s.AB}},
      {1, 0, {s.BA}},
      {0, 1, {s.AS, s.AC, s.AB}},
      {0, 0, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WalkBlockLinks(s.A, c.inputs, c.outputs), c.expected)
        << c.inputs << " " << c.outputs;
  EXPECT_EQ(zpxGetBlockLink(s.AB, nullptr, 1, 1, nullptr), nullptr);  // not a block
}

TEST(BlockLinkServices, DescriptionNamesThePointAndItsConnection) {
  TExtScheme s;
  ZPX_POINTDESCRIPTION point;
  // The description is not initialised, so its fields are read only after a call that returned a
  // connection.
  EXPECT_EQ(zpxGetBlockLink(s.A, nullptr, 1, 0, &point), s.BA);
  EXPECT_EQ(point.Owner, s.BA);
  EXPECT_STREQ(point.VarNameA, "u");
  // Block is the end at A, the block asked about, and not B at the far end of the connection.
  EXPECT_EQ(point.Block, s.A);

  // By position: every qualifying link once, then nothing.
  std::vector<void*> byIndex;
  for (int32_t i = 0; i < 6; ++i)
    if (void* c = zpxGetBlockConnPoint(s.A, i, 1, 1, nullptr)) byIndex.push_back(c);
  // Six positions are tried for four links, so the last two must give nothing.
  EXPECT_EQ(byIndex.size(), 4u);
  EXPECT_EQ(zpxGetBlockConnPoint(s.A, 0, 1, 0, &point), s.BA);
  EXPECT_EQ(point.Owner, s.BA);
  // BA is the single input link, so position 1 is already past the end; a negative position is
  // answered with null as well.
  EXPECT_EQ(zpxGetBlockConnPoint(s.A, 1, 1, 0, nullptr), nullptr);
  EXPECT_EQ(zpxGetBlockConnPoint(s.A, -1, 1, 1, nullptr), nullptr);
  // Neither direction: nothing, and the description is not filled.
  point.Owner = nullptr;
  EXPECT_EQ(zpxGetBlockConnPoint(s.A, 0, 0, 0, &point), nullptr);
  EXPECT_EQ(point.Owner, nullptr);
}

TEST(BlockLinkServices, PortBlockWalksItsOutsideLinks) {
  TExtScheme s;
  ZPX_POINTDESCRIPTION point;
  // In stands for the input "in" of S, so the walk gives AS, which ends there from outside. The
  // connection Inner, attached to In within S, is not reported.
  EXPECT_EQ(zpxGetIOBlockLink(s.In, nullptr, &point), s.AS);
  EXPECT_EQ(point.Owner, s.AS);
  // AS is the one outside link, so passing it back ends the walk.
  EXPECT_EQ(zpxGetIOBlockLink(s.In, s.AS, nullptr), nullptr);
  EXPECT_EQ(zpxGetIOBlockLink(s.M, nullptr, nullptr), nullptr);  // not a port block
}

}  // namespace
