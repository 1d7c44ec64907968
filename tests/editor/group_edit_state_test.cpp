// The group edit dialog's state without widgets: pages and enable rules by
// the objects counted and the restriction mask, the interlocks of its check
// boxes, renames and assignments, and the refresh list.

#include <gtest/gtest.h>

#include "editor/group_edit_state.h"

namespace {

// Blocks is derived as the sum of the three kinds, so a case cannot contradict itself: (2, 0, 0,
// 3, 0) gives 2 blocks and 3 connections. The buses are counted separately from the connections.
TGroupEditCounts GroupEditCounts(int32_t simple, int32_t subsystems, int32_t inputs,
                                 int32_t connections, int32_t buses) {
  TGroupEditCounts n;
  n.Simple = simple;
  n.Subsystems = subsystems;
  n.Inputs = inputs;
  n.Blocks = simple + subsystems + inputs;
  n.Connections = connections;
  n.Buses = buses;
  return n;
}

}  // namespace

// The lists name the pages worth checking for each selection; a page in neither list is simply not
// tested. Page visibility is worked out by UpdateControls, so the counts must be set before it
// runs.
TEST(GroupEditState, PagesFollowTheObjectsCounted) {
  struct Case {
    const char* name;
    TGroupEditCounts counts;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  };
  const Case cases[] = {
      {"only connections", GroupEditCounts(0, 0, 0, 2, 1),
       {"MiscTabSheet", "ConnAppearanceTabSheet", "ConnParamsTabSheet"},
       {"BlockAppearanceTabSheet", "DllTabSheet", "VarsTabSheet", "RemarkTabSheet",
        "AutoCompTabSheet", "EditorTabSheet"}},
      {"only subsystems", GroupEditCounts(0, 2, 0, 0, 0),
       {"EditorTabSheet", "BlockAppearanceTabSheet", "RemarkTabSheet"},
       {"VarsTabSheet", "ConnAppearanceTabSheet", "ConnParamsTabSheet"}},
      {"simple blocks", GroupEditCounts(3, 0, 0, 0, 0),
       {"VarsTabSheet", "DllTabSheet", "AutoCompTabSheet"},
       {"EditorTabSheet", "WarningTabSheet", "ClassesTabSheet"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TGroupEditState state;
    state.Counts = k.counts;
    state.UpdateControls();
    for (const char* page : k.shown) EXPECT_TRUE(state.PageVisible(page)) << page;
    for (const char* page : k.hidden) EXPECT_FALSE(state.PageVisible(page)) << page;
  }
}

TEST(GroupEditState, LayerBoxStaysUsableWithNothingSelected) {
  TGroupEditState state;
  // The layer box goes by the number of ids and not by its items, which this test never fills.
  state.LayerIds = {1};
  state.SetChecked("LayerCheckBox", true);
  state.UpdateControls();
  EXPECT_TRUE(state.Enabled("LayerCheckBox"));
  EXPECT_TRUE(state.Enabled("HideOrShowCheckBox"));
  EXPECT_FALSE(state.Enabled("LayerComboBox"));  // a single layer: nothing to choose
  state.LayerIds = {1, 2};
  // Changing the ids alone has no effect on Enabled; the rules are applied again at this call.
  state.UpdateControls();
  EXPECT_TRUE(state.Enabled("LayerComboBox"));
  EXPECT_FALSE(state.Enabled("DoubleClickCheckBox"));
}

// The kind of look (picture, text rectangle, drawn by the model) and the two boxes that set a
// picture or a rectangle must agree, whichever of them is changed first.
TEST(GroupEditState, TextRectangleAndLookKindInterlock) {
  TGroupEditState state;
  state.Counts = GroupEditCounts(2, 0, 0, 0, 0);
  state.UpdateControls();
  state.SetChecked("PictureCheckBox", true);
  state.SetChecked("SimpleDispCheckBox", true);
  // The handler runs after the box has its new state, as with a real click. It drops the competing
  // picture box, switches on the box for the kind of look and moves the radio buttons, so that one
  // click is enough.
  state.SimpleDispBoxClicked();
  EXPECT_FALSE(state.Checked("PictureCheckBox"));
  EXPECT_TRUE(state.Checked("DrawTypeCheckBox"));
  EXPECT_TRUE(state.Checked("SimpleDispRadioButton"));
  EXPECT_FALSE(state.Checked("PicRadioButton"));
  EXPECT_TRUE(state.Enabled("SimpleDispCheckBox"));

  state.SelectRadio("DllRadioButton");
  // Choosing another kind of look is not a click on the rectangle's box, so the box is unchecked
  // by the update and then disabled until the kind allows it again.
  state.UpdateControls();
  EXPECT_FALSE(state.Checked("SimpleDispCheckBox"));
  EXPECT_FALSE(state.Enabled("SimpleDispCheckBox"));
  EXPECT_FALSE(state.Enabled("PicPointCheckBox"));  // drawn by the model: no anchor point

  state.SelectRadio("SimpleDispRadioButton");
  state.SetChecked("PictureCheckBox", true);
  // The same rule in the other direction: checking the picture moves the radio buttons away from
  // the text rectangle.
  state.PictureBoxClicked();
  EXPECT_TRUE(state.Checked("PicRadioButton"));
}

// Among boxes that exclude each other the clicked one wins. All of them are checked first, a state
// that clicks would not leave behind, to show that the handler clears the others whatever they
// were.
TEST(GroupEditState, CommentAndCompilationChoicesExcludeEachOther) {
  TGroupEditState state;
  state.SetChecked("SearchRemarkCheckBox", true);
  state.SetChecked("AddRemarkCheckBox", true);
  state.SetChecked("RemarkCheckBox", true);
  state.RemarkBoxClicked("RemarkCheckBox");
  EXPECT_FALSE(state.Checked("SearchRemarkCheckBox"));
  EXPECT_FALSE(state.Checked("AddRemarkCheckBox"));
  state.SetChecked("AddRemarkCheckBox", true);
  // Clicking another box of the group reverses the outcome, so no box has a fixed priority over
  // the rest.
  state.RemarkBoxClicked("AddRemarkCheckBox");
  EXPECT_FALSE(state.Checked("RemarkCheckBox"));

  state.SetChecked("ACOnCheckBox", true);
  state.SetChecked("ACOffCheckBox", true);
  state.AutoCompBoxClicked("ACOffCheckBox");
  EXPECT_FALSE(state.Checked("ACOnCheckBox"));
}

// Names are trimmed before they are tested and compared: a lone blank counts as empty, and " x "
// and "x" are the same name. The second rename therefore replaces the first, and one line "x -> z"
// is left.
TEST(GroupEditState, RenamesNeedBothNamesAssignmentsOnlyTheVariable) {
  TGroupEditState state;
  EXPECT_FALSE(state.AddRename(QStringLiteral(" "), QStringLiteral("b")));
  EXPECT_FALSE(state.AddRename(QStringLiteral("a"), QString()));
  EXPECT_TRUE(state.AddRename(QStringLiteral(" x "), QStringLiteral("y")));
  EXPECT_TRUE(state.AddRename(QStringLiteral("x"), QStringLiteral("z")));  // replaces
  EXPECT_EQ(QStringList{QStringLiteral("x -> z")}, state.RenameLines());
  EXPECT_FALSE(state.AddAssignment(QString(), QStringLiteral("1")));
  // An empty value is accepted as an assignment, and its line then ends with the blank after the
  // equals sign.
  EXPECT_TRUE(state.AddAssignment(QStringLiteral("k"), QString()));
  EXPECT_EQ(QStringList{QStringLiteral("k = ")}, state.AssignmentLines());
}

// Clearing goes by the mark a control carries and not by its name. Two boxes that look like set
// boxes lack the mark, so they stay checked and must be cleared by other means where that matters.
TEST(GroupEditState, DeselectAllKeepsTheTwoUnmarkedSetBoxes) {
  TGroupEditState state;
  for (const char* name : {"LayerCheckBox", "DllSetupNameCheckBox", "DllWinMouseCheckBox",
                           "ConnColorCheckBox", "SearchCaseCheckBox"})
    state.SetChecked(name, true);
  state.UncheckSetBoxes();
  EXPECT_FALSE(state.Checked("LayerCheckBox"));
  EXPECT_FALSE(state.Checked("ConnColorCheckBox"));
  EXPECT_TRUE(state.Checked("DllSetupNameCheckBox"));
  EXPECT_TRUE(state.Checked("DllWinMouseCheckBox"));
  EXPECT_TRUE(state.Checked("SearchCaseCheckBox"));  // an option, not a set box
}

TEST(GroupEditState, RestrictionMaskDisablesItsControls) {
  TGroupEditState state;
  state.Counts = GroupEditCounts(2, 0, 0, 3, 0);
  // The counts alone would allow the picture controls and the parameter page: there are 2 blocks
  // and 3 connections. What is off below is therefore off because of the mask.
  state.Mask = gmPicture | gmConnParams;
  // Checked so that an unchecked box cannot be the reason why AngleEdit is disabled.
  state.SetChecked("BlockAngleValCheckBox", true);
  state.UpdateControls();
  for (const char* name : {"PictureCheckBox", "BlockXCheckBox", "BlockYCheckBox", "AngleEdit"})
    EXPECT_FALSE(state.Enabled(name)) << name;
  EXPECT_TRUE(state.Enabled("NameCheckBox"));
  EXPECT_FALSE(state.PageVisible("ConnParamsTabSheet"));
  // With the mask gone the same counts give the controls back, so the restriction leaves nothing
  // behind.
  state.Mask = 0;
  state.UpdateControls();
  EXPECT_TRUE(state.Enabled("PictureCheckBox"));
  EXPECT_TRUE(state.PageVisible("ConnParamsTabSheet"));
}

TEST(GroupEditState, ResetRestoresTheValueDefaults) {
  TGroupEditState state;
  // 2 is the default of none of these boxes, so each expectation below shows a real change.
  for (const char* name : {"MoveComboBox", "ConnFixComboBox", "DllMouseComboBox", "ScaleComboBox"})
    state.SetPos(name, 2);
  state.ResetValueDefaults();
  EXPECT_EQ(1, state.Pos("MoveComboBox"));
  EXPECT_EQ(1, state.Pos("ConnFixComboBox"));
  EXPECT_EQ(1, state.Pos("DllMouseComboBox"));
  EXPECT_EQ(0, state.Pos("ScaleComboBox"));
}

// The item number and the period are tied by a table that is not in order of size: 333 ms is item
// 5 and 100 ms item 12. Each period is selected and then read back from the chosen item.
TEST(GroupEditState, RefreshItemsCarryThePeriod) {
  TGroupEditState state;
  struct Case {
    int32_t period;
    int32_t item;
  };
  for (const Case& k : {Case{500, 4}, Case{0, 0}, Case{333, 5}, Case{100, 12}, Case{4000, 1}}) {
    state.SelectRefreshItem(k.period);
    EXPECT_EQ(k.item, state.Pos("AutoRefreshComboBox")) << k.period;
    EXPECT_EQ(k.period, state.RefreshPeriodMs());
  }
  // The loop ended with 4000 ms, which is item 1, and that choice has to survive a period the list
  // does not have.
  state.SelectRefreshItem(777);  // no such item: the choice stays
  EXPECT_EQ(1, state.Pos("AutoRefreshComboBox"));
}

// Filling the last row makes the next call add a new empty one; a call that finds the last row
// empty changes nothing, so it may be repeated freely.
TEST(GroupEditState, CommentGridKeepsOneEmptyRowAtTheEnd) {
  TGroupEditState state;
  ASSERT_EQ(1u, state.CommentRows.size());
  state.CommentRows.back().first = QStringLiteral("a");
  state.KeepEmptyCommentRow();
  ASSERT_EQ(2u, state.CommentRows.size());
  EXPECT_TRUE(state.CommentRows.back().first.isEmpty());
  state.KeepEmptyCommentRow();
  EXPECT_EQ(2u, state.CommentRows.size());
}

TEST(GroupEditState, CommentGridButtons) {
  TGroupEditState state;
  state.Counts.Blocks = 1;
  state.Counts.Simple = 1;
  state.SetChecked("SearchRemarkCheckBox", true);
  // Joins the search texts of all rows. The empty last row shows as the comma at the end, so the
  // expected strings also prove that it is still there.
  auto rows = [&state] {
    QStringList texts;
    for (const auto& row : state.CommentRows) texts << row.first;
    return texts.join(QLatin1Char(','));
  };
  state.CommentRows = {{QStringLiteral("a"), {}}, {QStringLiteral("b"), {}}, {QStringLiteral("c"), {}}, {}};
  // Grid rows: 0 the header, 1 "a", 2 "b", 3 "c", 4 the empty row.
  struct Case {
    int32_t row;
    bool del, up, down;
  };
  // The header and the empty last row can be neither deleted nor moved. The first pair cannot go
  // up, and the last pair, row 3, cannot go down, since that would put it below the empty row.
  const Case cases[] = {{0, false, false, false}, {1, true, false, true}, {2, true, true, true},
                        {3, true, true, false},   {4, false, false, false}};
  for (const Case& k : cases) {
    const TGroupEditState::TCommentButtons b = state.CommentButtonStates(k.row);
    EXPECT_TRUE(b.Add) << k.row;
    EXPECT_EQ(k.del, b.Delete) << k.row;
    EXPECT_EQ(k.up, b.Up) << k.row;
    EXPECT_EQ(k.down, b.Down) << k.row;
  }
  // Each operation returns the grid row to select next, and a moved pair takes the selection
  // along: "b" goes from row 2 to row 1.
  EXPECT_EQ(1, state.CommentMoveUp(2));
  EXPECT_EQ(QStringLiteral("b,a,c,"), rows());
  // Row 2 is now "a"; it changes places with "c" and ends in row 3.
  EXPECT_EQ(3, state.CommentMoveDown(2));
  EXPECT_EQ(QStringLiteral("b,c,a,"), rows());
  // The new empty pair takes the selected row's place and pushes "c" down. Deleting row 2 again
  // restores the list, and the selection stays on 2, where "c" is once more.
  EXPECT_EQ(2, state.CommentAdd(2));
  EXPECT_EQ(QStringLiteral("b,,c,a,"), rows());
  EXPECT_EQ(2, state.CommentDelete(2));
  EXPECT_EQ(QStringLiteral("b,c,a,"), rows());

  state.SetChecked("SearchRemarkCheckBox", false);
  EXPECT_FALSE(state.CommentButtonStates(1).Add);
  // Two text columns share what column 0 leaves, rounded toward zero.
  EXPECT_EQ(143, TGroupEditState::CommentColumnWidth(300, 11));
  // The results fit (width - column 0 - 3) / 2: (300 - 11 - 3) / 2 = 143 and (14 - 10 - 3) / 2 =
  // 0. For 10 and 10 it is -3 / 2 = -1, where rounding down would give -2.
  EXPECT_EQ(0, TGroupEditState::CommentColumnWidth(14, 10));
  EXPECT_EQ(-1, TGroupEditState::CommentColumnWidth(10, 10));
}
