/*
 * Checks how a connection keeps its list of alternative styles, follows a linked line style and
 * looks after its user text. The style tests first exercise TConnectionStyles alone, then switch a
 * connection between its base style and an alternative, and finally feed it changes of a line
 * style. The label tests go through SetUserText and DeleteUserText and look at the resulting Label
 * and Flags. RefreshKinds is the state behind the refresh hook, so a test that uses it has to
 * clear it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_refresh_request.h"
#include "connections/conn_styles.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"

namespace {

std::unique_ptr<TConnectionStyle> StyleOfWidth(int32_t width, uint8_t askModel = 0) {
  auto style = std::make_unique<TConnectionStyle>();
  style->Pen.Width = width;
  style->Pen.Color = 0x0000FF;
  style->ArrowLength = 14;
  style->AskModel = askModel;
  return style;
}

TEST(ConnectionStyles, SetBeyondTheEndFillsWithCopies) {
  TConnectionStyles list;
  // Setting index 3 on an empty list makes four entries: the style goes to 3 and places 0 to 2 get
  // copies of its values.
  EXPECT_EQ(list.Set(StyleOfWidth(3, 1), 3), 3);
  ASSERT_EQ(list.Count(), 4);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(list.Entries[i]->SameAs(*list.Entries[3])) << i;
    EXPECT_EQ(list.Entries[i]->AskModel, 0) << i;  // only the six values are copied
  }
  EXPECT_EQ(list.Entries[3]->AskModel, 1);

  EXPECT_EQ(list.Set(StyleOfWidth(9), 1), 1);  // replaces
  EXPECT_EQ(list.Entries[1]->Pen.Width, 9);
  // A negative index appends, so the result is the old count, 4.
  EXPECT_EQ(list.Set(StyleOfWidth(5), -1), 4);  // appends
  EXPECT_EQ(list.Count(), 5);

  list.Delete(1);
  ASSERT_EQ(list.Count(), 4);
  // Deleting closes the gap: the width 9 set at index 1 is gone and the old entry 2, width 3, has
  // moved down.
  EXPECT_EQ(list.Entries[1]->Pen.Width, 3);
  list.Delete(4);  // out of range
  list.Delete(-1);
  EXPECT_EQ(list.Count(), 4);
  list.SetCapacity(1);
  EXPECT_EQ(list.Count(), 1);
  list.Delete(0);  // the only entry: no array left
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Entries.capacity(), 0u);
  list.Add(StyleOfWidth(2));
  list.SetCapacity(0);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ConnectionStyles, AlternativeInUseAndRestore) {
  TPlainConnection c(nullptr);
  c.Style.Pen.Width = 2;
  c.EnsureAltStyles();
  ASSERT_NE(c.AltStyles, nullptr);
  EXPECT_EQ(c.AltIndex, -1);
  EXPECT_EQ(c.AltStyles->Base.Pen.Width, 2);
  c.AltStyles->Add(StyleOfWidth(7, 1));
  c.EnsureAltStyles();  // an existing list stays
  EXPECT_EQ(c.AltStyles->Count(), 1);

  ASSERT_TRUE(c.UseAltStyle(0));
  EXPECT_FALSE(c.UseAltStyle(1));
  // The refused index 1 leaves entry 0 in use.
  EXPECT_EQ(c.AltIndex, 0);
  EXPECT_EQ(c.Style.Pen.Width, 7);
  EXPECT_EQ(c.Style.AskModel, 1);
  EXPECT_EQ(c.StoredStyle().Pen.Width, 2);  // the stored forms write the base

  c.RestoreBaseStyle();
  EXPECT_EQ(c.AltIndex, -1);
  EXPECT_TRUE(c.Style.SameAs(c.AltStyles->Base));
  EXPECT_EQ(c.Style.AskModel, 0);

  c.DropEmptyAltStyles();  // not empty: kept
  EXPECT_NE(c.AltStyles, nullptr);
  c.AltStyles->Delete(0);
  c.DropEmptyAltStyles();
  EXPECT_EQ(c.AltStyles, nullptr);
}

std::vector<int32_t> RefreshKinds;
void RecordConnRefresh(TMacroBlock*, int32_t kind) { RefreshKinds.push_back(kind); }

TEST(ConnectionStyles, FollowsOnlyTheLinkedLineStyle) {
  TMacroBlock root(nullptr, "root", false);
  auto* c = new TPlainConnection(&root);
  // The id alone does not link the connection: until cfLinkStyle is set below, even a change of
  // style 4 is ignored.
  c->LinkStyleId = 4;
  const std::unique_ptr<TConnectionStyle> named = StyleOfWidth(6);
  const TInstallScope connRefreshRequestInstalled(InstallConnRefreshRequest, &RecordConnRefresh);
  RefreshKinds.clear();

  c->FollowLineStyle(4, *named, true);  // flag 0x100 clear
  EXPECT_EQ(c->Style.Pen.Width, 1);
  c->Flags |= cfLinkStyle;
  c->FollowLineStyle(5, *named, true);  // another style
  c->FollowLineStyle(0, *named, true);
  EXPECT_EQ(c->Style.Pen.Width, 1);
  EXPECT_TRUE(RefreshKinds.empty());

  c->FollowLineStyle(4, *named, true);
  EXPECT_EQ(c->Style.Pen.Width, 6);
  // One accepted change with the last argument true asks for exactly one refresh; the ignored
  // calls asked for none.
  EXPECT_EQ(RefreshKinds, std::vector<int32_t>{5});

  // With an alternative in use the base follows and the drawn one stays.
  c->EnsureAltStyles();
  c->AltStyles->Add(StyleOfWidth(9));
  c->UseAltStyle(0);
  c->FollowLineStyle(4, *StyleOfWidth(3), false);
  EXPECT_EQ(c->AltStyles->Base.Pen.Width, 3);
  EXPECT_EQ(c->Style.Pen.Width, 9);
}

TEST(ConnectionLabel, NewLabelsAreAnchoredAndReplacedTextsStay) {
  TPlainConnection c(nullptr);
  // Points get the indexes 0 to 2 in the order of adding, so the second segment, 2 to 1, is the
  // one that touches the source. A new label goes to that segment's middle: (300 + 100) / 2 = 200
  // at height 40. The first segment would have given (150, 20).
  c.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  auto source = BlockEnd("A", "y", false);
  source->X = 100;
  source->Y = 40;
  c.AddPoint(std::move(source));
  c.AddPoint(std::make_unique<TConnInternalPoint>(300, 40));
  c.AddSegment(std::make_unique<TConnLine>(0, 2), false);
  c.AddSegment(std::make_unique<TConnLine>(2, 1), false);  // the first one at the source

  c.SetUserText("  a\nb  ", 1);
  ASSERT_NE(c.Label, nullptr);
  ASSERT_EQ(c.Label->LineCount(), 2);
  EXPECT_EQ(c.Label->LineText(0), "a");
  EXPECT_EQ(c.Label->LineText(1), "b");
  EXPECT_EQ(c.Label->Alignment, 1);
  EXPECT_EQ(c.Label->SegmentIndex, -1);
  EXPECT_EQ(c.Label->AnchorX, 200);
  EXPECT_EQ(c.Label->AnchorY, 40);

  // An anchor moved by hand tells a kept position from a recomputed one, which would be 200 again.
  c.Label->AnchorX = 17;
  c.SetUserText("other", -1);
  EXPECT_EQ(c.Label->AnchorX, 17);
  EXPECT_EQ(c.Label->Alignment, -1);
  EXPECT_EQ(c.Label->LineText(0), "other");

  c.Flags |= cfLabelNoTranslate;
  c.SetUserText(" \t ", 0);  // nothing but blanks: no label
  EXPECT_EQ(c.Label, nullptr);
  EXPECT_NE(c.Flags & cfLabelNoTranslate, 0u);  // the flags are left alone
  c.SetUserText("x", 0);
  c.DeleteUserText();
  EXPECT_EQ(c.Label, nullptr);
  EXPECT_EQ(c.Flags & cfLabelNoTranslate, 0u);
}

TEST(ConnectionLabel, SameUserTextIgnoresThePosition) {
  TPlainConnection a(nullptr), b(nullptr);
  EXPECT_FALSE(a.SameUserText(b));
  a.SetUserText("text", 0);
  b.SetUserText("  text\n", 0);
  b.Label->AnchorX = 999;
  EXPECT_TRUE(a.SameUserText(b));
  b.Label->Alignment = 1;
  EXPECT_FALSE(a.SameUserText(b));
  // Alignment goes back to 0 so that the flag is the only difference left.
  b.Label->Alignment = 0;
  b.Flags |= cfLabelShown;
  EXPECT_FALSE(a.SameUserText(b));
  a.Flags |= cfLabelShown;
  // The flags agree again here, so the capital letter alone makes the texts differ.
  a.SetUserText("Text", 0);
  EXPECT_FALSE(a.SameUserText(b));
}

}  // namespace
