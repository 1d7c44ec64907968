// The off-screen picture of a subsystem: the area it draws, its state left
// as it was, and the renderer the service's picture files use.

#include "editor/scheme_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "editor_test_scheme.h"
#include "foundation/installed_slot.h"
#include "service_api/system_bitmap_tiles.h"

namespace {

// QImage::pixel returns an opaque pixel with 0xFF in its alpha byte, so both constants carry it
// too; without it the comparisons would fail.
constexpr QRgb kPictureWhite = 0xFFFFFFFF;
constexpr QRgb kBlockGrey = 0xFFC0C0C0;

class SchemePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 400, 300);
    AddEditorTestBlock(root_, "A", 40, 40);
    AddEditorTestBlock(root_, "B", 300, 200);
  }
  void TearDown() override { delete root_; }
  TMacroBlock* root_ = nullptr;
};

TEST_F(SchemePictureTest, DrawsAtTheZoomAskedForAndRestoresTheWindowState) {
  // A zoom other than 1 and a shown print zone are set so that the checks below can tell whether
  // the picture ignores both and leaves them unchanged on the root.
  root_->Zoom = 2.5;
  root_->EditorFlags |= efShowPrintZone;
  root_->PrintZone = {true, 20, 20, 100, 100};
  QImage picture;
  ASSERT_TRUE(MakeSchemePicture(root_, SchemePictureArea(root_, false), picture));
  EXPECT_EQ(picture.size(), QSize(400, 300));
  // A covers 40 to 69 on both axes, so (55, 55) is well inside its frame. At the window's zoom of
  // 2.5 it would start at 100 and this pixel would be white.
  EXPECT_EQ(picture.pixel(55, 55), kBlockGrey);    // A, 30 × 30 at zoom 1
  EXPECT_EQ(picture.pixel(315, 215), kBlockGrey);  // B
  EXPECT_EQ(picture.pixel(200, 100), kPictureWhite);
  // No frame of the print zone (one unit outside it).
  EXPECT_EQ(picture.pixel(19, 60), kPictureWhite);
  EXPECT_EQ(picture.pixel(60, 121), kPictureWhite);
  EXPECT_EQ(root_->Zoom, 2.5);
  EXPECT_TRUE(root_->EditorFlags & efShowPrintZone);
}

TEST_F(SchemePictureTest, TheZoneIsOfferedOnlyWhenUsedAndItsCornerIsTheOrigin) {
  EXPECT_FALSE(SchemePictureOffersZone(root_));
  root_->PrintZone = {false, 20, 20, 100, 100};
  EXPECT_FALSE(SchemePictureOffersZone(root_));
  // The used flag alone is not enough: a zone with a negative width is not offered either.
  root_->PrintZone = {true, 20, 20, -1, 100};
  EXPECT_FALSE(SchemePictureOffersZone(root_));
  root_->PrintZone = {true, 20, 20, 100, 100};
  EXPECT_TRUE(SchemePictureOffersZone(root_));
  EXPECT_EQ(SchemePictureArea(root_, true), QRect(20, 20, 100, 100));
  EXPECT_EQ(SchemePictureArea(root_, false), QRect(0, 0, 400, 300));
  QImage picture;
  ASSERT_TRUE(MakeSchemePicture(root_, SchemePictureArea(root_, true), picture));
  EXPECT_EQ(picture.size(), QSize(100, 100));
  // The picture's origin is the zone's corner, so A's corner lands at 40 - 20 = 20 on both axes,
  // and (19, 19) is still bare field.
  EXPECT_EQ(picture.pixel(20, 20), 0xFF000000u);  // A's frame, from (40, 40)
  EXPECT_EQ(picture.pixel(25, 25), kBlockGrey);
  EXPECT_EQ(picture.pixel(19, 19), kPictureWhite);
}

TEST_F(SchemePictureTest, TheRendererIsInstalledForTheServicesAndRemoved) {
  {
    // The inner braces matter: the renderer is uninstalled when this object is destroyed, which
    // has to happen before the last check of the test.
    const TInstallScope<bool> renderer(InstallSchemePictureRenderer, true);
    EXPECT_FALSE(renderer.Previous());
    // Installing returns the previous state: false for the first installation above, true here
    // because the renderer is already in place.
    EXPECT_TRUE(InstallSchemePictureRenderer(true));
    QImage picture(60, 60, QImage::Format_RGB32);
    ASSERT_TRUE(SubsystemPictureRenderer());
    // The caller supplies the image and the renderer fills it. Pixel (25, 25) shows scheme point
    // 30 + 25 = 55, the middle of A.
    ASSERT_TRUE(SubsystemPictureRenderer()(root_, 1.0, QRect(30, 30, 60, 60), picture));
    EXPECT_EQ(picture.pixel(25, 25), kBlockGrey);  // A at (40, 40)
  }
  EXPECT_FALSE(SubsystemPictureRenderer());
}

TEST_F(SchemePictureTest, TooLargeAPictureIsRefused) {
  // 100000 × 100000 is 10^10 pixels, about 40 GB at four bytes each. The call must report failure
  // and leave the caller's image null.
  root_->FieldWidth = 100000;
  root_->FieldHeight = 100000;
  QImage picture;
  EXPECT_FALSE(MakeSchemePicture(root_, SchemePictureArea(root_, false), picture));
  EXPECT_TRUE(picture.isNull());
}

}  // namespace
