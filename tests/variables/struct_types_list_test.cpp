// The structure types window's list: rows and counts, moves, drops,
// deletion, the questions before editing and the default-set saving.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "struct_edit_fakes.h"
#include "struct_test_support.h"
#include "variables/struct_holder.h"
#include "variables/struct_types_list.h"

namespace {

// Works the list behind the structure types window without the window, over four types A to D, of
// which B is used by two blocks. The list keeps rows beside the global SchemeStructTypes: Fill
// builds them, and moves, drops and deletions must then change both alike, which Order checks.
// Selected counts from 1, with 0 for the heading, so the type at index i is selected as i + 1.
// Questions go to scripted boxes whose answers the tests set beforehand.
class StructTypesList : public StructKinds {
 protected:
  void SetUp() override {
    StructKinds::SetUp();
    // One test calls SetUp again for every case; without this the second round would start with
    // eight types.
    SchemeStructTypes.Clear();
    for (const char* name : {"A", "B", "C", "D"})
      SchemeStructTypes.AddCopy(MakeStruct({{"D", "x"}}, name).get());
    users.Blocks["B"] = 2;
  }
  void TearDown() override {
    SchemeStructTypes.Clear();
    StructKinds::TearDown();
  }
  std::string Order() const {
    std::string rows, types;
    for (const auto& r : list.Rows) rows += r.Name;
    for (int32_t i = 0; i < SchemeStructTypes.Count(); ++i) types += SchemeStructTypes.TypeNameAt(i);
    // Joining the names is enough to compare the order, because each type has a one-letter name. A
    // difference is reported without stopping the test.
    EXPECT_EQ(rows, types) << "grid rows and scheme types went apart";
    return rows;
  }
  TFakeStructUsers users;
  TScriptedBoxes boxes;
  TStructTypesList list;
};

TEST_F(StructTypesList, RowsShowNamesAndBlockCounts) {
  list.Fill();
  // RowCount includes the heading, so four types make 5. Rows does not: Rows[1] is the second
  // type.
  ASSERT_EQ(list.RowCount(), 5);
  EXPECT_TRUE(list.GridVisible());
  EXPECT_EQ(list.Rows[1].Name, "B");
  EXPECT_EQ(list.Rows[1].BlockCount, "2");
  // A type that no block uses shows an empty cell, not a zero.
  EXPECT_EQ(list.Rows[0].BlockCount, "");
  EXPECT_EQ(list.Selected, 1);

  SchemeStructTypes.Clear();
  // A new list is needed, since the fixture's one still holds the rows filled above.
  TStructTypesList empty;
  empty.Fill();
  EXPECT_FALSE(empty.GridVisible());
  EXPECT_FALSE(empty.CanMoveUp() || empty.CanMoveDown() || empty.CanEditOrDelete());
}

TEST_F(StructTypesList, ButtonStatesByRow) {
  list.Fill();
  struct Case { int32_t row; bool up, down, edit; } cases[] = {
      {0, false, false, false}, {1, false, true, true}, {2, true, true, true},
      {4, true, false, true}};
  for (const Case& c : cases) {
    list.Selected = c.row;
    EXPECT_EQ(list.CanMoveUp(), c.up) << c.row;
    EXPECT_EQ(list.CanMoveDown(), c.down) << c.row;
    EXPECT_EQ(list.CanEditOrDelete(), c.edit) << c.row;
  }
}

TEST_F(StructTypesList, MovesKeepRowsAndTypesTogether) {
  list.Fill();
  list.MoveUp();  // row 1: nothing
  EXPECT_EQ(Order(), "ABCD");
  EXPECT_FALSE(list.Modified);
  list.Selected = 3;
  // C changes places with B, ABCD to ACBD, and the selection follows it from row 3 to row 2.
  list.MoveUp();
  EXPECT_EQ(Order(), "ACBD");
  EXPECT_EQ(list.Selected, 2);
  EXPECT_TRUE(list.Modified);
  list.Selected = 4;
  list.MoveDown();  // last row: nothing
  list.Selected = 1;
  list.MoveDown();
  EXPECT_EQ(Order(), "CABD");
  // B is now third, and its count has moved along with its name.
  EXPECT_EQ(list.Rows[2].BlockCount, "2");
}

TEST_F(StructTypesList, DropsMoveToTheRowUnderThePoint) {
  struct Case { int32_t selected, target; std::string order; int32_t selectedAfter; } cases[] = {
      {3, 0, "CABD", 1},   // on the heading: first place
      {1, 9, "BCDA", 4},   // below the last row: last place
      {2, 2, "ABCD", 2},   // on itself: nothing
      {4, 2, "ADBC", 2},
  };
  for (const Case& c : cases) {
    // The scheme's order is global and was changed by the previous case, so it is rebuilt; the new
    // list below also drops the old rows and the Modified flag.
    SetUp();
    list = TStructTypesList();
    list.Fill();
    list.Selected = c.selected;
    // A drop moves one type and shifts those between. Dropping row 4 on row 2 takes D out and puts
    // it before B, giving ADBC.
    list.DropOn(c.target);
    EXPECT_EQ(Order(), c.order) << c.selected << "->" << c.target;
    EXPECT_EQ(list.Selected, c.selectedAfter);
    // Dropping a row on itself must not mark the list as changed.
    EXPECT_EQ(list.Modified, c.order != "ABCD");
  }
}

TEST_F(StructTypesList, TypeUsedByBlocksCannotBeDeleted) {
  list.Fill();
  list.Selected = 2;
  EXPECT_FALSE(list.DeleteSelected());
  // The refusal is the only message: for a used type the deletion question is not asked at all.
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"CantDeleteUsedStructure"});
  EXPECT_EQ(Order(), "ABCD");

  // The answer 7 leaves the type in place, and 6 below deletes it.
  boxes.Answers["DeleteStructureAsk"] = 7;
  list.Selected = 3;
  EXPECT_FALSE(list.DeleteSelected());
  EXPECT_EQ(Order(), "ABCD");
  boxes.Answers["DeleteStructureAsk"] = 6;
  EXPECT_TRUE(list.DeleteSelected());
  EXPECT_EQ(Order(), "ABD");
  EXPECT_TRUE(list.Modified);
  EXPECT_EQ(boxes.Texts.back(), "Удалить структуру \"C\"?");
  list.Selected = 3;
  ASSERT_TRUE(list.DeleteSelected());
  EXPECT_EQ(list.Selected, 2);  // the last row went: the one above is selected
}

TEST_F(StructTypesList, EditingAskWhatMustBeAsked) {
  auto holder = MakeStruct({}, "Holder");
  TStructVar* field = SchemeStructTypes.CloneOfType("C");
  field->Name.SetUtf8("c");
  holder->AppendField(field);
  SchemeStructTypes.AddCopy(holder.get());
  list.Fill();
  std::vector<std::string> alerts;
  // Stands in for the alert window: it notes what it was given and answers 6, which lets the edit
  // go on.
  list.AskUsedByOtherTypes = [&](const std::string& name, const QStringList& names,
                                 const QStringList& counts) {
    alerts.push_back(name + ":" + names.join(',').toStdString() + ":" +
                     counts.join(',').toStdString());
    return 6;
  };
  list.Selected = 1;  // used by nothing
  EXPECT_TRUE(list.MayEditSelected());
  EXPECT_TRUE(boxes.Keys.empty());

  list.Selected = 2;  // used by two blocks
  boxes.Answers["EditUsedStructureAsk"] = 7;
  EXPECT_FALSE(list.MayEditSelected());
  boxes.Answers["EditUsedStructureAsk"] = 6;
  EXPECT_TRUE(list.MayEditSelected());
  // One question for each of the two attempts on B; the answer is not remembered between them.
  EXPECT_EQ(boxes.Keys.size(), 2u);

  list.Selected = 3;  // contained in Holder: the alert instead of the question
  EXPECT_TRUE(list.MayEditSelected());
  // The alert gets the names and counts of all five types, C included, as parallel lists, so only
  // the second count is filled. Picking out the types that contain C is left to the receiver.
  EXPECT_EQ(alerts, std::vector<std::string>{"C:A,B,C,D,Holder:,2,,,"});
  EXPECT_EQ(boxes.Keys.size(), 2u);
  // With nobody to ask, editing a contained type is refused and not silently allowed.
  list.AskUsedByOtherTypes = nullptr;
  EXPECT_FALSE(list.MayEditSelected());
}

TEST_F(StructTypesList, AddedAndEditedTypesRefreshTheirRows) {
  list.Fill();
  list.TypeAdded();  // nothing new
  EXPECT_EQ(list.RowCount(), 5);
  SchemeStructTypes.AddCopy(MakeStruct({{"I", "n"}}, "E").get());
  list.TypeAdded();
  EXPECT_EQ(Order(), "ABCDE");
  EXPECT_EQ(list.Selected, 5);
  EXPECT_TRUE(list.Modified);

  // TypeAdded has set the flag, so it is lowered to see what SelectedEdited does on its own.
  list.Modified = false;
  list.Selected = 1;
  SchemeStructTypes.ReplaceType("A", MakeStruct({{"D", "x"}}, "Z").get());
  // The row takes the new name either way; the argument decides only whether the list counts as
  // changed.
  list.SelectedEdited(false);
  EXPECT_EQ(list.Rows[0].Name, "Z");
  EXPECT_FALSE(list.Modified);
  list.SelectedEdited(true);
  EXPECT_TRUE(list.Modified);
}

TEST_F(StructTypesList, OkWithoutASchemeOffersTheDefaultSetTwice) {
  QTemporaryDir dir;
  list.DefaultTypesPath = dir.filePath("Types.dat");
  list.Fill();
  list.OkPressed(false);  // nothing changed: no question
  EXPECT_TRUE(boxes.Keys.empty());

  list.Selected = 2;
  list.MoveDown();
  // Passing true asks nothing and leaves Modified set, which is why the next call still has
  // changes to ask about.
  list.OkPressed(true);  // a scheme keeps the changes
  EXPECT_TRUE(boxes.Keys.empty());

  boxes.Answers["SaveStructsOnOkWithoutScheme"] = 6;
  boxes.Answers["SaveStructsAsDefaultAsk"] = 6;
  list.OkPressed(false);
  EXPECT_EQ(boxes.Keys, (std::vector<std::string>{"SaveStructsOnOkWithoutScheme",
                                                  "SaveStructsAsDefaultAsk"}));
  EXPECT_FALSE(list.Modified);
  QFile saved(list.DefaultTypesPath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  // The file begins with the UTF-8 byte order mark, directly followed by its first word.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFtypes"));
  // B was moved below C, so the file has to follow the changed order.
  EXPECT_LT(bytes.indexOf("\"C\""), bytes.indexOf("\"B\""));
}

TEST_F(StructTypesList, DefaultSetIsWrittenOnlyOnYes) {
  QTemporaryDir dir;
  list.DefaultTypesPath = dir.filePath("Types.dat");
  boxes.Answers["SaveStructsAsDefaultAsk"] = 7;
  // SaveAsDefault asks its own question first, and the answer 7 must leave no file behind, not
  // even an empty one.
  list.SaveAsDefault();
  EXPECT_FALSE(QFile::exists(list.DefaultTypesPath));
}

}  // namespace
