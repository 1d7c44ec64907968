// The connection watcher walk: which link ends a watcher is attached to,
// which blocks it reaches and the questions it leaves at blocks that
// control connection changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/conn_watcher_walk.h"
#include "connections/plain_connection.h"
#include "scheme/conn_change_ask.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Adds no behaviour beyond reporting the model kind, so a test can make one from a parent and a
// name and give it whatever variables it needs.
class TWatchModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Both overrides do nothing: these tests pass no values and look only at where the watcher is
// attached, what it reached and which questions it left.
class TTestWatcher : public TConnWatcher {
 public:
  bool CompareValues(double, double) override { return false; }
  void MarkChanged(double) override {}
};

TVar* WatchVar(char letter, const std::string& name, uint8_t dir) {
  // Runs on each call, ahead of the factory call that makes a variable from its kind letter, so no
  // test depends on another having registered the kinds.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  // A dir of 0 leaves the direction letter unset; structure fields and port variables are made
  // that way.
  if (dir) var->SetDirLetter(dir);
  return var;
}

// Outputs y and z; inputs u, v, xa and the structure x {a, b}.
TBlock* WatchModel(TMacroBlock* parent, const std::string& name) {
  TBlock* block = new TWatchModelBlock(parent, name);
  block->AddVar(WatchVar('D', "y", 'O'));
  block->AddVar(WatchVar('D', "z", 'O'));
  block->AddVar(WatchVar('D', "u", 'I'));
  block->AddVar(WatchVar('D', "v", 'I'));
  // Begins with the letter of the structure x but is no member of it, which gives the name
  // matching something to tell apart.
  block->AddVar(WatchVar('D', "xa", 'I'));
  auto* x = new TStructVar("x", "Pair", 0);
  x->InsertField(-1, WatchVar('D', "a", 0));
  x->InsertField(-1, WatchVar('D', "b", 0));
  // The structure carries the input letter for the whole; its two fields were made without one.
  x->SetDirLetter('I');
  block->AddVar(x);
  return block;
}

// Puts the source end at index 0 and the destination end at index 1, an order WatchersAt relies
// on. The ends hold names only, so the tests compile the links before they walk them.
TPlainConnection* WatchLink(TMacroBlock* parent, const std::string& from,
                            const std::string& fromVar, const std::string& to,
                            const std::string& toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(BlockEnd(from, fromVar, false));
  c->Points.push_back(BlockEnd(to, toVar, true));
  return c;
}

// The cast holds because WatchLink puts a block end at index 1. A comparer is made where there is
// none, so an end nobody watches gives a count of 0 and needs no null check.
TLinkDoubleCompare& WatchersAt(TPlainConnection* c) {
  return static_cast<TConnBlockPoint*>(c->Point(1))->EnsureWatchers();
}

}  // namespace

// A path matches when it equals the name or goes on with '.', '[', '(' or a space. "xa" goes on
// with a letter and so is another variable. Exact matching takes equality alone, and an empty path
// matches nothing.
TEST(ConnWatcherWalk, NamesMatchThemselvesAndTheirMembers) {
  struct TCase {
    const char* Path;
    const char* Name;
    bool Exact;
    bool Matches;
  };
  const TCase cases[] = {
      {"x", "x", false, true},     {"x.a", "x", false, true},  {"x[1]", "x", false, true},
      {"x(2)", "x", false, true},  {"x b", "x", false, true},  {"xa", "x", false, false},
      {"x.a", "x", true, false},   {"x", "x", true, true},     {"", "x", false, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WatchedNameMatches(c.Path, c.Name, c.Exact), c.Matches)
        << c.Path << " / " << c.Name << (c.Exact ? " exact" : "");
}

TEST(ConnWatcherWalk, AWatchedInputJoinsItsSourcesLink) {
  TMacroBlock root(nullptr, "", false);
  TBlock* g = WatchModel(&root, "G");
  TBlock* r = WatchModel(&root, "R");
  TPlainConnection* c = WatchLink(&root, "G", "y", "R", "u");
  TPlainConnection* other = WatchLink(&root, "G", "z", "R", "v");
  root.CompileAllLinks();
  // This flag is what brings G into ListedBlocks below; R is reached as well but has no flag and
  // stays out.
  g->BlockData.Flags |= kWatchListedFlag;

  TTestWatcher watcher;
  watcher.Block = r;
  watcher.VarName = "u";
  watcher.ListedBlocks.push_back(r);  // emptied by the walk
  // A leftover value, like the block listed above: a walk that added to old results would end with
  // 9 reached and two blocks listed, not with 2 and G alone.
  watcher.ReachedCount = 7;
  CollectWatchedLinks(watcher, true);
  EXPECT_EQ(WatchersAt(c).WatcherCount(), 1);
  EXPECT_EQ(WatchersAt(other).WatcherCount(), 0);
  EXPECT_EQ(watcher.ReachedCount, 2);  // R and G
  EXPECT_EQ(watcher.ListedBlocks, std::vector<TBlock*>{g});

  // Walking again attaches once; an extra index adds v's link.
  watcher.ExtraIndices.push_back(r->VarIndexByPath("v"));
  CollectWatchedLinks(watcher, true);
  EXPECT_EQ(WatchersAt(c).WatcherCount(), 1);
  EXPECT_EQ(WatchersAt(other).WatcherCount(), 1);
  // The link into v also comes from G, so the second input adds an attachment but no further
  // block.
  EXPECT_EQ(watcher.ReachedCount, 2);

  // Released, the ends forget the watcher.
  root.ReleaseWatcherLinks();
  EXPECT_EQ(WatchersAt(c).WatcherCount(), 0);
  EXPECT_EQ(WatchersAt(other).WatcherCount(), 0);

  // A deleted watcher or one whose variable is unknown attaches to nothing.
  watcher.ExtraIndices.clear();
  // The extra index had to go first: it stands for a variable R does have, so the unknown name
  // further down would not be the only thing watched.
  watcher.Deleted = true;
  CollectWatchedLinks(watcher, true);
  // Drops from 2 to 0, so the count is reset even when nothing is walked, and the watcher's own
  // block is not counted either.
  EXPECT_EQ(watcher.ReachedCount, 0);
  watcher.Deleted = false;
  watcher.VarName = "nothing";
  CollectWatchedLinks(watcher, true);
  EXPECT_EQ(watcher.ReachedCount, 0);
  EXPECT_EQ(WatchersAt(c).WatcherCount(), 0);
}

// The source is found across a subsystem border: from R.u back to S.out, into S to the port block
// Out, and from there along the inner link to G.y.
TEST(ConnWatcherWalk, SourcesBehindASubsystemOutputPortAreReached) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  (new TOutputBlock(s, "Out"))->SetPortVar(WatchVar('D', "out", 0));
  TBlock* g = WatchModel(s, "G");
  TBlock* r = WatchModel(&root, "R");
  WatchLink(s, "G", "y", "Out", "out");
  TPlainConnection* c = WatchLink(&root, "S", "out", "R", "u");
  s->CompileAllLinks();
  root.CompileAllLinks();

  TTestWatcher watcher;
  watcher.Block = r;
  // Here the variable is given by index, with VarName left unset; the other tests here give a
  // name.
  watcher.VarIndex = r->VarIndexByPath("u");
  g->BlockData.Flags |= kWatchListedFlag;
  CollectWatchedLinks(watcher, true);
  EXPECT_EQ(WatchersAt(c).WatcherCount(), 1);
  // R and G. The subsystem S and its port block Out are passed on the way without being counted.
  EXPECT_EQ(watcher.ReachedCount, 2);
  EXPECT_EQ(watcher.ListedBlocks, std::vector<TBlock*>{g});
}

TEST(ConnWatcherWalk, ANameAttachesToItsMembersOnly) {
  TMacroBlock root(nullptr, "", false);
  WatchModel(&root, "G");
  TBlock* r = WatchModel(&root, "R");
  TPlainConnection* whole = WatchLink(&root, "G", "y", "R", "x");
  TPlainConnection* member = WatchLink(&root, "G", "z", "R", "x.a");
  TPlainConnection* otherMember = WatchLink(&root, "G", "z", "R", "x.b");
  TPlainConnection* lookalike = WatchLink(&root, "G", "y", "R", "xa");
  root.CompileAllLinks();

  struct TCase {
    const char* Name;
    uint32_t Flags;
    std::vector<int32_t> Expected;  // whole, member, other member, look-alike
  };
  // Matching runs from a name down to its members, not up: watching "x" takes in the links of x.a
  // and x.b, while watching "x.a" leaves the link of the whole x alone. With exact names just the
  // link of x itself remains.
  const TCase cases[] = {
      {"x", 0, {1, 1, 1, 0}},
      {"x.a", 0, {0, 1, 0, 0}},
      {"x", cwfExactNames, {1, 0, 0, 0}},
  };
  for (const TCase& k : cases) {
    // The first and third cases both show as "x" in a failure; the expected counts tell them
    // apart.
    SCOPED_TRACE(k.Name);
    // The same four links serve each case, so they are released first to make the counts those of
    // the current watcher alone.
    root.ReleaseWatcherLinks();
    TTestWatcher watcher;
    watcher.Block = r;
    watcher.VarName = k.Name;
    watcher.WatchFlags = k.Flags;
    CollectWatchedLinks(watcher, true);
    const std::vector<int32_t> counts = {WatchersAt(whole).WatcherCount(),
                                         WatchersAt(member).WatcherCount(),
                                         WatchersAt(otherMember).WatcherCount(),
                                         WatchersAt(lookalike).WatcherCount()};
    EXPECT_EQ(counts, k.Expected);
  }
}

// Three links lead from K to R, two of them from the same output y. Each link end gets the
// watcher, but the questions at K are told apart by K's variable, so three links give two
// questions.
TEST(ConnWatcherWalk, AControllerGetsOneQuestionPerWatcherAndVariable) {
  TMacroBlock root(nullptr, "", false);
  TBlock* f = WatchModel(&root, "F");
  TBlock* k = WatchModel(&root, "K");  // the controller
  TBlock* r = WatchModel(&root, "R");
  TPlainConnection* fk = WatchLink(&root, "F", "y", "K", "u");
  TPlainConnection* ku = WatchLink(&root, "K", "y", "R", "u");
  TPlainConnection* kv = WatchLink(&root, "K", "y", "R", "v");
  TPlainConnection* kz = WatchLink(&root, "K", "z", "R", "xa");
  root.CompileAllLinks();
  k->BlockData.Flags |= kWatchControllerFlag;

  TTestWatcher watcher;
  watcher.Block = r;
  watcher.VarName = "u";
  watcher.ExtraIndices = {r->VarIndexByPath("v"), r->VarIndexByPath("xa")};
  watcher.Key = 12;
  CollectWatchedLinks(watcher, true);
  // K met through u and v under its variable y: one question; through xa
  // under z: another. The walk does not go on to F.
  std::vector<std::string> asks;
  for (TConnChangeAsk* ask = k->ConnChangeAsks; ask; ask = ask->Next) {
    EXPECT_EQ(ask->Key, 12);
    // With no ObjectHandle set, the question carries the address of the watcher itself.
    EXPECT_EQ(ask->Object, &watcher);
    asks.push_back(ask->VarName);
  }
  // The chain runs newest first: y was asked about while walking u, z last, while walking xa.
  EXPECT_EQ(asks, (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(WatchersAt(ku).WatcherCount(), 1);
  EXPECT_EQ(WatchersAt(kv).WatcherCount(), 1);
  EXPECT_EQ(WatchersAt(kz).WatcherCount(), 1);
  EXPECT_EQ(WatchersAt(fk).WatcherCount(), 0);
  EXPECT_EQ(f->ConnChangeAsks, nullptr);
  EXPECT_EQ(watcher.ReachedCount, 2);  // R and K

  // A second watcher leaves its own question; its model knows it by a
  // handle of its own, which the question carries.
  TTestWatcher second;
  second.Block = r;
  second.VarName = "u";
  second.Key = 13;
  // Only its address matters, as a value different from the watcher's own.
  int modelHandle = 0;
  second.ObjectHandle = &modelHandle;
  CollectWatchedLinks(second, true);
  int32_t count = 0;
  for (TConnChangeAsk* ask = k->ConnChangeAsks; ask; ask = ask->Next) {
    ++count;
    if (ask->Key == 13) {
      EXPECT_EQ(ask->Object, &modelHandle);
    }
  }
  // Two questions of the first watcher, for z and y, and one of the second for y. That y had been
  // asked about already does not hold the second back, since repeats are judged per watcher.
  EXPECT_EQ(count, 3);
}

// R has one source outside its subsystem, G through the port block In, and one inside, H. Both
// links end within S, so the flag has to be judged by where the source lies and not by where the
// link is.
TEST(ConnWatcherWalk, OwnSubsystemFlagLeavesOutsideSourcesAlone) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "S", false);
  (new TInputBlock(s, "In"))->SetPortVar(WatchVar('D', "in", 0));
  WatchModel(&root, "G");
  TBlock* h = WatchModel(s, "H");
  TBlock* r = WatchModel(s, "R");
  WatchLink(&root, "G", "y", "S", "in");
  TPlainConnection* fromOutside = WatchLink(s, "In", "in", "R", "u");
  TPlainConnection* fromInside = WatchLink(s, "H", "y", "R", "v");
  s->CompileAllLinks();
  root.CompileAllLinks();

  for (bool own : {false, true}) {
    SCOPED_TRACE(own ? "own subsystem only" : "anywhere");
    // Both rounds use the same links; without the release the second would still find the first
    // round's watcher at the outer link, where it expects 0.
    root.ReleaseWatcherLinks();
    TTestWatcher watcher;
    watcher.Block = r;
    watcher.VarName = "u";
    watcher.ExtraIndices = {r->VarIndexByPath("v")};
    watcher.WatchFlags = own ? int32_t(cwfOwnSubsystem) : 0;
    CollectWatchedLinks(watcher, true);
    EXPECT_EQ(WatchersAt(fromOutside).WatcherCount(), own ? 0 : 1);
    EXPECT_EQ(WatchersAt(fromInside).WatcherCount(), 1);
    // With the flag R and H are counted, which makes 2; without it G is met through the port as
    // the third.
    EXPECT_EQ(watcher.ReachedCount, own ? 2 : 3);  // R, H and G unless outside
    (void)h;
  }
}
