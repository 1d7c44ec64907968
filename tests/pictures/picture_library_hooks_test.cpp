// What blocks and model services reach through the picture library's hooks:
// object ids by point and rectangles by id, the picture's bindings by name,
// and a block picture drawn and outlined on a raster.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "picture_test_items.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

// Installs the hooks for one test and clears all three on the way out, so that no later test runs
// with hooks it did not ask for. Each test declares it first: locals are destroyed in reverse
// order, so the block and picture declared after it are torn down while the hooks still stand.
struct TInstalledPictureHooks {
  TInstalledPictureHooks() { InstallPictureLibraryHooks(); }
  ~TInstalledPictureHooks() {
    InstallPictureObjectHooks(nullptr);
    InstallPictureBindingHooks(nullptr);
    InstallBlockPictureHooks(nullptr);
  }
};

TEST(PictureLibraryHooksTest, ObjectIdsComeFromTheInnermostItemWithAnId) {
  TInstalledPictureHooks installed;
  TGraphContainer picture;
  auto* nested = new TGraphContainer(&picture);
  nested->ObjectId = 7;
  nested->MainX = 50;
  // MainX shifts this box to x 50..60 of the picture. The point 55 falls in it, and as the box has
  // no id the search goes outward to the container's 7.
  new TTestBoxItem(nested, 0, 0, 10, 10);  // no id of its own
  // Lands at x 70..80, so the point 75 gets the zone's own 5 and not the 7 around it.
  auto* zone = new TTestBoxItem(nested, 20, 0, 10, 10);
  zone->ObjectId = 5;
  TPictureObjectHooks* hooks = PictureObjectHooks();
  ASSERT_NE(hooks, nullptr);
  EXPECT_EQ(hooks->ObjectIdAt(&picture, 55, 5, 1), 7);
  EXPECT_EQ(hooks->ObjectIdAt(&picture, 75, 5, 1), 5);
  // A point on no item gives 0, which stands for no id.
  EXPECT_EQ(hooks->ObjectIdAt(&picture, 5, 5, 1), 0);
  TERect rect;
  // The rectangle comes back scaled: left (50 + 20) * 2 = 140, and each side 10 * 2 = 20.
  ASSERT_TRUE(hooks->ObjectRect(&picture, 5, 2.0, 0, rect));
  EXPECT_TRUE(rect.Equals(TERect(140, 0, 20, 20)));
  EXPECT_FALSE(hooks->ObjectRect(&picture, 6, 1.0, 0, rect));
}

TEST(PictureLibraryHooksTest, BlockBindingsGoThroughTheHooks) {
  TInstalledPictureHooks installed;
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  AddPictureTestVars(block, {{"px", 'D'}, {"on", 'L'}});
  SetPictureTestValue(block, "px", "12.5");
  auto* picture = new TGraphContainer;
  // A leftover relation, to show that setting the bindings resets it to 0 and does not merely
  // change the variable's name.
  picture->ShowCondition.Relation = 3;
  // The picture is on the heap and never deleted here: it passes to the block, which needs the
  // hooks to deal with it.
  block.SetPicture(picture);
  block.SetPictureBindings("px", "", "", "", "on", true, false, false, false, true);
  EXPECT_EQ(picture->XVar.Name, "px");
  EXPECT_EQ(picture->ShowCondition.Var.Name, "on");
  EXPECT_EQ(picture->ShowCondition.Relation, 0);
  // Until this call the items know only names; it resolves them against the block's variables, and
  // X then reads 12.5. Y was given no name and stays unbound.
  block.BindPictureVariables();
  TPictureBindingHooks* hooks = PictureBindingHooks();
  EXPECT_TRUE(hooks->IsBound(picture, pbX));
  EXPECT_FALSE(hooks->IsBound(picture, pbY));
  EXPECT_DOUBLE_EQ(hooks->BoundValue(picture, pbX), 12.5);
  std::string x, visibility;
  // A null pointer skips a binding the caller does not want.
  block.GetPictureBindings(&x, nullptr, &visibility, nullptr, nullptr);
  EXPECT_EQ(x, "px");
  EXPECT_EQ(visibility, "on");
}

TEST(PictureLibraryHooksTest, BlockPictureDrawsAndItsGhostUndoesItself) {
  TInstalledPictureHooks installed;
  TGraphContainer picture;
  new TTestBoxItem(&picture, 0, 0, 10, 5);
  TBlockPictureHooks* hooks = BlockPictureHooks();
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  TERect drawn;
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    drawn = hooks->DrawPicture(&picture, &painter, 10, 10, 2.0, false);
  }
  EXPECT_TRUE(drawn.Equals(TERect(10, 10, 20, 10)));
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
  // The far edge is drawn too: 10 + 10 * 2 = 30 across and 10 + 5 * 2 = 20 down, so column 31 is
  // the first one left white.
  EXPECT_EQ(image.pixel(30, 20), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(31, 20), qRgb(255, 255, 255));
  EXPECT_TRUE(hooks->PictureBounds(&picture, 10, 10, 2.0, false).Equals(drawn));

  // QImage shares its data until one side is written, so painting on the image leaves this copy as
  // it was.
  const QImage before = image;
  // The outline inverts what lies under it, so drawing it twice restores the image. At 30, 5 it
  // spans 30..40 by 5..10 and also meets the black corner of the picture at 30, 10, which has to
  // come back as well.
  for (int pass = 0; pass < 2; ++pass) {
    QPainter painter(&image);
    hooks->DrawPictureOutline(&picture, &painter, 30, 5, 1.0);
    if (pass == 0) {
      EXPECT_EQ(image.pixel(30, 5), qRgb(0, 0, 0)) << "inverted white";
    }
  }
  EXPECT_EQ(image, before);
}

TEST(PictureLibraryHooksTest, MirroredBlockPictureKeepsItsPlace) {
  TInstalledPictureHooks installed;
  TGraphContainer picture;
  auto* box = new TTestBoxItem(&picture, 10, 0, 20, 5);
  new TTestBoxItem(&picture, 40, 0, 10, 5);
  // The items span 10..50, and mirroring within that span sends x to 60 - x: the box at 10..30
  // moves to 30..50. A flip about zero alone would have left it at -30.
  BlockPictureHooks()->MirrorPicture(&picture, nullptr, true);
  EXPECT_TRUE(box->Box.Equals(TERect(30, 0, 20, 5)));
  // The clone is a raw pointer that the caller must free.
  std::unique_ptr<TGraphContainer> copy(BlockPictureHooks()->ClonePicture(&picture));
  EXPECT_TRUE(copy->SameAs(&picture));
}

}  // namespace
