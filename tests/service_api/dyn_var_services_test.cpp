// Dynamic variables reached by models: owner choice, reserved names,
// protection and subscriptions of the calling block.

#include <gtest/gtest.h>

#include <cstring>

#include "../execution/engine_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"

namespace {

class TDynVarModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

template <class TBody>
auto AsDynVarCaller(TBlock* block, TBody body) {
  TFPState fp;
  BFStack().Push(block, nullptr, fp);
  auto result = body();
  BFStack().Pop(fp);
  return result;
}

class DynVarServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable kinds the dynamic variables are made of, also when this
    // is the only test run.
    RegisterBuiltInVarKinds();
    sub = new TMacroBlock(&root, "S", false);
    inner = new TMacroBlock(sub, "I", false);
    a = new TDynVarModelBlock(inner, "A");
    b = new TDynVarModelBlock(inner, "B");
    SetServiceRootSystem(&root);
  }
  void TearDown() override { SetServiceRootSystem(nullptr); }
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TMacroBlock* inner = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
};

}  // namespace

TEST_F(DynVarServices, CreationRefusals) {
  struct TCase {
    int32_t owner;
    const char* name;
    const char* type;
  };
  AsDynVarCaller(a, [] { return zpxCreateDynamicVarA(1, "x", "D", 0, nullptr); });
  const TCase refused[] = {
      {1, "$x", "D"},  // reserved name
      {1, "", "D"},    {1, nullptr, "D"}, {1, "y", ""},
      {3, "y", "D"},   // no such owner choice
      {1, "x", "I"},      // the name exists with another type
      {1, "y", "nonsense"},   // not a type
  };
  for (const TCase& c : refused)
    EXPECT_EQ(AsDynVarCaller(a, [&] { return zpxCreateDynamicVarA(c.owner, c.name, c.type, 0,
                                                                   nullptr); }),
              nullptr)
        << c.owner << " " << (c.name ? c.name : "(null)") << " " << c.type;
}

TEST_F(DynVarServices, InitialValueAndWideFormsAgree) {
  auto* value = static_cast<double*>(
      AsDynVarCaller(a, [] { return zpxCreateDynamicVarW(0, u"w", u"D", 0, u"2.5"); }));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 2.5);
  auto* link = reinterpret_cast<ZPX_DYNVARLINK*>(
      AsDynVarCaller(a, [] { return zpxSubscribeToDynamicVarA(0, "w", "*", 0); }));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Data, value);
  EXPECT_STREQ(link->VarTypeA, "D");
  EXPECT_EQ(AsDynVarCaller(a, [] { return zpxDeleteDynamicVarW(0, u"w"); }), 1);
  EXPECT_EQ(link->Data, nullptr);
}

TEST_F(DynVarServices, StarSubscriptionToAMissingVariableLeavesNoRequest) {
  EXPECT_EQ(AsDynVarCaller(b, [] { return zpxSubscribeToDynamicVarA(1, "none", "*", 1); }), 0);
  EXPECT_TRUE(b->DynVarsRequests == nullptr || b->DynVarsRequests->Count() == 0);
}

TEST_F(DynVarServices, OnlyTheCreatorDeletesAProtectedVariable) {
  AsDynVarCaller(a, [] { return zpxCreateDynamicVarA(1, "p", "D", 1, nullptr); });
  EXPECT_EQ(AsDynVarCaller(b, [] { return zpxDeleteDynamicVarA(1, "p"); }), 0);
  EXPECT_EQ(AsDynVarCaller(a, [] { return zpxDeleteDynamicVarA(1, "$p"); }), 0);
  EXPECT_EQ(AsDynVarCaller(a, [] { return zpxDeleteDynamicVarA(1, "p"); }), 1);
  EXPECT_EQ(AsDynVarCaller(a, [] { return zpxDeleteDynamicVarA(1, "p"); }), 0);
}

TEST_F(DynVarServices, SearchingSubscriptionBindsWhereTheVariableAppears) {
  auto* first = reinterpret_cast<ZPX_DYNVARLINK*>(
      AsDynVarCaller(a, [] { return zpxSubscribeToDynamicVarA(1, "s", "D", 1); }));
  auto* second = reinterpret_cast<ZPX_DYNVARLINK*>(
      AsDynVarCaller(a, [] { return zpxSubscribeToDynamicVarA(1, "s", "D", 1); }));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);  // one request, counted twice
  EXPECT_EQ(first->Data, nullptr);
  // Created in the middle subsystem (as the root, outside a model call).
  TFPState fp;
  BFStack().Push(inner, nullptr, fp);
  void* value = zpxCreateDynamicVarA(1, "s", "D", 0, nullptr);
  BFStack().Pop(fp);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(first->Data, value);
  EXPECT_EQ(first->Provider, sub);

  // Another block's unsubscribe does not count down a's request.
  AsDynVarCaller(b, [&] { zpxUnsubscribeFromDynamicVar(first); return 0; });
  AsDynVarCaller(a, [&] { zpxUnsubscribeFromDynamicVar(first); return 0; });
  EXPECT_EQ(a->DynVarsRequests->Count(), 1);
  AsDynVarCaller(a, [&] { zpxUnsubscribeFromDynamicVar(first); return 0; });
  a->DynVarsRequests->Cleanup();
  EXPECT_EQ(a->DynVarsRequests->Count(), 0);
}

// A change is told to every subscriber whoever passes a live link of the
// variable: a block that writes it without being subscribed, or the
// program outside any model call. A pointer that is no live link tells
// nobody.
TEST_F(DynVarServices, AnyLiveLinkOfTheVariableNotifiesItsSubscribers) {
  TEngineTestScope engine;
  int notices = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
    if (mode == ZPX_BFM_DYNVARCHANGE && d->Block == a) ++notices;
    return 0;
  };
  AttachTestModel(*a);
  AttachTestModel(*b);
  auto* link = reinterpret_cast<ZPX_DYNVARLINK*>(
      AsDynVarCaller(a, [] { return zpxSubscribeToDynamicVarA(2, "n", "D", 0); }));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(AsDynVarCaller(b, [] { return zpxCreateDynamicVarA(2, "n", "D", 0, nullptr); }),
            nullptr);
  ASSERT_EQ(notices, 1);  // the creation

  AsDynVarCaller(b, [&] { zpxNotifyDynVarSubscribers(link); return 0; });
  EXPECT_EQ(notices, 2);
  zpxNotifyDynVarSubscribers(link);
  EXPECT_EQ(notices, 3);
  ZPX_DYNVARLINK foreign{};
  zpxNotifyDynVarSubscribers(&foreign);
  zpxNotifyDynVarSubscribers(nullptr);
  EXPECT_EQ(notices, 3);
  // The deletion calls no subscriber: the link shows Data null.
  ASSERT_EQ(AsDynVarCaller(b, [] { return zpxDeleteDynamicVarA(2, "n"); }), 1);
  EXPECT_EQ(link->Data, nullptr);
  EXPECT_EQ(notices, 3);
}
