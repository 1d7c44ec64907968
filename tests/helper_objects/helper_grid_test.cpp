/*
 * Checks the table behind a form's table input at two levels. The first tests work on THelperGrid
 * and its headers directly, where cells are addressed by line and column index. The later ones go
 * through the exported zpxFORMTBL services and object properties, which find the form by handle,
 * the table by input id and the column by header id before they reach the same kind of grid.
 * Negative numbers have a place of their own at both levels: line -1 is the extra line and
 * negative columns are hidden cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "helper_objects/form_helper.h"
#include "helper_objects/helper_grid.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// A table of one column per text of `lines` (each line's cells in order).
THelperGrid GridOf(const std::vector<std::vector<std::string>>& lines, int32_t columns) {
  // Header ids start at 10, so column index 0 has id 10 and index 1 has id 11; the sort cases
  // below name columns by these ids.
  THelperGrid g;
  for (int32_t c = 0; c < columns; ++c) g.AddHeader().Id = 10 + c;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Added even for an empty row, which gives a line that exists but holds no cells.
    g.AddLine();
    for (size_t c = 0; c < lines[l].size(); ++c) g.SetCellTextUtf8(int32_t(l), int32_t(c), lines[l][c]);
  }
  return g;
}

std::vector<std::string> Column(THelperGrid& g, int32_t column) {
  std::vector<std::string> texts;
  // A missing cell reads as an empty text, so the result has one entry for each line; null says
  // that the exists flag is not wanted.
  for (int32_t l = 0; l < g.LineCount(); ++l) texts.push_back(g.GetCellTextUtf8(l, column, nullptr));
  return texts;
}

TEST(HelperGridTest, SortComparesBytesAndTheCurrentLineFollows) {
  struct TCase {
    std::vector<std::vector<std::string>> Lines;
    bool Ascending;
    std::vector<int32_t> Ids;
    int32_t Current;
    std::vector<std::string> Expected;  // column 0 after the sort
    int32_t ExpectedCurrent;
  } cases[] = {
      // upper case before lower case; the current line "b" moves to the end
      {{{"b"}, {"a"}, {"B"}}, true, {10}, 0, {"B", "a", "b"}, 2},
      {{{"b"}, {"a"}, {"B"}}, false, {10}, 1, {"b", "a", "B"}, 1},
      // a shorter text that starts a longer one comes first; missing cells are empty
      {{{"ab"}, {"a"}, {}}, true, {10}, 0, {"", "a", "ab"}, 2},
      // second key decides between equal first keys
      {{{"x", "2"}, {"x", "1"}}, true, {10, 11}, 1, {"x", "x"}, 0},
      // an id without a column is dropped; no key left keeps the order
      {{{"b"}, {"a"}}, true, {99}, 1, {"b", "a"}, 1},
      // no ids: nothing happens
      {{{"b"}, {"a"}}, true, {}, 1, {"b", "a"}, 1},
  };
  for (const TCase& c : cases) {
    THelperGrid g = GridOf(c.Lines, 2);
    // The return value is the new index of the line that was current, not a success flag. With no
    // usable key it is the index passed in.
    const int32_t current = g.SortLines(c.Ascending, c.Ids.data(), int32_t(c.Ids.size()), c.Current);
    EXPECT_EQ(Column(g, 0), c.Expected);
    EXPECT_EQ(current, c.ExpectedCurrent);
  }
  // A negative id sorts by a hidden cell.
  THelperGrid g = GridOf({{"a"}, {"b"}}, 1);
  // Hidden cells belong to their line and travel with it: "1" sorts before "2", so the second
  // line, "b", comes first. The sort is given -1 as the current line, as there is none to follow.
  g.SetCellTextUtf8(0, -1, "2");
  g.SetCellTextUtf8(1, -1, "1");
  const int32_t byHidden[] = {-1};
  g.SortLines(true, byHidden, 1, -1);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"b", "a"}));
}

TEST(HelperGridTest, CellsLinesAndTheCopy) {
  THelperGrid g = GridOf({{"a"}, {"b"}}, 1);
  g.SetCellTextUtf8(5, 0, "x");  // lines 2..5 are made
  EXPECT_EQ(g.LineCount(), 6);
  bool exists = true;
  EXPECT_STREQ(g.GetCellTextUtf8(3, 0, &exists), "");
  EXPECT_FALSE(exists);  // the line exists, its cell does not
  EXPECT_STREQ(g.GetCellTextUtf8(9, 0, &exists), "");
  EXPECT_FALSE(exists);
  // The extra line is kept apart from the lines.
  g.SetCellTextUtf8(THelperGrid::ExtraLine, 2, "extra");
  EXPECT_EQ(g.LineCount(), 6);
  EXPECT_STREQ(g.GetCellTextUtf8(-1, 2, &exists), "extra");
  EXPECT_TRUE(exists);
  // A cell's text stays where it is while more cells are appended.
  const char* kept = g.GetCellTextUtf8(0, 0, nullptr);
  g.SetCellTextUtf8(0, 40, "far");
  EXPECT_EQ(kept, g.GetCellTextUtf8(0, 0, nullptr));

  // Moving a line onto itself and moving it past the last index, here 5, are both refused.
  EXPECT_FALSE(g.MoveLine(1, 1));
  EXPECT_FALSE(g.MoveLine(0, 6));
  EXPECT_TRUE(g.MoveLine(0, 5));
  EXPECT_STREQ(g.GetCellTextUtf8(5, 0, nullptr), "a");
  EXPECT_FALSE(g.ExchangeLines(-1, 0));
  // An index without a line inserts nothing, in contrast to SetCellTextUtf8, which makes the lines
  // it needs.
  g.InsertLine(50, false);
  EXPECT_EQ(g.LineCount(), 6);
  // The new line takes index 0 and pushes "b" from 0 to 1.
  g.InsertLine(0, false);
  EXPECT_EQ(g.LineCount(), 7);
  EXPECT_STREQ(g.GetCellTextUtf8(1, 0, nullptr), "b");

  g.Headers[0]->TextList = std::make_unique<std::vector<QString>>(std::vector<QString>{"zero", "one"});
  // Set to the opposite of its starting value, so the last check can tell a field that was left
  // alone from one that was copied.
  g.HeaderRowShown = false;
  g.AddMode = 2;
  g.MinLines = 1;
  THelperGrid copy;
  copy.Assign(g);
  EXPECT_EQ(copy.LineCount(), 7);
  EXPECT_STREQ(copy.GetCellTextUtf8(-1, 2, nullptr), "extra");
  EXPECT_EQ(copy.Headers.size(), 1u);
  EXPECT_EQ(copy.Headers[0]->Id, 10);
  ASSERT_TRUE(copy.Headers[0]->TextList);
  // Each header owns its text list, so the copy needs a list of its own; a shared one would be
  // freed twice.
  EXPECT_NE(copy.Headers[0]->TextList.get(), g.Headers[0]->TextList.get());
  EXPECT_EQ(copy.AddMode, 2);
  EXPECT_EQ(copy.MinLines, 1);
  EXPECT_TRUE(copy.HeaderRowShown);  // not part of the copy
}

TEST(HelperGridTest, TextListShowsTheItemTheCellNames) {
  THelperGridHeader h;
  h.TextList = std::make_unique<std::vector<QString>>(std::vector<QString>{"first", "second"});
  // The cell text is read as a number that picks an item. Text without leading digits counts as 0
  // and shows the first item, and "1abc" reads as 1. An index past the end shows nothing, and so
  // does a number too large for 32 bits.
  const struct {
    const char* Cell;
    const char* Shown;
  } cases[] = {{"1", "second"}, {"5", ""}, {"", "first"}, {"x", "first"}, {"1abc", "second"},
               {"99999999999", ""}};
  for (const auto& c : cases) EXPECT_EQ(h.ShownText(QString::fromUtf8(c.Cell)), QString::fromUtf8(c.Shown)) << c.Cell;
}

TEST(HelperGridTest, ColumnWidthsFixedFittedAndShared) {
  THelperGrid g = GridOf({{"x", "short"}, {"y", "a much longer text"}}, 3);
  // A positive width is fixed, 0 fits the column to its texts, and -1 takes a share of what is
  // left over.
  g.Headers[0]->Width = 100;
  g.Headers[1]->Width = 0;
  g.Headers[2]->Width = -1;
  // Seven units per character replace real font metrics, so the expected numbers are the same on
  // every machine.
  const auto width7 = [](const QString& t) { return int32_t(t.size() * 7); };
  const auto fitted = [&](size_t c) { return FittedGridColumnWidth(g, c, width7); };
  // The longest text in column 1 has 18 characters; the 10 is the margin added to a fitted column,
  // which gives 136.
  const int32_t longText = 18 * 7 + 10;
  // The sharing column gets 500 - 100 - 136 - 3 = 261, where the 3 is one unit for each of the
  // three columns.
  EXPECT_EQ(ArrangeGridColumnWidths(g, 500, {}, fitted),
            (std::vector<int32_t>{100, longText, 500 - 100 - longText - 3}));
  // Width 0 without lines counts as sharing but keeps its width.
  THelperGrid empty = GridOf({}, 2);
  empty.Headers[0]->Width = 0;
  empty.Headers[1]->Width = -1;
  // Both columns count as sharing: (302 - 2) / 2 = 150 each. The second takes its 150, while the
  // first keeps the 33 it had before. The 999 from the fitting function must not turn up, since
  // there are no lines to fit.
  EXPECT_EQ(ArrangeGridColumnWidths(empty, 302, {33, 0}, [](size_t) { return 999; }),
            (std::vector<int32_t>{33, 150}));
  // Changes through the table's operations are counted.
  const uint64_t before = g.Revision();
  // Only growth of the revision is checked, not by how much, so an operation may count more than
  // one step.
  g.SetCellTextUtf8(0, 1, "x");
  EXPECT_GT(g.Revision(), before);
}

// Gives each test a form with a table as input 7 and a plain edit as input 8. The table starts
// with columns 100 and 200 and two lines, "a0" and "a1"; the edit serves as an input that has no
// table.
class FormTableServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = zpxFORMCreateA(0, 0, -1, "t");
    zpxFORMAddEditA(form, 0, 7, ZPX_FORMCTRL_TABLE, "Table", 0);
    zpxFORMAddEditA(form, 0, 8, ZPX_FORMCTRL_EDIT, "Edit", 0);
    zpxFORMTBLSetHeaderA(form, 7, 100, "A", 0, 50);
    zpxFORMTBLSetHeaderA(form, 7, 200, "B", 0, 50);
    zpxFORMTBLSetStrA(form, 7, 0, 100, "a0");
    zpxFORMTBLSetStrA(form, 7, 1, 100, "a1");
  }
  void TearDown() override { HelperObjects().DeleteAll(); }
  // Dereferences without checks, so it is only for the fixture's own form while input 7 is still a
  // table.
  THelperGrid& Grid() { return *HelperObjectAs<TFormHelper>(form, hocForm)->FindInput(7)->Table; }
  void* form = nullptr;
};

TEST_F(FormTableServicesTest, CellsByLineAndColumnId) {
  zpxFORMTBLSetStrA(form, 7, 5, 200, "b5");
  EXPECT_EQ(zpxGetObjectInt(form, 7, 23), 6);  // three empty lines appended first
  // Starts at a value that is neither 0 nor 1, so each call is seen to write the flag.
  int32_t exists = 7;
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 0, 300, &exists), "");  // no header with id 300
  EXPECT_EQ(exists, 0);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 3, 100, &exists), "");  // a missing cell
  EXPECT_EQ(exists, 0);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 1, 100, &exists), "a1");
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(std::u16string(zpxFORMTBLGetStrW(form, 7, 5, 200, &exists)), u"b5");

  // Numbers are kept as cell text, which is why a value stored as an integer can be read back as a
  // double.
  zpxFORMTBLSetInt(form, 7, 2, 100, -42);
  EXPECT_DOUBLE_EQ(zpxFORMTBLGetDouble(form, 7, 2, 100, &exists), -42.0);
  zpxFORMTBLSetDouble(form, 7, 2, 200, 0.25);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 2, 200, nullptr), "0.25");
  zpxFORMTBLSetDouble(form, 7, 2, 200, std::numeric_limits<double>::infinity());  // no value
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 2, 200, nullptr), "?");
  EXPECT_EQ(zpxFORMTBLGetInt(form, 7, 4, 100, &exists), 0);  // empty text gives 0
  double d = 9;
  EXPECT_EQ(zpxFORMTBLGetDoubleP(form, 7, 9, 100, &d), 0);
  EXPECT_EQ(d, 0.0);
  // Hidden cells by negative column numbers, the extra line by -1.
  zpxFORMTBLSetStrW(form, 7, 0, -2, u"hidden");
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 0, -2, &exists), "hidden");
  zpxFORMTBLSetStrA(form, 7, -1, 100, "extra");
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, -1, 100, nullptr), "extra");
  // Neither the hidden cell nor the extra line adds to the line count, which stays at 6.
  EXPECT_EQ(zpxGetObjectInt(form, 7, 23), 6);
}

TEST_F(FormTableServicesTest, HeaderFlagsGiveAlignmentsAndOwnerDrawing) {
  // The lowest two bits align the cells and the next two the caption, each with 1 for centre, 2
  // for right and 3 for centre again; 16 and 32 hand the drawing of cells and caption to the
  // model. So 33 is 32 + 1: centred cells and a left-aligned caption that the model draws.
  const struct {
    int32_t Flags;
    int32_t Cells, Caption;
    bool CellsDrawn, CaptionDrawn;
  } cases[] = {{0, hgaLeft, hgaLeft, false, false},     {5, hgaCentre, hgaCentre, false, false},
               {2 + 8, hgaRight, hgaRight, false, false}, {3 + 12, hgaCentre, hgaCentre, false, false},
               {16, hgaLeft, hgaLeft, true, false},     {32 + 1, hgaCentre, hgaLeft, false, true}};
  for (const auto& c : cases) {
    // Both are set before the header call so that the checks below can show that changing a header
    // does not wipe them.
    zpxFORMTBLSetColTextListA(form, 7, 200, "x\ny");
    zpxFORMTBLSetColDefValueA(form, 7, 200, "def");
    zpxFORMTBLSetHeaderA(form, 7, 200, "Caption", c.Flags, -1);
    THelperGridHeader* h = Grid().FindHeader(200);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->CellAlignment, c.Cells) << c.Flags;
    EXPECT_EQ(h->HeaderAlignment, c.Caption) << c.Flags;
    EXPECT_EQ(h->CellsDrawnByModel, c.CellsDrawn) << c.Flags;
    EXPECT_EQ(h->HeaderDrawnByModel, c.CaptionDrawn) << c.Flags;
    EXPECT_EQ(h->Width, -1);
    ASSERT_TRUE(h->TextList);  // the text list and default value stay
    EXPECT_EQ(h->DefaultValue, "def");
  }
  EXPECT_EQ(Grid().Headers.size(), 2u);  // found again, never appended twice
  // The model is told the alignment in its own encoding.
  EXPECT_EQ(GridAlignmentForModel(hgaLeft), 0);
  EXPECT_EQ(GridAlignmentForModel(hgaCentre), 1);
  EXPECT_EQ(GridAlignmentForModel(hgaRight), 2);
  // Text lists and default values make no header; an empty text list goes.
  zpxFORMTBLSetColTextListA(form, 7, 300, "p");
  zpxFORMTBLSetColDefValueA(form, 7, 300, "q");
  EXPECT_EQ(Grid().Headers.size(), 2u);
  // The line break at the end closes the last item and does not start a third, empty one.
  zpxFORMTBLSetColTextListA(form, 7, 200, "one\r\ntwo\r\n");
  EXPECT_EQ(*Grid().FindHeader(200)->TextList, (std::vector<QString>{"one", "two"}));
  zpxFORMTBLSetColTextListW(form, 7, 200, nullptr);
  EXPECT_FALSE(Grid().FindHeader(200)->TextList);
}

TEST_F(FormTableServicesTest, SortMoveExchangeAndFailures) {
  zpxFORMTBLSetStrA(form, 7, 2, 100, "B");
  zpxFORMTBLSetStrA(form, 7, 0, 100, "b");
  zpxFORMTBLSetStrA(form, 7, 1, 100, "a");
  const int32_t ids[] = {100};
  // With no sort columns the current line comes back as it was given, 1, and the lines stay put.
  EXPECT_EQ(zpxFORMTBLSortTable(form, 7, 1, ids, 0, 1), 1);  // count 0
  EXPECT_EQ(zpxFORMTBLSortTable(form, 7, 1, ids, 1, 0), 2);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 0, 100, nullptr), "B");
  EXPECT_EQ(zpxFORMTBLMoveLine(form, 7, 1, 1), 0);
  EXPECT_EQ(zpxFORMTBLMoveLine(form, 7, 0, 3), 0);
  EXPECT_EQ(zpxFORMTBLMoveLine(form, 7, 0, 2), 1);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 2, 100, nullptr), "B");
  EXPECT_EQ(zpxFORMTBLExchangeLines(form, 7, 0, 2), 1);
  EXPECT_EQ(zpxFORMTBLExchangeLines(form, 7, 0, 0), 0);
  EXPECT_STREQ(zpxFORMTBLGetStrA(form, 7, 0, 100, nullptr), "B");

  // Another kind of object, an input without a table, an unknown input.
  void* parser = zpxSTRCreateTextReader(0);
  for (auto [handle, input] : {std::pair<void*, int32_t>{parser, 7}, {form, 8}, {form, 99}}) {
    int32_t exists = 5;
    EXPECT_STREQ(zpxFORMTBLGetStrA(handle, input, 0, 100, &exists), "");
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(zpxFORMTBLGetInt(handle, input, 0, 100, &exists), 0);
    // When it cannot sort, the service returns the caller's current line, 4, and not 0, so the
    // caller's selection survives a failure.
    EXPECT_EQ(zpxFORMTBLSortTable(handle, input, 1, ids, 1, 4), 4);
    EXPECT_EQ(zpxFORMTBLMoveLine(handle, input, 0, 1), 0);
    EXPECT_EQ(zpxFORMTBLExchangeLines(handle, input, 0, 1), 0);
    zpxFORMTBLSetStrA(handle, input, 0, 100, "x");
    zpxFORMTBLSetHeaderA(handle, input, 1, "x", 0, 0);
    zpxFORMTBLSetServFunc(handle, input, nullptr);
  }
  // The setters above return nothing, so the unchanged header count shows that none of them
  // reached the real table.
  EXPECT_EQ(Grid().Headers.size(), 2u);
  zpxFORMTBLAddHeader(1, 2, 3, 4, 5);  // does nothing
}

TEST_F(FormTableServicesTest, TableProperties) {
  THelperGrid& g = Grid();
  // The entries run in order on one table, so their places matter. Property 20 fixes the first
  // column and 21 with 0 releases it again. The lines start at two: 27 inserts one at 0, and 27
  // with 50 still adds one, which makes four. Property 24 with 9 removes nothing, and with 0 it
  // removes the first line. Property 41 clears the lines but keeps the headers, even though
  // MinLines is 1 by then.
  const struct {
    int32_t Prop, Value;
    std::function<bool(THelperGrid&)> Holds;
  } sets[] = {
      {14, 0, [](THelperGrid& t) { return !t.AddButtonShown; }},
      {15, 0, [](THelperGrid& t) { return !t.UpDownButtonsShown; }},
      {17, 0, [](THelperGrid& t) { return !t.PropButtonShown; }},
      {18, 0, [](THelperGrid& t) { return !t.DelButtonShown; }},
      {39, 1, [](THelperGrid& t) { return t.ShowButtonShown; }},
      {19, 0, [](THelperGrid& t) { return !t.HeaderRowShown; }},
      {20, 1, [](THelperGrid& t) { return t.FirstColumnFixed; }},
      {21, 0, [](THelperGrid& t) { return t.HeaderRowHeight == 0 && !t.FirstColumnFixed; }},
      {22, 30, [](THelperGrid& t) { return t.RowHeight == 30; }},
      {28, 2, [](THelperGrid& t) { return t.AddMode == 2; }},
      {29, 1, [](THelperGrid& t) { return t.MinLines == 1; }},
      {40, 1, [](THelperGrid& t) { return t.UpdatesHeld; }},
      {27, 0, [](THelperGrid& t) { return t.LineCount() == 3 && t.Lines[0]->Cells.empty(); }},
      {27, 50, [](THelperGrid& t) { return t.LineCount() == 4; }},
      {24, 9, [](THelperGrid& t) { return t.LineCount() == 4; }},
      {24, 0, [](THelperGrid& t) { return t.LineCount() == 3; }},
      {41, 1, [](THelperGrid& t) { return t.LineCount() == 0 && t.Headers.size() == 2; }},
  };
  for (const auto& s : sets) {
    zpxSetObjectInt(form, 7, s.Prop, s.Value);
    EXPECT_TRUE(s.Holds(g)) << s.Prop;
  }
  EXPECT_EQ(zpxGetObjectInt(form, 7, 22), 30);
  EXPECT_EQ(zpxGetObjectInt(form, 7, 28), 2);
  EXPECT_EQ(zpxGetObjectInt(form, 7, 29), 1);
  EXPECT_EQ(zpxGetObjectInt(form, 7, 40), 1);
  EXPECT_EQ(zpxGetObjectInt(form, 7, 19), 0);
  // Texts: hints, a null text hides (both arrows for 15 and 16), the empty-table text.
  EXPECT_STREQ(zpxGetObjectStrA(form, 7, 25), "(нет)");
  zpxSetObjectStrA(form, 7, 25, "nothing");
  EXPECT_STREQ(zpxGetObjectStrA(form, 7, 25), "nothing");
  // Shown again first, since the list above switched the arrows off; otherwise the null text below
  // would have nothing to hide.
  zpxSetObjectInt(form, 7, 15, 1);
  zpxSetObjectStrA(form, 7, 16, "down");
  EXPECT_EQ(g.DownHint, "down");
  EXPECT_TRUE(g.UpDownButtonsShown);
  zpxSetObjectStrA(form, 7, 15, nullptr);
  EXPECT_FALSE(g.UpDownButtonsShown);
  // An input without a table: table properties do nothing.
  zpxSetObjectInt(form, 8, 22, 44);
  EXPECT_EQ(zpxGetObjectInt(form, 8, 22), 0);
  EXPECT_STREQ(zpxGetObjectStrA(form, 8, 25), "");
}

}  // namespace
