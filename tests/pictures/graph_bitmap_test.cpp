// Bitmap items: their size under scale and zoom, pooled and linked images,
// their lines and binary body, transparency, and images refused before
// they are decoded.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>

#include "foundation/gdi_canvas.h"
#include "foundation/image_decoding.h"
#include "foundation/local_mem_io.h"
#include "foundation/shell_services.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_container.h"
#include "scheme/bitmap_pool.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures/picture_test_items.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// RGB32 stores no alpha, so a pixel read back compares equal to the `qRgb` value it was filled
// with.
QImage SolidImage(int w, int h, QRgb color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// The buffer writes straight into `bytes`, so the array holds the whole encoded file once `save`
// returns. A failed encoding marks the test as failed but still returns what was written.
QByteArray ImageBytes(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// Overwrites four bytes, lowest first: 100000 is 0x000186A0 and becomes A0 86 01 00. The array
// must already reach to `at + 3`.
void PutLittleEndian32(QByteArray& bytes, int at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

class GraphBitmap : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The pool is global, so pictures and ids left in it would change the numbering a later test
  // expects. This runs after the test body has returned, when the containers declared there are
  // already gone.
  void TearDown() override { BitmapPool().Clear(); }
  // The item is created with the container as its owner and no test deletes it, so the pointer is
  // good only as long as `owner` lives. `bitmap` is a local that ends with this call; tests reach
  // the picture through `SharedPicture` afterwards.
  TGraphBmp* PooledBitmap(TGraphContainer& owner, const QImage& image) {
    auto* item = new TGraphBmp(&owner);
    TBitmapPicture bitmap;
    bitmap.Image = image;
    item->SharedPicture.SetBitmap(&bitmap);
    return item;
  }
  // Leaving the function destroys `file`, which closes and flushes it, so the contents can be read
  // as soon as the path is returned.
  QString WriteFile(const char* name, const QByteArray& bytes) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(GraphBitmap, OwnSizeFollowsTheZoomButNotTheScale) {
  TGraphContainer picture;
  TGraphBmp* item = PooledBitmap(picture, SolidImage(20, 10, qRgb(255, 0, 0)));
  item->Pos = TPoint{3, 4};
  // The position is multiplied by scale and zoom: 3,4 at 2 and 2 gives 12,16. The image's own 20
  // by 10 is multiplied by the zoom alone and gives 40 by 20. At zoom 0.5 the left edge 1.5 comes
  // out as 1. Only a sized item scales its extent as well: 30 by 7 at scale 2 gives 60 by 14.
  const struct {
    double scale, zoom;
    bool sized;
    TERect rect;
  } cases[] = {{2, 1, false, TERect(6, 8, 20, 10)},
               {2, 2, false, TERect(12, 16, 40, 20)},
               {1, 0.5, false, TERect(1, 2, 10, 5)},
               {2, 1, true, TERect(6, 8, 60, 14)}};
  // Set for all the cases, although the first three must ignore them: while `Sized` is false the
  // extent comes from the image.
  item->Width = 30;
  item->Height = 7;
  for (const auto& c : cases) {
    item->Sized = c.sized;
    TGraphView view;
    view.Scale = c.scale;
    view.Zoom = c.zoom;
    EXPECT_TRUE(item->GetRect(view).Equals(c.rect)) << c.scale << " " << c.zoom;
  }
}

TEST_F(GraphBitmap, FlipsMoveTheCornerAndResizingNeedsASizedPicture) {
  TGraphContainer picture;
  TGraphBmp* item = PooledBitmap(picture, SolidImage(30, 12, qRgb(0, 0, 255)));
  item->Pos = TPoint{10, 2};
  // A flip mirrors the whole rectangle about zero, so the old far edge, negated, becomes the new
  // corner: -(10 + 30) = -40 across and -(2 + 12) = -14 down.
  item->FlipHorizontal(nullptr);
  EXPECT_EQ(item->Pos.x, -40);
  item->FlipVertical(nullptr);
  EXPECT_EQ(item->Pos.y, -14);
  // Without `Sized` the call changes nothing, not even the position; the same kind of call below
  // moves and resizes the item once the flag is set.
  item->SetBounds(TERect(0, 0, 5, 5), nullptr, PlainGraphView());
  EXPECT_EQ(item->Pos.x, -40);
  item->Sized = true;
  item->SetBounds(TERect(1, 2, 5, 6), nullptr, PlainGraphView());
  EXPECT_EQ(item->Pos.x, 1);
  EXPECT_EQ(item->Width, 5);
}

TEST_F(GraphBitmap, UnknownPoolIdIsALoadErrorAndNoPicture) {
  TGraphContainer picture;
  TTextFileStack reader;
  // An id that is not in the pool does not stop the load: reading returns true, one error is
  // recorded, and the item is still created but reports itself invalid.
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  bmp pos 0 0 id 7\r\n"), picture, reader));
  ASSERT_EQ(ErrorCount(reader), 1);
  EXPECT_NE(reader.ErrorList()->first().indexOf(QStringLiteral("id 7 не найден в разделе bitmaps")),
            -1);
  auto* item = dynamic_cast<TGraphBmp*>(picture.First);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->IsValid());
}

TEST_F(GraphBitmap, EqualImagesArePooledOnceAndNumberedOnce) {
  TGraphContainer picture;
  TGraphBmp* a = PooledBitmap(picture, SolidImage(4, 4, qRgb(1, 2, 3)));
  TGraphBmp* b = PooledBitmap(picture, SolidImage(4, 4, qRgb(1, 2, 3)));
  TGraphBmp* c = PooledBitmap(picture, SolidImage(4, 4, qRgb(9, 9, 9)));
  // Equality of the handlers shows that equal pixels lead to one pooled picture, not merely to two
  // pictures that compare equal.
  EXPECT_EQ(a->SharedPicture.Handler(), b->SharedPicture.Handler());
  EXPECT_TRUE(a->SameAs(b));
  EXPECT_FALSE(a->SameAs(c));
  // Ids are cleared before numbering, so that the count starts from a pool without any. `a` and
  // `b` share id 0, `c` gets 1, and `next` ends as the first free id, 2.
  BitmapPool().ClearIds();
  int32_t next = 0;
  picture.NumberBitmaps(next);
  EXPECT_EQ(next, 2);
  EXPECT_EQ(PictureLineOf(*b), "bmp pos 0 0 id 0");
  EXPECT_EQ(PictureLineOf(*c), "bmp pos 0 0 id 1");
  TLocalMemIO out;
  out.Create(0, 0);
  // The section is written after numbering because its lines carry the ids just given out. Two
  // lines are expected for three items.
  ASSERT_TRUE(SaveBitmapsText(&out, "bitmaps", 0));
  // The length comes from the write position, so the text need not end in a zero byte.
  const std::string section(out.Buffer(), size_t(out.GetPosition()));
  EXPECT_NE(section.find("bmp id 0 "), std::string::npos);
  EXPECT_NE(section.find("bmp id 1 "), std::string::npos);
  EXPECT_EQ(section.find("bmp id 2 "), std::string::npos);
  // The id finds the pooled picture again.
  TGraphContainer read;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  bmp pos 0 0 id 1 mouse 3\r\n"), read, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  EXPECT_TRUE(static_cast<TGraphBmp*>(read.First)->SharedPicture.Handler() ==
              c->SharedPicture.Handler());
  EXPECT_EQ(read.First->ObjectId, 3u);
}

TEST_F(GraphBitmap, TransparencyRequests) {
  TGraphContainer picture;
  PooledBitmap(picture, SolidImage(3, 3, qRgb(5, 5, 5)));
  auto* png = new TGraphBmp(&picture);
  const QImage pngImage = SolidImage(3, 3, qRgb(6, 6, 6));
  png->SharedPicture.SetPng(&pngImage);
  // Numbering follows the items of the picture: the bitmap gets id 0 and the PNG id 1. The lines
  // read below depend on these two numbers.
  BitmapPool().ClearIds();
  int32_t next = 0;
  picture.NumberBitmaps(next);
  // Words are applied from left to right, so a later `off` cancels an earlier `auto`. `color` also
  // marks the colour as fixed, while `auto` does not. An unknown word costs one error and leaves
  // the bitmap opaque.
  const struct {
    const char* line;
    bool transparent;
    bool fixed;
    int errors;
  } cases[] = {{"bmp pos 0 0 id 0 transparent auto", true, false, 0},
               {"bmp pos 0 0 id 0 transparent color 255", true, true, 0},
               {"bmp pos 0 0 id 0 transparent auto transparent off", false, false, 0},
               {"bmp pos 0 0 id 0 transparent maybe", false, false, 1}};
  for (const auto& c : cases) {
    TGraphContainer read;
    // Starts at -1, a count that cannot occur, so a helper that failed to fill it in would be
    // noticed.
    int errors = -1;
    auto* item = ReadOnePictureItem<TGraphBmp>(read, c.line, &errors);
    ASSERT_NE(item->SharedPicture.Bitmap(), nullptr) << c.line;
    EXPECT_EQ(item->SharedPicture.Bitmap()->Transparent, c.transparent) << c.line;
    EXPECT_EQ(item->SharedPicture.Bitmap()->FixedTransparentColor, c.fixed) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
  }
  // On a PNG image or a linked file the request does nothing, silently.
  TGraphContainer read;
  int errors = -1;
  auto* item = ReadOnePictureItem<TGraphBmp>(read, "bmp pos 0 0 id 1 transparent auto", &errors);
  EXPECT_EQ(errors, 0);
  // The same handler as before means that the request did not produce a separate picture.
  EXPECT_EQ(item->SharedPicture.Handler(), png->SharedPicture.Handler());
}

TEST_F(GraphBitmap, DrawsItsImageAndSeesThroughItsTransparentColour) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphContainer picture;
  QImage source = SolidImage(6, 6, qRgb(255, 0, 0));
  // Blue is put at the bottom-left corner, whose colour counts as transparent, and again inside at
  // 3,3. The inner pixel is the one examined: it lands on 5,5 for the item at 2,2 and on 23,5 for
  // the item at 20,2.
  source.setPixel(0, 5, qRgb(0, 0, 255));
  source.setPixel(3, 3, qRgb(0, 0, 255));
  TGraphBmp* plain = PooledBitmap(picture, source);
  plain->Pos = TPoint{2, 2};
  TGraphBmp* clear = PooledBitmap(picture, source);
  clear->Pos = TPoint{20, 2};
  // Both items share one pooled picture, so the flag is set on a copy that is then given to
  // `clear` alone. `plain` must stay opaque, which the blue pixel at 5,5 confirms.
  TBitmapPicture transparent = *clear->SharedPicture.Bitmap();
  transparent.Transparent = true;
  clear->SharedPicture.SetBitmap(&transparent);
  {
    // The inner scope ends the canvas before any pixel of `image` is read.
    TCanvas canvas(&image);
    picture.Draw(canvas, PlainGraphView(), nullptr);
  }
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(21, 3), qRgb(255, 0, 0));
  // The bottom-left pixel's colour is see-through.
  EXPECT_EQ(image.pixel(23, 5), qRgb(255, 255, 255));
  // The 6 by 6 picture at 2,2 covers pixels 2 to 7, so 8,8 is the first one past its corner.
  EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
}

TEST_F(GraphBitmap, LinkedFilesAreReadLazilyAndKeptWhenMissing) {
  // The extension is in mixed case on purpose: the file must still be recognised as a PNG.
  const QString png = WriteFile("pic.PnG", ImageBytes(SolidImage(7, 5, qRgb(0, 255, 0)), "PNG"));
  WriteFile("pic.bmp", ImageBytes(SolidImage(3, 2, qRgb(0, 255, 0)), "BMP"));
  TGraphContainer picture;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  bmp pos 1 2 file \"pic.PnG\" transparent auto\r\n"
                                             "  bmp pos 0 0 file \"pic.bmp\" mouse 4\r\n"
                                             "  bmp pos 0 0 file \"gone.bmp\"\r\n"),
                              picture, reader, dir_.filePath("scheme.txt")));
  // Only gone.bmp: a transparency on a linked file is no fault.
  ASSERT_EQ(ErrorCount(reader), 1);
  const auto items = PictureItems(picture);
  ASSERT_EQ(items.size(), 3u);
  // The lines hold bare file names, so the folder is set before the first `GetPicture`. It is
  // global state and is emptied again at the end of the test.
  SchemeFilePath.Folder.SetUnicode(dir_.path() + "/");
  auto* first = static_cast<TGraphBmp*>(items[0]);
  const QImage* pngRead = nullptr;
  // A caller passes an address for the kind of picture it wants and null for the other. For this
  // file the PNG pointer is filled, for the next item the bitmap one.
  ASSERT_NE(first->GetPicture(nullptr, &pngRead), nullptr);
  EXPECT_NE(pngRead, nullptr);
  EXPECT_EQ(first->Width, 7);
  // The line that was read had no size; the one written has 7 by 5, taken from the image. The
  // transparency request is not written back.
  EXPECT_EQ(PictureLineOf(*first), "bmp pos 1 2 file \"pic.PnG\" size 7 5");
  const TBitmapPicture* bmpRead = nullptr;
  ASSERT_NE(static_cast<TGraphBmp*>(items[1])->GetPicture(&bmpRead, nullptr), nullptr);
  EXPECT_NE(bmpRead, nullptr);
  // A file that is not there now keeps its name, is saved and draws a
  // frame where the picture would be.
  auto* missing = static_cast<TGraphBmp*>(items[2]);
  EXPECT_EQ(missing->GetPicture(nullptr, nullptr), nullptr);
  EXPECT_TRUE(missing->IsValid());
  EXPECT_NE(PictureTextOf(picture).find("file \"gone.bmp\""), std::string::npos);
  // Once the file is gone, the cached image stays until the cache is
  // cleared.
  QFile::remove(png);
  EXPECT_NE(first->GetPicture(nullptr, nullptr), nullptr);
  first->ClearDrawCache();
  EXPECT_EQ(first->GetPicture(nullptr, nullptr), nullptr);
  // Losing the file does not make the item invalid, so the link is not lost with the image.
  EXPECT_TRUE(first->IsValid());
  SchemeFilePath.Folder.SetUnicode(QString());
}

TEST_F(GraphBitmap, BinaryBodyCarriesTheImageOrTheFileName) {
  TGraphContainer picture;
  TGraphBmp* pooled = PooledBitmap(picture, SolidImage(5, 4, qRgb(10, 20, 30)));
  pooled->Sized = true;
  pooled->Width = 9;
  pooled->Height = 8;
  pooled->ObjectId = 6;
  auto* linked = new TGraphBmp(&picture);
  linked->FromFile = true;
  linked->FileName = QStringLiteral("$DLL$\\a.bmp");
  const std::string bytes = PictureBinOf(picture);
  BitmapPool().ClearWriteCounts();
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  // Comparing the containers covers both forms at once: the pooled item with its size and object
  // id, and the linked one with its file name.
  EXPECT_TRUE(back.SameAs(&picture));
  // Each shortened copy must be refused, whichever field the cut falls in. The step of 11 samples
  // lengths 95, 106, 117 and so on instead of trying every one.
  for (size_t cut = 95; cut < bytes.size(); cut += 11) {
    TGraphContainer part;
    EXPECT_FALSE(ReadPictureBin(bytes.substr(0, cut), part)) << cut;
  }
}

TEST(ImageDecoding, HugeAndDamagedImagesAreRefusedBeforeDecoding) {
  const QByteArray bmp = ImageBytes(SolidImage(2, 2, qRgb(1, 1, 1)), "BMP");
  const QByteArray png = ImageBytes(SolidImage(2, 2, qRgb(1, 1, 1)), "PNG");
  QImage image;
  ASSERT_TRUE(DecodeImageBytes(bmp, "BMP", image));
  EXPECT_EQ(image.size(), QSize(2, 2));
  ASSERT_TRUE(DecodeImageBytes(png, "PNG", image));
  // A header announcing 100,000 × 100,000 pixels.
  QByteArray huge = bmp;
  // Bytes 18 and 22 are the width and height fields of a BMP header. At four bytes a pixel the
  // announced image would take 40 GB, so the refusal has to come before the pixels are allocated.
  PutLittleEndian32(huge, 18, 100000);
  PutLittleEndian32(huge, 22, 100000);
  // Its 1 by 1 size differs from that of the other images here, so a failed call that wrote to its
  // output would show.
  QImage untouched = SolidImage(1, 1, qRgb(7, 7, 7));
  EXPECT_FALSE(DecodeImageBytes(huge, "BMP", untouched));
  EXPECT_EQ(untouched.size(), QSize(1, 1));
  // A damaged one, and one of the other format.
  EXPECT_FALSE(DecodeImageBytes(png.left(png.size() / 2), "PNG", image));
  // The length is given because the data contains a zero byte, at which a plain C string would
  // end.
  EXPECT_FALSE(DecodeImageBytes(QByteArray("BM\x10\x00garbage", 11), "BMP", image));
  EXPECT_FALSE(DecodeImageBytes(png, "BMP", image));
  EXPECT_FALSE(DecodableImageSize(100000, 100000));
  EXPECT_FALSE(DecodableImageSize(0, 5));
  // The largest side is itself still allowed: the limit is inclusive.
  EXPECT_TRUE(DecodableImageSize(kMaxDecodedImageSide, 16));
  // Files: a huge one and a device are refused unread.
  QTemporaryDir dir;
  const QString path = dir.filePath("huge.bmp");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is only as long as the 2 by 2 original, so its size on disk gives no hint; the
  // refusal rests on the header.
  file.write(huge);
  file.close();
  EXPECT_FALSE(DecodeImageFile(path, "BMP", image));
  // This device never reaches an end, so code that tried to read all of it first would not return.
  EXPECT_FALSE(DecodeImageFile(QStringLiteral("/dev/zero"), "BMP", image));
}

}  // namespace
