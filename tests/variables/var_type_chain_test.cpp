// The chained type lists of the type chooser: choosing, reading back and
// building the variable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "struct_test_support.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/var_type_chain.h"

namespace {

const QString kMatrix = QStringLiteral("Матрица");
const QString kArray = QStringLiteral("Массив");

class VarTypeChainTest : public StructKinds {
 protected:
  void SetUp() override {
    StructKinds::SetUp();
    auto point = MakeStruct({{"D", "x"}, {"D", "y"}}, "Point");
    SchemeStructTypes.AddCopy(point.get());
  }
  void TearDown() override {
    SchemeStructTypes.Clear();
    StructKinds::TearDown();
  }
  // The chooser's usual setup: run-time values, matrices, arrays and
  // structures allowed, every level.
  static TVarTypeChain FullChain() {
    TVarTypeChain chain;
    chain.Init(true, true, 0, -1, "", true, true);
    chain.Reset();
    return chain;
  }
};

TEST_F(VarTypeChainTest, MatrixOfMatrixOfDouble) {
  TVarTypeChain chain = FullChain();
  ASSERT_TRUE(chain.ChooseText(0, kMatrix));
  EXPECT_TRUE(chain.IsVisible(1));
  ASSERT_TRUE(chain.ChooseText(1, kMatrix));
  ASSERT_TRUE(chain.ChooseText(2, VarTypeDisplayName('D', false)));
  EXPECT_EQ(chain.VisibleCount(), 3);

  std::string types, name;
  chain.GetTypeText(types, name);
  EXPECT_EQ(types, "MMD");
  EXPECT_EQ(name, "");
  char letter = 0;
  int32_t levels = -1;
  bool firstIsArray = true;
  chain.GetTypeInfo(letter, levels, firstIsArray, name);
  EXPECT_EQ(letter, 'D');
  EXPECT_EQ(levels, 2);
  EXPECT_FALSE(firstIsArray);

  std::unique_ptr<TVar> var(chain.BuildVar());
  ASSERT_TRUE(var);
  auto* outer = dynamic_cast<TArrayVar*>(var.get());
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->OneIndex, 0);
  ASSERT_TRUE(outer->Element);
  EXPECT_EQ(outer->Element->TypeLetter(), 'M');
  auto* inner = dynamic_cast<TArrayVar*>(outer->Element);
  ASSERT_TRUE(inner && inner->Element);
  EXPECT_EQ(inner->Element->TypeLetter(), 'D');
}

TEST_F(VarTypeChainTest, ArrayOfIntIsOneIndexMatrix) {
  TVarTypeChain chain = FullChain();
  ASSERT_TRUE(chain.ChooseText(0, kArray));
  ASSERT_TRUE(chain.ChooseText(1, VarTypeDisplayName('I', false)));
  std::string types, name;
  chain.GetTypeText(types, name);
  EXPECT_EQ(types, "MI");
  char letter = 0;
  int32_t levels = 0;
  bool firstIsArray = false;
  chain.GetTypeInfo(letter, levels, firstIsArray, name);
  EXPECT_EQ(letter, 'I');
  EXPECT_EQ(levels, 1);
  EXPECT_TRUE(firstIsArray);

  std::unique_ptr<TVar> var(chain.BuildVar());
  auto* array = dynamic_cast<TArrayVar*>(var.get());
  ASSERT_TRUE(array);
  EXPECT_EQ(array->OneIndex, 1);
  EXPECT_EQ(array->IndexCount(), 1);
  ASSERT_TRUE(array->Element);
  EXPECT_EQ(array->Element->TypeLetter(), 'I');
}

TEST_F(VarTypeChainTest, PlainChoiceClosesLowerListsAndReopensWithLastType) {
  TVarTypeChain chain = FullChain();
  chain.ChooseText(0, kMatrix);
  chain.ChooseText(1, kMatrix);
  chain.ChooseText(2, VarTypeDisplayName('F', false));
  ASSERT_TRUE(chain.ChooseText(0, VarTypeDisplayName('I', false)));
  for (int32_t i = 1; i < TVarTypeChain::ListCount; ++i) EXPECT_FALSE(chain.IsVisible(i)) << i;
  std::string types, name;
  chain.GetTypeText(types, name);
  EXPECT_EQ(types, "I");
  // Reopening the chain offers the type chosen last.
  chain.ChooseText(0, kMatrix);
  EXPECT_EQ(chain.SelectedText(1), VarTypeDisplayName('I', false));
}

TEST_F(VarTypeChainTest, MatrixAndArrayEntriesFollowLevels) {
  const struct {
    bool allowMatrix, allowArray;
    int32_t levels;
    int32_t mask;
    int32_t expectMax;
  } cases[] = {
      {false, false, 5, 0, 0},   // neither allowed: no level
      {true, true, 0, 0, 0},     // levels 0
      {true, false, 2, 0, 2},    // two levels
      {true, true, -1, 0, 5},    // as many as the lists hold
      {true, true, 9, 0, 5},     // more than the lists hold
      {false, false, 3, 0x42, 3},  // a mask decides: matrix only
  };
  for (const auto& c : cases) {
    TVarTypeChain chain;
    chain.Init(false, c.allowMatrix, c.mask, c.levels, "", false, c.allowArray);
    EXPECT_EQ(chain.MaxLevels(), c.expectMax);
    const bool matrices = c.mask ? (c.mask & 2) != 0 : c.allowMatrix;
    const bool arrays = c.mask ? (c.mask & 4) != 0 : c.allowArray;
    for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
      EXPECT_EQ(chain.Items(i).contains(kMatrix), matrices && i < c.expectMax)
          << "list " << i << " levels " << c.levels;
      EXPECT_EQ(chain.Items(i).contains(kArray), arrays && i == 0 && c.expectMax > 0)
          << "list " << i << " levels " << c.levels;
    }
  }
  // The last list never offers a matrix with no list behind it.
  TVarTypeChain chain = FullChain();
  EXPECT_FALSE(chain.Items(TVarTypeChain::ListCount - 1).contains(kMatrix));
}

TEST_F(VarTypeChainTest, SetTypeTextShowsTypeAndStopsAtSixLists) {
  TVarTypeChain chain = FullChain();
  chain.SetTypeText("M{", "Point");
  EXPECT_EQ(chain.VisibleCount(), 2);
  EXPECT_EQ(chain.SelectedText(1), QStringLiteral("Point"));
  std::string types, name;
  chain.GetTypeText(types, name);
  EXPECT_EQ(types, "M{");
  EXPECT_EQ(name, "Point");
  std::unique_ptr<TVar> var(chain.BuildVar());
  ASSERT_TRUE(var);
  auto* m = dynamic_cast<TArrayVar*>(var.get());
  ASSERT_TRUE(m && m->Element);
  EXPECT_EQ(m->Element->TypeLetter(), '{');

  chain.SetTypeText("MMMMMMMD", "");
  EXPECT_EQ(chain.VisibleCount(), TVarTypeChain::ListCount);
  // The sixth list offers no matrix: it shows nothing rather than a type
  // the text does not hold, and no variable is built from it.
  EXPECT_EQ(chain.Selected(TVarTypeChain::ListCount - 1), -1);
  EXPECT_EQ(chain.BuildVar(), nullptr);

  chain.SetTypeByLevels('A', 2, true, "");
  chain.GetTypeText(types, name);
  EXPECT_EQ(types, "MMA");
  EXPECT_EQ(chain.SelectedText(0), kArray);
}

TEST_F(VarTypeChainTest, UnknownStructureBuildsNothing) {
  TVarTypeChain chain = FullChain();
  chain.SetTypeText("M{", "Missing");
  EXPECT_EQ(chain.BuildVar(), nullptr);
}

}  // namespace
