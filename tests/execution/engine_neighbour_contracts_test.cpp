// Services of the foundation and the scheme that the engine and its
// service functions rely on, checked with the values the engine passes.

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <string>
#include <vector>

#include "foundation/backup_chain.h"
#include "foundation/block_names.h"
#include "foundation/double_text.h"
#include "foundation/line_style_codes.h"
#include "foundation/pointer_list.h"
#include "scheme/macro_block.h"

namespace {

struct TKeyedName {
  int Key;
  const char* Name;
};

// Negative when the candidate's key is smaller, zero for equal keys. The subtraction is good for
// small keys like these; far apart keys could overflow.
int32_t CompareKeyedNames(void* candidate, void* best) {
  return static_cast<TKeyedName*>(candidate)->Key - static_cast<TKeyedName*>(best)->Key;
}

}  // namespace

TEST(EngineNeighbourContractsTest, BlockNamesBackupNamesAndNumberTexts) {
  // Each of the three special characters becomes one underscore, so the length stays the same.
  EXPECT_EQ(SanitizeBlockName("a:b$c@d", false), "a_b_c_d");
  EXPECT_EQ(BakFileName("/d/s.zpx", 0, "bak"), "/d/s.bak");
  // The number is added to the extension with two digits. Number 0 adds none, and a negative one
  // gives back the file's own name.
  EXPECT_EQ(BakFileName("/d/s.zpx", 3, "bak"), "/d/s.bak03");
  EXPECT_EQ(BakFileName("/d/s.zpx", -1, "bak"), "/d/s.zpx");
  // Twelve significant digits are kept, so the fifteen-digit value is shortened and gets an
  // exponent.
  const std::pair<double, const char*> shortTexts[] = {
      {2.5, "2.5"},
      {123456789012345.0, "1.23456789012e+14"},
      {1e20, "1e+20"},
      {std::numeric_limits<double>::infinity(), "?"},
  };
  for (const auto& [value, text] : shortTexts) EXPECT_EQ(DoubleToShortText(value), text);
  // Precision -1 writes 30 significant digits, enough to show that the double nearest to 0.1 lies
  // slightly above it.
  EXPECT_EQ(DoubleToTextPrec(-1, 0.1), "0.100000000000000005551115123126");
}

TEST(EngineNeighbourContractsTest, SortByExchangeDoesNotKeepTheOrderOfEqualKeys) {
  TKeyedName items[] = {{1, "A"}, {0, "B"}, {1, "C"}, {0, "D"}};
  TVList list;
  for (TKeyedName& item : items) list.Add(&item);
  list.Sort(&CompareKeyedNames, true);
  std::string order;
  for (int32_t i = 0; i < list.Count; ++i) order += static_cast<TKeyedName*>(list.GetItem(i))->Name;
  // Exchanging A with B gives BACD, then A with D gives BDCA. C and A have equal keys and stay
  // reversed; a stable sort would give BDAC.
  EXPECT_EQ(order, "BDCA");
}

TEST(EngineNeighbourContractsTest, ConnectionLineStylesFromTheServiceInterface) {
  // Constants outside the known styles, such as 7 and 0xFFFFFFFF, fall back to style 5.
  const std::pair<uint32_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {4, 4},          {6, 6},
                                                {5, 5}, {7, 5}, {0xFFFFFFFFu, 5}};
  for (const auto& [constant, style] : cases) EXPECT_EQ(ApiToConnLineStyle(constant), style);
}

TEST(EngineNeighbourContractsTest, FullNamesAndPathsOfBlocks) {
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* block = new TBlock(sub, "B");
  EXPECT_EQ(block->GetFullName(), ":S:B");
  // The root adds nothing to a path, so its own full name is empty and its children's names start
  // with the colon.
  EXPECT_EQ(root.GetFullName(), "");
  EXPECT_EQ(root.FindByPath(":S:B", false), block);
  // The leading colon may be left out when searching from the root.
  EXPECT_EQ(root.FindByPath("S:B", false), block);
}
