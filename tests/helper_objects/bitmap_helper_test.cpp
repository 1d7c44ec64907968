#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>
#include <stdexcept>
#include <string>

#include "execution/block_call_stack.h"
#include "helper_objects/bitmap_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/file_bitmap_pool.h"
#include "service_api/zpx_model_api.h"

namespace {

// A 4 x 3 bitmap whose every pixel has its own colour: (x, y) is
// rgb(10 + x, 20 + y, 30).
QImage NumberedImage() {
  QImage image(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgb(10 + x, 20 + y, 30));
  return image;
}

uint32_t ColorRef(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

class BitmapHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = (dir_.path() + "/numbered.bmp").toStdString();
    ASSERT_TRUE(NumberedImage().save(QString::fromStdString(file_), "BMP"));
  }
  void TearDown() override { HelperObjects().DeleteAll(); }

  TBitmapHelper* FileBitmap(int32_t type = 0, int32_t x = 0, int32_t y = 0) {
    return Linked(new TBitmapHelper(file_.c_str(), type, x, y));
  }
  static TBitmapHelper* Linked(TBitmapHelper* bitmap) {
    LinkNewHelperObject(bitmap);
    return bitmap;
  }

  QTemporaryDir dir_;
  std::string file_;
};

TEST_F(BitmapHelperTest, ObjectsOfOneFileAndTransparencyShareOnePooledBitmap) {
  const int32_t pooledBefore = FileBitmapPool().Count();
  TBitmapHelper* a = FileBitmap(2, 1, 1);
  TBitmapHelper* b = FileBitmap(2, 1, 1);
  TBitmapHelper* c = FileBitmap(2, 1, 2);  // another point: another bitmap
  ASSERT_NE(a->SharedEntry(), nullptr);
  EXPECT_EQ(a->SharedEntry(), b->SharedEntry());
  EXPECT_EQ(a->Held(), b->Held());
  EXPECT_NE(a->SharedEntry(), c->SharedEntry());
  EXPECT_EQ(FileBitmapPool().Count(), pooledBefore + 2);
  EXPECT_EQ(a->SharedEntry()->RefCount, 2);

  // Changing one object's transparency gives it another pooled bitmap and
  // leaves the other alone.
  const TBitmapPicture* shared = b->Held();
  zpxSetObjectInt(a, 6, 0, 1);
  EXPECT_NE(a->SharedEntry(), b->SharedEntry());
  EXPECT_TRUE(a->Held()->Transparent);
  EXPECT_FALSE(a->Held()->FixedTransparentColor);
  EXPECT_EQ(b->Held(), shared);
  EXPECT_TRUE(shared->FixedTransparentColor);
  EXPECT_EQ(shared->TransparentColor, ColorRef(11, 21, 30));
  EXPECT_EQ(b->SharedEntry()->RefCount, 1);
  // The same values again change nothing; for type 2 the point counts.
  const TSharedBmpPathHandler* entry = b->SharedEntry();
  zpxSetObjectInt(b, 7, 0, 1);
  EXPECT_EQ(b->SharedEntry(), entry);
  zpxSetObjectInt(b, 7, 0, 2);
  EXPECT_NE(b->SharedEntry(), c->SharedEntry());
  EXPECT_EQ(b->Held()->TransparentColor, ColorRef(12, 21, 30));
  EXPECT_EQ(FileBitmapPool().Count(), pooledBefore + 3);  // the 1,1 entry went with its last user

  HelperObjects().DeleteAll();
  EXPECT_EQ(FileBitmapPool().Count(), pooledBefore);
}

TEST_F(BitmapHelperTest, TransparencyTypeAndPoint) {
  const struct {
    int32_t Type, X, Y;
    bool Transparent, Fixed;
    uint32_t Color;
  } cases[] = {
      {0, 1, 1, false, false, 0},
      {1, 0, 0, true, false, 0},
      {2, 0, 0, true, true, ColorRef(10, 20, 30)},
      {2, 3, 2, true, true, ColorRef(13, 22, 30)},
      // On or past the right or bottom edge, or before the left or top one:
      // opaque.
      {2, 4, 0, false, false, 0},
      {2, 0, 3, false, false, 0},
      {2, -1, 0, false, false, 0},
      {2, 0, -1, false, false, 0},
      {7, 0, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Type) + " at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    // Pooled file bitmaps and manual ones apply it alike.
    TBitmapHelper* file = FileBitmap(c.Type, c.X, c.Y);
    TBitmapHelper* manual = Linked(new TBitmapHelper(4, 3));
    int32_t size = 0;
    void* buffer = FileBitmap()->MakeDynamicBuffer(&size);
    ASSERT_EQ(manual->LoadFromBuffer(buffer, size), 1);
    zpxFree(buffer);
    manual->SetTransparency(c.Type, c.X, c.Y);
    for (TBitmapHelper* bitmap : {file, manual}) {
      const TBitmapPicture* held = bitmap->Held();
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held->Transparent, c.Transparent);
      EXPECT_EQ(held->FixedTransparentColor, c.Fixed);
      if (c.Fixed) {
        EXPECT_EQ(held->TransparentColor, c.Color);
      }
      EXPECT_EQ(zpxGetObjectInt(bitmap, 6, 0), c.Type);
      EXPECT_EQ(zpxGetObjectInt(bitmap, 7, 0), c.X);
      EXPECT_EQ(zpxGetObjectInt(bitmap, 8, 0), c.Y);
    }
  }
}

TEST_F(BitmapHelperTest, ABufferRestoresImageSizeAndTransparency) {
  TBitmapHelper* source = FileBitmap(2, 3, 1);
  int32_t size = -1;
  void* buffer = zpxGetObjectInt(source, 2, 0) ? source->MakeDynamicBuffer(&size) : nullptr;
  ASSERT_NE(buffer, nullptr);
  // The bitmap file image (its length in the file header), then 1 + 1 + 4
  // bytes of transparency and the three integers.
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  ASSERT_GT(size, 14);
  ASSERT_EQ(bytes[0], 'B');
  ASSERT_EQ(bytes[1], 'M');
  uint32_t imageSize = 0;
  std::memcpy(&imageSize, bytes + 2, 4);
  ASSERT_EQ(size, int32_t(imageSize) + 18);
  const uint8_t tail[18] = {1, 1, 13, 21, 30, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes + imageSize, tail, sizeof tail), 0);

  TBitmapHelper* copy = Linked(new TBitmapHelper(0, 0));
  EXPECT_EQ(zpxGetObjectInt(copy, 2, 0), 0);
  ASSERT_EQ(copy->LoadFromBuffer(buffer, size), 1);
  zpxFree(buffer);
  EXPECT_TRUE(copy->Manual());
  EXPECT_EQ(copy->SharedEntry(), nullptr);
  EXPECT_EQ(zpxGetObjectInt(copy, 3, 0), 4);
  EXPECT_EQ(zpxGetObjectInt(copy, 4, 0), 3);
  EXPECT_EQ(zpxGetObjectInt(copy, 6, 0), 2);
  EXPECT_EQ(zpxGetObjectInt(copy, 7, 0), 3);
  EXPECT_EQ(zpxGetObjectInt(copy, 8, 0), 1);
  const TBitmapPicture* held = copy->Held();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->Transparent);
  EXPECT_TRUE(held->FixedTransparentColor);
  EXPECT_EQ(held->TransparentColor, ColorRef(13, 21, 30));
  EXPECT_EQ(held->Image.convertToFormat(QImage::Format_RGB32), NumberedImage());

  // Automatic mode goes through as well.
  TBitmapHelper* automatic = FileBitmap(1);
  buffer = automatic->MakeDynamicBuffer(&size);
  ASSERT_EQ(copy->LoadFromBuffer(buffer, size), 1);
  zpxFree(buffer);
  EXPECT_TRUE(copy->Held()->Transparent);
  EXPECT_FALSE(copy->Held()->FixedTransparentColor);
  EXPECT_EQ(zpxGetObjectInt(copy, 6, 0), 1);
}

TEST_F(BitmapHelperTest, BuffersThatHoldNoBitmap) {
  TBitmapHelper* bitmap = FileBitmap();
  const char junk[] = "BM not a bitmap at all, only text";
  EXPECT_EQ(bitmap->LoadFromBuffer(junk, sizeof junk), 0);
  EXPECT_TRUE(bitmap->Manual());
  EXPECT_EQ(bitmap->Held(), nullptr);
  EXPECT_EQ(bitmap->SharedEntry(), nullptr);

  // A whole image without its transparency tail is no bitmap either.
  int32_t size = 0;
  void* buffer = FileBitmap()->MakeDynamicBuffer(&size);
  EXPECT_EQ(bitmap->LoadFromBuffer(buffer, size - 1), 0);
  EXPECT_EQ(bitmap->Held(), nullptr);
  ASSERT_EQ(bitmap->LoadFromBuffer(buffer, size), 1);
  zpxFree(buffer);
  // No buffer: emptied, which counts as success.
  EXPECT_EQ(bitmap->LoadFromBuffer(nullptr, 10), 1);
  EXPECT_EQ(bitmap->Held(), nullptr);
  EXPECT_EQ(bitmap->MakeDynamicBuffer(&size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(BitmapHelperTest, FileAndManualBitmapsBySizeCommandsAndName) {
  // A missing file still gives an object, without a bitmap.
  TBitmapHelper* missing = Linked(new TBitmapHelper((dir_.path() + "/none.bmp").toUtf8().constData(), 0, 0, 0));
  EXPECT_EQ(zpxGetObjectInt(missing, 2, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(missing, 3, 0), 0);

  // Sizes of a file bitmap are the pooled bitmap's and cannot be set.
  TBitmapHelper* file = FileBitmap();
  zpxSetObjectInt(file, 9, 0, 40);
  zpxSetObjectInt(file, 10, 0, 30);
  EXPECT_FALSE(file->Manual());
  EXPECT_EQ(zpxGetObjectInt(file, 9, 0), 4);
  EXPECT_EQ(zpxGetObjectInt(file, 10, 0), 3);

  // A manual bitmap is re-made at a new size.
  TBitmapHelper* manual = Linked(new TBitmapHelper(0, 5));
  EXPECT_EQ(zpxGetObjectInt(manual, 2, 0), 0);
  zpxSetObjectInt(manual, 9, 0, 7);
  ASSERT_EQ(zpxGetObjectInt(manual, 2, 0), 1);
  EXPECT_EQ(manual->Held()->Image.size(), QSize(7, 5));
  zpxSetObjectInt(manual, 10, 0, 0);
  EXPECT_EQ(zpxGetObjectInt(manual, 2, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(manual, 4, 0), 0);

  // Command 11 copies a file bitmap into a manual one; command 5 drops all.
  EXPECT_EQ(zpxCommandObject(file, 11), 1);
  EXPECT_TRUE(file->Manual());
  EXPECT_EQ(file->SharedEntry(), nullptr);
  EXPECT_EQ(file->Held()->Image.convertToFormat(QImage::Format_RGB32), NumberedImage());
  EXPECT_EQ(zpxGetObjectInt(file, 3, 0), 4);
  EXPECT_EQ(zpxCommandObject(file, 5), 1);
  EXPECT_EQ(zpxGetObjectInt(file, 2, 0), 0);
  EXPECT_EQ(zpxCommandObject(file, 4), 0);

  // Naming a file turns a manual object into a file one; null names none.
  zpxSetObjectStrA(manual, 1, 0, file_.c_str());
  EXPECT_FALSE(manual->Manual());
  EXPECT_EQ(zpxGetObjectInt(manual, 3, 0), 4);
  zpxSetObjectStrW(manual, 1, 0, nullptr);  // the UTF-16 form makes it an empty name
  EXPECT_EQ(zpxGetObjectInt(manual, 2, 0), 0);
  zpxSetObjectStrA(manual, 1, 0, file_.c_str());
  zpxSetObjectStrA(manual, 1, 0, nullptr);
  EXPECT_EQ(manual->SharedEntry(), nullptr);
}

struct TDrawProbe {
  QPainter* CurrentCanvas = nullptr;
  TBlock* CurrentBlock = nullptr;
  ZPX_BMPMANUALDRAWDATA Record{};
  bool Throw = false;
};

void ProbeDraw(ZPX_BMPMANUALDRAWDATA* data, intptr_t user) {
  auto* probe = reinterpret_cast<TDrawProbe*>(user);
  probe->Record = *data;
  probe->CurrentCanvas = BFStack().CurrentCanvas();
  probe->CurrentBlock = BFStack().CurrentBlock();
  static_cast<QPainter*>(data->dc)->fillRect(0, 0, 2, 1, QColor(200, 100, 50));
  if (probe->Throw) throw std::runtime_error("model");
}

TEST_F(BitmapHelperTest, ManualDrawingPaintsTheObjectsOwnCopy) {
  // The model call in which the model asks for the drawing.
  TBlock caller(nullptr, "Caller");
  QImage baseImage(1, 1, QImage::Format_RGB32);
  QPainter base(&baseImage);
  BFStack().PushEntry(&caller, &base);
  const int32_t depth = BFStack().Count();

  TBitmapHelper* file = FileBitmap();
  TBitmapHelper* other = FileBitmap();
  const TBitmapPicture* pooled = other->Held();
  TDrawProbe probe;
  file->ManualDraw(ProbeDraw, reinterpret_cast<intptr_t>(&probe));

  EXPECT_TRUE(file->Manual());
  ASSERT_NE(probe.Record.dc, nullptr);
  EXPECT_EQ(probe.CurrentCanvas, probe.Record.dc);
  EXPECT_EQ(probe.CurrentBlock, &caller);
  EXPECT_EQ(probe.Record.Width, 4);
  EXPECT_EQ(probe.Record.Height, 3);
  EXPECT_EQ(BFStack().Count(), depth);
  EXPECT_EQ(BFStack().CurrentCanvas(), &base);
  // The painted pixels are the object's; the pooled bitmap is untouched.
  const QImage& painted = file->Held()->Image;
  EXPECT_EQ(painted.pixel(1, 0), qRgb(200, 100, 50));
  EXPECT_EQ(painted.pixel(2, 0), qRgb(12, 20, 30));
  EXPECT_EQ(pooled->Image.pixel(1, 0), qRgb(11, 20, 30));
  EXPECT_EQ(other->Held(), pooled);

  // A callback that throws still leaves the stack as it was.
  probe.Throw = true;
  EXPECT_THROW(file->ManualDraw(ProbeDraw, reinterpret_cast<intptr_t>(&probe)), std::runtime_error);
  EXPECT_EQ(BFStack().Count(), depth);
  EXPECT_EQ(BFStack().CurrentCanvas(), &base);

  // No callback, or nothing to paint: the callback is not made.
  probe = TDrawProbe{};
  file->ManualDraw(nullptr, 0);
  TBitmapHelper* empty = Linked(new TBitmapHelper(0, 0));
  empty->ManualDraw(ProbeDraw, reinterpret_cast<intptr_t>(&probe));
  EXPECT_EQ(probe.Record.dc, nullptr);
  BFStack().PopEntry();
  base.end();
}

}  // namespace
