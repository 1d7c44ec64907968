// Subsystem pictures in tiles (the plan of tiles, the file names, the
// record checks before the installed saver) and the extended tool call's
// record helper.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "scheme/block.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// Checks how a subsystem is saved as a picture cut into tiles. PlanSystemBitmap turns a record and
// the workspace size into an area, its columns and rows and their file names; the
// zpxSaveSystemBitmap services check a record and pass it to the installed saver. The plan tests
// need no scheme and build their records with BitmapRecord. The service tests use a fixture that
// sets a root scheme and installs RecordSavedBitmap, which notes its calls in gSavedBitmaps and
// answers gSaverAnswer. The last test covers the helper that clears a tool call record.
ZPX_SAVESYSBMPDATA BitmapRecord(uint32_t flags, int32_t width, int32_t picWidth, double zoom = 1) {
  ZPX_SAVESYSBMPDATA r{};
  r.servSize = sizeof(r);
  r.Flags = flags;
  r.Width = width;
  r.Height = 50;
  r.PicWidth = picWidth;
  r.Zoom = zoom;
  return r;
}

std::vector<int32_t> ColumnWidths(const TSystemBitmapPlan& plan) {
  std::vector<int32_t> widths;
  for (int32_t i = 0; i < plan.Columns; ++i) widths.push_back(plan.Tile(i, 0).width());
  return widths;
}

TEST(SystemBitmapPlanTest, ColumnsAndRowsOfTheArea) {
  // A width of 1000 in tiles of 300 gives three full columns and one of 100; 500 units at zoom 2
  // are the same 1000 pixels. A width of 0 or -1 stands for the whole workspace, which is zoomed
  // even with the pixel flag: 800 * 0.5 = 400. A PicWidth of 0 means one tile.
  const struct {
    uint32_t Flags;
    int32_t Width;
    int32_t PicWidth;
    double Zoom;
    std::vector<int32_t> Columns;
  } cases[] = {
      {ZPX_SAVESYSBMP_PIXELS, 1000, 300, 1, {300, 300, 300, 100}},
      {ZPX_SAVESYSBMP_PIXELS, 900, 300, 1, {300, 300, 300}},
      {ZPX_SAVESYSBMP_PIXELS, 200, 300, 1, {200}},  // narrower than one tile
      {ZPX_SAVESYSBMP_PIXELS, 1000, 300, 2, {300, 300, 300, 100}},  // pixels stay pixels
      {0, 500, 300, 2, {300, 300, 300, 100}},                       // units times the zoom
      {0, 0, 0, 1.5, {1200}},    // whole workspace (800 units) in one tile
      {ZPX_SAVESYSBMP_PIXELS, -1, 500, 0.5, {400}},  // whole workspace, zoomed
  };
  for (const auto& c : cases) {
    TSystemBitmapPlan plan;
    ASSERT_TRUE(PlanSystemBitmap(BitmapRecord(c.Flags, c.Width, c.PicWidth, c.Zoom), 800, 600,
                                 "/x/pic.bmp", plan))
        << c.Width;
    EXPECT_EQ(ColumnWidths(plan), c.Columns) << c.Width << " / " << c.PicWidth;
  }
}

TEST(SystemBitmapPlanTest, OriginRowsAndRefusedSizes) {
  ZPX_SAVESYSBMPDATA r = BitmapRecord(0, 100, 0, 2);
  r.Left = 10;
  r.Top = 20;
  r.Height = 70;
  r.PicHeight = 60;
  TSystemBitmapPlan plan;
  ASSERT_TRUE(PlanSystemBitmap(r, 800, 600, "/x/pic.png", plan));
  // Position and size are both multiplied by the zoom of 2: 10, 20, 100, 70 becomes 20, 40, 200,
  // 140.
  EXPECT_EQ(plan.Area, QRect(20, 40, 200, 140));
  // The tile height of 60 is not zoomed: 140 pixels make two full rows and one of 20. The rows
  // start at 40, 100 and 160.
  EXPECT_EQ(plan.Rows, 3);
  EXPECT_EQ(plan.Tile(0, 1), QRect(20, 100, 200, 60));
  EXPECT_EQ(plan.Tile(0, 2), QRect(20, 160, 200, 20));
  EXPECT_TRUE(plan.Png);
  // An empty workspace, a zoom that makes the area vanish, or a size that
  // does not fit is refused instead of dividing by nothing.
  EXPECT_FALSE(PlanSystemBitmap(BitmapRecord(0, 0, 0), 0, 600, "/x/a.bmp", plan));
  // 100 units at zoom 0.001 are a tenth of a pixel. At 1e12 they are 1e14 pixels, more than a
  // 32-bit coordinate can hold.
  EXPECT_FALSE(PlanSystemBitmap(BitmapRecord(0, 100, 0, 0.001), 800, 600, "/x/a.bmp", plan));
  EXPECT_FALSE(PlanSystemBitmap(BitmapRecord(0, 100, 0, 1e12), 800, 600, "/x/a.bmp", plan));
  EXPECT_FALSE(PlanSystemBitmap(BitmapRecord(ZPX_SAVESYSBMP_PIXELS, 0, 0, 1e300), 800, 600,
                                "/x/a.bmp", plan));
}

TEST(SystemBitmapPlanTest, TileFileNames) {
  TSystemBitmapPlan plan;
  ASSERT_TRUE(PlanSystemBitmap(BitmapRecord(ZPX_SAVESYSBMP_PIXELS, 1000, 300), 800, 600,
                               "/x/map_$NX$_$NY$_$NN$_$4NX$_$4NN$.JPG", plan));
  // An extension other than png is replaced, so .JPG ends up as .bmp in the names below.
  EXPECT_FALSE(plan.Png);
  EXPECT_EQ(plan.TileFileName(3, 0), "/x/map_3_0_3_0003_0003.bmp");
  plan.Rows = 2;  // a second row: numbers go row by row
  // The plan has four columns, so column 1 of row 1 has the number 1 * 4 + 1 = 5.
  EXPECT_EQ(plan.TileFileName(1, 1), "/x/map_1_1_5_0001_0005.bmp");
  // A macro is replaced wherever it occurs, and at this level no extension is added.
  EXPECT_EQ(SystemBitmapTileName("a$NN$b$NN$", 2, 0, 12), "a12b12");
  EXPECT_EQ(SystemBitmapTileName("$4NY$", 0, 7, 0), "0007");
  ASSERT_TRUE(PlanSystemBitmap(BitmapRecord(ZPX_SAVESYSBMP_PIXELS, 10, 0), 800, 600,
                               "/x.y/plain", plan));
  // The dot in the folder name does not count as an extension, so .bmp is appended to the whole
  // path.
  EXPECT_EQ(plan.TileFileName(0, 0), "/x.y/plain.bmp");
  ASSERT_TRUE(PlanSystemBitmap(BitmapRecord(ZPX_SAVESYSBMP_PIXELS, 10, 0), 800, 600,
                               "/x/shot.Png", plan));
  // A png extension is kept but written in small letters.
  EXPECT_EQ(plan.TileFileName(0, 0), "/x/shot.png");
}

// What the services hand to the installed saver (the view ports' file
// port, tested with them).
struct TSavedBitmap {
  TMacroBlock* Subsystem = nullptr;
  QString FileName;
};
// Global because the saver is installed as a plain function, which has no object to keep its calls
// in. SetUp clears it, as it outlives a single test.
std::vector<TSavedBitmap> gSavedBitmaps;
bool gSaverAnswer = true;

bool RecordSavedBitmap(TMacroBlock* subsystem, const ZPX_SAVESYSBMPDATA&, const QString& name) {
  gSavedBitmaps.push_back({subsystem, name});
  return gSaverAnswer;
}

class SystemBitmapServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSavedBitmaps.clear();
    gSaverAnswer = true;
    SetServiceRootSystem(&root_);
    saverInstalled_.emplace(InstallSystemBitmapSaver, &RecordSavedBitmap);
  }
  void TearDown() override {
    // The saver is taken out before the root scheme is withdrawn, so it is not left installed for
    // later tests.
    saverInstalled_.reset();
    SetServiceRootSystem(nullptr);
  }
  // The record points into the bytes of name without copying them, so the caller must keep that
  // array alive while the record is in use.
  ZPX_SAVESYSBMPDATA Record(const QByteArray& name) {
    ZPX_SAVESYSBMPDATA r{};
    r.servSize = sizeof(r);
    r.Block = sub_;
    r.Flags = ZPX_SAVESYSBMP_PIXELS | ZPX_SAVESYSBMP_MAKEFOLDER;
    r.PicWidth = 50;
    r.FileNameA = name.constData();
    r.Zoom = 1;
    return r;
  }

  TMacroBlock root_{nullptr, "", false};
  TMacroBlock* sub_ = new TMacroBlock(&root_, "S", false);
  std::optional<TInstallScope<TSystemBitmapSaver>> saverInstalled_;
};

TEST_F(SystemBitmapServicesTest, EachFormHandsItsOwnNameToTheSaverAndAnswersItsResult) {
  const QByteArray name = QStringLiteral("/x/Схема_$NX$.png").toUtf8();
  ZPX_SAVESYSBMPDATA r = Record(name);
  ASSERT_EQ(zpxSaveSystemBitmapA(&r), 1);
  const QString wide = QStringLiteral("/y/широкая.bmp");
  // With the narrow name gone, the wide form can succeed just by reading its own field.
  r.FileNameA = nullptr;
  r.FileNameW = reinterpret_cast<const char16_t*>(wide.utf16());
  ASSERT_EQ(zpxSaveSystemBitmapW(&r), 1);
  ASSERT_EQ(gSavedBitmaps.size(), 2u);
  EXPECT_EQ(gSavedBitmaps[0].Subsystem, sub_);
  // The tile macro arrives unexpanded: the service passes the pattern on and leaves the tile names
  // to the saver.
  EXPECT_EQ(gSavedBitmaps[0].FileName, QStringLiteral("/x/Схема_$NX$.png"));
  EXPECT_EQ(gSavedBitmaps[1].FileName, wide);
  gSaverAnswer = false;
  EXPECT_EQ(zpxSaveSystemBitmapW(&r), 0);
  // Without a saver nothing is written.
  InstallSystemBitmapSaver(nullptr);
  EXPECT_EQ(zpxSaveSystemBitmapW(&r), 0);
  // Two successful calls and the one that the saver answered with false; the call without a saver
  // adds nothing.
  EXPECT_EQ(gSavedBitmaps.size(), 3u);
}

TEST_F(SystemBitmapServicesTest, RecordsThatAreRefusedReachNoSaver) {
  const QByteArray name = QByteArrayLiteral("/x/t_$NX$.bmp");
  ZPX_SAVESYSBMPDATA r = Record(name);
  const struct {
    const char* What;
    // A plain function pointer cannot carry captured variables, so the root scheme is passed as an
    // argument.
    void (*Spoil)(ZPX_SAVESYSBMPDATA&, TMacroBlock& root);
  } cases[] = {
      {"short record", [](ZPX_SAVESYSBMPDATA& d, TMacroBlock&) { d.servSize = 88; }},
      {"no file name", [](ZPX_SAVESYSBMPDATA& d, TMacroBlock&) { d.FileNameA = nullptr; }},
      {"empty file name", [](ZPX_SAVESYSBMPDATA& d, TMacroBlock&) { d.FileNameA = ""; }},
      {"not a subsystem",
       [](ZPX_SAVESYSBMPDATA& d, TMacroBlock& root) {
         // A live block of the open scheme, so it is refused for its kind and not because it is
         // unknown.
         d.Block = NewServiceTestBlock(&root, "M", {});
       }},
      {"no block", [](ZPX_SAVESYSBMPDATA& d, TMacroBlock&) { d.Block = &d; }},
  };
  for (const auto& c : cases) {
    // Each row spoils a fresh copy, so it has a single defect and r stays good for the last call.
    ZPX_SAVESYSBMPDATA spoilt = r;
    c.Spoil(spoilt, root_);
    EXPECT_EQ(zpxSaveSystemBitmapA(&spoilt), 0) << c.What;
  }
  EXPECT_EQ(zpxSaveSystemBitmapA(nullptr), 0);
  SetServiceRootSystem(nullptr);
  EXPECT_EQ(zpxSaveSystemBitmapA(&r), 0);  // no scheme open
  EXPECT_TRUE(gSavedBitmaps.empty());
}

TEST(ToolExtRecordTest, InitClearsEveryFieldButTheSize) {
  ZPX_TOOLEXTCALLDATA r;
  // The pattern makes a field that was not cleared stand out. The size is set afterwards because
  // the helper goes by it.
  std::memset(&r, 0xAB, sizeof r);
  r.servSize = sizeof r;
  zpxInitExecToolExtData(&r);
  EXPECT_EQ(r.servSize, int32_t(sizeof r));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
  for (size_t i = offsetof(ZPX_TOOLEXTCALLDATA, CommandSlot); i < sizeof r; ++i)
    ASSERT_EQ(bytes[i], 0) << i;  // whole slots, pointers included
  // A record too short to reach Block is left alone.
  std::memset(&r, 0xAB, sizeof r);
  // This size ends four bytes into Block, so the field is not wholly inside the record and Command
  // must keep the pattern.
  r.servSize = offsetof(ZPX_TOOLEXTCALLDATA, Block) + 4;
  zpxInitExecToolExtData(&r);
  EXPECT_EQ(r.Command, int32_t(0xABABABAB));
  zpxInitExecToolExtData(nullptr);
}

}  // namespace
