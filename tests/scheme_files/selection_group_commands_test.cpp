// Dissolving selection groups, the holder's copying and compacting, the
// groups' byte layout, their place in a subsystem's binary data, and their
// absence from the text form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/load_parameters.h"
#include "scheme/selection_groups.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"

namespace {

// A, B, C, D and connection 7; groups are made from the marks given.
struct TUngroupFixture {
  // Declared first because members are built in declaration order: the blocks and the connection
  // below take &s in their constructors.
  TMacroBlock s{nullptr, "S", false};
  TBlock* a = new TBlock(&s, "A");
  TBlock* b = new TBlock(&s, "B");
  TBlock* c = new TBlock(&s, "C");
  TBlock* d = new TBlock(&s, "D");
  TConnection* conn = new TConnection(&s);

  // The id groups record for the connection; Groups() prints it as a number, so it has to match
  // the '7' that Select and Selection use.
  TUngroupFixture() { conn->RuntimeId = 7; }
  // "ab" selects A and B, "7" the connection.
  void Select(const std::string& members) {
    s.DeselectAll();
    // Letters map to block names by offset, 'c' - 'a' + 'A' giving "C". Only a to d and 7 are
    // valid, as the found block is used without a null check.
    for (char m : members) {
      if (m == '7')
        conn->SetSelected(1);
      else
        s.FindBlockByName(std::string(1, char(m - 'a' + 'A')))->SetSelected(1);
    }
  }
  // Leaves the new group's members selected, so a test that needs another selection must call
  // Select afterwards.
  void Group(const std::string& members) {
    Select(members);
    s.SelectionGroups()->GroupSelection(&s);
  }
  // Members come out in the fixed order a, b, c, d, 7, whatever order they were selected in;
  // expected strings must follow it.
  std::string Selection() {
    std::string m;
    for (TBlock* x : {a, b, c, d})
      if (x->Selected == 1) m += char(x->NameUtf8()[0] - 'A' + 'a');
    if (conn->Selected == 1) m += '7';
    return m;
  }
  // Each group's members, oldest first, e.g. "ab|abc".
  std::string Groups() {
    std::string text;
    for (const auto& g : s.SelectionGroups()->Groups) {
      if (!text.empty()) text += '|';
      // Slots can be empty after a reset or a growing Resize, and are shown so that gaps and
      // positions can be compared.
      if (!g) {
        text += "null";
        continue;
      }
      for (const std::string& name : g->BlockNames) text += char(name[0] - 'A' + 'a');
      for (int32_t id : g->ConnIds) text += std::to_string(id);
    }
    return text;
  }
};

}  // namespace

TEST(SelectionGroupCommands, UngroupRemovesOneLevelAndUngroupAllEveryLevelReached) {
  struct TCase {
    const char* Name;
    const char* Groups;    // made in this order, separated by '|'
    const char* Selected;  // before the command
    bool All;              // UngroupAllSelected, else UngroupSelection
    const char* Left;      // the groups afterwards
    const char* SelectedAfter;
  };
  // With "ab|bc" and only b selected, even the "all" command removes just the newer bc, although
  // ab holds b too. With "ab|abc" and three objects selected, both levels go.
  const TCase cases[] = {
      {"nested, all", "ab|abc", "abc", true, "", "abc"},
      {"nested, one level", "ab|abc", "abc", false, "ab", "abc"},
      {"two members of one group", "ab|cd", "ab", false, "cd", "ab"},
      {"unselected groups stay", "ab|cd", "c", true, "ab", "c"},
      {"by connection", "a7|bc", "7", false, "bc", "7"},
      {"nothing grouped", "", "abc", false, "", "abc"},
      {"each selected object dissolves one group", "ab|bc", "b", true, "ab", "b"},
      {"one level through one member", "ab|bc", "b", false, "ab", "b"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TUngroupFixture f;
    std::string groups = k.Groups;
    // Splits at '|': "ab|abc" gives "ab" from 0, then "abc" from 3. An empty list skips the loop,
    // so no grouping of an empty selection is attempted.
    for (size_t start = 0; !groups.empty() && start <= groups.size();) {
      const size_t end = groups.find('|', start);
      f.Group(groups.substr(start, end == std::string::npos ? std::string::npos : end - start));
      // Must come before the step below: npos + 1 wraps to 0 and would start the list over without
      // end.
      if (end == std::string::npos) break;
      start = end + 1;
    }
    f.Select(k.Selected);
    if (k.All)
      f.s.SelectionGroups()->UngroupAllSelected(&f.s);
    else
      f.s.SelectionGroups()->UngroupSelection(&f.s);
    EXPECT_EQ(f.Groups(), k.Left);
    EXPECT_EQ(f.Selection(), k.SelectedAfter);
  }
}

TEST(SelectionGroupCommands, HolderResizeCompactAndAssign) {
  TUngroupFixture f;
  f.Group("ab");
  f.Group("c");
  f.Group("d7");
  TSelectionGroupHolder& holder = *f.s.SelectionGroups();

  TSelectionGroupHolder copy;
  copy.Assign(holder);
  // Growing from three groups adds null slots at 3 and 4.
  copy.Resize(5);
  ASSERT_EQ(copy.Count(), 5);
  EXPECT_EQ(copy.Groups[4], nullptr);
  copy.Groups[1].reset();
  // The slots are now ab, null, d7, null, null; compacting keeps the order, so d7 moves from index
  // 2 to 1.
  copy.Compact();
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Groups[1]->ConnIds, std::vector<int32_t>{7});
  // The copy is deep: changing it leaves the original alone.
  copy.RenameBlock("A", "Z");
  EXPECT_EQ(holder.Groups[0]->BlockNames, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(copy.FindGroupOfBlock("Z"), copy.Groups[0].get());
  EXPECT_EQ(copy.FindGroupOfBlock("C"), nullptr);
  EXPECT_EQ(copy.FindGroupOfConnection(7), copy.Groups[1].get());

  copy.Resize(1);
  EXPECT_EQ(copy.Count(), 1);
  copy.Resize(0);
  EXPECT_EQ(copy.Count(), 0);
  // A copy of a holder with a gap keeps the gap.
  holder.Groups[1].reset();
  copy.Assign(holder);
  EXPECT_EQ(f.Groups(), "ab|null|d7");
  EXPECT_EQ(copy.Groups[1], nullptr);
  // The search passes over the null slot but still counts it, hence 2 and not 1.
  EXPECT_EQ(copy.IndexOfGroupOfBlock("D"), 2);
}

TEST(SelectionGroupCommands, BinaryLayoutOfAHolder) {
  TUngroupFixture f;
  f.Group("a7");
  TLocalMemIO out;
  out.CreateAdaptive(64, 64, 0);
  ASSERT_TRUE(f.s.SelectionGroups()->SaveBin(&out));
  const std::string bytes(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  // The explicit length is needed because the literal holds zero bytes: 4 + 4 + 5 + 4 + 4 = 21.
  // The name is stored as its length and characters, without a terminator.
  const std::string expected(
      "\x01\0\0\0"   // groups
      "\x01\0\0\0"   // names
      "\x01\0\0\0A"  // "A"
      "\x01\0\0\0"   // ids
      "\x07\0\0\0",
      21);
  EXPECT_EQ(bytes, expected);
}

TEST(SelectionGroupCommands, TravelWithTheSubsystemsBinaryData) {
  TUngroupFixture f;
  f.Group("ab7");
  f.Group("bc");
  TLocalMemIO out;
  out.CreateAdaptive(1024, 1024, 0);
  ASSERT_TRUE(SaveBin(f.s, &out));
  std::string bytes(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  // Built with the loading flag set, as LoadRootText does for its root.
  TMacroBlock copy(nullptr, "S", true);
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TLoadParameters params;
  ASSERT_TRUE(LoadBin(copy, &in, params));
  // The two groups overlap in B, so this also shows that a block's membership in both survives, in
  // the order the groups were made.
  ASSERT_EQ(copy.SelectionGroups()->Count(), 2);
  EXPECT_EQ(copy.SelectionGroups()->Groups[1]->BlockNames,
            (std::vector<std::string>{"B", "C"}));
}

TEST(SelectionGroupCommands, TheTextFormCarriesNoGroups) {
  RegisterBuiltInVarKinds();
  TFakeSchemeProgramServices program;
  // Installs itself as the block creation service for its lifetime, so it has to outlive the load
  // below.
  TTestBlockCreation creation;
  TMacroBlock root(nullptr, std::string(), false);
  new TMacroBlock(&root, "A", false);
  new TMacroBlock(&root, "B", false);
  root.FindBlockByName("A")->SetSelected(1);
  root.FindBlockByName("B")->SetSelected(1);
  root.SelectionGroups()->GroupSelection(&root);
  ASSERT_EQ(root.SelectionGroups()->Count(), 1);
  TSchemeTextSource source(SaveRootText(root));
  std::unique_ptr<TMacroBlock> loaded = LoadRootText(source);
  // LoadRootText returns a root even when reading fails; finding A proves the text was read, so
  // that zero groups is not just the result of an empty root.
  ASSERT_NE(loaded->FindBlockByName("A"), nullptr);
  EXPECT_EQ(loaded->SelectionGroups()->Count(), 0);
}
