// The structure type editor's name checks and what confirming a type does
// to the scheme, its users, helper objects, compiler modules and undo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface_texts/general_words.h"
#include "struct_edit_fakes.h"
#include "struct_test_support.h"
#include "variables/struct_alert_lists.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_editor.h"

namespace {

class StructTypeEditor : public StructKinds {
 protected:
  void SetUp() override {
    // The kinds come first, because MakeStruct gets every field from the factory.
    StructKinds::SetUp();
    SchemeStructTypes.Clear();
    // The temporary owner frees the structure at the end of the statement, so the holder must not
    // depend on this pointer later.
    SchemeStructTypes.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
    SchemeStructTypes.AddCopy(MakeStruct({{"I", "n"}}, "Plain").get());
  }
  void TearDown() override {
    // The types go before the base class withdraws the kinds they were built from.
    SchemeStructTypes.Clear();
    StructKinds::TearDown();
  }
  static std::function<std::unique_ptr<TStructVar>()> Builds(
      std::vector<std::pair<std::string, std::string>> fields) {
    // The list is captured by value, so the callback stays usable after Builds has returned. The
    // type name "ignored" shows which name wins: the typed one in the scheme, the built one in
    // variable-set mode.
    return [fields] { return MakeStruct(fields, "ignored"); };
  }
  TFakeStructUsers users;
  TFakeStructEditServices services;
  TScriptedBoxes boxes;
};

int32_t AcceptsEverything8(const char*) { return 1; }
int32_t RefusesEverything8(const char*) { return 0; }

TEST_F(StructTypeEditor, NameChecksOnLeavingTheEdit) {
  using V = TStructTypeEditor::TNameVerdict;
  struct Case {
    std::string original, typed;
    V verdict;
    std::string key;
  } cases[] = {
      {"Point", "Point", V::Accepted, ""},
      {"Point", "Vector_2", V::Accepted, ""},
      {"Point", "", V::Blank, "StructNameCantBeBlank"},
      {"", "2D", V::BadName, "BadStructTypeName"},
      {"", "my type", V::BadName, "BadStructTypeName"},
      {"", "Точка", V::BadName, "BadStructTypeName"},
      {"", "a-b", V::BadName, "BadStructTypeName"},
      {"Point", "Plain", V::AlreadyExists, "StructAlreadyExists"},
      {"", "Point", V::AlreadyExists, "StructAlreadyExists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original + " / " + c.typed);
    // Only Keys is emptied for each case. Texts keeps growing, so after the loop its last entry
    // belongs to the last case.
    boxes.Keys.clear();
    // The original name is exempt from the clash check: "Point" typed over "Point" is accepted,
    // but with an empty original it already exists.
    TStructTypeEditor editor(c.original, false, false, nullptr);
    EXPECT_EQ(editor.CheckNameOnExit(c.typed), c.verdict);
    EXPECT_EQ(boxes.Keys, c.key.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{c.key});
  }
  EXPECT_EQ(boxes.Texts.back(), "Структура \"Point\" уже существует");
  EXPECT_EQ(boxes.Flags.back(), 48);
}

TEST_F(StructTypeEditor, ModelCallbackDecidesWithoutAMessage) {
  TStructTypeEditor editor("", false, false, nullptr);
  editor.TypeNameCheck8 = &AcceptsEverything8;
  // This name has a leading digit, a space and Cyrillic letters, each a reason for BadName in the
  // test above. With a callback set, the built-in spelling check no longer decides.
  EXPECT_EQ(editor.CheckNameOnExit("2 Точки"), TStructTypeEditor::TNameVerdict::Accepted);
  editor.TypeNameCheck8 = &RefusesEverything8;
  EXPECT_EQ(editor.CheckNameOnExit("Good"), TStructTypeEditor::TNameVerdict::RefusedByCheck);
  EXPECT_TRUE(boxes.Keys.empty());
  // The callback never overrides the clash with another type.
  EXPECT_EQ(editor.CheckNameOnExit("Plain"), TStructTypeEditor::TNameVerdict::AlreadyExists);
  // With both checks given the UTF-8 one decides.
  editor.TypeNameCheck16 = [](const char16_t*) -> int32_t { return 0; };
  // The two rounds give opposite answers. Here 0 and 1 must accept, which rules out needing both
  // checks; below, 1 and 0 must refuse, which rules out either one being enough.
  editor.TypeNameCheck8 = &AcceptsEverything8;
  EXPECT_EQ(editor.CheckNameOnExit("Good"), TStructTypeEditor::TNameVerdict::Accepted);
  editor.TypeNameCheck16 = [](const char16_t*) -> int32_t { return 1; };
  editor.TypeNameCheck8 = &RefusesEverything8;
  EXPECT_EQ(editor.CheckNameOnExit("Good"), TStructTypeEditor::TNameVerdict::RefusedByCheck);
}

TEST_F(StructTypeEditor, OkWithAnotherTypesNameStaysOpen) {
  TStructTypeEditor editor("Point", true, false, nullptr);
  bool built = false;
  // The flag in the builder proves that the clash is found before any fields are built, so a
  // refused confirmation has nothing to take back.
  EXPECT_FALSE(editor.Confirm("Plain", true, [&] {
    built = true;
    return MakeStruct({{"D", "x"}});
  }));
  EXPECT_FALSE(built);
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"StructAlreadyExists"});
  EXPECT_EQ(SchemeStructTypes.FindByName("Point")->FieldCount(), 2);
  EXPECT_TRUE(services.Calls.empty());
  EXPECT_TRUE(services.Undos.empty());
}

TEST_F(StructTypeEditor, OkStaysOpenForAnEmptyNameOrAnUnbuildableList) {
  TStructTypeEditor editor("", false, false, nullptr);
  EXPECT_FALSE(editor.Confirm("", true, Builds({{"D", "x"}})));
  // A null result is how the builder reports a field list it cannot build. Confirm has to test for
  // it before touching the type list.
  EXPECT_FALSE(editor.Confirm("Q", true, [] { return std::unique_ptr<TStructVar>(); }));
  EXPECT_EQ(SchemeStructTypes.Count(), 2);
  EXPECT_TRUE(services.Undos.empty());
}

TEST_F(StructTypeEditor, NewTypeIsAppendedWithoutNotices) {
  TStructTypeEditor editor("", false, false, nullptr);
  ASSERT_TRUE(editor.Confirm("Vec", true, Builds({{"D", "a"}, {"D", "b"}, {"D", "c"}})));
  ASSERT_EQ(SchemeStructTypes.Count(), 3);
  TStructVar* added = SchemeStructTypes.TypeAt(2);
  // The typed name replaces the builder's "ignored". The variable name below stays empty, since a
  // scheme type is not itself a variable.
  EXPECT_EQ(added->TypeName.GetUtf8(), "Vec");
  EXPECT_EQ(added->NameUtf8(), "");
  EXPECT_EQ(added->FieldCount(), 3);
  EXPECT_TRUE(users.Changes.empty());
  EXPECT_TRUE(services.Calls.empty());
  ASSERT_EQ(services.Undos.size(), 1u);
  // The step holds the whole list on both sides, 2 types before and 3 after, so adding a type can
  // be undone too.
  EXPECT_EQ(services.Undos[0]->Before.Count(), 2);
  EXPECT_EQ(services.Undos[0]->After.Count(), 3);
}

TEST_F(StructTypeEditor, UnchangedExistingTypeIsStillPropagatedAsOneStep) {
  users.Blocks["Point"] = 2;
  TStructTypeEditor editor("Point", true, false, nullptr);
  ASSERT_TRUE(editor.Confirm("Point", true, Builds({{"D", "x"}, {"D", "y"}})));
  // The entry reads old name, new name, field count. The 2 counts x and y, not the two blocks set
  // above; a three-field type gives 3 in the next test.
  EXPECT_EQ(users.Changes, std::vector<std::string>{"Point->Point:2"});
  // The whole vector is compared, so the order is fixed as well: helper objects and modules learn
  // of the type before the compile, and applying comes last.
  EXPECT_EQ(services.Calls, (std::vector<std::string>{"modified", "helpers Point->Point",
                                                       "modules Point->Point", "compile",
                                                       "apply"}));
  ASSERT_EQ(services.Undos.size(), 1u);
  EXPECT_EQ(services.Undos[0]->OldName, "Point");
  EXPECT_EQ(services.Undos[0]->NewName, "Point");
}

TEST_F(StructTypeEditor, TypeUsedOnlyByABusIsPropagated) {
  TStructTypeEditor editor("Point", false, true, nullptr);
  ASSERT_TRUE(editor.Confirm("Point", true, Builds({{"D", "x"}, {"D", "y"}, {"D", "z"}})));
  EXPECT_EQ(users.Changes, std::vector<std::string>{"Point->Point:3"});
  EXPECT_EQ(SchemeStructTypes.FindByName("Point")->FieldCount(), 3);
}

TEST_F(StructTypeEditor, RenameReachesUsersAndUndoRestoresIt) {
  TStructTypeEditor editor("Point", true, false, nullptr);
  ASSERT_TRUE(editor.Confirm("P3", true, Builds({{"D", "x"}, {"D", "y"}, {"D", "z"}})));
  EXPECT_EQ(SchemeStructTypes.FindByName("Point"), nullptr);
  ASSERT_NE(SchemeStructTypes.FindByName("P3"), nullptr);
  // A rename replaces the type in its own place. Removing and appending it would leave P3 at index
  // 1, behind Plain.
  EXPECT_EQ(SchemeStructTypes.IndexOfType("P3"), 0);
  EXPECT_EQ(users.Changes, std::vector<std::string>{"Point->P3:3"});
  EXPECT_EQ(services.Calls[1], "helpers Point->P3");

  ASSERT_EQ(services.Undos.size(), 1u);
  // Emptied so that the comparison after Undo sees only what Undo reports: the reverse rename with
  // the old field count, P3 to Point with 2.
  users.Changes.clear();
  services.Undos[0]->Undo();
  ASSERT_NE(SchemeStructTypes.FindByName("Point"), nullptr);
  EXPECT_EQ(SchemeStructTypes.FindByName("P3"), nullptr);
  EXPECT_EQ(users.Changes, std::vector<std::string>{"P3->Point:2"});
  services.Undos[0]->Redo();
  EXPECT_EQ(SchemeStructTypes.FindByName("P3")->FieldCount(), 3);
  EXPECT_EQ(users.Changes.back(), "Point->P3:3");
}

TEST_F(StructTypeEditor, NoUndoStepWithoutAScheme) {
  // With no scheme open Confirm still succeeds and the type goes from two fields to one; only the
  // undo step is left out.
  services.Open = false;
  TStructTypeEditor editor("Point", false, false, nullptr);
  ASSERT_TRUE(editor.Confirm("Point", true, Builds({{"D", "x"}})));
  EXPECT_TRUE(services.Undos.empty());
  EXPECT_EQ(SchemeStructTypes.FindByName("Point")->FieldCount(), 1);
}

TEST_F(StructTypeEditor, VariableSetModeOnlySetsTheCallersPointer) {
  auto old = MakeStruct({{"D", "a"}}, "Own");
  TStructVar* target = old.get();
  // Passing the address of a pointer selects the mode in which the result goes to the caller and
  // the scheme is left alone.
  TStructTypeEditor editor("Own", true, true, &target);
  EXPECT_EQ(editor.ShownStructure(), old.get());
  // Another scheme type's name is no clash for a model's own structure.
  ASSERT_TRUE(editor.Confirm("Plain", false, Builds({{"I", "k"}})));
  // The caller owns the new structure, while old still owns the former one, so Confirm must not
  // free the structure it replaces in the pointer.
  std::unique_ptr<TStructVar> made(target);
  EXPECT_NE(target, old.get());
  EXPECT_EQ(made->TypeName.GetUtf8(), "ignored");  // hidden name row: the name stays
  EXPECT_EQ(SchemeStructTypes.Count(), 2);
  EXPECT_TRUE(users.Changes.empty());
  EXPECT_TRUE(services.Calls.empty());
  EXPECT_TRUE(services.Undos.empty());
}

TEST_F(StructTypeEditor, AlertListsTypesContainingTheEditedOne) {
  auto line = MakeStruct({}, "Line");
  TStructVar* a = SchemeStructTypes.CloneOfType("Point");
  a->Name.SetUtf8("a");
  line->AppendField(a);
  SchemeStructTypes.AddCopy(line.get());
  auto outer = MakeStruct({}, "Outer");
  // Line has to be in the scheme before it can be cloned by name. Outer then contains Point only
  // two levels down, through Line.
  TStructVar* l = SchemeStructTypes.CloneOfType("Line");
  l->Name.SetUtf8("l");
  outer->AppendField(l);
  SchemeStructTypes.AddCopy(outer.get());
  // Names and counts are parallel lists. Point itself and Plain drop out, Line gets its count of
  // 3, and Outer, with an empty count, is listed by name alone.
  EXPECT_EQ(TypesUsingStructLines("Point", {"Point", "Plain", "Line", "Outer"}, {"", "1", "3", ""}),
            (QStringList{"Line (блоков: 3)", "Outer"}));
  // The count takes the translated general word.
  const QString before = GeneralWord(gwBlocksCount);
  SetGeneralWord(gwBlocksCount, QStringLiteral("blocks: %d"));
  const QStringList translated =
      TypesUsingStructLines("Point", {"Point", "Line"}, {"", "3"});
  // The words are shared by the whole process, so the old one is put back at once.
  SetGeneralWord(gwBlocksCount, before);
  EXPECT_EQ(translated, (QStringList{"Line (blocks: 3)"}));
}

TEST(StructAlertLists, SharedChannelNamesFollowTheSecondBus) {
  // The result is c, a and not a, c, because the second list sets the order. "B" does not match
  // "b", so case counts.
  EXPECT_EQ(SharedChannelNames({"a", "b", "c"}, {"c", "x", "a", "B"}), (QStringList{"c", "a"}));
  EXPECT_TRUE(SharedChannelNames({}, {"a"}).isEmpty());
}

}  // namespace
