// Calls between blocks reached by models: direct calls and support checks,
// broadcasts, queued calls, function providers, and the calls that walk
// along connections.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/delayed_calls.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/connected_blocks_walk.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Reports the model kind because the queued calls take such a block as a target, while a plain
// TBlock of kind 0 is refused (see QueuedCallsNeedAProperTarget).
class TCallModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// One call a model received in mode 15.
struct TReceivedCall {
  std::string Block;
  // A flat copy of the record: its Data still points at the memory of the call, so tests compare
  // that address and read the contents from Bytes instead.
  ZPX_FUNCTIONCALLDATA Record;
  std::vector<uint8_t> Bytes;  // DataBufSize bytes at Data
};

// Root R with model blocks A, B and subsystem S (holding C); every block and
// S have the test model. `Inside` runs when the model of the block named
// `InsideOf` is called in mode 1000 (the stand-in for a model step).
struct TCallScheme {
  // Declared first, so it is destroyed last, after Root and the queue it serves.
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = Model(&Root, "A");
  TBlock* B = Model(&Root, "B");
  // Must come before C, which takes S as its parent. The order A, B, S is also the order in which
  // the broadcasts are expected to reach the blocks.
  TMacroBlock* S = Subsystem(&Root, "S");
  TBlock* C = Model(S, "C");
  std::vector<TReceivedCall> Calls;
  int32_t Supports = 1;          // answer of mode 14
  std::string StopAt;            // block that sets Stop
  std::vector<int32_t> AskedIds;  // ids seen in mode 14
  std::function<void()> Inside;
  std::string InsideOf = "A";

  TCallScheme() {
    // The queue and the root handed to the services are shared by the whole process, so calls left
    // over from an earlier test would otherwise run in this one. For the same reason two schemes
    // must not live at once.
    DelayedCalls().Clear();
    SetServiceRootSystem(&Root);
    // The lambda keeps `this`, so the scheme must stay where it was built; it may not be copied or
    // moved.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* d, void* data) -> int32_t {
      const std::string name = d->BlockNameA ? d->BlockNameA : "";
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT) {
        AskedIds.push_back(*static_cast<int32_t*>(data));
        // Only B follows Supports. The other blocks agree to every function, so a test can make a
        // single block drop out.
        return name == "B" ? Supports : 1;
      }
      if (mode == ZPX_BFM_FUNCTIONCALL) {
        auto* r = static_cast<ZPX_FUNCTIONCALLDATA*>(data);
        // Copied before Stop is set below, so the recorded Stop is the one the model was given,
        // not the one it answered.
        TReceivedCall call{name, *r, {}};
        if (r->Data && r->DataBufSize > 0) {
          const auto* bytes = static_cast<const uint8_t*>(r->Data);
          // The bytes are taken during the call, since tests look at them after the queue has run
          // and the callee's pointer need not be valid by then.
          call.Bytes.assign(bytes, bytes + r->DataBufSize);
        }
        Calls.push_back(call);
        if (name == StopAt) r->Stop = 1;
        // Counted after the push, so the first call answers 41 and the second 42. An answer is
        // thus never 0, which leaves 0 to mean that no model was called.
        return 40 + static_cast<int32_t>(Calls.size());
      }
      if (mode == 1000 && name == InsideOf && Inside) Inside();
      return 0;
    };
  }
  ~TCallScheme() {
    DelayedCalls().Clear();
    SetServiceRootSystem(nullptr);
  }
  static TBlock* Model(TMacroBlock* parent, const char* name) {
    auto* block = new TCallModelBlock(parent, name);
    AttachTestModel(*block);
    return block;
  }
  static TMacroBlock* Subsystem(TMacroBlock* parent, const char* name) {
    auto* subsystem = new TMacroBlock(parent, name, false);
    AttachTestModel(*subsystem);
    return subsystem;
  }
  // Runs `body` inside a model call of `block`.
  void As(TBlock* block, std::function<void()> body) {
    // The body runs synchronously inside the model call of `block`, which makes that block the
    // caller the services see.
    Inside = std::move(body);
    InsideOf = block->NameUtf8();
    // Calls queued by the body run when this model call ends, so they are already in Calls once As
    // returns. A check that they are still waiting has to be made inside the body.
    block->CallModelInMode(1000, nullptr, bhlOthers, nullptr, nullptr);
    Inside = nullptr;
  }
  std::vector<std::string> CalledNames() const {
    std::vector<std::string> names;
    for (const TReceivedCall& c : Calls) names.push_back(c.Block);
    return names;
  }
};

}  // namespace

TEST(BlockCallServices, DirectCallReturnsTheCalleesAnswerAndNamesTheCaller) {
  TCallScheme s;
  int32_t payload = 7;
  int32_t answer = 0;
  s.As(s.A, [&] { answer = zpxCallBlockFunction(s.B, 9, &payload); });
  EXPECT_EQ(answer, 41);
  ASSERT_EQ(s.Calls.size(), 1u);
  const ZPX_FUNCTIONCALLDATA& r = s.Calls[0].Record;
  EXPECT_EQ(r.Function, 9);
  EXPECT_EQ(r.Data, &payload);  // the caller's own pointer, not a copy
  EXPECT_EQ(r.Caller, s.A);
  EXPECT_EQ(r.Broadcast, 0);
  EXPECT_EQ(r.Delayed, 0);
  // Outside a model call there is no caller.
  zpxCallBlockFunction(s.B, 9, nullptr);
  EXPECT_EQ(s.Calls[1].Record.Caller, nullptr);
}

// The three handles fail for different reasons: no address, an address that is not a block, and a
// real subsystem that has no model to call. All must give 0 without any model being reached.
TEST(BlockCallServices, CallsToUnknownOrModellessBlocksGiveZero) {
  TCallScheme s;
  // A local block under Root: declared after the scheme, it is destroyed before its parent.
  TMacroBlock bare(&s.Root, "Bare", false);  // no model
  int32_t notABlock = 0;
  for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(&notABlock),
                       static_cast<void*>(&bare)}) {
    EXPECT_EQ(zpxCallBlockFunction(handle, 1, nullptr), 0);
    EXPECT_EQ(zpxCheckBlockFunctionSupport(handle, 1), 0);
  }
  EXPECT_TRUE(s.Calls.empty());
  EXPECT_TRUE(s.AskedIds.empty());
}

TEST(BlockCallServices, SupportCheckPassesTheIdAndReadsTheAnswer) {
  TCallScheme s;
  // The model's answer is turned into a yes or no: 5 comes back as 1, not as 5.
  s.Supports = 5;
  EXPECT_EQ(zpxCheckBlockFunctionSupport(s.B, 12), 1);
  s.Supports = 0;
  EXPECT_EQ(zpxCheckBlockFunctionSupport(s.B, 13), 0);
  EXPECT_EQ(s.AskedIds, (std::vector<int32_t>{12, 13}));
  EXPECT_TRUE(s.Calls.empty());
}

TEST(BlockCallServices, BroadcastCountsItsCallees) {
  TCallScheme s;
  int32_t count = 0;
  // The caller C sits inside S. Without the nested flag the walk stops at the direct children of
  // Root, so C is not called, while S is called like any other block with a model.
  s.As(s.C, [&] { count = zpxBroadcastFunctionCallsEx(&s.Root, 3, nullptr, 0); });
  EXPECT_EQ(count, 3);
  EXPECT_EQ(s.CalledNames(), (std::vector<std::string>{"A", "B", "S"}));
  for (size_t i = 0; i < s.Calls.size(); ++i) {
    // BroadcastCnt is the number of blocks called before this one: 0 for A, 1 for B, 2 for S.
    EXPECT_EQ(s.Calls[i].Record.BroadcastCnt, static_cast<int32_t>(i));
    EXPECT_EQ(s.Calls[i].Record.Broadcast, 1);
    EXPECT_EQ(s.Calls[i].Record.Caller, s.C);
  }
}

TEST(BlockCallServices, BroadcastFlags) {
  struct TCase {
    int32_t Flags;
    int32_t Supports;
    const char* StopAt;
    // Serves both checks: the names in call order, and their number as the expected return value.
    std::vector<std::string> Called;
  };
  // A subsystem is called before its content, so with flags 0x5 a stop at S leaves C out. With 0x2
  // each block is first asked in mode 14, and a block that refuses is neither called nor counted:
  // A and S give 2.
  const TCase cases[] = {
      {0x1, 1, "", {"A", "B", "S", "C"}},  // nested subsystems too
      {0x4, 1, "B", {"A", "B"}},           // stopping block counted, nothing after
      {0x0, 1, "B", {"A", "B", "S"}},      // Stop ignored without flag 4
      {0x5, 1, "S", {"A", "B", "S"}},      // stopped before descending
      {0x2, 0, "", {"A", "S"}},            // B answers no
  };
  for (const TCase& c : cases) {
    // A fresh scheme for each row, so that Calls starts empty. It is gone before the next one sets
    // the shared root again.
    TCallScheme s;
    s.Supports = c.Supports;
    s.StopAt = c.StopAt;
    EXPECT_EQ(zpxBroadcastFunctionCallsEx(&s.Root, 3, nullptr, c.Flags),
              static_cast<int32_t>(c.Called.size()))
        << c.Flags;
    EXPECT_EQ(s.CalledNames(), c.Called) << c.Flags;
  }
  TCallScheme s;
  zpxBroadcastFunctionCalls(&s.Root, 3, nullptr, 1);
  EXPECT_EQ(s.Calls.size(), 4u);
}

// A does have a model, yet a broadcast takes it as a starting point only if it is a subsystem; A
// itself is not called instead.
TEST(BlockCallServices, BroadcastNeedsASubsystem) {
  TCallScheme s;
  EXPECT_EQ(zpxBroadcastFunctionCallsEx(s.A, 3, nullptr, 0), 0);
  zpxBroadcastFunctionCalls(s.A, 3, nullptr, 1);
  EXPECT_EQ(zpxBroadcastFunctionCallsEx(nullptr, 3, nullptr, 0), 0);
  EXPECT_TRUE(s.Calls.empty());
}

TEST(BlockCallServices, QueuedCallsCarryACopyOfTheirData) {
  TCallScheme s;
  uint8_t buffer[4] = {1, 2, 3, 4};
  s.As(s.A, [&] {
    // The size decides, not the pointer: with 0 bytes the callee gets a null Data even though a
    // buffer was given.
    zpxQueueCallBlockFunction(s.B, 5, buffer, 0, 0);  // no size: no data
    zpxCallBlockFunctionDelayed(s.B, 6, buffer, 3);
    buffer[0] = 99;  // changed after queuing: the callee sees the old bytes
    EXPECT_TRUE(s.Calls.empty());
  });
  ASSERT_EQ(s.Calls.size(), 2u);
  EXPECT_EQ(s.Calls[0].Record.Data, nullptr);
  EXPECT_EQ(s.Calls[0].Record.DataBufSize, 0);
  // Three of the four bytes were queued, and the first is still 1 because the copy was made before
  // the buffer changed.
  EXPECT_EQ(s.Calls[1].Bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_NE(s.Calls[1].Record.Data, static_cast<void*>(buffer));
  EXPECT_EQ(s.Calls[1].Record.Delayed, 1);
  // The caller is remembered from the time of queuing; when the call runs, A's body is over.
  EXPECT_EQ(s.Calls[1].Record.Caller, s.A);
  // Only the call into the empty queue asked the main window to run it.
  EXPECT_EQ(s.Engine.Host.DelayedCallRequests, 1);
}

// Traced: the queue is 1, then 2 goes to the front for 2, 1, then 3 goes before it for 3, 2, 1.
// Two front calls therefore run in the reverse of their order of queuing.
TEST(BlockCallServices, FrontCallsRunFirstNewestFirst) {
  TCallScheme s;
  s.As(s.C, [&] {
    zpxQueueCallBlockFunction(s.A, 1, nullptr, 0, 0);
    zpxQueueCallBlockFunction(s.A, 2, nullptr, 0, ZPX_QUEUE_FRONT);
    zpxQueueCallBlockFunction(s.A, 3, nullptr, 0, ZPX_QUEUE_FRONT);
  });
  std::vector<int32_t> order;
  for (const TReceivedCall& c : s.Calls) order.push_back(c.Record.Function);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1}));
}

TEST(BlockCallServices, QueuedCallsNeedAProperTarget) {
  TCallScheme s;
  TBlock bare(&s.Root, "Plain");  // kind 0
  int32_t notABlock = 0;
  s.As(s.C, [&] {
    zpxCallBlockFunctionDelayed(&bare, 1, nullptr, 0);
    zpxCallBlockFunctionDelayed(&notABlock, 1, nullptr, 0);
    zpxCallBlockFunctionDelayed(nullptr, 1, nullptr, 0);
    zpxBroadcastFuncCallsDelayed(s.A, 1, nullptr, 0, 0);  // not a subsystem
    // Checked inside the body, because the queue is run at the end of C's call and would be empty
    // afterwards in any case.
    EXPECT_EQ(DelayedCalls().Count(), 0);
  });
  EXPECT_TRUE(s.Calls.empty());
}

TEST(BlockCallServices, QueuedBroadcastAndSupportQuestion) {
  TCallScheme s;
  // B refuses, but the broadcast does not carry the flag that asks, so B is still called by it.
  // The single call does ask and is dropped; otherwise a fifth entry would appear in Calls.
  s.Supports = 0;
  s.As(s.C, [&] {
    zpxBroadcastFuncCallsDelayed(&s.Root, 4, nullptr, 0, ZPX_BROADCAST_NESTED);
    zpxQueueCallBlockFunction(s.B, 8, nullptr, 0, ZPX_BROADCAST_ASKSUPPORT);  // B says no
  });
  EXPECT_EQ(s.CalledNames(), (std::vector<std::string>{"A", "B", "S", "C"}));
  for (const TReceivedCall& c : s.Calls) {
    EXPECT_EQ(c.Record.Broadcast, 1);
    EXPECT_EQ(c.Record.Delayed, 1);
  }
}

TEST(BlockCallServices, SecondProviderWaitsAndTakesOver) {
  TCallScheme s;
  const int32_t id = zpxRegisterFunctionA("Test.Provided");
  EXPECT_EQ(zpxRegisterFuncProvider(id, 0), 0);  // no calling block
  // A link is given even while no provider exists. It is the same record throughout: its Block is
  // filled in and changed in place as providers come and go, so a subscriber has to read Block
  // anew before each call.
  ZPX_FUNCPROVIDERLINK* link = nullptr;
  s.As(s.C, [&] { link = zpxSubscribeToFuncProvider(id); });  // searches up from S
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Block, nullptr);

  // Starting from -1 tells a real 0 or 1 from a body that did not run.
  int32_t first = -1, second = -1;
  s.As(s.A, [&] { first = zpxRegisterFuncProvider(id, 0); });
  s.As(s.B, [&] { second = zpxRegisterFuncProvider(id, 0); });
  EXPECT_EQ(first, 1);
  // The answer 0 means that B is not the provider now, but its registration is kept: when A
  // withdraws below, the link moves to B without B registering again.
  EXPECT_EQ(second, 0);
  EXPECT_EQ(link->Block, s.A);
  EXPECT_EQ(link->FuncId, id);

  int32_t removed = -1;
  // A refused withdrawal leaves B's waiting registration for `id` untouched, which the move to B
  // below depends on.
  s.As(s.B, [&] { removed = zpxUnregisterFuncProvider(id + 1); });  // provides nothing
  EXPECT_EQ(removed, 0);
  s.As(s.A, [&] { removed = zpxUnregisterFuncProvider(id); });
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(link->Block, s.B);
  // The provider is called through the link.
  EXPECT_NE(zpxCallBlockFunction(link->Block, id, nullptr), 0);
  EXPECT_EQ(s.CalledNames().back(), "B");
}

TEST(BlockCallServices, ProviderSubscriptionsSearchAsAsked) {
  TCallScheme s;
  const int32_t id = zpxRegisterFunctionA("Test.Searched");
  s.As(s.A, [&] { zpxRegisterFuncProvider(id, 0); });  // provides in the root
  ZPX_FUNCPROVIDERLINK* same = nullptr;
  ZPX_FUNCPROVIDERLINK* up = nullptr;
  ZPX_FUNCPROVIDERLINK* again = nullptr;
  s.As(s.C, [&] {
    // Looks in S alone, while the next call goes on to the parent system. The two kinds of search
    // therefore hold separate links with different answers.
    same = zpxSubscribeToFuncProviderSameSystem(id);
    up = zpxSubscribeToFuncProvider(id);
    again = zpxSubscribeToFuncProvider(id);
  });
  ASSERT_TRUE(same && up);
  EXPECT_EQ(same->Block, nullptr);  // S itself has no provider
  EXPECT_EQ(up->Block, s.A);
  EXPECT_EQ(again, up);  // counted up, one link
  // Two subscriptions share the link, so this one call takes the count from 2 to 1 and the link
  // may still be read.
  s.As(s.C, [&] { zpxUnsubscribeFromFuncProvider(id); });
  EXPECT_EQ(up->Block, s.A);  // one count left
  // A subsystem may provide for its own blocks.
  int32_t own = -1;
  // With 1 the subsystem provides inside itself, to C's link in S; A's registration with 0 was for
  // the system that holds A.
  s.As(s.S, [&] { own = zpxRegisterFuncProvider(id, 1); });
  EXPECT_EQ(own, 1);
  EXPECT_EQ(same->Block, s.S);
}

namespace {

// A connection walk that reports the far points of a small table.
std::vector<ZPX_POINTDESCRIPTION>& FakeFarPoints() {
  // Kept in a static because the walk is installed as a plain function and cannot carry state of
  // its own.
  static std::vector<ZPX_POINTDESCRIPTION> points;
  return points;
}
std::vector<int32_t>& FakeWalkArgs() {
  static std::vector<int32_t> args;
  return args;
}
void FakeConnectedWalk(void*, int32_t varIndex, int32_t flags, TConnectedBlocksVisit visit,
                       void* context) {
  // Each walk overwrites the arguments, and the scope below does not clear them, so they stay from
  // the last walk made.
  FakeWalkArgs() = {varIndex, flags};
  ZPX_POINTDESCRIPTION own{};
  for (ZPX_POINTDESCRIPTION& far : FakeFarPoints())
    if (visit(&own, &far, context) == 0) return;
}

struct TFakeWalkScope {
  const TInstallScope<TConnectedBlocksWalk> Installed{InstallConnectedBlocksWalk, &FakeConnectedWalk};
  ~TFakeWalkScope() { FakeFarPoints().clear(); }
};

ZPX_POINTDESCRIPTION FarPoint(void* block, int32_t source, int32_t x) {
  ZPX_POINTDESCRIPTION p{};
  p.Block = block;
  p.Source = source;
  p.x = x;
  // A mark that the short record below must not receive.
  p.VarNum = 77;
  return p;
}

}  // namespace

TEST(BlockCallServices, DataSourceIsTheFirstFarPointThatFeeds) {
  TCallScheme s;
  EXPECT_EQ(zpxFindDataSourceBlock(s.A, 0, nullptr), nullptr);  // no walk installed
  TFakeWalkScope walk;
  // Only the third point counts: the first has no block, the second is not a source, and the
  // fourth feeds as well but comes later.
  FakeFarPoints() = {FarPoint(nullptr, 1, 1), FarPoint(s.B, 0, 2), FarPoint(s.C, 1, 3),
                     FarPoint(s.A, 1, 4)};
  EXPECT_EQ(zpxFindDataSourceBlock(s.A, -1, nullptr), nullptr);
  // Shows that a negative index is turned down before the walk; the arguments are empty if no walk
  // has run yet.
  EXPECT_TRUE(FakeWalkArgs().empty() || FakeWalkArgs()[0] != -1);

  // A record shorter than the host's gets only its own bytes.
  const int32_t shortSize = static_cast<int32_t>(offsetof(ZPX_POINTDESCRIPTION, x) + 8);
  ZPX_POINTDESCRIPTION out{};
  std::memset(static_cast<void*>(&out), 0xAB, sizeof out);
  // Set after the fill, which would otherwise overwrite the size.
  out.servSize = shortSize;
  EXPECT_EQ(zpxFindDataSourceBlock(s.A, 2, &out), s.C);
  EXPECT_EQ(FakeWalkArgs(), (std::vector<int32_t>{2, 0x25}));
  EXPECT_EQ(out.servSize, shortSize);
  EXPECT_EQ(out.Block, s.C);
  EXPECT_EQ(out.x, 3);
  EXPECT_EQ(out.VarNum, static_cast<int32_t>(0xABABABAB));  // beyond the caller's size
  EXPECT_EQ(zpxFindDataSourceBlock(s.A, 2, nullptr), s.C);
}

TEST(BlockCallServices, ConnectedBlocksAreEachCalled) {
  TCallScheme s;
  TFakeWalkScope walk;
  FakeFarPoints() = {FarPoint(s.B, 0, 0), FarPoint(nullptr, 0, 0), FarPoint(s.C, 1, 0)};
  int32_t result = -1;
  // Unlike the search for a source, a negative index is allowed here: -5 reaches the walk as -1.
  // Points are called whether they feed or not, only the one without a block is skipped, and the
  // callees' answers are not returned.
  s.As(s.A, [&] { result = zpxCallConnectedBlocksFunction(s.A, -5, 0x13, 6, nullptr); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FakeWalkArgs(), (std::vector<int32_t>{-1, 0x13}));
  EXPECT_EQ(s.CalledNames(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(s.Calls[0].Record.Caller, s.A);
}

TEST(BlockCallServices, ModelsOfALibraryCallEachOtherThroughAProvider) {
  const std::string path = std::string(ZPX_TEST_MODELS_DIR) + "/FuncCall.so";
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  void* server = dlsym(library, "FuncCallServer");
  void* client = dlsym(library, "FuncCallClient");
  ASSERT_TRUE(server && client);
  {
    TEngineTestScope engine;
    TMacroBlock root{nullptr, "", false};
    TBlock* provider = new TCallModelBlock(&root, "P");
    TBlock* user = new TCallModelBlock(&root, "U");
    AttachTestModel(*provider, server);
    AttachTestModel(*user, client);
    SetServiceRootSystem(&root);
    DelayedCalls().Clear();
    provider->CallModelInMode(ZPX_BFM_MODEL, nullptr, bhlOthers, nullptr, nullptr);
    user->CallModelInMode(ZPX_BFM_MODEL, nullptr, bhlOthers, nullptr, nullptr);
    // The direct call doubled 21 and answered 7; the queued one ran as soon
    // as the client's call ended.
    EXPECT_EQ(reinterpret_cast<intptr_t>(user->BlockData.Tag), 4207);
    EXPECT_EQ(reinterpret_cast<intptr_t>(provider->BlockData.Tag), 101);
    // Registering a known name gives its existing id, so this is the id used inside the library.
    EXPECT_EQ(zpxCheckBlockFunctionSupport(provider, zpxRegisterFunctionA("Test.Twice")), 1);
    EXPECT_EQ(zpxCheckBlockFunctionSupport(user, zpxRegisterFunctionA("Test.Twice")), 0);
    SetServiceRootSystem(nullptr);
    DelayedCalls().Clear();
  }
  // Only after the inner scope, since the blocks still hold model functions from the library until
  // they are destroyed.
  dlclose(library);
}

TEST(BlockCallServices, QueuedCallRunsWhenTheNextModelCallEnds) {
  TCallScheme s;
  size_t seenAfterDirectCall = 0;
  s.As(s.A, [&] {
    zpxCallBlockFunctionDelayed(s.B, 1, nullptr, 0);
    // C is recorded first and B as its call ends, so Calls already holds 2 entries when A's body
    // goes on. A delayed call can thus run before the model that queued it has finished.
    zpxCallBlockFunction(s.C, 2, nullptr);  // its end runs the queue, inside A's call
    seenAfterDirectCall = s.Calls.size();
  });
  EXPECT_EQ(seenAfterDirectCall, 2u);
  EXPECT_EQ(s.CalledNames(), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(s.Calls[1].Record.Delayed, 1);
}
