/*
 * Exercises a check list of groups and entries through real clicks, key events and direct calls.
 * The fixture wires the frame to a recorder, so each test compares two things: the rows now in the
 * item list and the notices sent on the way. An expanded group has its entries as rows of that
 * list, and a collapsed one keeps them as children only, so row numbers shift with each expansion.
 * Items are added first and Refresh then brings the grid into line with them.
 */
#include "interface_texts/ui/two_level_check_frame.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A real left click at `at` of the widget.
void ClickTwoLevelGridAt(QWidget* widget, const QPoint& at) {
  // The events go straight to the widget and are handled before the function returns. The release
  // reports no button still down, as a real one does.
  const QPointF p(at);
  QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, widget->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Keeps a copy of the text, not the item, because an item may be deleted before the test looks at
// the notice.
struct TNotice {
  int32_t Code;
  std::string Text;  // "" without an item
  int32_t Row;
};

class TwoLevelCheckFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.resize(300, 200);
    frame_.Setup(QStringLiteral("Пусто"),
                 [this](int32_t code, TTwoLevelListItem* item, int32_t row, void* owner) {
                   // The last argument of Setup has to come back unchanged with each notice.
                   EXPECT_EQ(owner, this);
                   notices_.push_back({code, item ? item->Text : std::string(), row});
                 },
                 this);
  }
  // Returns the group so that a test can mark it. It starts unmarked, and its entries do not
  // become rows until it is expanded.
  TTwoLevelListItem* AddGroup(const std::string& text, std::vector<std::string> entries,
                              uint8_t style = TTwoLevelListItem::StyleCheck) {
    TTwoLevelListItem* g = frame_.Items().AddItem();
    g->Group = 1;
    g->Text = text;
    for (const std::string& e : entries) {
      TTwoLevelListItem* c = g->AddChild();
      c->Text = e;
      c->Style = style;
    }
    return g;
  }
  // Reads the item list, not the grid, and puts "*" before marked rows; tests compare GridRows
  // separately to see that the grid follows.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& item : const_cast<TTwoLevelCheckFrame&>(frame_).Items().Items)
      rows.push_back((item->Marked ? "*" : "") + item->Text);
    return rows;
  }
  // A real click at x of the row's cell.
  void ClickRow(int32_t row, int32_t x) {
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // grid itself.
    const QRect cell = frame_.DrawGrid1->visualRect(frame_.DrawGrid1->model()->index(row, 0));
    ClickTwoLevelGridAt(frame_.DrawGrid1->viewport(), QPoint(cell.left() + x, cell.center().y()));
  }
  int32_t GridRows() const { return frame_.DrawGrid1->model()->rowCount(); }

  TTwoLevelCheckFrame frame_;
  std::vector<TNotice> notices_;
};

TEST_F(TwoLevelCheckFrameTest, ClickingAGroupsBoxExpandsAndCollapsesIt) {
  AddGroup("G", {"a", "b", "c"});
  frame_.Refresh(false);
  frame_.show();
  ASSERT_EQ(GridRows(), 1);
  // Two pixels inside the group's box. Marking the group expands it: one row becomes 1 + 3 = 4.
  ClickRow(0, frame_.GroupMarkLeft() + 2);
  EXPECT_EQ(GridRows(), 4);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*G", "a", "b", "c"}));
  ASSERT_FALSE(notices_.empty());
  EXPECT_EQ(notices_.front().Code, TTwoLevelCheckFrame::CodeMarkChanged);
  EXPECT_EQ(notices_.front().Row, 0);
  // A click on the text only selects the row.
  ClickRow(2, 100);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*G", "a", "b", "c"}));
  EXPECT_EQ(frame_.CurrentRow(), 2);
  // An entry's box lies further right.
  ClickRow(2, frame_.EntryMarkLeft() + 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*G", "a", "*b", "c"}));
  ClickRow(0, frame_.GroupMarkLeft() + 2);
  EXPECT_EQ(GridRows(), 1);
  // Collapsing takes the entries out of the rows, but the group still owns all three.
  EXPECT_EQ(frame_.Items().At(0)->ChildCount(), 3);
}

TEST_F(TwoLevelCheckFrameTest, RadioEntriesUncheckTheirSiblingsOnly) {
  AddGroup("A", {"a1", "a2", "a3"}, TTwoLevelListItem::StyleRadio)->Marked = 1;
  AddGroup("B", {"b1"}, TTwoLevelListItem::StyleRadio)->Marked = 1;
  // Opens the groups marked just above, which gives the rows A 0, a1 1, a2 2, a3 3, B 4, b1 5.
  frame_.Items().ExpandMarked();
  frame_.Refresh(false);
  ASSERT_TRUE(frame_.SetMark(5, true));  // b1
  ASSERT_TRUE(frame_.SetMark(1, true));
  // Marking a3 clears a1 in the same group; b1 keeps its mark because it belongs to B.
  ASSERT_TRUE(frame_.SetMark(3, true));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*A", "a1", "a2", "*a3", "*B", "*b1"}));
  // A radio entry can also be unmarked directly, which leaves its group with no choice at all.
  ASSERT_TRUE(frame_.SetMark(3, false));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*A", "a1", "a2", "a3", "*B", "*b1"}));
}

TEST_F(TwoLevelCheckFrameTest, SetMarkWithTheCurrentValueDoesNothing) {
  AddGroup("G", {"a"});
  frame_.Refresh(false);
  EXPECT_FALSE(frame_.SetMark(0, false));
  // Row 7 is past the end of a one-row list: the call answers false and sends no notice.
  EXPECT_FALSE(frame_.SetMark(7, true));
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(GridRows(), 1);
}

TEST_F(TwoLevelCheckFrameTest, AnEmptyListShowsItsTextAndReportsNoRow) {
  // With true, Refresh reports the current row even when there is none, as code 0 and row -1; with
  // false it stays silent.
  frame_.Refresh(true);
  EXPECT_FALSE(frame_.Label1->isHidden());
  EXPECT_TRUE(frame_.DrawGrid1->isHidden());
  EXPECT_EQ(frame_.Label1->text(), QStringLiteral("Пусто"));
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].Code, 0);
  EXPECT_EQ(notices_[0].Row, -1);
  // Starts at a value that is not -1, so the result must have been written by the call.
  int32_t row = 5;
  EXPECT_EQ(frame_.CurrentItem(&row), nullptr);
  EXPECT_EQ(row, -1);
}

TEST_F(TwoLevelCheckFrameTest, SelectEntryCreatesOnceAndFindsAgainInAnyCase) {
  AddGroup("Zeta", {"z"});
  frame_.Refresh(false);
  // The entry name comes first, then the group. Neither exists yet, so both are created and
  // marked, and "Grp" sorts before "Zeta", which puts the entry at row 1.
  frame_.SelectEntry("New", "Grp");
  // Created, sorted, the group expanded and the entry's row selected.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*Grp", "*New", "Zeta"}));
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].Code, 1);
  EXPECT_EQ(notices_[0].Row, 1);
  EXPECT_EQ(frame_.CurrentRow(), 1);
  notices_.clear();
  frame_.SelectEntry("NEW", "grp");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"*Grp", "*New", "Zeta"}));
  ASSERT_EQ(notices_.size(), 1u);
  // Code 1 came with the creation; finding an existing entry gives 0, and the text keeps its first
  // spelling.
  EXPECT_EQ(notices_[0].Code, 0);
  EXPECT_EQ(notices_[0].Text, "New");
  notices_.clear();
  // An empty entry name selects nothing and sends nothing, even though the group exists.
  frame_.SelectEntry("", "grp");
  EXPECT_TRUE(notices_.empty());
}

TEST_F(TwoLevelCheckFrameTest, DeleteRowOfAnExpandedGroupRemovesItsEntries) {
  AddGroup("A", {"a1", "a2"})->Marked = 1;
  AddGroup("B", {"b1"});
  frame_.Items().ExpandMarked();
  frame_.Refresh(false);
  // A fills rows 0 to 2, so its entries have to go with it; B moves up to row 0 and is reported
  // last.
  frame_.DeleteRow(0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(GridRows(), 1);
  ASSERT_FALSE(notices_.empty());
  EXPECT_EQ(notices_.back().Text, "B");
}

TEST_F(TwoLevelCheckFrameTest, RowsWithoutIdMoveTheirTextRightWhenMarked) {
  TTwoLevelListItem* entry = frame_.Items().AddItem();
  const int32_t plain = frame_.TextStart(*entry);
  EXPECT_EQ(plain, frame_.EntryMarkLeft() + TTwoLevelCheckFrame::kPictureSize + 4);
  frame_.MarkRowsWithoutId = true;
  // The flag makes room for one more picture and its gap of 4 on rows without an id.
  EXPECT_EQ(frame_.TextStart(*entry), plain + TTwoLevelCheckFrame::kPictureSize + 4);
  entry->Id = 3;
  // The flag is still on, but an item with an id does not get the extra shift.
  EXPECT_EQ(frame_.TextStart(*entry), plain);
}

TEST_F(TwoLevelCheckFrameTest, SpaceOnTheFocusedGridTogglesTheCurrentRow) {
  frame_.Items().AddItem()->Text = "e";
  frame_.Refresh(false);
  frame_.show();
  frame_.activateWindow();
  frame_.DrawGrid1->setFocus();
  // Activation and focus arrive through the event loop, so they are processed before the focus is
  // checked.
  QApplication::processEvents();
  ASSERT_TRUE(frame_.DrawGrid1->hasFocus());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  // True means the key was used; any other key gives false, as the second event shows.
  EXPECT_TRUE(frame_.HandleSpaceKey(&space));
  EXPECT_TRUE(frame_.AnyEntryChecked());
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_FALSE(frame_.HandleSpaceKey(&other));
}

TEST_F(TwoLevelCheckFrameTest, TheCurrentGroupIsTheGroupAtOrAboveTheCurrentRow) {
  frame_.Items().AddItem()->Text = "loose";
  AddGroup("A", {"a1", "a2"})->Marked = 1;
  AddGroup("B", {"b1"});
  frame_.Items().ExpandMarked();
  frame_.Refresh(false);
  frame_.show();
  // Rows: loose, A, a1, a2, B.
  const struct {
    int32_t row;
    // Row 3 is a2, so the search goes up to A; row 4 is B itself; row 0 has no group at or above
    // it.
    const char* group;  // "" none
  } cases[] = {{0, ""}, {1, "A"}, {3, "A"}, {4, "B"}};
  for (const auto& c : cases) {
    frame_.SetCurrentRow(c.row);
    TTwoLevelListItem* group = frame_.CurrentGroup();
    EXPECT_EQ(group ? group->Text : std::string(), c.group) << c.row;
  }
  frame_.hide();
  // The current row is still 4, but a hidden frame reports no group.
  EXPECT_EQ(frame_.CurrentGroup(), nullptr);
}

TEST(TwoLevelCheckFrame, ReleaseFocusLeavesTheGridOnItsRow) {
  QWidget window;
  // Allocated with new because the window owns it as a child and deletes it.
  auto* frame = new TTwoLevelCheckFrame(&window);
  frame->Setup(QStringLiteral("Пусто"), [](int32_t, TTwoLevelListItem*, int32_t, void*) {}, nullptr);
  auto* other = new QLineEdit(&window);
  // Below the frame, which is 200 high, so that the two do not overlap.
  other->move(0, 220);
  frame->resize(300, 200);
  for (const char* text : {"e1", "e2", "e3"}) frame->Items().AddItem()->Text = text;
  frame->Refresh(false);
  window.show();
  window.activateWindow();
  frame->SetCurrentRow(2);
  frame->DrawGrid1->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(frame->DrawGrid1->hasFocus());
  frame->ReleaseFocus();
  EXPECT_FALSE(frame->DrawGrid1->hasFocus());
  // Giving up the focus must not lose the selected row.
  EXPECT_EQ(frame->CurrentRow(), 2);
  // Without the focus nothing changes.
  other->setFocus();
  QApplication::processEvents();
  frame->SetCurrentRow(1);
  // Called while the line edit has the focus, it must neither take that away nor move the row.
  frame->ReleaseFocus();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(frame->CurrentRow(), 1);
}

}  // namespace
