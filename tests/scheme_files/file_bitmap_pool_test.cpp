/*
 * Loads bitmaps from temporary files through path instances and checks when two of them get the
 * same handler from the shared pool. One instance stays alive while others load the same file with
 * another mode or pixel, and the pool's count is then compared with the one taken beforehand.
 * Failed loads and a pixel just outside the image are covered too.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "scheme/file_bitmap_pool.h"
#include "scheme_file_test_support.h"

namespace {

TEST(FileBitmapPool, SharesByPathModeAndPixel) {
  QTemporaryDir dir;
  const QString path = dir.filePath("p.bmp");
  QImage image = FilledImage(4, 3, qRgb(10, 20, 30));
  image.setPixel(1, 1, qRgb(200, 0, 0));
  ASSERT_TRUE(image.save(path, "BMP"));
  // The pool is shared by the whole process, so the count is judged relative to this value.
  const int32_t before = FileBitmapPool().Count();
  struct Case {
    int32_t mode, x, y;
    bool shared;  // with the first load (mode 2 at 1,1)
  } cases[] = {{2, 1, 1, true}, {2, 0, 0, false}, {1, 1, 1, false}};
  TSharedBmpPathInstance first;
  ASSERT_TRUE(first.Load(path, 2, 1, 1));
  ASSERT_NE(first.Bitmap(), nullptr);
  EXPECT_TRUE(first.Bitmap()->FixedTransparentColor);
  EXPECT_EQ(first.Bitmap()->TransparentColor, 200u);  // red in the low byte
  for (const Case& c : cases) {
    TSharedBmpPathInstance other;
    ASSERT_TRUE(other.Load(path, c.mode, c.x, c.y));
    EXPECT_EQ(other.Handler() == first.Handler(), c.shared) << c.mode << " " << c.x;
  }
  EXPECT_EQ(FileBitmapPool().Count(), before + 1);  // the others went with their release
}

TEST(FileBitmapPool, MissingFilesAndEdgePixels) {
  QTemporaryDir dir;
  TSharedBmpPathInstance missing;
  EXPECT_FALSE(missing.Load(dir.filePath("none.bmp"), 0, 0, 0));
  EXPECT_FALSE(missing.Load(QString(), 0, 0, 0));
  EXPECT_EQ(missing.Bitmap(), nullptr);
  const QString path = dir.filePath("e.bmp");
  ASSERT_TRUE(FilledImage(4, 3, qRgb(1, 2, 3)).save(path, "BMP"));
  // A pixel on the right edge is outside the bitmap: opaque.
  TSharedBmpPathInstance edge;
  // Columns run from 0 to 3 in an image 4 wide, so x = 4 is the first outside; the load itself
  // still succeeds.
  ASSERT_TRUE(edge.Load(path, 2, 4, 0));
  EXPECT_FALSE(edge.Bitmap()->Transparent);
}

}  // namespace
