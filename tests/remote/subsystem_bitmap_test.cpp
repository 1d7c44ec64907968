// zpxSaveSystemBitmapA/W through a temporary file port: tiles named from
// the template, cut from the area at the zoom, written by the extension's
// writer, kept on success and deleted when a tile fails.

#include "remote/subsystem_bitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Every pixel tells where it lies in the picture (red: x / 2, green: y / 2).
std::vector<QRect> gBitmapAreas;
int gBitmapFailAt = -1;

bool PaintBitmapPositions(TMacroBlock*, double, const QRect& area, QImage& image) {
  gBitmapAreas.push_back(area);
  if (gBitmapFailAt >= 0 && int(gBitmapAreas.size()) > gBitmapFailAt) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(((area.left() + x) / 2) % 256, ((area.top() + y) / 2) % 256, 9));
  return true;
}

QRgb PositionColour(int x, int y) { return qRgb(x / 2, y / 2, 9); }

class SubsystemBitmaps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    gBitmapAreas.clear();
    gBitmapFailAt = -1;
    sub_->FieldWidth = 120;
    sub_->FieldHeight = 80;
    SetServiceRootSystem(root_.get());
    rendererInstalled_.emplace(InstallSubsystemPictureRenderer, &PaintBitmapPositions);
    saverInstalled_.emplace(InstallSubsystemBitmapSaver, true);
  }
  void TearDown() override {
    saverInstalled_.reset();
    rendererInstalled_.reset();
    SetServiceRootSystem(nullptr);
  }
  ZPX_SAVESYSBMPDATA Record(uint32_t flags, int32_t tileWidth, int32_t tileHeight) const {
    ZPX_SAVESYSBMPDATA r{};
    r.servSize = sizeof(r);
    r.Block = sub_;
    r.Flags = flags;
    r.PicWidth = tileWidth;
    r.PicHeight = tileHeight;
    r.Zoom = 1;
    return r;
  }
  QStringList Files(const QString& folder = QString()) const {
    return QDir(dir_.filePath(folder)).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir dir_;
  std::unique_ptr<TMacroBlock> root_ = std::make_unique<TMacroBlock>(nullptr, "", false);
  TMacroBlock* sub_ = new TMacroBlock(root_.get(), "S", false);
  std::optional<TInstallScope<TSubsystemPictureRenderer>> rendererInstalled_;
  std::optional<TInstallScope<bool>> saverInstalled_;
};

}  // namespace

TEST_F(SubsystemBitmaps, TilesAreNamedFromTheTemplateAndHoldTheirPartOfThePicture) {
  // 120 x 80 pixels in tiles of 50 x 30: columns 50, 50, 20; rows 30, 30, 20.
  const QByteArray name = dir_.filePath("made/deeper/s_$NX$_$NY$_$4NN$.png").toUtf8();
  ZPX_SAVESYSBMPDATA r = Record(ZPX_SAVESYSBMP_PIXELS | ZPX_SAVESYSBMP_MAKEFOLDER, 50, 30);
  r.FileNameA = name.constData();
  ASSERT_EQ(zpxSaveSystemBitmapA(&r), 1);
  QStringList expected;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      expected << QStringLiteral("s_%1_%2_%3.png").arg(column).arg(row).arg(row * 3 + column, 4, 10,
                                                                              QLatin1Char('0'));
  expected.sort();
  EXPECT_EQ(Files("made/deeper"), expected);
  const struct {
    const char* File;
    QSize Size;
    QPoint Origin;
  } tiles[] = {
      {"s_0_0_0000.png", {50, 30}, {0, 0}},
      {"s_1_2_0007.png", {50, 20}, {50, 60}},
      {"s_2_1_0005.png", {20, 30}, {100, 30}},
  };
  for (const auto& t : tiles) {
    SCOPED_TRACE(t.File);
    const QImage tile(dir_.filePath(QStringLiteral("made/deeper/") + t.File), "PNG");
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(tile.size(), t.Size);
    EXPECT_EQ(tile.pixel(0, 0), PositionColour(t.Origin.x(), t.Origin.y()));
    EXPECT_EQ(tile.pixel(t.Size.width() - 1, t.Size.height() - 1),
              PositionColour(t.Origin.x() + t.Size.width() - 1, t.Origin.y() + t.Size.height() - 1));
  }
  // The temporary port let the subsystem go.
  EXPECT_EQ(sub_->ViewPorts, 0);
}

TEST_F(SubsystemBitmaps, TheAreaInUnitsIsZoomedAndAnUnknownExtensionGivesBitmaps) {
  // The UTF-16 form, its own field; units: (10, 20) 40 x 30 at zoom 2 is
  // the pixels (20, 40) 80 x 60, one tile without a tile size.
  const QString name = dir_.filePath(QStringLiteral("широкая.nope"));
  ZPX_SAVESYSBMPDATA r = Record(0, 0, 0);
  r.Left = 10;
  r.Top = 20;
  r.Width = 40;
  r.Height = 30;
  r.Zoom = 2;
  r.FileNameW = reinterpret_cast<const char16_t*>(name.utf16());
  ASSERT_EQ(zpxSaveSystemBitmapW(&r), 1);
  EXPECT_EQ(gBitmapAreas, std::vector<QRect>{QRect(20, 40, 80, 60)});
  EXPECT_EQ(Files(), QStringList{QStringLiteral("широкая.bmp")});
  const QImage image(dir_.filePath(QStringLiteral("широкая.bmp")), "BMP");
  EXPECT_EQ(image.size(), QSize(80, 60));
  EXPECT_EQ(image.pixel(0, 0), PositionColour(20, 40));
}

TEST_F(SubsystemBitmaps, AnAreaStartingBeforeTheOriginIsDrawnWhereItLies) {
  // Pixels (-10, -20) 40 x 30 in tiles of 20: the first column and row lie
  // before the picture's origin, and are drawn there, not shifted into it.
  const QByteArray name = dir_.filePath("o_$NN$.png").toUtf8();
  ZPX_SAVESYSBMPDATA r = Record(ZPX_SAVESYSBMP_PIXELS, 20, 20);
  r.Left = -10;
  r.Top = -20;
  r.Width = 40;
  r.Height = 30;
  r.FileNameA = name.constData();
  ASSERT_EQ(zpxSaveSystemBitmapA(&r), 1);
  EXPECT_EQ(gBitmapAreas, (std::vector<QRect>{{-10, -20, 20, 20},
                                              {10, -20, 20, 20},
                                              {-10, 0, 20, 10},
                                              {10, 0, 20, 10}}));
  EXPECT_EQ(QImage(dir_.filePath("o_3.png")).pixel(0, 0), PositionColour(10, 0));
}

TEST_F(SubsystemBitmaps, AFailingTileKeepsTheTilesWrittenBeforeIt) {
  const QByteArray name = dir_.filePath("t_$NX$.bmp").toUtf8();
  ZPX_SAVESYSBMPDATA r = Record(ZPX_SAVESYSBMP_PIXELS, 50, 0);
  r.FileNameA = name.constData();
  // The third tile cannot be drawn: the two written before it stay.
  gBitmapFailAt = 2;
  EXPECT_EQ(zpxSaveSystemBitmapA(&r), 0);
  EXPECT_GE(gBitmapAreas.size(), 3u);
  EXPECT_EQ(Files(), (QStringList{QStringLiteral("t_0.bmp"), QStringLiteral("t_1.bmp")}));
  EXPECT_EQ(sub_->ViewPorts, 0);
  for (const QString& file : Files()) QFile::remove(dir_.filePath(file));
  // A folder that is not there, and not to be made, writes nothing.
  gBitmapFailAt = -1;
  const QByteArray lost = dir_.filePath("no/such/t.png").toUtf8();
  r.FileNameA = lost.constData();
  EXPECT_EQ(zpxSaveSystemBitmapA(&r), 0);
  // Without a renderer nothing can be drawn.
  InstallSubsystemPictureRenderer(nullptr);
  r.FileNameA = name.constData();
  EXPECT_EQ(zpxSaveSystemBitmapA(&r), 0);
  EXPECT_TRUE(Files().isEmpty());
}
