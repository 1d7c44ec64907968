// The item base: list placement, the point transform, ids in text lines and
// translation paths, the kind keywords and the item texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "picture_test_items.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_view.h"

namespace {

// Exercises what items share: mapping points through a view, membership in a container's doubly
// linked list, ids and the keyword and text tables. The list tests move items between owners and
// no owner, reading the order back with PictureItems. An item without an owner belongs to the
// test, which must delete it or put it into a picture again.
TEST(GraphItemTest, PointTransformTruncatesTowardZeroAndTurnsCounterClockwise) {
  const double pi = std::acos(-1.0);
  struct Case {
    TPoint origin;
    double angle, scale, zoom;
    TPoint in, out;
  } cases[] = {
      {{100, 100}, 0, 1.5, 1, {3, -3}, {104, 95}},  // 104.5 and 95.5 truncate
      {{0, 0}, 0, 1.5, 1, {-3, 0}, {-4, 0}},        // −4.5 goes to −4, not −5
      {{0, 0}, pi / 2, 1, 1, {10, 0}, {0, -10}},    // a quarter turn goes up
      {{5, 5}, 0, 2, 0.5, {7, 9}, {12, 14}},        // scale and zoom multiply
  };
  for (const Case& c : cases) {
    const TGraphView view{c.origin, c.angle, c.scale, c.zoom, false};
    EXPECT_EQ(view.Map(c.in), c.out) << c.in.x << "," << c.in.y;
  }
  // Lengths truncate like points: 7 · 1.5 = 10.5 gives 10.
  EXPECT_EQ((TGraphView{{0, 0}, 0, 1.5, 1, false}).Length(7), 10);
  // A transform that is no finite number lands on the origin.
  EXPECT_EQ((TGraphView{{3, 4}, 0, 1e308, 10, false}).Map(TPoint{5, 5}), (TPoint{3, 4}));
}

TEST(GraphItemTest, AppendPrependAndUnlinkKeepTheListConsistent) {
  TGraphContainer picture;
  auto* a = new TTestBoxItem(&picture, 0, 0, 5, 5);
  EXPECT_EQ(picture.First, a);
  EXPECT_EQ(picture.Last, a);
  auto* b = new TTestBoxItem(nullptr, 1, 1, 5, 5);
  // A free item put in front becomes First, while a keeps its place as Last until c is appended.
  b->PrependTo(&picture);
  auto* c = new TTestBoxItem(&picture, 2, 2, 5, 5);
  EXPECT_EQ(PictureItems(picture), (std::vector<TGraphItem*>{b, a, c}));
  // Unlinking joins the neighbours and clears the owner but does not delete, so a can be inserted
  // again below.
  a->Unlink();
  EXPECT_EQ(PictureItems(picture), (std::vector<TGraphItem*>{b, c}));
  EXPECT_EQ(a->Owner, nullptr);
  a->Unlink();  // a free item: nothing happens
  // The item joins the list that b is in, so it needs no mention of the picture.
  a->InsertAfter(b);
  EXPECT_EQ(PictureItems(picture), (std::vector<TGraphItem*>{b, a, c}));
  // Deleting an item takes it out of its list first. Removing the head and then the tail must
  // leave a as both First and Last.
  delete b;
  delete c;
  EXPECT_EQ(picture.First, a);
  EXPECT_EQ(picture.Last, a);
  delete a;
  EXPECT_EQ(picture.First, nullptr);
  EXPECT_EQ(picture.Last, nullptr);
}

TEST(GraphItemTest, InsertNextToAFreeItemLeavesTheItemFree) {
  TTestBoxItem reference(nullptr, 0, 0, 5, 5);
  TTestBoxItem item(nullptr, 0, 0, 5, 5);
  // The reference is in no list, so there is none to join; the two items must not become a chain
  // without an owner.
  item.InsertAfter(&reference);
  item.InsertBefore(&reference);
  EXPECT_EQ(item.Owner, nullptr);
  EXPECT_EQ(item.Next, nullptr);
  EXPECT_EQ(item.Prev, nullptr);
}

TEST(GraphItemTest, SwapPlacesExchangesOwnersAndPutsAFreeItemInTheList) {
  TGraphContainer one, two;
  auto* a1 = new TTestBoxItem(&one, 0, 0, 5, 5);
  auto* a2 = new TTestBoxItem(&one, 0, 0, 5, 5);
  auto* a3 = new TTestBoxItem(&one, 0, 0, 5, 5);
  auto* b1 = new TTestBoxItem(&two, 0, 0, 5, 5);
  // Each item takes the exact place of the other, here the middle of one list and the sole place
  // of the other, so the ends of the second list change as well.
  a2->SwapPlaces(b1);
  EXPECT_EQ(PictureItems(one), (std::vector<TGraphItem*>{a1, b1, a3}));
  EXPECT_EQ(PictureItems(two), (std::vector<TGraphItem*>{a2}));
  EXPECT_EQ(b1->Owner, &one);
  EXPECT_EQ(a2->Owner, &two);

  auto* loose = new TTestBoxItem(nullptr, 0, 0, 5, 5);
  a1->SwapPlaces(loose);
  EXPECT_EQ(PictureItems(one), (std::vector<TGraphItem*>{loose, b1, a3}));
  EXPECT_EQ(a1->Owner, nullptr);
  EXPECT_EQ(a1->Next, nullptr);
  // The swap gave the place of a1 to the loose item and left a1 without an owner, so no picture
  // will delete it.
  delete a1;
}

TEST(GraphItemTest, IdTextIsWrittenOnlyForAnIdAndSignedLikeTheReader) {
  TTestBoxItem item(nullptr, 0, 0, 5, 5);
  std::string line = "rect";
  // An id of 0 means none and adds nothing to the line.
  item.AppendIdText(line);
  EXPECT_EQ(line, "rect");
  item.ObjectId = 12;
  item.AppendIdText(line);
  EXPECT_EQ(line, "rect mouse 12");
  line.clear();
  item.ObjectId = 0x80000001u;
  item.AppendIdText(line);
  // The id is written as a signed 32-bit number: 2147483649 - 4294967296 = -2147483647.
  EXPECT_EQ(line, " mouse -2147483647");
  // Skips the seven characters of " mouse " and converts back; the cast to unsigned restores the
  // high bit.
  EXPECT_EQ(static_cast<uint32_t>(std::stoi(line.substr(7))), 0x80000001u);
}

TEST(GraphItemTest, TranslationPathRunsFromTheRoot) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  nested->TranslId = 1;
  auto* text = new TTestBoxItem(nested, 0, 0, 5, 5);
  text->TranslId = 3;
  // The path starts with 0 for the root and adds the id of each level down to the item.
  EXPECT_EQ(text->GetTranslPath(), "0_1_3");
  EXPECT_EQ(root.GetTranslPath(), "0");
}

TEST(GraphItemTest, KindKeywordsMapBothWays) {
  // Starts at 1 because 0 is the answer for an unknown keyword, as for "circle" below: a circle is
  // written as an ellipse.
  for (uint8_t kind = 1; kind <= gkRoundRect; ++kind)
    EXPECT_EQ(GraphKindOfKeyword(GraphKindKeyword(kind)), kind);
  EXPECT_STREQ(GraphKindKeyword(gkPolyline), "polyline");
  EXPECT_EQ(GraphKindKeyword(13), nullptr);
  EXPECT_EQ(GraphKindOfKeyword("circle"), 0);
}

TEST(GraphItemTest, ItemTextsStartWithTheirDefaults) {
  LoadGraphItemTexts();  // no interface language chosen: nothing changes
  // This is the raw template with its placeholder; the text further down has gone through
  // FormatStatusText, which puts the value in.
  EXPECT_EQ(GraphItemText(gitMouseZoneFullStatusText), QStringLiteral("Зона: %d"));
  EXPECT_STREQ(GraphItemTextKey(gitPolyMenuDelPointsSet), "PolyMenu_DelPointsSet");
  EXPECT_EQ(FormatStatusText(GraphItemText(gitContainerMoveStatus), "(1,2)"),
            QStringLiteral("Начало координат: (1,2)"));
}

TEST(GraphItemTest, PropertiesDialogAnswersFalseWithoutARegisteredOpener) {
  TTestBoxItem item(nullptr, 0, 0, 5, 5);
  EXPECT_FALSE(item.Edit(nullptr));
}

}  // namespace
