/*
 * Checks how requests for dynamic variables and function providers find, lose and regain their
 * targets in a small block tree. A request names a start block and may search upwards; while
 * nothing matches, it waits on placeholders, and creating a matching variable fills in its link.
 * Deleting the variable, or the block holding it, empties the link again. Each test registers the
 * variable kinds first, then builds its own tree, so no blocks are shared between tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "block_services_support.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// The element must be linked to a "D" variable, because Data is read without a null check. Copying
// the bytes avoids any demand on the alignment of the value memory.
double DynVarDouble(const TDVElement* element) {
  double value = 0.0;
  std::memcpy(&value, element->Link.Data, sizeof value);
  return value;
}

// root > S1 > S2 > B, each block with the fake model.
struct TDynVarTree {
  // Blocks are made parent first, since each constructor takes its parent; the block pointers have
  // no value until this body runs.
  TDynVarTree() {
    s1 = new TMacroBlock(&root, "S1", false);
    s2 = new TMacroBlock(s1, "S2", false);
    b = new TBlock(s2, "B");
    other = new TBlock(&root, "Other");
    for (TBlock* block : {static_cast<TBlock*>(&root), static_cast<TBlock*>(s1),
                          static_cast<TBlock*>(s2), b, other})
      AttachFakeModel(*block);
  }
  // Declared ahead of root so that the fakes are still there while root is being destroyed.
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TModelScript script;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* s1;
  TMacroBlock* s2;
  TBlock* b;
  TBlock* other;
};

TEST(DynVarsTest, SearchUpSubscriptionLinksToAVariableCreatedInTheRoot) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  TDVRequest* request = t.b->DynRequests()->AddRequest("x", "D", t.b, true);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->Link.Data, nullptr);
  EXPECT_STREQ(request->Link.VarNameA, "x");
  // Placeholders wait in B and in every subsystem up to the root.
  EXPECT_EQ(t.b->DynPlaceholders()->Count(), 1);
  EXPECT_EQ(t.s2->DynPlaceholders()->Count(), 1);
  EXPECT_EQ(t.root.DynPlaceholders()->Count(), 1);

  // Other creates the variable in root, three levels above B, so the link can only come through
  // the chain of placeholders.
  TDVReal* x = t.root.CreateDynamicVar(t.other, "x", "D", false, "2.5");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(request->Link.Data, nullptr);
  EXPECT_EQ(request->Link.Data, x->ValueData());
  EXPECT_EQ(request->Link.Provider, &t.root);
  EXPECT_EQ(request->Link.UID, x);
  EXPECT_DOUBLE_EQ(DynVarDouble(request), 2.5);
  EXPECT_EQ(t.root.DynPlaceholders()->Count(), 0);
  // Exactly one call is expected over the whole test: asking for a missing variable tells B's
  // model nothing, linking tells it once.
  EXPECT_EQ(t.script.ModesOf("B"), std::vector<int32_t>{ZPX_BFM_DYNVARCHANGE});
  EXPECT_TRUE(IsDynVarObject(x));
  EXPECT_FALSE(IsDynVarObject(request));
}

TEST(DynVarsTest, WithoutSearchUpOnlyTheNamedBlockIsLookedAt) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  // S2 is B's parent, so a search upwards would have found this variable; the request below names
  // B alone and must miss it.
  ASSERT_NE(t.s2->CreateDynamicVar(t.s2, "x", "D", false, nullptr), nullptr);
  TDVRequest* request = t.b->DynRequests()->AddRequest("x", "D", t.b, false);
  EXPECT_EQ(request->Link.Data, nullptr);
  EXPECT_EQ(t.s2->DynPlaceholders()->Count(), 0);
  // A variable of another type does not link it either.
  t.b->CreateDynamicVar(t.b, "x", "I", false, nullptr);
  EXPECT_EQ(request->Link.Data, nullptr);
}

TEST(DynVarsTest, CreationRefusesDuplicatesAndBadTypes) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  EXPECT_NE(t.b->CreateDynamicVar(t.b, "x", "D", false, nullptr), nullptr);
  EXPECT_EQ(t.b->CreateDynamicVar(t.b, "x", "D", false, nullptr), nullptr);
  // A name is unique within a block whatever the type, so "I" is refused while "x" exists as "D".
  EXPECT_EQ(t.b->CreateDynamicVar(t.b, "x", "I", false, nullptr), nullptr);
  for (const char* bad : {"", "Q", "DD", "M"})
    EXPECT_EQ(t.b->CreateDynamicVar(t.b, "y", bad, false, nullptr), nullptr) << bad;
  // Refused creations leave nothing behind: of all the attempts only the first "x" counts.
  EXPECT_EQ(t.b->DynRealVars()->Count(), 1);
}

TEST(DynVarsTest, PlaceholderWithoutTypeServesAnyType) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  TDVRequest* untyped = t.b->DynRequests()->AddRequest("x", "", t.b, false);
  // The untyped request came first, and the typed one joins its placeholder instead of adding a
  // second.
  TDVRequest* typed = t.other->DynRequests()->AddRequest("x", "I", t.b, false);
  EXPECT_EQ(t.b->DynPlaceholders()->Count(), 1);
  EXPECT_EQ(typed->Source, untyped->Source);
  TDVReal* x = t.b->CreateDynamicVar(t.b, "x", "I", false, nullptr);
  EXPECT_EQ(untyped->Link.UID, x);
  EXPECT_EQ(typed->Link.UID, x);
}

TEST(DynVarsTest, OwnerOnlyVariableIsDeletedOnlyByItsCreator) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  // The fourth argument makes the variable owner-only. Its owner is the creating block B, not
  // root, which merely holds it.
  TDVReal* x = t.root.CreateDynamicVar(t.b, "x", "D", true, nullptr);
  TDVRequest* request = t.other->DynRequests()->AddRequest("x", "D", &t.root, false);
  EXPECT_EQ(request->Link.UID, x);
  EXPECT_FALSE(t.root.DeleteDynamicVar("x", t.other));
  // A refused deletion must leave existing links untouched.
  EXPECT_EQ(request->Link.UID, x);
  EXPECT_FALSE(t.root.DeleteDynamicVar("nothing", t.b));
  // Forgets the calls made while linking, so that the check below sees only what the deletion
  // causes.
  t.script.Calls.clear();
  EXPECT_TRUE(t.root.DeleteDynamicVar("x", t.b));
  EXPECT_EQ(request->Link.Data, nullptr);
  EXPECT_EQ(request->Link.UID, nullptr);
  // The subscriber learns it from its link: the deletion calls nobody.
  EXPECT_TRUE(t.script.ModesOf("Other").empty());
  // Created again, the waiting subscription links again.
  TDVReal* again = t.root.CreateDynamicVar(t.b, "x", "D", false, nullptr);
  EXPECT_EQ(request->Link.UID, again);
}

TEST(DynVarsTest, SubscriptionsAreCounted) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  t.root.CreateDynamicVar(&t.root, "x", "D", false, nullptr);
  // No type is given here: the request takes "D" from the variable found. That is why a missing
  // variable yields null below, where AddRequest would leave a waiting request.
  TDVRequest* first = t.b->SubscribeToDynamicVar("x", &t.root);
  TDVRequest* second = t.b->SubscribeToDynamicVar("x", &t.root);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->RefCount, 2);
  EXPECT_EQ(first->TypeUtf8(), "D");
  EXPECT_EQ(t.b->SubscribeToDynamicVar("missing", &t.root), nullptr);
  // The count goes from 2 to 1, so the request stays in the list; the second release brings it to
  // 0 and removes it.
  EXPECT_TRUE(t.b->DynRequests()->ReleaseRequest(first));
  EXPECT_EQ(t.b->DynRequests()->Count(), 1);
  EXPECT_TRUE(t.b->DynRequests()->ReleaseRequest(first));
  EXPECT_EQ(t.b->DynRequests()->Count(), 0);
}

TEST(DynVarsTest, BlockNamesOfTheSubscribersEachOnce) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  TDVReal* x = t.root.CreateDynamicVar(&t.root, "x", "D", false, nullptr);
  std::vector<std::string> names;
  x->CollectBlockNames(names);
  EXPECT_TRUE(names.empty());
  t.b->SubscribeToDynamicVar("x", &t.root);
  t.other->SubscribeToDynamicVar("x", &t.root);
  t.b->SubscribeToDynamicVar("x", &t.root);  // counted, not listed twice
  // This request starts at B and searches up, so it differs from the counted one on root, yet it
  // reaches the same x. B must still be named once.
  t.b->DynRequests()->AddRequest("x", "D", t.b, true);
  x->CollectBlockNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{":S1:S2:B", ":Other"}));
  // A name already in the list is not added again.
  names = {":Other"};
  // The list is added to, not replaced: ":Other" keeps its place and only B's path is appended.
  x->CollectBlockNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{":Other", ":S1:S2:B"}));
  // A waiting subscription is reached through the placeholders.
  TDVRequest* waiting = t.b->DynRequests()->AddRequest("y", "D", t.b, true);
  ASSERT_NE(waiting, nullptr);
  ASSERT_EQ(t.root.DynPlaceholders()->Count(), 1);
  names.clear();
  // The root's placeholder has no direct request of B; the name is found down the chain through
  // S1, S2 and B.
  t.root.DynPlaceholders()->Elements.front()->CollectBlockNames(names);
  EXPECT_EQ(names, std::vector<std::string>{":S1:S2:B"});
}

TEST(DynVarsTest, FunctionProviders) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  TBlock* provider = new TBlock(t.s2, "P");
  // With search-up the request waits for function 5 and later finds the provider registered in S2,
  // the parent of both B and P.
  TDVRequest* waiting = t.b->SubscribeToFuncProvider(5, true);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->FuncLink.Block, nullptr);
  ASSERT_NE(t.s2->AddFunctionProvider(provider, 5), nullptr);
  // Function 5 is already taken in S2, so a second provider is refused and the link keeps pointing
  // to P.
  EXPECT_EQ(t.s2->AddFunctionProvider(t.b, 5), nullptr);
  EXPECT_EQ(waiting->FuncLink.Block, provider);
  EXPECT_EQ(waiting->FuncLink.FuncId, 5);
  // Only the block that registered the function can remove it; B's attempt changes nothing.
  EXPECT_FALSE(t.s2->RemoveFunctionProvider(t.b, 5));
  EXPECT_TRUE(t.s2->RemoveFunctionProvider(provider, 5));
  EXPECT_EQ(waiting->FuncLink.Block, nullptr);
  t.b->UnsubscribeFromFuncProvider(5);
  EXPECT_EQ(t.b->DynRequests()->Count(), 0);
}

TEST(DynVarsTest, SameSubsystemProviderSubscriptionIsReleased) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  // Nothing provides function 7, so this one is still waiting. Unsubscribing takes only the number
  // and must find it without being told the search flag.
  ASSERT_NE(t.b->SubscribeToFuncProvider(7, false), nullptr);
  t.b->UnsubscribeFromFuncProvider(7);
  EXPECT_EQ(t.b->DynRequests()->Count(), 0);
}

TEST(DynVarsTest, DestroyedProviderLeavesNoSubscriberLinkedToIt) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  TBlock* holder = new TBlock(&t.root, "Holder");
  holder->CreateDynamicVar(holder, "x", "D", false, nullptr);
  // Both requests start at holder and link to its own x; they differ only in search-up, which
  // decides what remains for them after the deletion.
  TDVRequest* plain = t.other->DynRequests()->AddRequest("x", "D", holder, false);
  TDVRequest* upward = t.b->DynRequests()->AddRequest("x", "D", holder, true);
  // A variable the holder created in the root goes with the holder.
  t.root.CreateDynamicVar(holder, "y", "I", false, nullptr);
  TDVRequest* rootUser = t.other->DynRequests()->AddRequest("y", "I", &t.root, false);
  ASSERT_NE(plain->Link.Data, nullptr);
  ASSERT_NE(rootUser->Link.Data, nullptr);
  t.script.Calls.clear();
  delete holder;
  EXPECT_EQ(plain->Link.Data, nullptr);
  EXPECT_EQ(plain->Link.Provider, nullptr);
  // Without search-up the destroyed block was the only place to look, so no source remains and the
  // x created later in root does not link it.
  EXPECT_EQ(plain->Source, nullptr);
  EXPECT_EQ(upward->Link.Data, nullptr);
  EXPECT_EQ(rootUser->Link.Data, nullptr);
  EXPECT_EQ(t.root.DynRealVars()->Count(), 0);
  // The variables went as any deleted variable goes: no subscriber called.
  EXPECT_TRUE(t.script.ModesOf("Other").empty());
  EXPECT_TRUE(t.script.ModesOf("B").empty());
  // The search-up one now waits in the root and links when x appears there.
  TDVReal* x = t.root.CreateDynamicVar(&t.root, "x", "D", false, nullptr);
  EXPECT_EQ(upward->Link.UID, x);
  EXPECT_EQ(plain->Link.UID, nullptr);
  // Even with no source left, the request stays valid and its block can release it.
  EXPECT_TRUE(t.other->DynRequests()->ReleaseRequest(plain));
}

TEST(DynVarsTest, DestroyingASubsystemWithWaitingChainsAndVariables) {
  RegisterBuiltInVarKinds();
  TDynVarTree t;
  // Other asks from S2 upwards, so its request depends on a block inside the tree that is about to
  // go.
  TDVRequest* outside = t.other->DynRequests()->AddRequest("z", "D", t.s2, true);
  t.b->DynRequests()->AddRequest("x", "D", t.b, true);
  t.s2->CreateDynamicVar(t.b, "z", "D", false, nullptr);
  ASSERT_NE(outside->Link.Data, nullptr);
  // Takes S2 and B along with S1, including B's waiting request and the z in S2; t.s1, t.s2 and
  // t.b must not be used after this.
  delete t.s1;
  EXPECT_EQ(outside->Link.Data, nullptr);
  // Nothing of the destroyed tree is left in the root's placeholders but
  // what the outside subscription waits on.
  t.root.DynPlaceholders()->Cleanup();
  // The outside request began in the destroyed S2 but searches up, so it now waits in root and
  // links to this z.
  TDVReal* z = t.root.CreateDynamicVar(&t.root, "z", "D", false, nullptr);
  EXPECT_EQ(outside->Link.UID, z);
  // B's request for "x" had waited up to root; creating x there must not reach the destroyed
  // request.
  TDVReal* x = t.root.CreateDynamicVar(&t.root, "x", "D", false, nullptr);
  EXPECT_NE(x, nullptr);
}

}  // namespace
