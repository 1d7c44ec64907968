/*
 * Checks saving an image as PNG or BMP, directly and through the converter that picks the format
 * from a file extension. The fixture replaces the message box with a recorder, so each test sees
 * whether a failure was shown and with which text. Files go to a temporary folder and are read
 * back to confirm what was really written.
 */
#include "foundation/image_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "foundation/general_bmp_converter.h"
#include "interface_texts/message_boxes.h"

namespace {

// Shared by all the tests here, so SetUp empties it before each one.
std::vector<std::pair<QString, int>> gImageFileBoxes;

int RecordImageFileBox(const QString& text, const QString&, int flags) {
  gImageFileBoxes.emplace_back(text, flags);
  return 1;
}

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gImageFileBoxes.clear();
    SetMessageBoxPresenter(RecordImageFileBox);
    image_ = QImage(4, 3, QImage::Format_RGB32);
    image_.fill(QColor(10, 20, 30));
    image_.setPixelColor(1, 1, QColor(200, 0, 0));
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }
  // Asks Qt what the stored file holds; the result is empty for a file it cannot read.
  QByteArray FormatOf(const QString& path) { return QImageReader(path).format(); }

  QTemporaryDir dir_;
  QImage image_;
};

}  // namespace

TEST_F(ImageFiles, PngThroughQtsWriter) {
  const QString path = dir_.filePath(QStringLiteral("picture.png"));
  ASSERT_TRUE(SaveBitmapAsPng(&image_, path, true));
  EXPECT_EQ(FormatOf(path), "png");
  const QImage back(path);
  EXPECT_EQ(back.pixelColor(1, 1), QColor(200, 0, 0));
  EXPECT_EQ(back.size(), image_.size());
  EXPECT_TRUE(gImageFileBoxes.empty());
}

TEST_F(ImageFiles, PngFailures) {
  EXPECT_FALSE(SaveBitmapAsPng(nullptr, dir_.filePath(QStringLiteral("a.png")), true));
  EXPECT_TRUE(gImageFileBoxes.empty());  // no bitmap: no box

  // A null image is a different case from a null pointer: it counts as a failed conversion and
  // shows a box.
  const QImage empty;
  EXPECT_FALSE(SaveBitmapAsPng(&empty, dir_.filePath(QStringLiteral("b.png")), true));
  ASSERT_EQ(gImageFileBoxes.size(), 1u);
  EXPECT_EQ(gImageFileBoxes[0].first, QStringLiteral("Ошибка преобразования BMP в PNG"));
  EXPECT_EQ(gImageFileBoxes[0].second, 16);
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("b.png"))));

  // An old file survives a write that cannot happen (its folder is gone).
  const QString path = dir_.filePath(QStringLiteral("missing/c.png"));
  gImageFileBoxes.clear();
  EXPECT_FALSE(SaveBitmapAsPng(&image_, path, true));
  ASSERT_EQ(gImageFileBoxes.size(), 1u);
  EXPECT_TRUE(gImageFileBoxes[0].first.contains(path));
  gImageFileBoxes.clear();
  // The last argument silences the box only; the result is still false.
  EXPECT_FALSE(SaveBitmapAsPng(&image_, path, false));
  EXPECT_TRUE(gImageFileBoxes.empty());
}

TEST_F(ImageFiles, FailedWriteKeepsTheOldFile) {
  const QString path = dir_.filePath(QStringLiteral("old.png"));
  {
    // The inner scope closes the file, so the old content is on disk before the write is tried.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  const QImage empty;
  EXPECT_FALSE(WriteImageFile(empty, path, "png"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST_F(ImageFiles, ConverterChoosesTheFormat) {
  // The extension is matched without regard to case or a leading dot. Whatever is not PNG, even
  // jpg or nothing, becomes format 1 with the extension bmp.
  struct {
    const char* Ext;
    int32_t Format;
    const char* Stored;
  } cases[] = {{"PNG", 2, "png"}, {".PNG", 2, "png"}, {"png", 2, "png"},
               {"jpg", 1, "bmp"}, {"", 1, "bmp"},     {"bmp", 1, "bmp"}};
  for (const auto& c : cases) {
    TGeneralBmpConverter converter;
    converter.SetFormatByExt(QString::fromLatin1(c.Ext));
    EXPECT_EQ(converter.Format, c.Format) << c.Ext;
    EXPECT_EQ(converter.Ext, QString::fromLatin1(c.Stored)) << c.Ext;
  }
  TGeneralBmpConverter converter;
  // An unknown number is not corrected, yet it behaves as BMP: the save below, made while Format
  // is still 7, produces a BMP file.
  converter.SetFormat(7);
  EXPECT_EQ(converter.Format, 7);  // kept as passed
  EXPECT_EQ(converter.Ext, QStringLiteral("bmp"));

  const QString bmp = dir_.filePath(QStringLiteral("out.bmp"));
  ASSERT_TRUE(converter.SaveBitmap(&image_, bmp, true));
  EXPECT_EQ(FormatOf(bmp), "bmp");
  converter.SetFormat(2);
  const QString png = dir_.filePath(QStringLiteral("out.png"));
  ASSERT_TRUE(converter.SaveBitmap(&image_, png, true));
  EXPECT_EQ(FormatOf(png), "png");

  // Both failures return false, but the box count is checked before the call with a null image, so
  // it covers the write error alone.
  converter.SetFormat(1);
  EXPECT_FALSE(converter.SaveBitmap(&image_, dir_.filePath(QStringLiteral("no/x.bmp")), true));
  EXPECT_EQ(gImageFileBoxes.size(), 1u);  // the file-write error
  EXPECT_FALSE(converter.SaveBitmap(nullptr, bmp, true));
}
