/*
 * Drives viewports, which show a subsystem to another program either as picture files or inside a
 * shared window image, and checks what they draw and what they pass back. A fixture installs a
 * position-coding renderer, a fake engine, a recording mouse hook and the port set, so a pixel
 * tells which part of the picture it came from. Tests get ports from the set by index, fill in
 * their fields, then call Render for files or Update for windows. Mouse and key events take the
 * opposite way, from port coordinates to the blocks' models. Deleting a port frees its slot and
 * removes its files, so a port pointer must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "foundation/installed_slot.h"
#include "tests/common/fake_engine_host.h"
#include "tests/common/fake_subsystem_windows.h"
#include "viewport_test_support.h"
#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "remote/program_viewport_set.h"
#include "remote/view_port.h"
#include "remote/viewport_window_image.h"
#include "scheme/block.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/viewport_set.h"
#include "service_api/system_bitmap_tiles.h"

namespace {

// The picture of a subsystem as these tests draw it: every pixel says where
// it lies in the picture (red: x / 4, green: y / 4), so a tile shows which
// area it holds.
bool PaintPositions(TMacroBlock*, double, const QRect& area, QImage& image) {
  // Image pixels count from the tile's own corner, so the area's origin is added to get the
  // picture position. With a step of 4 and a wrap at 256, colours repeat after 1024 pixels, more
  // than the pictures checked by colour here.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(((area.left() + x) / 4) % 256, ((area.top() + y) / 4) % 256, 7));
  return true;
}

// The set holds ports that point at root_, so root_ is declared before set_ and is destroyed after
// it.
class Viewports : public ::testing::Test {
 protected:
  // Calculation mode is on, because in editing mode the port passes no mouse events to models. A
  // RefreshDelay of 0 keeps refresh timers out of the tests that do not ask for one.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    rendererInstalled_.emplace(InstallSubsystemPictureRenderer, &PaintPositions);
    root_ = std::make_unique<TMacroBlock>(nullptr, "Root", false);
    root_->FieldWidth = 250;
    root_->FieldHeight = 130;
    root_->RefreshDelay = 0;
    engine_.InCalcMode = true;
    engineInstalled_.emplace(InstallEngineHost, &engine_);
    blockMouseHookInstalled_.emplace(InstallBlockMouseHook, &mouse_);
    viewportSetInstalled_.emplace(InstallViewportSet, &set_);
  }
  // Ports go first, while the engine, the hook and the set are still installed. The installations
  // are then undone in the reverse order of SetUp.
  void TearDown() override {
    set_.DeleteAll();
    viewportSetInstalled_.reset();
    blockMouseHookInstalled_.reset();
    engineInstalled_.reset();
    rendererInstalled_.reset();
  }
  // Makes a port on the root that writes into the temporary folder. The set owns it; a test that
  // wants it gone earlier than TearDown passes its Index() to DeletePort.
  TViewPort* FilePort(const QString& name, int32_t width, int32_t height, bool full) {
    const int32_t index = set_.SetupPort(-1, nullptr, root_.get(), "");
    TViewPort* port = set_.GetPort(index);
    port->FileMode = true;
    port->Full = full;
    port->FileName = dir_.filePath(name);
    port->Width = width;
    port->Height = height;
    return port;
  }

  QTemporaryDir dir_;
  std::unique_ptr<TMacroBlock> root_;
  TProgramViewportSet set_;
  // This host does not install itself; engineInstalled_ does so in SetUp and takes it out again in
  // TearDown.
  TFakeEngineHost engine_{TFakeEngineHost::kNotInstalled};
  std::optional<TInstallScope<TEngineHost*>> engineInstalled_;
  std::optional<TInstallScope<TSubsystemPictureRenderer>> rendererInstalled_;
  TRecordingMouse mouse_;
  std::optional<TInstallScope<TBlockMouseHook*>> blockMouseHookInstalled_;
  std::optional<TInstallScope<TViewportSet*>> viewportSetInstalled_;
};

}  // namespace

// Tile counts round up, and the last column and row keep the remainder: 250 gives widths 100, 100,
// 50, while 200 divides evenly and leaves no empty third column. A picture narrower than a tile
// gives one narrow tile.
TEST_F(Viewports, AFullRenderCutsThePictureIntoTilesNamedByColumnAndRow) {
  struct Case {
    int32_t PictureWidth;
    const char* File;
    int32_t NX, NY;
    std::vector<int32_t> Widths, Heights;
  };
  const Case cases[] = {
      {250, "base.png", 3, 2, {100, 100, 50}, {100, 30}},
      {200, "even.bmp", 2, 2, {100, 100}, {100, 30}},
      {60, "narrow", 1, 2, {60}, {100, 30}},  // no extension: bitmaps ".bmp"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // The width is changed before the port renders, since the grid is cut from the subsystem's
    // size.
    root_->FieldWidth = c.PictureWidth;
    TViewPort* port = FilePort(QString::fromLatin1(c.File), 100, 100, true);
    ASSERT_EQ(port->Render(), kViewportRenderOk);
    EXPECT_EQ(port->NX, c.NX);
    EXPECT_EQ(port->NY, c.NY);
    EXPECT_EQ(port->TileCount(), c.NX * c.NY);
    const QString base = QFileInfo(QString::fromLatin1(c.File)).completeBaseName();
    QString suffix = QFileInfo(QString::fromLatin1(c.File)).suffix();
    if (suffix.isEmpty()) suffix = QStringLiteral("bmp");
    for (int32_t column = 0; column < c.NX; ++column) {
      for (int32_t row = 0; row < c.NY; ++row) {
        const QString name =
            dir_.filePath(QStringLiteral("%1_%2_%3.%4").arg(base).arg(column).arg(row).arg(suffix));
        QImage tile(name);
        ASSERT_FALSE(tile.isNull()) << name.toStdString();
        EXPECT_EQ(tile.width(), c.Widths[size_t(column)]);
        EXPECT_EQ(tile.height(), c.Heights[size_t(row)]);
        // The tile shows its own part of the picture.
        EXPECT_EQ(qRed(tile.pixel(0, 0)), column * 25);
        // A tile of 100 pixels at 4 pixels per colour step moves the colour by 25, so the corner
        // of tile 2_1 reads red 50 and green 25.
        EXPECT_EQ(qGreen(tile.pixel(0, 0)), row * 25);
      }
    }
    set_.DeletePort(port->Index());
  }
}

TEST_F(Viewports, RenderErrorsAndTheFilesAPortOwns) {
  // Keep tiles with nothing kept, no file name, a file that cannot be written.
  TViewPort* port = FilePort(QStringLiteral("kept.png"), 100, 100, true);
  // KeepTiles asks Render to go on with the tiles of an earlier render. This port has none, and
  // the failure also ends the delayed drawing instead of leaving it waiting.
  port->KeepTiles = true;
  port->Delayed = true;
  EXPECT_EQ(port->Render(), kViewportNothingKept);
  EXPECT_FALSE(port->Delayed);
  port->KeepTiles = false;
  port->FileName.clear();
  EXPECT_EQ(port->Render(), kViewportNoFileName);
  port->FileName = dir_.filePath(QStringLiteral("no-folder/t.png"));
  EXPECT_EQ(port->Render(), kViewportNotWritten);

  // What already stands under the name and the writer could not replace
  // (here a folder) is not the port's: the render failed, and it survives
  // the port, while the files the port wrote go with it.
  const QString foreign = dir_.filePath(QStringLiteral("single.png"));
  // A folder under the picture's name makes the write fail while something still exists there,
  // which a port that removed files by name alone would try to delete.
  ASSERT_TRUE(QDir().mkpath(foreign));
  // Without Full the port writes one image of Width x Height under FileName itself, with no column
  // and row added.
  port->Full = false;
  port->FileName = foreign;
  port->Width = 40;
  port->Height = 30;
  EXPECT_EQ(port->Render(), kViewportNotWritten);
  EXPECT_TRUE(port->PicFiles.isEmpty());
  port->FileName = dir_.filePath(QStringLiteral("mine.bmp"));
  ASSERT_EQ(port->Render(), kViewportRenderOk);
  EXPECT_EQ(QImage(port->FileName).size(), QSize(40, 30));
  set_.DeletePort(port->Index());
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("mine.bmp"))));
  EXPECT_TRUE(QFile::exists(foreign));
}

// 64 x 64 is 4096 tiles and is accepted; 64 x 65 is 4160 and is refused. The count after zooming
// decides: 16 x 9 tiles of 1000 mean a picture over 15000 x 8000 pixels, which in tiles of 20 x 51
// would need more than 750 columns and 156 rows.
TEST_F(Viewports, AFullRenderNeedingMoreTilesThanTheLimitDrawsNothing) {
  // Drawn delayed with a one-pixel maximum area, an accepted grid draws
  // only its first tile: what counts is the grid it is cut into.
  struct Case {
    const char* Name;
    int32_t FieldWidth, FieldHeight;
    double Zoom;
    int32_t TileWidth, TileHeight;
    int32_t Result, NX, NY;
  };
  const Case cases[] = {
      {"at the limit", 64, 64, 1.0, 1, 1, kViewportRenderOk, 64, 64},
      {"one row over", 64, 65, 1.0, 1, 1, kViewportNoImage, 0, 0},
      {"zoomed far in", 250, 130, kMaxViewportZoom, 20, 51, kViewportNoImage, 0, 0},
      {"zoomed, large tiles", 250, 130, kMaxViewportZoom, 1000, 1000, kViewportRenderOk, 16, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    root_->FieldWidth = c.FieldWidth;
    root_->FieldHeight = c.FieldHeight;
    TViewPort* port = FilePort(QStringLiteral("t.png"), c.TileWidth, c.TileHeight, true);
    port->Zoom = c.Zoom;
    port->Delayed = true;
    // A one-pixel priority and maximum area at the origin touch tile 0_0 alone, so even the
    // accepted grid of 4096 tiles costs one file.
    port->PriorityX = port->PriorityY = 0;
    port->PriorityWidth = port->PriorityHeight = 1;
    port->MaxWidth = port->MaxHeight = 1;
    EXPECT_EQ(port->Render(), c.Result);
    EXPECT_EQ(port->NX, c.NX);
    EXPECT_EQ(port->NY, c.NY);
    EXPECT_EQ(port->TileCount(), c.NX * c.NY);
    if (c.Result == kViewportRenderOk) {
      EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("t_0_0.png"))));
    } else {
      // A refused grid leaves no trace: no tiles, no pending drawing and no files. The folder can
      // be expected to be empty because the port of the case before took its files with it.
      EXPECT_TRUE(port->Tiles.empty());
      EXPECT_FALSE(port->Delayed);
      EXPECT_TRUE(port->PicFiles.isEmpty());
      EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    }
    set_.DeletePort(port->Index());
  }
}

// The picture is one row of four tiles, so the index in Tiles equals the column. Render draws the
// nearest tile itself and leaves the others inside the maximum area pending.
TEST_F(Viewports, DelayedTilesComeNearestThePriorityAreaFirstAndNeverOutsideTheMaximum) {
  root_->FieldWidth = 400;
  root_->FieldHeight = 100;
  TViewPort* port = FilePort(QStringLiteral("d.png"), 100, 100, true);
  port->Delayed = true;
  port->PriorityX = 350;  // the last column
  port->PriorityY = 50;
  port->PriorityWidth = 10;
  port->PriorityHeight = 10;
  port->MaxWidth = 500;  // 100 .. 600: the first column lies outside
  port->MaxHeight = 100;
  ASSERT_EQ(port->Render(), kViewportRenderOk);
  ASSERT_EQ(port->Tiles.size(), 4u);
  EXPECT_EQ(port->Tiles[3].State, TViewportSquare::kDrawn);
  EXPECT_EQ(port->Tiles[0].State, TViewportSquare::kSkipped);
  EXPECT_TRUE(port->TilesSkipped);
  EXPECT_TRUE(port->Delayed);
  // The list follows the drawing order, not the columns, so column 3 comes first and the skipped
  // column 0 last. The number after the equals sign is 2 for the drawn tile and 0 for the skipped
  // one.
  QStringList listed;
  port->WritePicFiles(listed);
  // File names are percent-encoded: "_" and "." too.
  EXPECT_EQ(listed.first(), QStringLiteral("X3Y0=2,d%5F3%5F0%2Epng"));
  EXPECT_EQ(listed.last(), QStringLiteral("X0Y0=0,d%5F0%5F0%2Epng"));
  // One tile at a time: column 2 before column 1.
  EXPECT_FALSE(port->ContinueDelayed(0));
  EXPECT_EQ(port->Tiles[2].State, TViewportSquare::kDrawn);
  EXPECT_EQ(port->Tiles[1].State, TViewportSquare::kPending);
  // True means that nothing is pending any more. Skipped tiles do not count as pending, so the
  // drawing ends although column 0 has no file.
  EXPECT_TRUE(port->ContinueDelayed(0));
  EXPECT_FALSE(port->Delayed);
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("d_0_0.png"))));

  // Keeping the tiles: a wider maximum brings the skipped one in.
  port->KeepTiles = true;
  // A maximum of 1000 around the priority area at 350 reaches past the left edge of the picture.
  // The skipped tile becomes pending and waits for ContinueDelayed; Render does not draw it at
  // once.
  port->MaxWidth = 1000;
  EXPECT_EQ(port->Render(), kViewportRenderOk);
  EXPECT_EQ(port->Tiles[0].State, TViewportSquare::kPending);
  EXPECT_TRUE(port->Delayed);
  EXPECT_TRUE(port->ContinueDelayed(1000));
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("d_0_0.png"))));
}

TEST_F(Viewports, DelayedDrawingLeavesANoteBesideEachTileItDrew) {
  root_->FieldWidth = 300;
  root_->FieldHeight = 100;
  // A missing note reads as "(none)", so it cannot be mistaken for an empty file.
  auto note = [&](const char* name) {
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  };
  TViewPort* port = FilePort(QStringLiteral("d.png"), 100, 100, true);
  port->NoteExtension = QStringLiteral("txt");
  port->Delayed = true;
  port->PriorityX = 250;  // the last column first
  port->PriorityY = 50;
  port->PriorityWidth = 10;
  port->PriorityHeight = 10;
  // The middle tile's name is taken by a folder: it cannot be written.
  ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("d_1_0.png"))));
  // Render draws column 2 alone. The next step tries column 1 and fails on the folder, yet records
  // Ok=0 and leaves column 0 pending, so one bad tile does not stop the rest.
  ASSERT_EQ(port->Render(), kViewportRenderOk);
  // A note starts with the UTF-8 byte order mark, ends its lines with CR LF and percent-encodes
  // the file name without its folder.
  EXPECT_EQ(note("d_2_0.txt"), QByteArray("\xEF\xBB\xBFOk=1\r\nFileName=d%5F2%5F0%2Epng\r\n"));
  EXPECT_EQ(note("d_1_0.txt"), QByteArray("(none)"));  // still pending
  EXPECT_FALSE(port->ContinueDelayed(0));
  EXPECT_EQ(note("d_1_0.txt"), QByteArray("\xEF\xBB\xBFOk=0\r\nFileName=d%5F1%5F0%2Epng\r\n"));
  EXPECT_TRUE(port->ContinueDelayed(0));
  EXPECT_EQ(note("d_0_0.txt"), QByteArray("\xEF\xBB\xBFOk=1\r\nFileName=d%5F0%5F0%2Epng\r\n"));
  // The notes are the port's files: they go with it.
  set_.DeletePort(port->Index());
  // The failed tile's note is listed too, since the port wrote it. The folder d_1_0.png is left
  // out, as it belongs to the test.
  for (const char* name : {"d_0_0.txt", "d_1_0.txt", "d_2_0.txt", "d_0_0.png"})
    EXPECT_FALSE(QFile::exists(dir_.filePath(QString::fromLatin1(name)))) << name;

  // Drawn at once, tiles have no notes; one image drawn delayed has its
  // note, with the session's extension, and ends the delayed drawing.
  port = FilePort(QStringLiteral("now.png"), 100, 100, true);
  ASSERT_EQ(port->Render(), kViewportRenderOk);
  EXPECT_EQ(note("now_0_0.res"), QByteArray("(none)"));
  port->Full = false;
  port->Delayed = true;
  port->FileName = dir_.filePath(QStringLiteral("one.png"));
  ASSERT_EQ(port->Render(), kViewportRenderOk);
  EXPECT_EQ(note("one.res"), QByteArray("\xEF\xBB\xBFOk=1\r\nFileName=one%2Epng\r\n"));
  EXPECT_FALSE(port->Delayed);
}

// Callers know ports by index, so an emptied slot must not move the others. Slots are filled from
// the first free one, and the subsystem's ViewPorts follows the ports that show it.
TEST_F(Viewports, ASubsystemGoingAwayEmptiesItsPortsSlotForTheNextPort) {
  auto* inner = new TMacroBlock(root_.get(), "Inner", false);
  ASSERT_EQ(set_.SetupPort(-1, nullptr, root_.get(), ""), 0);
  ASSERT_EQ(set_.SetupPort(-1, nullptr, root_.get(), ""), 1);
  ASSERT_EQ(set_.SetupPort(-1, nullptr, root_.get(), "Inner"), 2);
  EXPECT_EQ(inner->ViewPorts, 1);
  EXPECT_EQ(set_.SetupPort(-1, nullptr, root_.get(), "Nope"), -1);
  EXPECT_EQ(set_.SetupPort(7, nullptr, root_.get(), ""), -1);  // past the end
  // The subsystem is deleted while port 2 still shows it. The set has to drop that port, or the
  // slot would keep a pointer to freed memory.
  delete inner;
  EXPECT_EQ(set_.GetPort(2), nullptr);
  EXPECT_NE(set_.GetPort(1), nullptr);
  EXPECT_EQ(set_.SetupPort(-1, nullptr, root_.get(), ""), 2);
  // Ports 0 and 1 and the new port in slot 2 show the root. The failed calls with "Nope" and index
  // 7 added nothing to the count.
  EXPECT_EQ(root_->ViewPorts, 3);
  set_.DeletePort(0);
  EXPECT_EQ(root_->ViewPorts, 2);
}

// ShowArea changes the port's zoom and scroll, while FitZoom only reports a zoom and position
// through its reference arguments.
TEST_F(Viewports, ShowAreaAndFitZoom) {
  const int32_t index = set_.SetupPort(-1, nullptr, root_.get(), "");
  set_.SetPortRect(index, 0, 0, 100, 50);
  TViewPort* port = set_.GetPort(index);
  port->FileMode = true;
  // A width of 0: zoom 1 and the port centred on the point.
  set_.ShowArea(index, 120, 60, 0, 10, 0.0, 1);
  EXPECT_EQ(port->Zoom, 1.0);
  EXPECT_EQ(port->ScrollX, 70);
  EXPECT_EQ(port->ScrollY, 40);
  // An area of 50 x 10 units: the port's width decides (zoom 2), capped by
  // the maximum zoom.
  set_.ShowArea(index, 100, 40, 50, 10, 0.0, 1);
  // The ratios are 100 / 50 = 2 and 50 / 10 = 5, and the smaller one is taken so that the whole
  // area fits. A maximum of 0.0 sets no cap here.
  EXPECT_EQ(port->Zoom, 2.0);
  EXPECT_EQ(port->ScrollX, 200);  // centre 125 x 2 - 50
  EXPECT_EQ(port->ScrollY, 65);   // centre 45 x 2 - 25
  set_.ShowArea(index, 100, 40, 50, 10, 1.5, 1);
  EXPECT_EQ(port->Zoom, 1.5);

  // Fitting works from the subsystem's own size whatever the zoom was:
  // 250 x 130 into 100 x 50.
  double zoom = 0;
  int32_t x = -1, y = -1;
  port->Zoom = 3.0;
  // The ratios are 100 / 250 = 0.4 and 50 / 130, about 0.385, so the height decides. Starting from
  // the port's zoom of 3 would give another result.
  set_.FitZoom(index, zoom, x, y);
  EXPECT_DOUBLE_EQ(zoom, 50.0 / 130.0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  int32_t width = 0, height = 0;
  set_.ScaledSubsystemSize(index, 0, width, height);
  EXPECT_LE(width, 100);
  EXPECT_LE(height, 50);
  // This port is larger than the 250 x 130 picture. The ratio would be 1.2, but fitting does not
  // enlarge beyond 1.
  set_.SetPortRect(index, 0, 0, 300, 200);
  set_.FitZoom(index, zoom, x, y);
  EXPECT_EQ(zoom, 1.0);
}

// Coordinates reach the model in picture pixels: the scroll is added and the zoom is not divided
// out, so the point (15, 25) with ScrollX 10 arrives as (25, 25).
TEST_F(Viewports, MouseFlagsReachTheBlockUnderThePointAsModesButtonsAndShiftState) {
  auto* block = new TDrawnBlock(root_.get(), "B", 10, 10, 40, 20);
  const int32_t index = set_.SetupPort(-1, nullptr, root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  port->FileMode = true;
  port->Zoom = 2.0;  // the block lies at 20..100 x 20..60 in picture pixels
  port->ScrollX = 10;
  // Nothing has been rendered yet, so the blocks are laid out at the port's zoom before BlockAt is
  // asked.
  ASSERT_TRUE(port->LayoutBlocks());
  EXPECT_EQ(port->BlockAt(15, 25), block);
  EXPECT_EQ(port->BlockAt(5, 25), nullptr);  // picture x 15
  struct Case {
    int32_t Flags, Mode, Button, Shift;
  };
  // The two lowest bits choose the event, 0 to 3 becoming modes 100 to 103. 0x08 and 0x10 are the
  // left and right button, and the higher bits go into the shift state: 0x18 | 0x02 is mode 102
  // with button 1 and shift 0x06.
  const Case cases[] = {
      {0x08, 100, 1, 0x02},         // left button down
      {0x11, 101, 2, 0x04},         // right button up
      {0x18 | 0x02, 102, 1, 0x06},  // a move with both buttons: the left one counts
      {0x03 | 0x04, 103, 0, 0x01},  // double click with shift
      {0x80 | 0x20 | 0x40, 100, 0, 0x38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flags);
    mouse_.Blocks.clear();
    EXPECT_TRUE(port->MouseEvent(15, 25, c.Flags, false));
    ASSERT_EQ(mouse_.Blocks.size(), 1u);
    EXPECT_EQ(mouse_.Last.Event, c.Mode);
    EXPECT_EQ(mouse_.Last.Button, c.Button);
    EXPECT_EQ(mouse_.Last.Shift, c.Shift);
    EXPECT_EQ(mouse_.Last.X, 25);
    EXPECT_EQ(mouse_.Last.Y, 25);
    EXPECT_EQ(mouse_.Last.Viewport, index);
  }
  // A free move (no button) to a block that takes no moves reaches nobody.
  mouse_.Blocks.clear();
  EXPECT_FALSE(port->MouseEvent(15, 25, 0x02, false));
  EXPECT_TRUE(mouse_.Blocks.empty());
  // A block that took the capture gets the following events wherever they are.
  mouse_.Capture = true;
  EXPECT_TRUE(port->MouseEvent(15, 25, 0x08, false));
  // The hook stops asking for capture before the next event, so the release at (200, 200), far
  // from the block, arrives because the port remembered the block that took the press.
  mouse_.Capture = false;
  mouse_.Blocks.clear();
  EXPECT_TRUE(port->MouseEvent(200, 200, 0x09, false));
  EXPECT_EQ(mouse_.Blocks, std::vector<TBlock*>{block});
  // In editing mode only a double click acts.
  engine_.InCalcMode = false;
  mouse_.Blocks.clear();
  EXPECT_FALSE(port->MouseEvent(15, 25, 0x08, false));
  EXPECT_TRUE(mouse_.Blocks.empty());
  // Keys: only down and up exist.
  EXPECT_FALSE(port->KeyEvent(2, 0x41, 0, 0));
}

// The port fills 40 x 20 pixels of a 64 x 48 window from (8, 4). Pixels outside that rectangle
// must stay as they were, since the window may hold other things.
TEST_F(Viewports, AWindowPortDrawsItsAreaIntoTheSharedImageAndCountsTheFrame) {
  const int fd = MakeWindowImage(64, 48);
  ASSERT_GE(fd, 0);
  // The window object gets the first descriptor. The duplicate plays the controlling program,
  // which sees the same memory through its own mapping.
  const int viewer = ::dup(fd);
  std::shared_ptr<TViewportWindowImage> window = TViewportWindowImage::Take(fd);
  ASSERT_TRUE(window);
  const int32_t index = set_.SetupPort(-1, window, root_.get(), "");
  set_.SetPortRect(index, 8, 4, 40, 20);
  set_.SetScrollZoom(index, 100, 40, 0);  // zoom 0 keeps the zoom
  int painted = 0;
  set_.Painted = [&](TViewPort& port) { painted += port.Index() == index ? 1 : 0; };
  ASSERT_TRUE(set_.GetPort(index)->Update(true));
  EXPECT_EQ(painted, 1);

  // What the controlling program sees.
  const size_t size = kViewportWindowHeaderSize + 64 * 48 * 4;
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, viewer, 0);
  ASSERT_NE(map, MAP_FAILED);
  const auto* bytes = static_cast<const uint8_t*>(map);
  // The frame counter lies at byte 8, after the two 32-bit sizes. It tells the viewer that a new
  // picture is complete, so one Update makes it 1.
  uint32_t frames = 0;
  std::memcpy(&frames, bytes + 8, 4);
  EXPECT_EQ(frames, 1u);
  auto pixel = [&](int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, bytes + kViewportWindowHeaderSize + (size_t(y) * 64 + x) * 4, 4);
    return value;
  };
  // The area's first pixel shows the scroll position: 100 / 4 = 25 and 40 / 4 = 10. Its last one,
  // 39 across and 19 down, shows (139, 59), which gives 34 and 14.
  EXPECT_EQ(pixel(8, 4), qRgb(25, 10, 7));            // picture pixel (100, 40)
  EXPECT_EQ(pixel(47, 23), qRgb(34, 14, 7));          // (139, 59)
  EXPECT_EQ(pixel(48, 23), 0u);                       // right of the area: untouched
  EXPECT_EQ(pixel(7, 4), 0u);
  // The point of the subsystem the port shows lies in the window while it draws.
  int32_t sx = 0, sy = 0;
  // ScreenPoint has an answer only during drawing, and here the update is already over.
  EXPECT_FALSE(set_.ScreenPoint(root_.get(), 100, 40, sx, sy));
  ::munmap(map, size);
  // The lender shrinks the object or seals it against writes: the drawing
  // fails, the program goes on.
  ASSERT_EQ(::ftruncate(viewer, 16), 0);
  EXPECT_TRUE(set_.GetPort(index)->Update(true));
  // Linux refuses this seal while a shared writable mapping exists, so its success also shows that
  // the port keeps none between updates. The failed drawing then shows in Update's result.
  ASSERT_EQ(::fcntl(viewer, F_ADD_SEALS, F_SEAL_WRITE), 0);
  EXPECT_FALSE(set_.GetPort(index)->Update(true));
  ::close(viewer);
}

// The header comes from the other process, so its sizes are checked against the object's real
// length before any pixel is touched. Ten rows of 10 pixels need 400 bytes after the header; 360
// are refused.
TEST_F(Viewports, AWindowImageMustHoldTheSizeItsHeaderClaims) {
  struct Case {
    const char* What;
    int32_t Width, Height;
    size_t Size;
  };
  // In the negative and huge cases 4096 bytes are present, so the claimed sizes themselves have to
  // be refused. The product of the huge ones does not fit in 32 bits.
  const Case cases[] = {
      {"header only", 10, 10, kViewportWindowHeaderSize},
      {"one row short", 10, 10, kViewportWindowHeaderSize + 10 * 9 * 4},
      {"negative width", -10, 10, 4096},
      {"too wide", kMaxViewportWindowSide + 1, 1, 1 << 20},
      {"huge claim", 0x7FFFFFFF, 0x7FFFFFFF, 4096},
      {"shorter than the header", 1, 1, 8},
  };
  for (const Case& c : cases) {
    const int fd = ::memfd_create("window", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(c.Size)), 0);
    int32_t header[2] = {c.Width, c.Height};
    ASSERT_EQ(::pwrite(fd, header, std::min(c.Size, sizeof header), 0),
              ssize_t(std::min(c.Size, sizeof header)));
    EXPECT_FALSE(TViewportWindowImage::Take(fd)) << c.What;
  }
  EXPECT_FALSE(TViewportWindowImage::Take(-1));
  // The same call accepts a well-formed image, so the refusals above are not simply a Take that
  // always fails.
  EXPECT_TRUE(TViewportWindowImage::Take(MakeWindowImage(10, 10)));
}

TEST_F(Viewports, APortsRefreshTimerRefreshesItAndIsForgottenWhenItGoes) {
  // The delay is set before the port is made, because the port starts its timer when it is set up.
  root_->RefreshDelay = 50;
  const int fd = MakeWindowImage(16, 16);
  const int32_t index = set_.SetupPort(-1, TViewportWindowImage::Take(fd), root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  TCalcTimer* timer = port->RefreshTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(CalcTimers().Contains(timer));
  int painted = 0;
  set_.Painted = [&](TViewPort&) { ++painted; };
  // The timer's firing reaches the subsystem, which hands it to the ports.
  EXPECT_TRUE(set_.RenderForRecord(root_.get(), timer));
  EXPECT_EQ(painted, 1);
  // The timer is deleted from outside the port. The port must drop its pointer, or a later change
  // or deletion would use a freed timer.
  CalcTimers().DeleteTimer(timer, root_.get());
  EXPECT_EQ(port->RefreshTimer(), nullptr);
  // A new period restarts it.
  set_.BlockChanged(root_.get());
  EXPECT_NE(port->RefreshTimer(), nullptr);
  set_.DeletePort(index);
}

// Positions and zooms are clamped when they are set, so later sums of scroll, position and mouse
// point cannot overflow a 32-bit integer.
TEST_F(Viewports, CoordinatesAndZoomsFromOutsideStayWithinWhatThePortCanAdd) {
  new TDrawnBlock(root_.get(), "B", 10, 10, 40, 20);
  const int fd = MakeWindowImage(16, 16);
  const int32_t index = set_.SetupPort(-1, TViewportWindowImage::Take(fd), root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  set_.SetPortRect(index, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
  set_.SetScrollZoom(index, INT32_MAX, INT32_MIN, 1e300);
  EXPECT_EQ(port->Zoom, kMaxViewportZoom);
  EXPECT_EQ(port->Left, -kMaxViewportCoordinate);
  EXPECT_EQ(port->ScrollX, kMaxViewportCoordinate);
  // Points in events are not stored and so not clamped beforehand. These calls have to cope with
  // the extremes themselves and find nothing there.
  EXPECT_EQ(port->BlockAt(INT32_MAX, INT32_MIN), nullptr);
  EXPECT_FALSE(port->MouseEvent(INT32_MIN, INT32_MAX, 0x08, false));
  TViewPortHint hint;
  EXPECT_FALSE(port->HintAt(INT32_MAX, INT32_MAX, hint));
  set_.ShowArea(index, INT32_MAX, INT32_MAX, INT32_MAX, 1, 0.0, 1);
  EXPECT_LE(port->ScrollX, kMaxViewportCoordinate);
  // A tiny positive zoom is raised to the minimum, whereas a zoom of exactly 0 means keeping the
  // present one.
  set_.SetScrollZoom(index, 0, 0, 1e-300);
  EXPECT_EQ(port->Zoom, kMinViewportZoom);
  port->Update(true);  // nothing to check but that it returns
}

TEST_F(Viewports, InEditingModeADoubleClickOnASubsystemOpensItsWindowUnlessWindowsAreLocked) {
  auto* inner = new TMacroBlock(root_.get(), "Inner", false);
  inner->ModelFlags |= bmDraw;
  inner->BlockData.Width = 40;
  inner->BlockData.Height = 40;
  inner->SetPos(100, 50);
  new TDrawnBlock(root_.get(), "Plain", 10, 10, 40, 20);
  // Window openings asked for; no window is made.
  TFakeSubsystemWindows opening;
  engine_.InCalcMode = false;
  const int32_t index = set_.SetupPort(-1, nullptr, root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  port->FileMode = true;
  struct Case {
    const char* What;
    int32_t X, Y, Flags;
    bool Locked;
    bool Opens;
  };
  // 0x0B is a double click with the left button and 0x08 a plain press. (110, 60) lies in Inner,
  // which covers 100..140 x 50..90, and (20, 15) lies in Plain.
  const Case cases[] = {
      {"double click on the subsystem", 110, 60, 0x0B, false, true},
      {"windows locked", 110, 60, 0x0B, true, false},
      {"a single click", 110, 60, 0x08, false, false},
      {"double click on a plain block", 20, 15, 0x0B, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    opening.Opened.clear();
    EXPECT_EQ(port->MouseEvent(c.X, c.Y, c.Flags, c.Locked), c.Opens);
    EXPECT_EQ(opening.Opened.size(), c.Opens ? 1u : 0u);
    EXPECT_TRUE(mouse_.Blocks.empty());  // no model hears the mouse in editing mode
  }
}

// Window points lose the area's corner and gain the scroll: 45 - 30 + 5 = 20 across and 40 - 20 =
// 20 down, the block's first pixel at zoom 2.
TEST_F(Viewports, AWindowPortHandsTheControllersMouseToTheBlockUnderItsAreaPoint) {
  auto* block = new TDrawnBlock(root_.get(), "B", 10, 10, 40, 20);
  const int32_t index = set_.SetupPort(-1, TViewportWindowImage::Take(MakeWindowImage(200, 100)),
                                       root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  // The area starts at (30, 20) of the window and shows the picture from
  // (5, 0) at zoom 2: the block lies at picture pixels 20..100 x 20..60,
  // at window points 45..125 x 40..80.
  set_.SetPortRect(index, 30, 20, 150, 70);
  set_.SetScrollZoom(index, 5, 0, 2.0);
  ASSERT_TRUE(port->Update(true));
  struct Case {
    const char* What;
    int32_t X, Y;
    bool Reaches;
  };
  // The left and top edges belong to the block and the bottom edge does not: 44 gives picture x
  // 19, while 80 gives y 60, just past the last row.
  const Case cases[] = {
      {"the block's top left corner", 45, 40, true},
      {"inside", 100, 70, true},
      {"left of it", 44, 40, false},
      {"above it", 45, 39, false},
      {"below it", 45, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    mouse_.Blocks.clear();
    EXPECT_EQ(port->MouseEvent(c.X, c.Y, 0x08, false), c.Reaches);
    EXPECT_EQ(mouse_.Blocks.size(), c.Reaches ? 1u : 0u);
    if (!c.Reaches) continue;
    EXPECT_EQ(mouse_.Blocks.front(), block);
    EXPECT_EQ(mouse_.Last.X, c.X - 30 + 5);  // picture pixels
    EXPECT_EQ(mouse_.Last.Y, c.Y - 20);
    EXPECT_EQ(mouse_.Last.Viewport, index);
  }
  // While a run goes on without events, the port hands nothing on.
  TFakeEngineHost running;
  running.InCalcMode = running.Running = true;
  running.EventsOffDepth = 1;
  mouse_.Blocks.clear();
  EXPECT_FALSE(port->MouseEvent(100, 70, 0x08, false));
  EXPECT_TRUE(mouse_.Blocks.empty());
}

// Keys are offered in turn until a model returns 1. Plain has a model but no bmKey flag, so it
// must not appear in the calls; the root is asked last, and only with efModelKeys set.
TEST_F(Viewports, KeysGoToTheFirstKeyBlockThatTakesThemThenToTheSubsystem) {
  InstallEngineModelGate();
  auto* a = new TDrawnBlock(root_.get(), "A", 10, 10, 20, 20);
  auto* b = new TDrawnBlock(root_.get(), "B", 40, 10, 20, 20);
  auto* plain = new TDrawnBlock(root_.get(), "Plain", 70, 10, 20, 20);
  for (TBlock* block : std::vector<TBlock*>{a, b, plain, root_.get()})
    AttachTestModel(*block);
  a->ModelFlags |= bmKey;
  b->ModelFlags |= bmKey;
  struct TKeyCall {
    std::string Who;
    int32_t Mode;
    ZPX_KEYDATA Data;
  };
  std::vector<TKeyCall> calls;
  std::string taker;
  // The model's block is told by the address of its BlockData. Calls other than keys return 0
  // unrecorded, and the record is copied so that it can be checked after the call.
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
    if (mode != ZPX_BFM_KEYDOWN && mode != ZPX_BFM_KEYUP && mode != ZPX_BFM_WINDOWKEYDOWN &&
        mode != ZPX_BFM_WINDOWKEYUP)
      return 0;
    const std::string who = data == &a->BlockData       ? "A"
                            : data == &b->BlockData     ? "B"
                            : data == &plain->BlockData ? "Plain"
                                                        : "root";
    calls.push_back({who, mode, *static_cast<ZPX_KEYDATA*>(record)});
    return who == taker ? 1 : 0;
  };
  const int32_t index = set_.SetupPort(-1, TViewportWindowImage::Take(MakeWindowImage(64, 48)),
                                       root_.get(), "");
  TViewPort* port = set_.GetPort(index);
  auto who = [&] {
    std::string text;
    for (const TKeyCall& c : calls) text += c.Who + ":" + std::to_string(c.Mode) + " ";
    return text;
  };
  struct Case {
    const char* What;
    std::string Taker;
    bool SubsystemKeys;
    int32_t Action;
    bool Taken;
    std::string Calls;
  };
  // Blocks hear 120 for key down and 121 for key up; the subsystem hears the window forms 220 and
  // 221. Being asked is not enough: with no taker KeyEvent returns false even after the root was
  // called.
  const Case cases[] = {
      {"the first key block takes it", "A", false, 0, true, "A:120 "},
      {"the second one does", "B", false, 1, true, "A:121 B:121 "},
      {"nobody, the subsystem takes no keys", "", false, 0, false, "A:120 B:120 "},
      {"the subsystem's window keys", "root", true, 0, true, "A:120 B:120 root:220 "},
      {"the subsystem's key up", "root", true, 1, true, "A:121 B:121 root:221 "},
      {"the subsystem hears it and leaves it", "", true, 1, false, "A:121 B:121 root:221 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    calls.clear();
    taker = c.Taker;
    if (c.SubsystemKeys)
      root_->EditorFlags |= efModelKeys;
    else
      root_->EditorFlags &= ~uint32_t(efModelKeys);
    EXPECT_EQ(port->KeyEvent(c.Action, 0x41, 0, 0), c.Taken);
    EXPECT_EQ(who(), c.Calls);
  }
  // The record: the key, the shift state from the flags, repeats, the port.
  calls.clear();
  taker = "A";
  // The shift state has its own bits: the flags 0x04, 0x08 and 0x80 arrive as 0x01, 0x02 and 0x08.
  // A repeat count of 3 also sets Repeat to 1.
  ASSERT_TRUE(port->KeyEvent(0, 0x26, 0x04 | 0x08 | 0x80, 3));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Data.KeyCode, 0x26);
  EXPECT_EQ(calls[0].Data.Shift, 0x01 | 0x02 | 0x08);
  EXPECT_EQ(calls[0].Data.Repeat, 1);
  EXPECT_EQ(calls[0].Data.RepeatCount, 3);
  EXPECT_EQ(calls[0].Data.Viewport, index);
  EXPECT_EQ(calls[0].Data.KeyEvent, ZPX_BFM_KEYDOWN);
  // The behaviour is global and refers to this test's local variables, so it must be cleared
  // before they go out of scope.
  TestModelBehaviour() = nullptr;
  InstallModelCallGate(nullptr);
}
