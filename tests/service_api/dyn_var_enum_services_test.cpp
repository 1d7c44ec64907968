// Dynamic variables reached by models: creating with a subscription,
// deleting through a link, and the enumerations of variables and of
// subscribers.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"

namespace {

// Drives the dynamic-variable services the way a running model would: a block is pushed on the
// call stack, one service call is made, and the block is popped. The fixture builds the same block
// tree for each test and installs its root for the services, so owner choice 0, 1 or 2 in these
// calls lands in the caller, its enclosing subsystem or the root. The enumeration callbacks get a
// record through their user pointer and write down what they are offered. Tests compare that
// record and the returned count, so both the order of the walk and the callback's answer matter.
class TEnumModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// The body runs between Push and Pop, which is how a service knows its calling block. It has to
// return a value, because the result is held across the Pop; a void service call needs a dummy
// return.
template <class TBody>
auto AsEnumCaller(TBlock* block, TBody body) {
  TFPState fp;
  BFStack().Push(block, nullptr, fp);
  auto result = body();
  BFStack().Pop(fp);
  return result;
}

// The subscribing services return the link as an integer, so a refusal (0) becomes a null pointer
// that ASSERT_NE can catch.
ZPX_DYNVARLINK* AsLink(intptr_t value) { return reinterpret_cast<ZPX_DYNVARLINK*>(value); }

// What the callbacks saw: "name@owner by creator : type".
struct TSeen {
  std::vector<std::string> Lines;
  std::vector<void*> Vars;
  std::string Refuse;  // a name answered 0
  std::string Throw;   // a name whose callback throws
};

// A null handle is written as "-", which keeps a missing block apart from one with an empty name.
std::string SeenName(void* block) {
  return block ? static_cast<TBlock*>(block)->NameUtf8() : std::string("-");
}

// The throw comes before the line is recorded, the refusal after it. A throwing name therefore
// leaves no trace in Lines, while a refused one is listed although it answers 0.
int32_t SeeA(const char* name, void* owner, void* creator, const char* type, void* user) {
  auto* seen = static_cast<TSeen*>(user);
  if (seen->Throw == name) throw std::runtime_error("callback failed");
  seen->Lines.push_back(std::string(name) + "@" + SeenName(owner) + " by " + SeenName(creator) +
                        " : " + type);
  return seen->Refuse == name ? 0 : 1;
}

// Checks just the first character of name and type, enough for a variable "x" of type "D"; another
// first letter shows up as "?".
int32_t SeeW(const ZPX_WCHAR* name, void* owner, void*, const ZPX_WCHAR* type, void* user) {
  auto* seen = static_cast<TSeen*>(user);
  seen->Lines.push_back(std::string(name[0] == u'x' ? "x" : "?") + "@" + SeenName(owner) + ":" +
                        (type[0] == u'D' ? "D" : "?"));
  return 1;
}

int32_t SeeExA(void* var, const char* name, void*, void*, const char*, void* user) {
  auto* seen = static_cast<TSeen*>(user);
  seen->Lines.push_back(name);
  seen->Vars.push_back(var);
  return 1;
}

// Keeps the handles alone, so Lines stays as it was when this form is used.
int32_t SeeExW(void* var, const ZPX_WCHAR*, void*, void*, const ZPX_WCHAR*, void* user) {
  static_cast<TSeen*>(user)->Vars.push_back(var);
  return 1;
}

// root > S > I > {A, B}; C directly in S.
class DynVarEnumServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable kinds the dynamic variables are made of, also when this
    // is the only test run.
    RegisterBuiltInVarKinds();
    sub = new TMacroBlock(&root, "S", false);
    inner = new TMacroBlock(sub, "I", false);
    a = new TEnumModelBlock(inner, "A");
    b = new TEnumModelBlock(inner, "B");
    c = new TEnumModelBlock(sub, "C");
    SetServiceRootSystem(&root);
  }
  // The root is a member of the fixture and dies with it, so the services must let go of it here,
  // before the destructor runs.
  void TearDown() override { SetServiceRootSystem(nullptr); }
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TMacroBlock* inner = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TBlock* c = nullptr;
};

}  // namespace

TEST_F(DynVarEnumServices, CreateAndSubscribeLinksTheCallerToTheNewVariable) {
  ZPX_DYNVARLINK* link =
      AsLink(AsEnumCaller(a, [] { return zpxCreateAndSubscribeDVA(1, "v", "D", 0, "1.5"); }));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->Data, nullptr);
  EXPECT_EQ(*static_cast<double*>(link->Data), 1.5);
  // Owner choice 1 from A means its parent I, hence the provider is inner and not A itself.
  EXPECT_EQ(link->Provider, inner);
  EXPECT_STREQ(link->VarNameA, "v");
  EXPECT_EQ(a->DynVarsRequests->Count(), 1);
  // The same name again is refused, whatever the form.
  EXPECT_EQ(AsEnumCaller(b, [] { return zpxCreateAndSubscribeDVW(1, u"v", u"I", 0, nullptr); }), 0);
  // "$v" is refused for its reserved first character, although no variable of that name was made.
  EXPECT_EQ(AsEnumCaller(b, [] { return zpxCreateAndSubscribeDVA(1, "$v", "D", 0, nullptr); }), 0);
  ZPX_DYNVARLINK* wide =
      AsLink(AsEnumCaller(b, [] { return zpxCreateAndSubscribeDVW(0, u"w", u"I", 0, u"4"); }));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(wide->Data), 4);
  // With choice 0 the caller is its own provider, and the text "4" has become the integer value.
  EXPECT_EQ(wide->Provider, b);
}

TEST_F(DynVarEnumServices, DeleteByLinkRemovesTheVariableAndTheCallersSubscription) {
  // The 1 after the type protects the variable: a caller other than its creator C cannot delete
  // it.
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(0, "d", "D", 1, nullptr); });
  auto* linkA = AsLink(AsEnumCaller(a, [] { return zpxSubscribeToDynamicVarA(2, "d", "D", 0); }));
  ASSERT_NE(linkA, nullptr);  // waits in the root: not where the variable is
  // The type "*" accepts whatever type the existing variable has, here D.
  auto* linkC = AsLink(AsEnumCaller(c, [] { return zpxSubscribeToDynamicVarA(0, "d", "*", 0); }));
  ASSERT_NE(linkC, nullptr);
  ASSERT_NE(linkC->Data, nullptr);

  // Zeroed memory that was never handed out as a link; the service must answer 0 for it.
  int32_t notALink[16] = {};
  EXPECT_EQ(AsEnumCaller(c, [&] { return zpxDeleteDVByLink(reinterpret_cast<ZPX_DYNVARLINK*>(notALink)); }), 0);
  EXPECT_EQ(AsEnumCaller(c, [&] { return zpxDeleteDVByLink(linkA); }), 0);  // waiting: nothing to delete
  EXPECT_EQ(AsEnumCaller(a, [&] { return zpxDeleteDVByLink(linkC); }), 0);  // protected
  // The refused attempts must leave the variable in place, or the successful delete below would
  // prove nothing.
  EXPECT_NE(linkC->Data, nullptr);
  EXPECT_EQ(AsEnumCaller(c, [&] { return zpxDeleteDVByLink(linkC); }), 1);
  EXPECT_EQ(c->DynRealVars()->FindReal("d"), nullptr);
  // The count is read after Cleanup, so the test does not demand that the request leave the list
  // during the delete itself.
  c->DynVarsRequests->Cleanup();
  EXPECT_EQ(c->DynVarsRequests->Count(), 0);  // the caller's own subscription went
}

TEST_F(DynVarEnumServices, EnumerationsOfABlockAndItsSubsystems) {
  AsEnumCaller(a, [] { return zpxCreateDynamicVarA(0, "x", "D", 0, nullptr); });
  AsEnumCaller(a, [] { return zpxCreateDynamicVarA(1, "y", "I", 0, nullptr); });
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(1, "z", "D", 0, nullptr); });
  AsEnumCaller(c, [] { return zpxRegisterFuncProvider(zpxRegisterFunctionA("Enum.F"), 0); });

  TSeen own;
  EXPECT_EQ(zpxEnumDynVarsA(a, 0, &SeeA, &own), 1);
  EXPECT_EQ(own.Lines, (std::vector<std::string>{"x@A by A : D"}));

  TSeen all;
  all.Refuse = "y";
  // The result counts the callbacks that answered nonzero: x, y and z are offered, y answers 0,
  // which gives 2. The refusal does not end the walk, since z still follows y.
  EXPECT_EQ(zpxEnumDynVarsA(a, 1, &SeeA, &all), 2);  // y answered 0; "$F_" never offered
  EXPECT_EQ(all.Lines,
            (std::vector<std::string>{"x@A by A : D", "y@I by A : I", "z@S by C : D"}));

  TSeen wide;
  EXPECT_EQ(zpxEnumDynVarsW(a, 0, &SeeW, &wide), 1);
  EXPECT_EQ(wide.Lines, (std::vector<std::string>{"x@A:D"}));

  // Subscribing is the way to get hold of y's handle, which the extended callback must receive
  // unchanged.
  auto* link = AsLink(AsEnumCaller(b, [] { return zpxSubscribeToDynamicVarA(1, "y", "I", 0); }));
  ASSERT_NE(link, nullptr);
  TSeen ex;
  EXPECT_EQ(zpxEnumDynVarsExA(inner, 0, &SeeExA, &ex), 1);
  EXPECT_EQ(ex.Vars, (std::vector<void*>{link->Var}));
  TSeen exw;
  EXPECT_EQ(zpxEnumDynVarsExW(inner, 1, &SeeExW, &exw), 2);

  TSeen bad;
  // The address of a plain integer is no block, so the walk ends with 0 before a callback is made.
  int32_t notABlock = 0;
  EXPECT_EQ(zpxEnumDynVarsA(&notABlock, 1, &SeeA, &bad), 0);
  EXPECT_EQ(zpxEnumDynVarsA(a, 1, nullptr, &bad), 0);
  EXPECT_TRUE(bad.Lines.empty());
}

TEST_F(DynVarEnumServices, AThrowingCallbackIsPassedOver) {
  AsEnumCaller(a, [] { return zpxCreateDynamicVarA(0, "p", "D", 0, nullptr); });
  AsEnumCaller(a, [] { return zpxCreateDynamicVarA(0, "q", "D", 0, nullptr); });
  TSeen seen;
  seen.Throw = "p";
  // Two variables exist, but p's callback throws and is not counted; the walk goes on to q, giving
  // 1.
  EXPECT_EQ(zpxEnumDynVarsA(a, 0, &SeeA, &seen), 1);
  EXPECT_EQ(seen.Lines, (std::vector<std::string>{"q@A by A : D"}));
}

TEST_F(DynVarEnumServices, ExternalEnumerationSeesTheEnclosingSubsystemsOnly) {
  AsEnumCaller(a, [] { return zpxCreateDynamicVarA(1, "own", "D", 0, nullptr); });   // in I
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(1, "mid", "D", 0, nullptr); });   // in S
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(2, "top", "D", 0, nullptr); });   // in root
  TSeen seen;
  seen.Refuse = "top";
  // Nearest subsystem first: mid in S, then top in the root. Both are offered, top answers 0, so
  // the count is 1.
  EXPECT_EQ(zpxEnumExternalDynVarsA(inner, 0, &SeeA, &seen), 1);
  EXPECT_EQ(seen.Lines, (std::vector<std::string>{"mid@S by C : D", "top@ by C : D"}));
  TSeen model;
  EXPECT_EQ(zpxEnumExternalDynVarsA(a, 0, &SeeA, &model), 0);  // not a subsystem
  EXPECT_TRUE(model.Lines.empty());
  TSeen fromRoot;
  EXPECT_EQ(zpxEnumExternalDynVarsW(nullptr, 0, &SeeW, &fromRoot), 0);  // nothing encloses it
  TSeen ex;
  EXPECT_EQ(zpxEnumExternalDynVarsExA(inner, 0, &SeeExA, &ex), 2);
  // The record is shared by both calls, yet the result is again 2 because it counts one walk and
  // not the handles gathered so far.
  EXPECT_EQ(zpxEnumExternalDynVarsExW(inner, 0, &SeeExW, &ex), 2);
}

// A variable of a nearer enclosing subsystem hides the one of the same name
// farther out: the subsystem's lookups would find the nearer one.
TEST_F(DynVarEnumServices, ExternalEnumerationLeavesOutWhatANearerNameHides) {
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(1, "v", "D", 0, nullptr); });  // in S
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(2, "v", "I", 0, nullptr); });  // in root
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(2, "w", "I", 0, nullptr); });  // in root
  TSeen seen;
  EXPECT_EQ(zpxEnumExternalDynVarsA(inner, 0, &SeeA, &seen), 2);
  EXPECT_EQ(seen.Lines, (std::vector<std::string>{"v@S by C : D", "w@ by C : I"}));
}

namespace {
// StopAt left null lets the walk run to its end, as no subscriber's block equals it.
struct TSubscriberWalk {
  std::vector<void*> Blocks;
  void* StopAt = nullptr;
};
int32_t SeeSubscriber(void* block, ZPX_DYNVARLINK* link, void* user) {
  auto* walk = static_cast<TSubscriberWalk*>(user);
  walk->Blocks.push_back(block);
  EXPECT_NE(link->Data, nullptr);
  // Answering 0 ends the walk, and the service then returns the block it stopped at.
  return block == walk->StopAt ? 0 : 1;
}
}  // namespace

TEST_F(DynVarEnumServices, SubscribersAreWalkedAlsoThroughWaitingChains) {
  // A waits with a search from I before the variable exists in S.
  auto* linkA = AsLink(AsEnumCaller(a, [] { return zpxSubscribeToDynamicVarA(1, "s", "D", 1); }));
  AsEnumCaller(c, [] { return zpxCreateDynamicVarA(1, "s", "D", 0, nullptr); });
  auto* linkC = AsLink(AsEnumCaller(c, [] { return zpxSubscribeToDynamicVarA(1, "s", "D", 0); }));
  ASSERT_TRUE(linkA && linkC);
  ASSERT_NE(linkA->Data, nullptr);

  TSubscriberWalk all;
  EXPECT_EQ(zpxEnumDynVarSubscribers(linkC, &SeeSubscriber, &all), nullptr);
  // A and C are both expected although their requests started in different subsystems. The order
  // between them is left open.
  EXPECT_EQ(all.Blocks.size(), 2u);
  EXPECT_NE(std::find(all.Blocks.begin(), all.Blocks.end(), a), all.Blocks.end());

  TSubscriberWalk stopped;
  stopped.StopAt = a;
  // Starts from A's link where the walk above started from C's: either link of the variable leads
  // to its subscribers.
  EXPECT_EQ(zpxEnumDynVarSubscribers(linkA, &SeeSubscriber, &stopped), a);

  int32_t notALink[16] = {};
  TSubscriberWalk none;
  EXPECT_EQ(zpxEnumDynVarSubscribers(reinterpret_cast<ZPX_DYNVARLINK*>(notALink), &SeeSubscriber,
                                     &none),
            nullptr);
  // A link whose variable was deleted has none to walk.
  AsEnumCaller(c, [] { return zpxDeleteDynamicVarA(1, "s"); });
  // The link itself is still a valid argument after the deletion. The same record served the call
  // with the false link, so the empty list below covers both.
  EXPECT_EQ(zpxEnumDynVarSubscribers(linkA, &SeeSubscriber, &none), nullptr);
  EXPECT_TRUE(none.Blocks.empty());
}
