// The real program, driven by the reference controlling program, renders
// the example counter scheme into tile files through its file ports: the
// controller asks a tool module (command 89) to save the root subsystem's
// picture, which goes through zpxSaveSystemBitmapA and a temporary file
// port. Tiles are checked by name, size and pixels at chosen spots: on a
// block whose rectangle the program reports (command 60), and on the free
// workspace.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <string>

#include "controlled_program.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR) && defined(ZPX_TEST_MODELS_DIR)

namespace {

// The example's workspace ("field size 1000 700").
constexpr int kFieldWidth = 1000;
constexpr int kFieldHeight = 700;

class RemoteFilePorts : public RemoteControlProgram {
 protected:
  void SetUp() override {
    // The tiles are drawn by the program on a display of its own (the test
    // is registered under a virtual X server as well).
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no display";
    RemoteControlProgram::SetUp();
  }

  // The block's rectangle at zoom 1 (command 60).
  QRect BlockRect(TRemoteController& c, const std::string& block) {
    bool found = false;
    std::string parent;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_TRUE(c.ArgText(block) && c.Post(60) && c.WaitReply() && c.ReplyBool(found));
    if (!found) return QRect();
    EXPECT_TRUE(c.ReplyText(parent) && c.ReplyInt32(left) && c.ReplyInt32(top) &&
                c.ReplyInt32(right) && c.ReplyInt32(bottom));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  }
  // Command 89: the tool module saves the scheme's tiles.
  bool SaveTiles(TRemoteController& c, const QString& pattern, int32_t side, int32_t percent) {
    int32_t done = 0;
    return c.ArgText(ZPX_TEST_MODELS_DIR "/SchemeTilesTool.so") && c.ArgText("SaveSchemeTiles") &&
           c.ArgText(pattern.toStdString()) && c.ArgInt32((percent << 16) | side) &&
           c.Post(89, 2) && c.WaitReply() && c.ReplyInt32(done) && done == 1;
  }
};

}  // namespace

TEST_F(RemoteFilePorts, TheExampleSchemeIsWrittenAsPngAndBmpTiles) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}));
  int32_t loaded = 0;
  ASSERT_TRUE(c.ArgText(scheme_.toStdString()) && c.Post(10, 0) && c.WaitReply() &&
              c.ReplyInt32(loaded));
  ASSERT_EQ(loaded, 1);
  const QRect counter = BlockRect(c, "Counter");
  const QRect triple = BlockRect(c, "Triple");
  ASSERT_FALSE(counter.isEmpty());
  ASSERT_FALSE(triple.isEmpty());

  struct TCase {
    const char* Pattern;  // under the test's folder
    int32_t Side, Percent;
    const char* Signature;
    QString (*Name)(int column, int row, int columns);
  };
  const TCase cases[] = {
      // 1000 x 700 in tiles of 300: columns 300, 300, 300, 100; rows 300,
      // 300, 100.
      {"png/scheme_$NX$_$NY$.png", 300, 100, "\x89PNG",
       [](int column, int row, int) { return QStringLiteral("scheme_%1_%2.png").arg(column).arg(row); }},
      // At zoom 0.5 the picture is 500 x 350: tiles of 256 give 2 x 2,
      // numbered row by row in four digits.
      {"bmp/tile_$4NN$.bmp", 256, 50, "BM",
       [](int column, int row, int columns) {
         return QStringLiteral("tile_%1.bmp").arg(row * columns + column, 4, 10, QLatin1Char('0'));
       }},
      // Any other extension gives bitmaps named ".bmp"; "PNG" in capitals
      // gives PNG files named ".png".
      {"jpg/tile_$NX$_$NY$.jpg", 500, 100, "BM",
       [](int column, int row, int) { return QStringLiteral("tile_%1_%2.bmp").arg(column).arg(row); }},
      {"upper/tile_$NN$.PNG", 400, 50, "\x89PNG",
       [](int column, int row, int columns) {
         return QStringLiteral("tile_%1.png").arg(row * columns + column);
       }},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Pattern);
    const QString pattern = dir_.filePath(QString::fromLatin1(t.Pattern));
    ASSERT_TRUE(SaveTiles(c, pattern, t.Side, t.Percent));
    const double zoom = t.Percent / 100.0;
    const int width = int(kFieldWidth * zoom), height = int(kFieldHeight * zoom);
    const int columns = (width + t.Side - 1) / t.Side, rows = (height + t.Side - 1) / t.Side;
    const QDir folder = QFileInfo(pattern).dir();
    // Exactly the tiles of the grid, each of its cell's size.
    QStringList expected;
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) expected << t.Name(column, row, columns);
    expected.sort();
    ASSERT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        QFile file(folder.filePath(t.Name(column, row, columns)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith(t.Signature));
        const QImage tile(file.fileName());
        EXPECT_EQ(tile.size(), QSize(std::min(t.Side, width - column * t.Side),
                                     std::min(t.Side, height - row * t.Side)))
            << column << "," << row;
      }
    }
    // A picture pixel: its tile and its place in it.
    auto pixel = [&](QPoint unit) {
      const QPoint p(int(unit.x() * zoom), int(unit.y() * zoom));
      const QImage tile(
          folder.filePath(t.Name(p.x() / t.Side, p.y() / t.Side, columns)));
      return tile.pixel(p.x() % t.Side, p.y() % t.Side);
    };
    // The free workspace, far right and below the blocks, is one colour,
    // and the middles of the blocks are not it.
    const QRgb free = pixel({975, 675});
    EXPECT_EQ(pixel({935, 605}), free);
    EXPECT_EQ(pixel({705, 455}), free);
    EXPECT_NE(pixel(counter.center()), free);
    EXPECT_NE(pixel(triple.center()), free);
    // Both blocks are drawn alike.
    EXPECT_EQ(pixel(counter.center()), pixel(triple.center()));
  }
  EXPECT_EQ(c.StrayReplies, 0);
}

#endif
