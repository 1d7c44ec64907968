// Dynamic variables: subscriptions falling back to waiting and binding
// again, shared placeholders, handle checks and the enumeration walks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_services_support.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// root > S > {A, B, C}, each with the fake model.
struct TBindingTree {
  // Kinds are registered and models attached in the body, after the member initializers have built
  // the whole tree, so a test finds every block ready.
  TBindingTree() {
    RegisterBuiltInVarKinds();
    for (TBlock* block : {static_cast<TBlock*>(&root), static_cast<TBlock*>(s), a, b, c})
      AttachFakeModel(*block);
  }
  // The fakes stand before root because members are built in order and destroyed in reverse: they
  // exist before the first block and outlive root's destructor.
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TModelScript script;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* s = new TMacroBlock(&root, "S", false);
  TBlock* a = new TBlock(s, "A");
  TBlock* b = new TBlock(s, "B");
  TBlock* c = new TBlock(s, "C");
};

// The user pointer must be a std::vector<std::string>, since the cast is unchecked. Each call adds
// one name and returns 1.
int32_t CountNames(const char* name, void*, void*, const char*, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(name);
  return 1;
}

}  // namespace

TEST(DynVarBindingsTest, SubscribersWaitWhileTheVariableIsGoneAndBindAgain) {
  TBindingTree t;
  ASSERT_NE(t.s->CreateDynamicVar(t.a, "v", "D", false, "1"), nullptr);
  std::vector<TDVRequest*> requests;
  // Each block asks S directly, without search-up, so all three requests link to the one variable
  // A created there.
  for (TBlock* block : {t.a, t.b, t.c})
    requests.push_back(block->DynRequests()->AddRequest("v", "D", t.s, false));
  for (TDVRequest* r : requests) ASSERT_NE(r->Link.Data, nullptr);

  ASSERT_TRUE(t.s->DeleteDynamicVar("v", t.a));
  for (TDVRequest* r : requests) {
    EXPECT_EQ(r->Link.Data, nullptr);
    EXPECT_EQ(r->Link.UID, nullptr);
    EXPECT_EQ(r->Link.Provider, nullptr);
    EXPECT_EQ(r->Link.Var, nullptr);
    // The name and type texts stay for the model to read.
    EXPECT_STREQ(r->Link.VarNameA, "v");
  }
  // The three now wait on one placeholder of S.
  EXPECT_EQ(t.s->DynPlaceholders()->Count(), 1);

  // B creates it this time, though A made the first one: waiting requests bind by name and type,
  // whoever the creator is.
  TDVReal* again = t.s->CreateDynamicVar(t.b, "v", "D", false, "2");
  ASSERT_NE(again, nullptr);
  for (TDVRequest* r : requests) {
    EXPECT_EQ(r->Link.Data, again->ValueData());
    EXPECT_EQ(r->Link.UID, again);
  }
}

TEST(DynVarBindingsTest, TwoRequestsOfOneBlockShareOnePlaceholder) {
  TBindingTree t;
  TDVRequest* first = t.a->DynRequests()->AddRequest("w", "D", t.a, true);
  TDVRequest* second = t.a->DynRequests()->AddRequest("w", "D", t.a, true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->RefCount, 2);
  // Requests belong to the asking block, so B gets its own object for the same target. It still
  // joins the existing placeholders: the search from A passes A, S and root, and each keeps a
  // count of 1.
  TDVRequest* other = t.b->DynRequests()->AddRequest("w", "D", t.a, true);
  EXPECT_NE(other, first);
  EXPECT_EQ(t.a->DynPlaceholders()->Count(), 1);
  EXPECT_EQ(t.s->DynPlaceholders()->Count(), 1);
  EXPECT_EQ(t.root.DynPlaceholders()->Count(), 1);
  // Released twice after being added twice: gone only at the second release.
  EXPECT_TRUE(t.a->DynRequests()->ReleaseRequest(first));
  EXPECT_TRUE(IsLiveDynVarRequest(first));
  EXPECT_TRUE(t.a->DynRequests()->ReleaseRequest(first));
  // The request is tested for being gone only after Cleanup, so nothing here depends on the last
  // release freeing it at once.
  t.a->DynRequests()->Cleanup();
  EXPECT_FALSE(IsLiveDynVarRequest(first));
}

TEST(DynVarBindingsTest, OnlyLiveRealVariablesPassTheHandleCheck) {
  TBindingTree t;
  TDVReal* real = t.s->CreateDynamicVar(t.a, "r", "D", false, nullptr);
  TDVRequest* request = t.a->DynRequests()->AddRequest("q", "D", t.s, false);
  ASSERT_TRUE(real && request);
  TDVElement* placeholder = t.s->DynPlaceholders()->FindByName("q");
  ASSERT_NE(placeholder, nullptr);
  // Plain stack memory that was never an element; both the handle check and the link lookup must
  // turn it down.
  int32_t random[8] = {};
  EXPECT_TRUE(IsDynVarObject(real));
  EXPECT_FALSE(IsDynVarObject(request));
  EXPECT_FALSE(IsDynVarObject(placeholder));
  EXPECT_FALSE(IsDynVarObject(random));
  EXPECT_FALSE(IsDynVarObject(nullptr));
  // Links are found only for live elements.
  EXPECT_EQ(DynVarElementByLink(&request->Link), request);
  EXPECT_EQ(DynVarElementByLink(random), nullptr);
  ASSERT_TRUE(t.s->DeleteDynamicVar("r", t.a));
  // The pointer is stale now, and the check must still answer false for it.
  EXPECT_FALSE(IsDynVarObject(real));
}

TEST(DynVarBindingsTest, ReservedTypesNeverAppearInEnumerations) {
  TBindingTree t;
  ASSERT_NE(t.s->CreateDynamicVar(t.a, "plain", "D", false, nullptr), nullptr);
  // The provider is kept in S beside "plain", yet the walk below must report one name, not two.
  ASSERT_NE(t.s->AddFunctionProvider(t.a, 4), nullptr);
  std::vector<std::string> names;
  TDynVarEnumCallbacks callbacks;
  callbacks.Utf8 = &CountNames;
  EXPECT_EQ(EnumerateBlockDynVars(t.s, false, callbacks, &names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"plain"}));
  names.clear();
  // Seen from A, the variable in S is external. Seen from S it is its own, and root holds none, so
  // the next walk gives 0.
  EXPECT_EQ(t.s->EnumExternalDynVars(t.a, callbacks, &names), 1);
  EXPECT_EQ(t.s->EnumExternalDynVars(t.s, callbacks, &names), 0);
  EXPECT_EQ(EnumerateDynVarContainer(nullptr, t.s, callbacks, &names), 0);
}
