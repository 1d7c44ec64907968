// A variable handle is accepted only while a live block holds it, however
// often the same blocks were searched before.
#include <gtest/gtest.h>

#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

class TVarLookupBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

TVarLookupBlock* NewVarLookupBlock(const char* name, const char* type) {
  RegisterBuiltInVarKinds();
  auto* block = new TVarLookupBlock(nullptr, name);
  size_t position = 0;
  block->SetVarStruct(static_cast<TStructVar*>(VarFromTypeString(type, position)), nullptr,
                      nullptr, true);
  return block;
}

}  // namespace

TEST(ServiceVarLookup, RepeatedLookupsFollowTheBlocksLife) {
  TVarLookupBlock* a = NewVarLookupBlock("A", "{DI}");
  TVarLookupBlock* b = NewVarLookupBlock("B", "{MD}");
  TVar* aField = a->VarStruct->GetField(1);
  TVar* bField = b->VarStruct->GetField(0);

  // Alternating between the blocks, and the same block twice.
  for (TVar* v : {aField, bField, bField, aField, bField})
    EXPECT_EQ(ServiceVar(v), v);
  EXPECT_EQ(ServiceVar(b->VarStruct), b->VarStruct);

  // B was found last; once it is gone its variables are refused, A's stay.
  delete b;
  EXPECT_EQ(ServiceVar(bField), nullptr);
  EXPECT_EQ(ServiceVar(aField), aField);

  delete a;
  EXPECT_EQ(ServiceVar(aField), nullptr);
}
