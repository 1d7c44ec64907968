// File ports drawing a real scheme through the scheme windows' own drawing:
// tile files by name, size, format and pixels at the blocks.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include "editor/scheme_picture.h"
#include "foundation/installed_slot.h"
#include "remote/program_viewport_set.h"
#include "remote/subsystem_bitmap.h"
#include "remote/view_port.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/zpx_model_api.h"

namespace {

// QRgb keeps alpha in its top byte and saved pictures read back opaque, so both colours carry 0xFF
// there, unlike FieldColor, which is set to 0xFFFFFF.
constexpr QRgb kWorkspaceWhite = 0xFFFFFFFF;
constexpr QRgb kPlainBlockGrey = 0xFFC0C0C0;  // a block without a model or picture

// X and Y are the top left corner in subsystem units. They are set before PlaceNameLabel, so the
// label is placed for the final position. The tests never delete the returned block themselves.
TBlock* AddPlainBlock(TMacroBlock* sub, const char* name, int32_t x, int32_t y) {
  auto* block = new TBlock(sub, name);
  block->X = x;
  block->Y = y;
  block->PlaceNameLabel();
  return block;
}

}  // namespace

// Each case makes its own port on the same subsystem, so the picture size comes from the field
// size times the port's zoom: 250 x 130 gives 3 x 2 tiles of 100, and 500 x 260 gives 5 x 3.
TEST(ViewportSchemePicture, AFullFilePortWritesTheSchemeAsPngOrBmpTiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TInstallScope<bool> renderer(InstallSchemePictureRenderer, true);
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 250;
  root->FieldHeight = 130;
  root->FieldColor = 0xFFFFFF;
  root->EditorFlags = 0;
  AddPlainBlock(root.get(), "A", 40, 40);    // 30 x 30 grey squares
  AddPlainBlock(root.get(), "B", 160, 90);
  TProgramViewportSet ports;
  // A tile is given as (column, row), and the matching At point is a pixel inside that tile, not
  // in the whole picture.
  struct TCase {
    const char* File;
    const char* Signature;
    double Zoom;
    int32_t NX, NY;
    QPoint GreyTile, GreyAt, WhiteTile, WhiteAt;
  };
  const TCase cases[] = {
      // A at (55, 55) in tile 0_0; B at (175, 105) is (75, 5) of tile 1_1.
      {"scheme.png", "\x89PNG", 1.0, 3, 2, {1, 1}, {75, 5}, {2, 0}, {20, 20}},
      // At zoom 2 the picture is 500 x 260: B's middle (350, 210) is (50, 10)
      // of tile 3_2.
      {"scheme.bmp", "BM", 2.0, 5, 3, {3, 2}, {50, 10}, {0, 0}, {10, 10}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    // An index of -1 asks for a new port, and the empty path means the given subsystem itself.
    const int32_t index = ports.SetupPort(-1, nullptr, root.get(), "");
    TViewPort* port = ports.GetPort(index);
    port->FileMode = true;
    port->Full = true;
    port->Zoom = c.Zoom;
    port->Width = 100;
    port->Height = 100;
    port->FileName = dir.filePath(QString::fromLatin1(c.File));
    ASSERT_EQ(port->Render(), kViewportRenderOk);
    EXPECT_EQ(port->NX, c.NX);
    EXPECT_EQ(port->NY, c.NY);
    const QString suffix = QFileInfo(port->FileName).suffix();
    auto tile = [&](QPoint at) {
      return dir.filePath(QStringLiteral("scheme_%1_%2.%3").arg(at.x()).arg(at.y()).arg(suffix));
    };
    QFile first(tile({0, 0}));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.read(4).startsWith(c.Signature));
    // The last tile holds what the full tiles leave over: 50 x 30 at zoom 1 (250 - 200, 130 - 100)
    // and 100 x 60 at zoom 2 (500 - 400, 260 - 200).
    const QImage last(tile({c.NX - 1, c.NY - 1}));
    EXPECT_EQ(last.width(), int(250 * c.Zoom) - (c.NX - 1) * 100);
    EXPECT_EQ(last.height(), int(130 * c.Zoom) - (c.NY - 1) * 100);
    EXPECT_EQ(QImage(tile(c.GreyTile)).pixel(c.GreyAt), kPlainBlockGrey);
    EXPECT_EQ(QImage(tile(c.WhiteTile)).pixel(c.WhiteAt), kWorkspaceWhite);
    // At zoom 2 the middle of A moves to (110, 110), which is in tile 1_1, so tile 0_0 is checked
    // for it at zoom 1 only.
    if (c.Zoom == 1.0) {
      EXPECT_EQ(QImage(tile({0, 0})).pixel(55, 55), kPlainBlockGrey);
    }
    // The port's zoom is the drawing's only: the subsystem keeps its own.
    EXPECT_EQ(root->Zoom, 1.0);
    // Tile files belong to their port, so they have to be read before this call, which removes
    // them.
    ports.DeletePort(index);
    EXPECT_FALSE(QFile::exists(tile({0, 0})));
  }
  ports.DeleteAll();
}

// Unlike a full port's tiles, the picture here is one file under exactly the name given, and it is
// still there after the call, when the temporary port is gone.
TEST(ViewportSchemePicture, TheServiceWritesPictureFilesOfTheSubsystemThroughAFilePort) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TInstallScope<bool> renderer(InstallSchemePictureRenderer, true);
  const TInstallScope<bool> saver(InstallSubsystemBitmapSaver, true);
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  root->FieldColor = 0xFFFFFF;
  root->EditorFlags = 0;
  AddPlainBlock(root.get(), "A", 40, 40);
  AddPlainBlock(root.get(), "B", 300, 200);
  SetServiceRootSystem(root.get());
  struct TCase {
    const char* Name;
    double Zoom;
    const char* Signature;
    QPoint Grey, White;
  };
  // B's middle is (315, 215), so (630, 430) at zoom 2. The white point (200, 100) lies between the
  // blocks and becomes (400, 200).
  const TCase cases[] = {
      {"scheme.png", 1.0, "\x89PNG\r\n\x1a\n", {55, 55}, {200, 100}},
      {"scheme.bmp", 2.0, "BM", {630, 430}, {400, 200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray name = dir.filePath(QString::fromUtf8(c.Name)).toUtf8();
    // The zeroed record leaves flags, area and tile size at 0, which asks for the whole subsystem
    // in a single picture: 400 x 300, or 800 x 600 at zoom 2.
    ZPX_SAVESYSBMPDATA r{};
    r.servSize = sizeof(r);
    r.Block = root.get();
    r.FileNameA = name.constData();
    r.Zoom = c.Zoom;
    ASSERT_EQ(zpxSaveSystemBitmapA(&r), 1);
    QFile file(QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith(c.Signature));
    const QImage image(QString::fromUtf8(name));
    EXPECT_EQ(image.size(), QSize(int(400 * c.Zoom), int(300 * c.Zoom)));
    EXPECT_EQ(image.pixel(c.Grey), kPlainBlockGrey);
    EXPECT_EQ(image.pixel(c.White), kWorkspaceWhite);
  }
  EXPECT_EQ(root->Zoom, 1.0);
  EXPECT_EQ(root->ViewPorts, 0);
  // The service holds a plain pointer to the root, so it is cleared before root is destroyed at
  // the end of the test.
  SetServiceRootSystem(nullptr);
}
