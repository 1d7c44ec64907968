// Texts about a block's variables for models; a variable handle is read only
// while it belongs to a live block.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"

namespace {

// Builds a block whose variable structure is parsed from a type string, then asks the exported
// text functions about it through plain block and variable pointers. The fixture registers the
// variable kinds before it parses, names the two fields and only then hands the structure to the
// block. Texts that the create functions return belong to the caller and are released with free.
// The last test passes pointers that no live block stands behind and expects null or 0.
class TVarTextsBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Takes ownership of the text and frees it. A null becomes "<null>", so a refused call shows up as
// a failed comparison instead of building a string from a null pointer.
std::string TakeVarText(char* text) {
  std::string s = text ? text : "<null>";
  std::free(text);
  return s;
}

// A block with x: an array of matrices of doubles, and s: a string.
class VarServiceTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    size_t position = 0;
    auto* vars = static_cast<TStructVar*>(VarFromTypeString("{MMDA}", position));
    ASSERT_NE(vars, nullptr);
    x = static_cast<TArrayVar*>(vars->GetField(0));
    x->Name.SetUtf8("x");
    x->OneIndex = 1;
    vars->GetField(1)->Name.SetUtf8("s");
    block.SetVarStruct(vars, nullptr, nullptr, true);
  }
  TVarTextsBlock block{nullptr, "B"};
  // Borrowed: points at field 0 of the structure handed to the block.
  TArrayVar* x = nullptr;
};

}  // namespace

TEST_F(VarServiceTexts, TypeStringsAndTypeTexts) {
  EXPECT_EQ(TakeVarText(zpxGetBlockVarTypeStringA(&block)), "{MMDA}");
  EXPECT_EQ(TakeVarText(zpxCreateVarTypeStringA(x)), "MMD");
  // One line for each level of "MMD", outermost first: the array, its matrix elements, then their
  // double elements.
  EXPECT_EQ(TakeVarText(zpxCreateVarTypeTextA(x)), "Массив\nМатрица\ndouble");

  // The text reads back to the parameters the variable reports.
  char* text = zpxCreateVarTypeTextA(x);
  char letter = 0;
  int32_t flags = 0, depth = 0;
  EXPECT_EQ(zpxVarParamsByTypeTextA(text, &letter, nullptr, &flags, &depth), 1);
  std::free(text);
  char paramLetter = 0;
  int32_t paramFlags = 0, paramDepth = 0;
  const char* name = nullptr;
  EXPECT_EQ(zpxGetVarParamsA(x, &name, &paramLetter, nullptr, &paramFlags, &paramDepth, nullptr),
            1);
  EXPECT_STREQ(name, "x");
  EXPECT_EQ(letter, paramLetter);
  EXPECT_EQ(depth, paramDepth);
  // Only bit 0x20 is compared; the two calls may differ in the other flag bits without failing
  // here.
  EXPECT_EQ(flags & 0x20, paramFlags & 0x20);

  const char16_t* wideName = nullptr;
  EXPECT_EQ(zpxGetVarParamsW(block.VarStruct->GetField(1), &wideName, &letter, nullptr, nullptr,
                             &depth, nullptr),
            1);
  EXPECT_EQ(std::u16string(wideName), u"s");
  EXPECT_EQ(letter, 'A');
  EXPECT_EQ(depth, 0);
}

TEST_F(VarServiceTexts, DescriptionIsTheTextLine) {
  // Starts at -1, so that a call which leaves the length unwritten is noticed. The length excludes
  // the terminator and counts char units here, char16_t units in the wide call below.
  int32_t length = -1;
  char* line = zpxCreateVarDescriptionStringA(block.VarStruct->GetField(1), -1, 0, &length);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(length, int32_t(std::string(line).size()));
  EXPECT_NE(std::string(line).find("\"s\""), std::string::npos) << line;
  std::free(line);
  char16_t* wide = zpxCreateVarDescriptionStringW(block.VarStruct->GetField(1), -1, 0, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(length, int32_t(std::u16string(wide).size()));
  std::free(wide);
}

TEST_F(VarServiceTexts, ForeignAndStaleVariablesAreRefused) {
  // A variable of no block, and one whose block is gone.
  size_t position = 0;
  TVar* loose = VarFromTypeString("D", position);
  // Starts nonzero to show that a refused description still sets the length to 0.
  int32_t length = 5;
  EXPECT_EQ(zpxCreateVarTypeStringA(loose), nullptr);
  EXPECT_EQ(zpxGetVarParamsA(loose, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zpxCreateVarDescriptionStringA(loose, 0, 0, &length), nullptr);
  EXPECT_EQ(length, 0);
  delete loose;

  auto* other = new TVarTextsBlock(nullptr, "O");
  position = 0;
  other->SetVarStruct(static_cast<TStructVar*>(VarFromTypeString("{D}", position)), nullptr,
                      nullptr, true);
  // Kept past the block's deletion on purpose: from then on it is a dangling handle, which must be
  // refused without being read.
  TVar* field = other->VarStruct->GetField(0);
  EXPECT_NE(ServiceVar(field), nullptr);
  delete other;
  EXPECT_EQ(ServiceVar(field), nullptr);
  EXPECT_EQ(zpxCreateVarTypeTextA(field), nullptr);

  // A block without variables has no type string; a wide one is empty.
  TVarTextsBlock bare(nullptr, "N");
  EXPECT_EQ(zpxGetBlockVarTypeStringA(&bare), nullptr);
  // An address where no block lies, so the function has to reject it before it reads through it.
  EXPECT_EQ(zpxGetBlockVarTypeStringA(reinterpret_cast<void*>(0x30)), nullptr);
}
