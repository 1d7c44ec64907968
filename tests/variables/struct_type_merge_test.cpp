// Structure types of saved and loaded fragments: collecting the used types,
// merging a fragment's types into the scheme's.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/installed_slot.h"
#include "struct_test_support.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_merge.h"
#include "variables/struct_type_users.h"

namespace {

// The loaded block: the types it uses and the changes it was told about.
class TFakeBlock : public TStructTypeBlock {
 public:
  std::set<std::string> uses;
  std::vector<std::pair<std::string, std::string>> told;  // old name, type's name now
  // A set holds a name at most once, so the answer is 0 or 1; the flag plays no part.
  int32_t UsesStructType(const std::string& name, bool) override { return uses.count(name); }
  void StructTypeChanged(const std::string& oldName, TStructVar* type,
                         TTextFileStack* errors) override {
    // Checked on every notice, so a merge that hands a block no place for its errors fails in
    // whichever test it happens.
    EXPECT_NE(errors, nullptr);
    // The name is stored as text at the moment of the call, so the record does not depend on how
    // long the type lives.
    told.emplace_back(oldName, type->StructTypeName());
  }
};

class TFakeQuestions : public TStructRenameQuestions {
 public:
  std::string answer;
  std::vector<QStringList> asked;
  std::vector<std::pair<QStringList, QStringList>> shown;
  // Gives the preset answer whatever is offered, which lets a test return a name that was not
  // among the candidates.
  std::string AskStructRename(const std::string&, const QStringList& candidates) override {
    asked.push_back(candidates);
    return answer;
  }
  void ShowStructRenames(const QStringList& oldNames, const QStringList& newNames) override {
    shown.emplace_back(oldNames, newNames);
  }
};

class StructTypeMerge : public StructKinds {
 protected:
  void SetUp() override {
    StructKinds::SetUp();
    // The optionals let the installation start after the base SetUp and end at a chosen point in
    // TearDown, while the fakes still exist.
    structTypeUsersInstalled_.emplace(InstallStructTypeUsers, &scheme);
    structRenameQuestionsInstalled_.emplace(InstallStructRenameQuestions, &questions);
  }
  void TearDown() override {
    structTypeUsersInstalled_.reset();
    structRenameQuestionsInstalled_.reset();
    SchemeStructTypes.Clear();
    // Ends any operation still open, so no recorded rename reaches the next test.
    SchemeStructRenames.End();
    StructKinds::TearDown();
  }
  static void Add(TStructHolder& holder, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& fields) {
    auto s = MakeStruct(fields, name);
    holder.AddCopy(s.get());
  }
  static std::vector<std::string> Names(const TStructHolder& holder) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < holder.Count(); ++i) names.push_back(holder.TypeNameAt(i));
    return names;
  }
  static std::string Layout(const std::string& name) {
    TStructVar* t = SchemeStructTypes.FindByName(name);
    // A missing type gives "none", so it shows up as a failed comparison instead of a null access.
    return t ? t->TypeText() : "none";
  }
  // The loaded scheme: which type names its blocks use.
  TFakeStructUsers scheme{TFakeStructUsers::kNotInstalled};
  TFakeQuestions questions;
  TFakeBlock block;
  std::optional<TInstallScope<TStructTypeUsers*>> structTypeUsersInstalled_;
  std::optional<TInstallScope<TStructRenameQuestions*>> structRenameQuestionsInstalled_;
};

}  // namespace

TEST_F(StructTypeMerge, MissingAndEqualTypes) {
  Add(SchemeStructTypes, "T", {{"D", "x"}});
  // T is in use, so a clash would lead to a new name. That nothing is asked or told shows the two
  // types count as equal.
  scheme.Blocks = {{"T", 1}};
  TStructHolder fragment;
  Add(fragment, "T", {{"D", "other name, same type text"}});
  Add(fragment, "New", {{"I", "n"}});
  MergeStructTypes(fragment, &block, true);
  EXPECT_EQ(Names(SchemeStructTypes), (std::vector<std::string>{"T", "New"}));
  EXPECT_TRUE(block.told.empty());
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_TRUE(questions.shown.empty());
}

TEST_F(StructTypeMerge, ClashWithUnusedTypeReplacesItSilently) {
  Add(SchemeStructTypes, "T", {{"D", "x"}});
  Add(SchemeStructTypes, "Holder", {{"I", "n"}});
  // Holder has a field of type T, which must follow the new layout.
  {
    auto holder = MakeStruct({{"I", "n"}}, "Holder");
    // The clone keeps the type name T, which ties the nested field to the scheme's type. Holder is
    // {I{D}} before the merge and must become {I{AI}} after it.
    TVar* field = SchemeStructTypes.FindByName("T")->Clone();
    field->Name.SetUtf8("t");
    holder->AppendField(field);
    SchemeStructTypes.ReplaceType("Holder", holder.get());
  }
  TStructHolder fragment;
  Add(fragment, "T", {{"A", "s"}, {"I", "k"}});
  MergeStructTypes(fragment, &block, true);
  EXPECT_EQ(Layout("T"), "{AI}");
  EXPECT_EQ(Layout("Holder"), "{I{AI}}");
  EXPECT_EQ(Names(SchemeStructTypes), (std::vector<std::string>{"T", "Holder"}));
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_TRUE(questions.shown.empty());
  // The type keeps its name, so the loaded block has nothing to be told.
  EXPECT_TRUE(block.told.empty());
}

TEST_F(StructTypeMerge, ClashWithUsedTypeGetsANumberedNameOncePerOperation) {
  Add(SchemeStructTypes, "T", {{"D", "x"}});
  // T1 is already taken, so the numbering has to pass over it and arrive at T2.
  Add(SchemeStructTypes, "T1", {{"D", "y"}});
  scheme.Blocks = {{"T", 1}};
  // Renames are recorded only while an operation is active. This scope spans all the merges below,
  // which is what lets the later ones reuse the first decision.
  TStructRenamesScope operation;
  TStructHolder fragment;
  Add(fragment, "T", {{"A", "s"}});
  MergeStructTypes(fragment, &block, true);
  EXPECT_EQ(Layout("T"), "{D}");  // the scheme's blocks keep their type
  EXPECT_EQ(Layout("T2"), "{A}");
  // The fragment's own list takes the new name too, so it agrees with the scheme and with what the
  // block was told.
  EXPECT_EQ(fragment.TypeNameAt(0), "T2");
  EXPECT_TRUE(questions.asked.empty());  // no type of the same layout
  ASSERT_EQ(block.told.size(), 1u);
  EXPECT_EQ(block.told[0], (std::pair<std::string, std::string>{"T", "T2"}));
  ASSERT_EQ(questions.shown.size(), 1u);
  EXPECT_EQ(questions.shown[0].first, QStringList{"T"});
  EXPECT_EQ(questions.shown[0].second, QStringList{"T2"});
  EXPECT_EQ(SchemeStructRenames.Pairs.IndexOfKey("T"), 0);

  // A second block of the same operation brings the same clashing type: no
  // further name is made, and the block follows the decision taken.
  TFakeBlock second;
  TStructHolder again;
  Add(again, "T", {{"A", "s"}});
  MergeStructTypes(again, &second, true);
  // Still T, T1 and T2: the clash was met again, but the recorded pair T to T2 settled it.
  EXPECT_EQ(SchemeStructTypes.Count(), 3);
  ASSERT_EQ(second.told.size(), 1u);
  EXPECT_EQ(second.told[0], (std::pair<std::string, std::string>{"T", "T2"}));
  EXPECT_EQ(again.TypeNameAt(0), "T2");
  // The rename is shown for each merge that applies it, even when the decision is an earlier one.
  ASSERT_EQ(questions.shown.size(), 2u);
  EXPECT_EQ(questions.shown[1].second, QStringList{"T2"});

  // Without report nothing is shown.
  TStructHolder quiet;
  Add(quiet, "T", {{"A", "s"}});
  // The block may be null; the types are then merged with nobody to tell.
  MergeStructTypes(quiet, nullptr, false);
  EXPECT_EQ(questions.shown.size(), 2u);
}

TEST_F(StructTypeMerge, ClashWithUsedTypeMayTakeAnExistingTypeOfTheSameLayout) {
  Add(SchemeStructTypes, "T", {{"D", "x"}});
  Add(SchemeStructTypes, "Same", {{"A", "s"}});
  Add(SchemeStructTypes, "Close", {{"A", "other"}});  // other field name: not offered
  scheme.Blocks = {{"T", 1}};
  TStructRenamesScope operation;
  questions.answer = "Same";
  TStructHolder fragment;
  Add(fragment, "T", {{"A", "s"}});
  // Reporting is off, yet the question is still asked: the flag governs only the showing of
  // renames.
  MergeStructTypes(fragment, &block, false);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0], QStringList{"Same"});
  EXPECT_EQ(Names(SchemeStructTypes), (std::vector<std::string>{"T", "Same", "Close"}));
  ASSERT_EQ(block.told.size(), 1u);
  EXPECT_EQ(block.told[0].second, "Same");
  // Taking an existing type is recorded just like a new name. On an empty list value(0) gives an
  // empty string, so a missing record fails the comparison cleanly.
  EXPECT_EQ(SchemeStructRenames.Pairs.ValueList.value(0), "Same");

  // Choosing to rename (or an answer that was not offered) makes a new name.
  for (const char* answer : {"", "Close"}) {
    // Ending and beginning again drops the pair T to Same. Otherwise the recorded decision would
    // be reused and the new answer never asked for. The outer scope still ends the last operation.
    SchemeStructRenames.End();
    SchemeStructRenames.Begin();
    questions.answer = answer;
    TStructHolder next;
    Add(next, "T", {{"A", "s"}});
    MergeStructTypes(next, nullptr, false);
    // Only the layout is checked, not the exact name, because the type added in the first pass is
    // still in the scheme during the second.
    EXPECT_EQ(Layout(next.TypeNameAt(0)), "{A}") << answer;
    EXPECT_NE(next.TypeNameAt(0), "Same") << answer;
    EXPECT_NE(next.TypeNameAt(0), "Close") << answer;
  }
}

TEST_F(StructTypeMerge, CopyUsedStructTypes) {
  TStructHolder source;
  Add(source, "A", {{"D", "x"}});
  Add(source, "B", {{"I", "y"}});
  Add(source, "C", {{"A", "z"}});
  TStructHolder target;
  // An entry that is not in the source, to show that the target is rebuilt and not added to.
  Add(target, "Stale", {{"D", "q"}});
  block.uses = {"C", "A"};
  CopyUsedStructTypes(target, &block, source, true);
  // A and C come in the source's order, B is unused and left out, and Stale is gone.
  EXPECT_EQ(Names(target), (std::vector<std::string>{"A", "C"}));
  // A null block uses no types, so the target ends up empty instead of keeping its earlier
  // content.
  CopyUsedStructTypes(target, nullptr, source, true);
  EXPECT_TRUE(target.IsEmpty());
}
