// The picture container: its transform from bindings, searches by point and
// by id, translation ids, mirroring, copies, resizing and its editor
// feedback, which inverts pixels and so removes itself when drawn again.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>

#include "foundation/gdi_canvas.h"
#include "picture_test_items.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "scheme/macro_block.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

// Builds small trees of containers and test boxes, computes their transform through a TGraphView
// and checks the resulting positions, angles, pixels and texts. An item constructed with an owner
// joins that owner's list and is deleted with it, which is why children are plain new without a
// matching delete. Values from the block reach a container after BindVariables, and a view whose
// fifth member is true makes them count. Angles are in radians and grow counter-clockwise while y
// grows downwards, so a quarter turn takes a point on the right to the top.
const double kPi = std::acos(-1.0);

// Member order matters: nested is built from the address of picture, so picture must come first,
// and because members die in reverse order the picture is gone before the block its variables are
// bound to. The picture owns nested, so the raw pointer needs no delete.
struct TBoundPicture {
  TBoundPicture() {
    AddPictureTestVars(block, {{"x", 'D'}, {"n", 'I'}, {"a", 'D'}, {"k", 'D'}, {"v", 'L'}});
  }
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
  TGraphContainer picture;
  TGraphContainer* nested = new TGraphContainer(&picture);
};

TEST(GraphContainerTest, BindingsMoveTurnAndScaleTheItems) {
  TBoundPicture t;
  SetPictureTestValue(t.block, "x", "2.7");
  SetPictureTestValue(t.block, "n", "4");
  SetPictureTestValue(t.block, "a", "90");
  TGraphContainer& c = *t.nested;
  c.MainX = 10;
  c.XVar.Name = "x";
  // With gcfXMul the fractional value of x is multiplied by XMul and then truncated. The two angle
  // flags make a read as degrees and turn its sign, because a positive angle otherwise runs
  // counter-clockwise.
  c.Flags = gcfXMul | gcfAngleDegrees | gcfAngleClockwise;
  c.YVar.Name = "n";
  c.AngleVar.Name = "a";
  c.BindVariables(&t.block);
  const TGraphView owner{{100, 100}, 0, 1, 1, true};
  const TGraphTransform tr = c.ComputeTransform(owner, true, true);
  // The origin adds up as 100 + MainX 10 + 2 = 112 across and 100 + MainY 0 + 4 = 104 down.
  EXPECT_EQ(tr.Origin, (TPoint{112, 104}));  // trunc(2.7 · 1) = 2; the integer 4
  EXPECT_DOUBLE_EQ(tr.Angle, -kPi / 2);      // degrees, clockwise
  EXPECT_TRUE(c.CacheValid);
  EXPECT_EQ(c.CachedDx, 2);
  // Nothing was written to the block since the transform was computed, so the cached values still
  // agree. Changing n alone from 4 to 5 is enough to turn the answer.
  EXPECT_FALSE(c.VarsChanged());
  SetPictureTestValue(t.block, "n", "5");
  EXPECT_TRUE(c.VarsChanged());

  // Without the multiplier flag the integer value counts: 2.7 reads as 3
  // or 2 by the variable's own conversion, never 2.7.
  c.Flags = 0;
  const TGraphTransform plain = c.ComputeTransform(owner, true, false);
  // 110 is the owner's 100 plus MainX 10. The rest is taken from the block's own conversion, so
  // the test holds whichever way 2.7 becomes an integer.
  EXPECT_EQ(plain.Origin.x, 110 + t.block.ConnectorValueAsInt(c.XVar.VarLink));
}

TEST(GraphContainerTest, MissingAndInfiniteValuesCountAsZero) {
  TBoundPicture t;
  TGraphContainer& c = *t.nested;
  // The multiplier flag makes x count as a double; read as an integer it could not bring an
  // infinity into the transform.
  c.Flags = gcfXMul;
  c.XVar.Name = "x";
  c.AngleVar.Name = "a";
  c.ScaleVar.Name = "$DYN.nothing";  // bound, but no such variable
  c.BindVariables(&t.block);
  const TGraphView view{{0, 0}, 0, 1, 1, true};
  // An unreadable scale shrinks the picture to a point.
  EXPECT_EQ(c.ComputeTransform(view, true, false).Scale, 0.0);
  SetPictureTestValue(t.block, "x", "inf");
  SetPictureTestValue(t.block, "a", "inf");
  // Whether the text "inf" becomes an infinity depends on the conversion in use, so it is checked
  // through the same bound variable first; without one the remaining expectations would prove
  // nothing.
  if (!std::isinf(c.XVar.ReadDouble(&t.block))) GTEST_SKIP() << "no infinity text for doubles";
  const TGraphTransform tr = c.ComputeTransform(view, true, false);
  // With the infinite offset counted as 0 and MainX at 0, the origin stays at that of the view.
  EXPECT_EQ(tr.Origin, (TPoint{0, 0}));
  EXPECT_EQ(tr.Angle, 0.0);
}

TEST(GraphContainerTest, FixAngleStillPlacesTheMainPointByTheOwner) {
  TGraphContainer root;
  root.RotAngle = kPi / 2;
  auto* nested = new TGraphContainer(&root);
  nested->MainX = 100;
  nested->RotAngle = 0.25;
  // The nested picture now uses its own 0.25 instead of π/2 + 0.25, but its main point is still
  // turned by the owner's quarter turn, so (100, 0) lands on (0, -100).
  nested->InheritAngle = false;
  TGraphView view;
  const TGraphTransform outer = root.ComputeTransform(view, false, false);
  const TGraphTransform inner =
      nested->ComputeTransform(root.ItemView(view, outer), false, false);
  EXPECT_DOUBLE_EQ(inner.Angle, 0.25);
  EXPECT_EQ(inner.Origin, (TPoint{0, -100}));  // 100 turned by 90°
}

TEST(GraphContainerTest, FalseVisibilityHidesEverythingButTheMarks) {
  TBoundPicture t;
  auto* box = new TTestBoxItem(t.nested, 0, 0, 10, 10);
  box->ObjectId = 4;
  t.nested->ShowCondition.Var.Name = "v";
  // Binding starts at the outer picture and has to reach the condition of the nested one; v has
  // not been set yet, so the condition is false.
  t.picture.BindVariables(&t.block);
  const TGraphView view{{0, 0}, 0, 1, 1, true};
  EXPECT_TRUE(t.nested->GetRect(view).IsEmpty());
  EXPECT_EQ(t.picture.FindObjectAt(TPoint{5, 5}, view), nullptr);
  TERect rect;
  EXPECT_FALSE(t.picture.FindObjectRect(4, rect, view));
  QImage image(30, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  // QImage shares its data until one side is written, so drawing into image would detach it and
  // leave this copy white.
  const QImage blank = image;
  {
    // The canvas lives in its own block, so it is finished before the image is compared.
    TCanvas canvas(&image);
    t.picture.Draw(canvas, view, nullptr);
  }
  EXPECT_EQ(image, blank);
  SetPictureTestValue(t.block, "v", "1");
  // The condition reads the variable anew at each search: after v becomes 1 the box is found
  // without binding again.
  EXPECT_EQ(t.picture.FindObjectAt(TPoint{5, 5}, view), box);
  // Without variables the condition is not asked.
  EXPECT_FALSE(t.nested->GetRect(TGraphView{}).IsEmpty());
}

TEST(GraphContainerTest, SearchesFindTheTopmostItemAndLookIntoNestedPictures) {
  TGraphContainer picture;
  auto* lower = new TTestBoxItem(&picture, 0, 0, 20, 20);
  auto* upper = new TTestBoxItem(&picture, 10, 10, 20, 20);
  auto* nested = new TGraphContainer(&picture);
  nested->MainX = 100;
  nested->ObjectId = 9;
  auto* inner = new TTestBoxItem(nested, 0, 0, 10, 10);
  // This second box leaves a gap from x = 110 to 120 in outer coordinates. The point (115, 5) lies
  // in the gap, inside the extent of the nested picture but on no item, so the deep search finds
  // nothing there.
  new TTestBoxItem(nested, 20, 0, 10, 10);
  const TGraphView view;
  // Both boxes cover (15, 15); the one appended later is drawn on top and wins.
  EXPECT_EQ(picture.FindObjectAt(TPoint{15, 15}, view), upper);
  EXPECT_EQ(picture.FindObjectAt(TPoint{5, 5}, view), lower);
  EXPECT_EQ(picture.FindObjectAt(TPoint{105, 5}, view), inner);
  EXPECT_EQ(picture.FindObjectAt(TPoint{115, 5}, view), nullptr);
  // Direct items only, the nested picture itself included.
  EXPECT_EQ(picture.FindItemAt(TPoint{105, 5}, view), nested);
  TERect rect;
  ASSERT_TRUE(picture.FindObjectRect(9, rect, view));
  // TERect takes left, top, width and height. The two inner boxes span 0 to 30, moved by MainX
  // 100.
  EXPECT_TRUE(rect.Equals(TERect(100, 0, 30, 10)));
  inner->ObjectId = 3;
  ASSERT_TRUE(picture.FindObjectRect(3, rect, view));
  // An id inside a nested picture is found as well, and its rectangle comes back in the
  // coordinates of the outer view, not of its owner.
  EXPECT_TRUE(rect.Equals(TERect(100, 0, 10, 10)));
  EXPECT_FALSE(picture.FindObjectRect(77, rect, view));
  // A failed search empties the rectangle, so the result of the search before does not linger in
  // it.
  EXPECT_TRUE(rect.IsEmpty());
}

TEST(GraphContainerTest, NewTranslIdSkipsUsedIds) {
  TGraphContainer picture;
  auto* a = new TTestBoxItem(&picture, 0, 0, 5, 5);
  auto* b = new TTestBoxItem(&picture, 0, 0, 5, 5);
  a->TranslId = 1;
  b->TranslId = 2;
  picture.LastChildTranslId = 1;
  // Counting goes on from LastChildTranslId: 2 comes next but belongs to b, so 3 is returned.
  EXPECT_EQ(picture.NewTranslId(), 3u);
  picture.LastChildTranslId = 0;
  EXPECT_EQ(picture.NewTranslId(), 1u);  // the items are not looked at
  // A nested picture takes its own id from its owner first.
  auto* nested = new TGraphContainer(&picture);
  picture.LastChildTranslId = 2;
  // The nested picture has no id yet, so it first draws one from its owner, where 2 is the last
  // and 3 is free. Its own counter starts at 0 and hands out 1.
  EXPECT_EQ(nested->NewTranslId(), 1u);
  EXPECT_EQ(nested->TranslId, 3u);
  // Clearing resets the counter together with the ids of the items.
  picture.ClearTranslId();
  EXPECT_EQ(nested->TranslId, 0u);
  EXPECT_EQ(picture.LastChildTranslId, 0u);
}

TEST(GraphContainerTest, FlipContentMirrorsInPlace) {
  TGraphContainer empty;
  EXPECT_FALSE(empty.FlipContent(nullptr, true, false));

  TGraphContainer picture;
  auto* a = new TTestBoxItem(&picture, 10, 0, 15, 5);
  auto* b = new TTestBoxItem(&picture, 30, 2, 20, 5);
  // With nothing selected all items mirror around their common extent, 10 to 50, so x becomes 60 -
  // x: a goes from 10..25 to 35..50 and b from 30..50 to 10..30.
  ASSERT_TRUE(picture.FlipContent(nullptr, true, false));
  EXPECT_TRUE(a->Box.Equals(TERect(35, 0, 15, 5)));
  EXPECT_TRUE(b->Box.Equals(TERect(10, 2, 20, 5)));
  // Vertically, the selected item only, around its own extent.
  b->Selected = true;
  // The extent of b alone is 2 to 7, and mirroring a box around its own middle gives the same box;
  // a would move if it were included.
  ASSERT_TRUE(picture.FlipContent(nullptr, false, true));
  EXPECT_TRUE(b->Box.Equals(TERect(10, 2, 20, 5)));
  EXPECT_TRUE(a->Box.Equals(TERect(35, 0, 15, 5)));
}

TEST(GraphContainerTest, CloneCopiesDeeplyAndCompares) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  nested->MainX = 4;
  nested->RotAngle = 0.5;
  nested->Flags = gcfXMul;
  nested->XMul = 3;
  nested->XVar.Name = "x";
  nested->ShowCondition.Var.Name = "v";
  nested->ShowCondition.Relation = 2;
  nested->ShowCondition.SetOperand("3");
  nested->TranslId = 2;
  nested->Selected = true;
  new TTestBoxItem(nested, 1, 2, 3, 4);
  // A clone made without an owner is free, so the test holds it until root takes it over;
  // release() then leaves the deletion to root.
  std::unique_ptr<TGraphItem> copy(nested->Clone(nullptr));
  auto* c = static_cast<TGraphContainer*>(copy.get());
  // Selection belongs to the edited item and is not carried over, unlike TranslId, which CopyFrom
  // is shown to copy below.
  EXPECT_FALSE(c->Selected);
  EXPECT_EQ(c->ItemCount(), 1);
  EXPECT_NE(c->First, nested->First);
  c->AppendTo(&root);
  copy.release();
  EXPECT_TRUE(c->SameAs(nested));
  c->XMul = 4;
  EXPECT_FALSE(c->SameAs(nested));
  c->Flags = nested->Flags = 0;  // XMul only counts with its flag
  EXPECT_TRUE(c->SameAs(nested));
  // Equality goes down into the items: one changed box coordinate makes the containers differ.
  static_cast<TTestBoxItem*>(c->First)->Box.Left = 9;
  EXPECT_FALSE(c->SameAs(nested));

  TGraphContainer target;
  new TTestBoxItem(&target, 0, 0, 5, 5);
  // CopyFrom adds copies to the items already there, hence 1 + 1 = 2, while fields such as MainX
  // are overwritten.
  target.CopyFrom(nested);
  EXPECT_EQ(target.ItemCount(), 2);
  EXPECT_EQ(target.MainX, 4);
  EXPECT_EQ(target.TranslId, 2u);
}

TEST(GraphContainerTest, SetBoundsScalesByTheWidthUnlessTheScaleIsFixed) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  new TTestBoxItem(nested, 0, 0, 40, 10);
  // The reference keeps the state from before the resize, and the new bounds are measured against
  // it: 80 / 40 gives the factor 2. The unchanged height plays no part.
  std::unique_ptr<TGraphItem> reference(nested->Clone(nullptr));
  nested->SetBounds(TERect(0, 0, 80, 10), reference.get(), TGraphView{});
  EXPECT_DOUBLE_EQ(nested->ScaleFactor, 2.0);
  nested->ScaleFactor = 1;
  nested->InheritScale = false;
  static_cast<TGraphContainer*>(reference.get())->InheritScale = false;
  // With its own fixed scale the picture ignores the doubled width and just follows the left edge
  // from 0 to 20.
  nested->SetBounds(TERect(20, 0, 80, 10), reference.get(), TGraphView{});
  EXPECT_DOUBLE_EQ(nested->ScaleFactor, 1.0);
  EXPECT_EQ(nested->MainX, 20);
}

TEST(GraphContainerTest, DraggingTheMainPointKeepsTheDrawingInPlace) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  nested->MainX = 10;
  auto* box = new TTestBoxItem(nested, 0, 0, 10, 10);
  const TGraphView view;
  TPoint start;
  int32_t handle = -1;
  // The first argument is the phase: 1 presses and fills start and handle, 2 moves and reports the
  // status, 3 releases and applies. Handle 0 is the main point.
  nested->TrackHandle(1, nullptr, TPoint{10, 0}, view, start, handle, nullptr);
  EXPECT_EQ(handle, 0);
  QString status;
  nested->TrackHandle(2, nullptr, TPoint{15, 3}, view, start, handle, &status);
  EXPECT_EQ(status, QStringLiteral("Начало координат: (15,3)"));
  nested->TrackHandle(3, nullptr, TPoint{15, 3}, view, start, handle, nullptr);
  EXPECT_EQ(nested->GetMainPoint(), (TPoint{15, 3}));
  // The box took the opposite shift, to (-5, -3), so with the main point at (15, 3) it still
  // appears at (10, 0).
  EXPECT_TRUE(box->GetRect(TGraphView{{15, 3}}).Equals(TERect(10, 0, 10, 10)));

  // A picture of scale 0 has no way back for its items: the main point moves
  // and nothing is divided by zero.
  nested->ScaleFactor = 0;
  nested->TrackHandle(3, nullptr, TPoint{25, 3}, view, start, handle, nullptr);
  // The drag counts from the press at (10, 0), still kept in start: (25, 3) is (15, 3) away, added
  // to the old main point (15, 3).
  EXPECT_EQ(nested->GetMainPoint(), (TPoint{30, 6}));
  EXPECT_EQ(box->GetMainPoint(), (TPoint{-5, -3}));
}

TEST(GraphContainerTest, TurningHandleSetsTheAngleOfThePointerDirection) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  new TTestBoxItem(nested, 0, 0, 10, 10);
  const TGraphView view;
  TPoint start;
  int32_t handle = -1;
  nested->TrackHandle(1, nullptr, TPoint{50, 1}, view, start, handle, nullptr);
  ASSERT_EQ(handle, 1);
  nested->TrackHandle(3, nullptr, TPoint{0, -40}, view, start, handle, nullptr);
  // The pointer is straight above the main point, and up is a quarter turn because y grows
  // downwards.
  EXPECT_DOUBLE_EQ(nested->RotAngle, kPi / 2);
  // The negative distance puts the near handle 25 units behind the main point, opposite to the
  // direction of the angle.
  nested->TrackHandle(1, nullptr, nested->HandlePoint(-25, TPoint{}, 1), view, start, handle,
                      nullptr);
  ASSERT_EQ(handle, 2);
  nested->TrackHandle(3, nullptr, TPoint{-30, 0}, view, start, handle, nullptr);
  EXPECT_DOUBLE_EQ(nested->RotAngle, 0.0);  // the near handle points backwards
}

TEST(GraphContainerTest, EditorFeedbackRemovesItselfWhenDrawnAgain) {
  TGraphContainer root;
  auto* nested = new TGraphContainer(&root);
  nested->MainX = 40;
  nested->MainY = 40;
  new TTestBoxItem(nested, -20, -10, 30, 20);
  auto* other = new TTestBoxItem(&root, 5, 5, 10, 10);
  other->Selected = nested->Selected = true;
  QImage image(100, 100, QImage::Format_RGB32);
  // Each pixel gets a different colour, so a pixel restored from the wrong place would show.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) image.setPixel(x, y, qRgb(x * 2, y * 2, 90));
  const QImage before = image;
  const TGraphView view;
  const auto feedback = [&] {
    TCanvas canvas(&image);
    nested->DrawSelection(canvas, view);
    root.DrawSelectedOutlines(canvas, view, true);
    // Feedback draws in inverting modes and must put the plain ones back, or later drawing on the
    // same canvas would invert too.
    EXPECT_EQ(canvas.PenMode(), pmCopy);
    EXPECT_EQ(canvas.CopyMode(), cmSrcCopy);
  };
  feedback();
  // The selection mark sits on the main point (the cross of the outline's
  // mark inverts its centre twice).
  EXPECT_EQ(image.pixel(40, 40), ~before.pixel(40, 40) | 0xFF000000u);
  // The outline of the other selected item, and the rotation handle.
  EXPECT_EQ(image.pixel(15, 10), ~before.pixel(15, 10) | 0xFF000000u);
  // The handle sits 50 to the right of the main point (40, 40). Inverting clears the opaque alpha
  // byte, so the expected value sets it again.
  EXPECT_EQ(image.pixel(90, 41), ~before.pixel(90, 41) | 0xFF000000u);
  feedback();
  EXPECT_EQ(image, before);
}

TEST(GraphContainerTest, MarksAndOutlinesCoverTheDocumentedPixels) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TCanvas canvas(&image);
    TGraphContainer::DrawMainPointMark(canvas, TPoint{20, 20}, 1);
    TGraphContainer::DrawMainPointMark(canvas, TPoint{5, 5}, 0);  // a root has none
  }
  // Both ends are included: 20 - 10 = 10 and 20 + 10 = 30 are black, while 9 and 31 stay white.
  EXPECT_EQ(image.pixel(10, 20), qRgb(0, 0, 0));  // the cross reaches 10 each way
  EXPECT_EQ(image.pixel(30, 20), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(9, 20), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(31, 20), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(20, 30), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(GraphContainerTest, StatusTextAndMenu) {
  TGraphContainer picture;
  picture.MainX = 3;
  picture.MainY = -4;
  picture.RotAngle = kPi / 4;
  picture.ScaleFactor = 1.5;
  // The angle is shown in degrees with two decimals and the scale with four, though the fields
  // hold radians and a plain factor.
  EXPECT_EQ(picture.GetStatusText(),
            QStringLiteral("Система: начало координат (3,-4), угол 45.00°, масштаб 1.5000"));
  // Starts false so that the accepted command is seen to set it; the two refused calls below are
  // judged by their return value alone.
  bool own = false;
  EXPECT_TRUE(picture.MenuCommand(nullptr, 1, 0, false, 0, 0, nullptr, own));
  EXPECT_TRUE(own);
  EXPECT_FALSE(picture.MenuCommand(nullptr, 1, 1, false, 0, 0, nullptr, own));
  EXPECT_FALSE(picture.MenuCommand(nullptr, 2, 0, false, 0, 0, nullptr, own));
}

TEST(GraphContainerTest, DeletingAPictureDeletesItsWholeTree) {
  // Counts destructor runs through a pointer to a counter that must outlive the picture. The items
  // sit at three depths, so a count of 3 means deletion went down through each nested level.
  struct TCountedBox : TTestBoxItem {
    TCountedBox(TGraphContainer* owner, int* count) : TTestBoxItem(owner, 0, 0, 5, 5), n(count) {}
    ~TCountedBox() override { ++*n; }
    int* n;
  };
  int deleted = 0;
  auto* picture = new TGraphContainer;
  new TCountedBox(picture, &deleted);
  auto* nested = new TGraphContainer(picture);
  new TCountedBox(nested, &deleted);
  new TCountedBox(new TGraphContainer(nested), &deleted);
  delete picture;
  EXPECT_EQ(deleted, 3);
}

}  // namespace
