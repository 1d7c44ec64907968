// Pictures of library objects in the paired image lists.

#include <gtest/gtest.h>

#include "library/lib_image_list.h"
#include "library/library_object_pictures.h"
#include "library_fixture.h"

namespace {

// Loads object pictures into a list of large and a list of small images. One index has to fit both
// lists, so they must grow together whenever both are passed.
class LibraryObjectPictures : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    // Default images: two plain ones and their hidden variants.
    for (int i = 0; i < 4; ++i) {
      // The pixels are left unset because only the number of images matters. Four in each list
      // make 4 the next index, and the hidden variant of image i is at i + 2.
      large.Add(QImage(32, 32, QImage::Format_ARGB32));
      small.Add(QImage(16, 16, QImage::Format_ARGB32));
    }
  }
  TLibImageList large{32, 32};
  TLibImageList small{16, 16};
};

// qRgb already sets the alpha to 255, so adding 0xFF000000 in the checks does not change the
// value; it spells out that the pixel must be opaque.
const QRgb kGreen = qRgb(0, 160, 0);

TEST_F(LibraryObjectPictures, ASmallBitmapAloneServesBothListsUnderOneIndex) {
  Picture(lib_ + QStringLiteral("Gain.b16"), 16, kGreen, "BMP");
  // Only a 16x16 file exists, so the large image is made by enlarging it. Both lists receive an
  // image even so, which keeps their indices equal.
  const int32_t index = LoadObjectIcons(lib_ + QStringLiteral("Gain.blk"), QString(), 1, 2, false,
                                        &large, &small);
  EXPECT_EQ(index, 4);
  ASSERT_EQ(large.Count(), 5);
  ASSERT_EQ(small.Count(), 5);
  EXPECT_EQ(large.Image(4).size(), QSize(32, 32));
  EXPECT_EQ(large.Image(4).pixel(20, 5), kGreen | 0xFF000000u);
  // The bottom-left colour is transparent.
  EXPECT_EQ(qAlpha(small.Image(4).pixel(0, 15)), 0);
}

TEST_F(LibraryObjectPictures, AHiddenSmallBitmapAloneGivesTheLargeListTheMarkedPicture) {
  Picture(lib_ + QStringLiteral("Gain.b16"), 16, kGreen, "BMP");
  const int32_t index = LoadObjectIcons(lib_ + QStringLiteral("Gain.blk"), QString(), 1, 2, true,
                                        &large, &small);
  EXPECT_EQ(index, 4);
  ASSERT_EQ(large.Count(), 5);
  EXPECT_EQ(large.Image(4).size(), QSize(32, 32));
  // The small copy's mark in its top-left corner, enlarged with it.
  EXPECT_NE(small.Image(4).pixel(1, 1), kGreen | 0xFF000000u);
  // The enlargement doubles each side, so large pixel (2, 2) comes from small pixel (1, 1), inside
  // the mark. Pixel (24, 24) comes from (12, 12), which the mark does not reach.
  EXPECT_EQ(large.Image(4).pixel(2, 2), small.Image(4).pixel(1, 1));
  EXPECT_EQ(large.Image(4).pixel(24, 24), kGreen | 0xFF000000u);
}

TEST_F(LibraryObjectPictures, AnyFileSizedBitmapIsStretchedAndOnlyTheSmallCopyIsMarked) {
  Picture(lib_ + QStringLiteral("Gain.bmp"), 48, kGreen, "BMP");
  // Both sizes are made from the 48x48 file. The large one is not enlarged from the small copy
  // here, so the mark does not reach it.
  const int32_t index = LoadObjectIcons(lib_ + QStringLiteral("Gain.blk"), QString(), 1, 2, true,
                                        &large, &small);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(small.Image(4).size(), QSize(16, 16));
  EXPECT_EQ(large.Image(4).size(), QSize(32, 32));
  // The mark is grey in the top-left corner; elsewhere the picture's colour.
  EXPECT_NE(small.Image(4).pixel(1, 1), kGreen | 0xFF000000u);
  EXPECT_EQ(large.Image(4).pixel(1, 1), kGreen | 0xFF000000u);
  EXPECT_EQ(small.Image(4).pixel(12, 12), kGreen | 0xFF000000u);
}

TEST_F(LibraryObjectPictures, WithoutPicturesTheDefaultIndexAndNothingAdded) {
  Lib(QStringLiteral("Plain.blk"));
  EXPECT_EQ(LoadObjectIcons(lib_ + QStringLiteral("Plain.blk"), QString(), 1, 2, false, &large, &small), 1);
  // The hidden default is found by adding the 2 plain images to the default index: 1 + 2 = 3.
  EXPECT_EQ(LoadObjectIcons(lib_ + QStringLiteral("Plain.blk"), QString(), 1, 2, true, &large, &small), 3);
  EXPECT_EQ(large.Count(), 4);
  EXPECT_EQ(small.Count(), 4);
}

TEST_F(LibraryObjectPictures, SizedIconsGoToTheirListsAndLinksShowTheirTargets) {
  Picture(lib_ + QStringLiteral("T/Target.i16"), 16, kGreen, "PNG");
  Picture(lib_ + QStringLiteral("T/Target.i32"), 32, qRgb(0, 0, 200), "PNG");
  const QString link = Lib(QStringLiteral("Link.pth"));
  // The pictures are looked up beside the target, not beside the link, which has none of its own.
  const int32_t index = LoadObjectIcons(link, lib_ + QStringLiteral("T/Target.blk"), 1, 2, false,
                                        &large, &small);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(small.Image(4).pixel(5, 5), kGreen | 0xFF000000u);
  EXPECT_EQ(large.Image(4).pixel(5, 5), qRgb(0, 0, 200) | 0xFF000000u);
  // Only the small list (a folder tree): added there alone.
  const int32_t treeIndex = LoadObjectIcons(link, lib_ + QStringLiteral("T/Target.blk"), 0, 1,
                                            false, nullptr, &small);
  EXPECT_EQ(treeIndex, 5);
  EXPECT_EQ(large.Count(), 5);
}

TEST(LibraryBitmapMask, TheTransparentColourIsTheBottomLeftPixelWhateverTheShape) {
  // In an image 4 wide and 10 high the bottom-left pixel is (0, 9). Taking the width for the
  // height would read (0, 3) and find the fill colour; the wide image tests the opposite shape.
  QImage tall(4, 10, QImage::Format_RGB32);
  tall.fill(qRgb(1, 1, 1));
  tall.setPixel(0, 9, qRgb(9, 9, 9));
  EXPECT_EQ(LibraryBitmapMaskColour(tall), qRgb(9, 9, 9));
  QImage wide(10, 4, QImage::Format_RGB32);
  wide.fill(qRgb(1, 1, 1));
  wide.setPixel(0, 3, qRgb(7, 7, 7));
  EXPECT_EQ(LibraryBitmapMaskColour(wide), qRgb(7, 7, 7));
}

}  // namespace
