#include <gtest/gtest.h>

#include "block_services_support.h"
#include "scheme/dyn_vars.h"
#include "scheme/func_provider_item.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// A subsystem S with three blocks that may provide functions, and a block
// that subscribes to function 5 in S.
struct TProviderTree {
  TProviderTree() {
    RegisterBuiltInVarKinds();
    s = new TMacroBlock(&root, "S", false);
    a = new TBlock(s, "A");
    b = new TBlock(s, "B");
    c = new TBlock(s, "C");
    user = new TBlock(s, "User");
    link = user->SubscribeToFuncProvider(5, true);
  }
  void* Provider() const { return link ? link->FuncLink.Block : nullptr; }
  TFakeSchemeProgramServices program;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* s;
  TBlock* a;
  TBlock* b;
  TBlock* c;
  TBlock* user;
  TDVRequest* link = nullptr;
};

int32_t ProviderItems(TBlock* block) {
  int32_t n = 0;
  if (block->Items)
    for (TBlockItem* item : *block->Items) n += item->Kind() == 2;
  return n;
}

TEST(FuncProvidersTest, RefusedRegistrationsTakeOverInTheOrderTheyCame) {
  TProviderTree t;
  ASSERT_NE(t.link, nullptr);
  EXPECT_EQ(t.a->RegisterFuncProvider(5, false), 1);
  EXPECT_EQ(t.b->RegisterFuncProvider(5, false), 0);
  EXPECT_EQ(t.c->RegisterFuncProvider(5, false), 0);
  EXPECT_EQ(t.b->RegisterFuncProvider(5, false), 0);  // listed once
  EXPECT_EQ(t.Provider(), t.a);
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 2u);
  EXPECT_EQ(ProviderItems(t.b), 1);

  EXPECT_TRUE(t.a->UnregisterFuncProvider(5));
  EXPECT_EQ(t.Provider(), t.b);  // the oldest refused one
  EXPECT_EQ(ProviderItems(t.a), 0);
  ASSERT_EQ(ProviderItems(t.b), 1);
  EXPECT_FALSE(static_cast<TFuncProviderBlockItem*>(t.b->FindFuncProviderItem(5))->Waiting);
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 1u);
  EXPECT_EQ(t.s->WaitingFuncProviders[0].Block, t.c);

  // A waiting registration withdrawn leaves the queue and removes nothing.
  EXPECT_FALSE(t.c->UnregisterFuncProvider(5));
  EXPECT_TRUE(t.s->WaitingFuncProviders.empty());
  EXPECT_EQ(t.Provider(), t.b);
  EXPECT_TRUE(t.b->UnregisterFuncProvider(5));
  EXPECT_EQ(t.Provider(), nullptr);
  EXPECT_FALSE(t.b->UnregisterFuncProvider(5));  // nothing registered any more
}

TEST(FuncProvidersTest, RemovingTheProvisionDirectlyAlsoHandsItOn) {
  TProviderTree t;
  t.a->RegisterFuncProvider(5, false);
  t.b->RegisterFuncProvider(5, false);
  EXPECT_TRUE(t.s->RemoveFunctionProvider(t.a, 5));
  EXPECT_EQ(t.Provider(), t.b);
  EXPECT_TRUE(t.s->WaitingFuncProviders.empty());
}

TEST(FuncProvidersTest, DestroyedBlocksLeaveNeitherProvisionNorQueueEntry) {
  TProviderTree t;
  t.a->RegisterFuncProvider(5, false);
  t.b->RegisterFuncProvider(5, false);
  t.c->RegisterFuncProvider(5, false);
  delete t.b;  // waiting: just leaves the queue
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 1u);
  EXPECT_EQ(t.s->WaitingFuncProviders[0].Block, t.c);
  delete t.a;  // the provider: the next waiting one takes over
  EXPECT_EQ(t.Provider(), t.c);
  EXPECT_TRUE(t.s->WaitingFuncProviders.empty());
  delete t.c;
  EXPECT_EQ(t.Provider(), nullptr);
  EXPECT_EQ(t.s->DynRealVars()->Count(), 0);
}

TEST(FuncProvidersTest, ReleasingTheModelWithdrawsTheRegistration) {
  TProviderTree t;
  t.a->RegisterFuncProvider(5, false);
  t.b->RegisterFuncProvider(5, false);
  t.a->ClearItems(false);
  EXPECT_EQ(t.Provider(), t.b);
}

TEST(FuncProvidersTest, OwnerChoiceAndRefusals) {
  TProviderTree t;
  TBlock orphan(nullptr, "Orphan");
  EXPECT_EQ(orphan.RegisterFuncProvider(5, false), 0);  // no owner
  EXPECT_EQ(orphan.Items, nullptr);
  // A subsystem provides for its own contents when asked.
  EXPECT_EQ(t.s->RegisterFuncProvider(9, true), 1);
  EXPECT_NE(t.s->DynRealVars()->FindReal("$F_9"), nullptr);
  EXPECT_EQ(t.root.DynRealVars()->FindReal("$F_9"), nullptr);
  // A plain block asked for its own subsystem provides in its parent.
  EXPECT_EQ(t.a->RegisterFuncProvider(7, true), 1);
  EXPECT_NE(t.s->DynRealVars()->FindReal("$F_7"), nullptr);
  // Registering twice with the same owner changes nothing.
  EXPECT_EQ(t.a->RegisterFuncProvider(7, false), 0);
  EXPECT_EQ(ProviderItems(t.a), 1);
  EXPECT_TRUE(t.s->WaitingFuncProviders.empty());
}

}  // namespace

namespace {

TEST(FuncProvidersTest, ASubsystemProvidingForItselfGoesWithItsWaitingChildren) {
  TProviderTree t;
  auto* inner = new TMacroBlock(t.s, "Inner", false);
  TBlock* child = new TBlock(inner, "Child");
  TDVRequest* link = child->SubscribeToFuncProvider(9, false);
  EXPECT_EQ(inner->RegisterFuncProvider(9, true), 1);
  EXPECT_EQ(child->RegisterFuncProvider(9, false), 0);  // waits in Inner
  EXPECT_EQ(link->FuncLink.Block, inner);
  EXPECT_EQ(inner->WaitingFuncProviders.size(), 1u);
  EXPECT_TRUE(inner->UnregisterFuncProvider(9));
  EXPECT_EQ(link->FuncLink.Block, child);
  EXPECT_EQ(inner->RegisterFuncProvider(9, true), 0);  // now Inner waits on its child
  delete inner;  // nothing is left behind in S
  EXPECT_TRUE(t.s->WaitingFuncProviders.empty());
  EXPECT_EQ(t.s->DynRealVars()->Count(), 0);
}

}  // namespace

// The withdrawn provision of one number hands it to the oldest block waiting
// for that number only; without one waiting nothing happens.
TEST(FuncProvidersTest, RemoveFuncProviderTakesTheOldestWaitingEntryOfTheNumber) {
  TProviderTree t;
  t.a->RegisterFuncProvider(5, false);
  t.b->RegisterFuncProvider(6, false);
  t.c->RegisterFuncProvider(5, false);  // waits behind A
  t.b->RegisterFuncProvider(5, false);  // waits behind C
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 2u);
  t.s->RemoveFuncProvider(6);  // nobody waits for 6
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 2u);
  ASSERT_TRUE(t.s->RemoveFunctionProvider(t.a, 5));  // A's provision goes: C takes it
  EXPECT_EQ(t.Provider(), t.c);
  ASSERT_EQ(t.s->WaitingFuncProviders.size(), 1u);
  EXPECT_EQ(t.s->WaitingFuncProviders[0].Block, t.b);
  EXPECT_EQ(ProviderItems(t.c), 1);  // its waiting item became its provision
}
