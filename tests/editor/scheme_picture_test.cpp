// The off-screen picture of a subsystem: the area it draws, its state left
// as it was, and the renderer the service's picture files use.

#include "editor/scheme_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "editor_test_scheme.h"
#include "service_api/service_handles.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/zpx_model_api.h"

namespace {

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
  root_->Zoom = 2.5;
  root_->EditorFlags |= efShowPrintZone;
  root_->PrintZone = {true, 20, 20, 100, 100};
  QImage picture;
  ASSERT_TRUE(MakeSchemePicture(root_, SchemePictureArea(root_, false), picture));
  EXPECT_EQ(picture.size(), QSize(400, 300));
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
  root_->PrintZone = {true, 20, 20, -1, 100};
  EXPECT_FALSE(SchemePictureOffersZone(root_));
  root_->PrintZone = {true, 20, 20, 100, 100};
  EXPECT_TRUE(SchemePictureOffersZone(root_));
  EXPECT_EQ(SchemePictureArea(root_, true), QRect(20, 20, 100, 100));
  EXPECT_EQ(SchemePictureArea(root_, false), QRect(0, 0, 400, 300));
  QImage picture;
  ASSERT_TRUE(MakeSchemePicture(root_, SchemePictureArea(root_, true), picture));
  EXPECT_EQ(picture.size(), QSize(100, 100));
  EXPECT_EQ(picture.pixel(20, 20), 0xFF000000u);  // A's frame, from (40, 40)
  EXPECT_EQ(picture.pixel(25, 25), kBlockGrey);
  EXPECT_EQ(picture.pixel(19, 19), kPictureWhite);
}

TEST_F(SchemePictureTest, TooLargeAPictureIsRefused) {
  root_->FieldWidth = 100000;
  root_->FieldHeight = 100000;
  QImage picture;
  EXPECT_FALSE(MakeSchemePicture(root_, SchemePictureArea(root_, false), picture));
  EXPECT_TRUE(picture.isNull());
}

TEST_F(SchemePictureTest, TheServiceWritesPictureFilesOfTheSubsystem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  InstallSchemePictureRenderer();
  SetServiceRootSystem(root_);
  struct TCase {
    const char* Name;
    double Zoom;
    const char* Signature;
    QPoint Grey, White;
  };
  const TCase cases[] = {
      {"scheme.png", 1.0, "\x89PNG\r\n\x1a\n", {55, 55}, {200, 100}},
      {"scheme.bmp", 2.0, "BM", {630, 430}, {400, 200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray name = dir.filePath(QString::fromUtf8(c.Name)).toUtf8();
    ZPX_SAVESYSBMPDATA r{};
    r.servSize = sizeof(r);
    r.Block = root_;
    r.FileNameA = name.constData();
    r.Zoom = c.Zoom;
    ASSERT_EQ(zpxSaveSystemBitmapA(&r), 1);
    QFile file(QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith(c.Signature));
    const QImage image(QString::fromUtf8(name));
    EXPECT_EQ(image.size(), QSize(int(400 * c.Zoom), int(300 * c.Zoom)));
    EXPECT_EQ(image.pixel(c.Grey), kBlockGrey);
    EXPECT_EQ(image.pixel(c.White), kPictureWhite);
  }
  EXPECT_EQ(root_->Zoom, 1.0);
  SetServiceRootSystem(nullptr);
  InstallSchemePictureRenderer(false);
  EXPECT_FALSE(SubsystemPictureRenderer());
}

}  // namespace
