// The picture editor keeps every item inside the range the picture readers
// accept: an edit that would leave it is refused, far-apart items are
// marked without wrapping, and undo never loses its history.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "foundation/app_ini_file.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "pic_edit_test_host.h"
#include "pictures/graph_line.h"
#include "scheme/block_geometry_limits.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

constexpr int32_t kMax = kMaxBlockCoordinate;

std::string PictureBytes(TGraphContainer* picture) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(TPictureBinaryWriter(&out).WritePicture(*picture));
  return std::string(out.Buffer(), size_t(out.GetPosition()));
}

QByteArray BlockOf(TGraphContainer& items) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(IOWriteUtf8(&out, "0000ABCD_00000000"));
  EXPECT_TRUE(TPictureBinaryWriter(&out).WritePicture(items));
  return QByteArray(out.Buffer(), qsizetype(out.GetPosition()));
}

struct RangeFixture : testing::Test {
  TPicEditTestHost host;
  TGraphContainer* picture = new TGraphContainer();
  std::unique_ptr<TPicEditCore> core;

  void Open() {
    core = std::make_unique<TPicEditCore>(&host, &picture, picture, 0, nullptr, nullptr,
                                          TPicEditSettings());
  }
  void TearDown() override {
    core.reset();
    delete picture;
  }
  // What the editor copies now pastes into another editor.
  void ExpectCopyPastesElsewhere() {
    core->SelectAll();
    TPicEditTestHost otherHost;
    otherHost.Clipboard = core->CopyBlock();
    ASSERT_FALSE(otherHost.Clipboard.isEmpty());
    TGraphContainer* other = new TGraphContainer();
    {
      TPicEditCore otherCore(&otherHost, &other, other, 0, nullptr, nullptr, TPicEditSettings());
      EXPECT_TRUE(otherCore.PasteFromClipboard());
      EXPECT_EQ(other->ItemCount(), picture->ItemCount());
    }
    delete other;
  }
};

}  // namespace

TEST_F(RangeFixture, PastingFarApartItemsAgainMarksThemWithoutWrapping) {
  Open();
  core->SetZoom(500, -1, -1);  // the items lie further apart than int32 pixels
  TGraphContainer items;
  AddTestBox(&items, -kMax, 0, 10, 10);
  AddTestBox(&items, kMax - 15, 0, 10, 10);
  host.Clipboard = BlockOf(items);
  core->Paste();
  host.Invalidated.clear();
  core->Paste();  // shifted by the grid step; the old marks go, the new ones come
  ASSERT_EQ(picture->ItemCount(), 4);
  ASSERT_FALSE(host.Invalidated.empty());
  EXPECT_EQ(core->SelRect.Width, INT32_MAX) << core->SelRect.Left;
  for (const TERect& r : host.Invalidated) {
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_LE(r.Left, core->SelRect.Left);
    EXPECT_EQ(r.Width, INT32_MAX);  // held at the int32 range, not wrapped
  }
  // Once the shift would carry the items beyond the range, the paste is
  // refused and the picture stays as it was.
  const std::string before = PictureBytes(picture);
  core->Paste();
  EXPECT_EQ(PictureBytes(picture), before);
  ExpectCopyPastesElsewhere();
}

TEST_F(RangeFixture, EditsThatWouldLeaveTheRangeAreRefused) {
  struct Case {
    const char* what;
    std::function<void(TGraphContainer*)> make;
    std::function<void(TPicEditCore&)> edit;
  };
  const Case cases[] = {
      {"duplicate", [](TGraphContainer* p) { AddTestBox(p, kMax - 5, kMax - 5, 10, 10); },
       [](TPicEditCore& c) { c.Duplicate(); }},
      {"distribute at a fixed distance",
       [](TGraphContainer* p) {
         AddTestBox(p, 0, 0, 10, 10);
         AddTestBox(p, 20, 0, 10, 10);
       },
       [](TPicEditCore& c) { c.AlignSelected(0, 6, kMax, false); }},
      {"extract a nested picture",
       [](TGraphContainer* p) {
         auto* nested = new TGraphContainer(p);
         nested->MainX = kMax;
         AddTestBox(nested, kMax - 10, 0, 10, 10);
       },
       [](TPicEditCore& c) { c.FromContainer(); }},
      {"arrow key", [](TGraphContainer* p) { AddTestBox(p, kMax - 5, 0, 10, 10); },
       [](TPicEditCore& c) { c.KeyDown(Qt::Key_Right, Qt::NoModifier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core.reset();
    delete picture;
    picture = new TGraphContainer();
    c.make(picture);
    Open();
    core->SelectAll();
    const int32_t selected = core->SelectedCount();
    const std::string before = PictureBytes(picture);
    c.edit(*core);
    EXPECT_EQ(PictureBytes(picture), before);
    EXPECT_FALSE(core->CommandState().CanUndo);
    if (std::string(c.what) != "duplicate") {
      EXPECT_EQ(core->SelectedCount(), selected);
    }
    ExpectCopyPastesElsewhere();
  }
}

TEST_F(RangeFixture, AnUnreadableSnapshotKeepsTheHistory) {
  // A picture that came in beyond the range (not through a reader).
  AddTestBox(picture, 2 * kMax, 0, 10, 10);
  Open();
  core->SelectAll();
  core->DeleteSelected();
  AddTestBox(picture, 20, 0, 10, 10);
  core->RecordUndoStep();
  EXPECT_TRUE(core->UndoStep());
  EXPECT_EQ(picture->ItemCount(), 0);
  EXPECT_FALSE(core->UndoStep());  // the first state cannot be read back
  EXPECT_EQ(picture->ItemCount(), 0);
  EXPECT_EQ(core->Undo.GetCapacity(), 20);
  EXPECT_TRUE(core->CommandState().CanUndo);
  EXPECT_TRUE(core->RedoStep());
  EXPECT_EQ(picture->ItemCount(), 1);
}

TEST_F(RangeFixture, APastedLineWithoutLengthIsLeftOutAndNothingAlignsToIt) {
  AddTestBox(picture, 100, 40, 10, 10);
  Open();
  // Any program can put a block on the clipboard: a line whose ends meet
  // (written here as a valid line, its end then put onto its start).
  TGraphContainer items;
  auto* line = new TGraphLine(&items);
  line->Points = {TPoint{-5000, -5000}, TPoint{1, 1}, TPoint{2, 2}, TPoint{7777777, 8888888}};
  AddTestBox(&items, 0, 0, 10, 10);
  QByteArray block = BlockOf(items);
  const auto put = [&block](int32_t from, int32_t to) {
    const QByteArray a(reinterpret_cast<const char*>(&from), 4);
    const QByteArray b(reinterpret_cast<const char*>(&to), 4);
    ASSERT_EQ(block.count(a), 1);
    block.replace(a, b);
  };
  put(7777777, -5000);
  put(8888888, -5000);
  host.Clipboard = block;
  core->Paste();
  ASSERT_EQ(picture->ItemCount(), 2);
  core->SelectAll();
  core->AlignSelected(0, 1, -1, false);  // left edges
  for (TGraphItem* item = picture->First; item; item = item->Next)
    EXPECT_EQ(item->GetRect(PlainGraphView()).Left, 0);
}

TEST(PicEditGridSettings, GridStepsOutsideTheDialogsRangeGiveTheDefault) {
  struct Case {
    const char* text;
    int32_t step;
  };
  const Case cases[] = {{"1", 1},     {"1000", 1000},        {"37", 37},
                        {"0", 10},    {"-3", 10},            {"1001", 10},
                        {"1000000000", 10}, {"2147483647", 10}};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(QByteArray("[PicEdit]\r\nGridDx=") + c.text + "\r\nGridDy=" + c.text + "\r\n");
    }
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    TPicEditSettings s;
    s.Load(ini, 1024, 768);
    EXPECT_EQ(s.GridDx, c.step);
    EXPECT_EQ(s.GridDy, c.step);
    ini.Close(false);
  }
}
