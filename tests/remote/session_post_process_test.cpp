// Converting drawn tiles with an outside program: the file macros, the
// command line split into arguments without a shell, the limit of
// conversions at once, deleting the bitmaps, and a program that hangs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "remote/session_post_process.h"
#include "remote/view_port.h"
#include "session_fixture.h"

namespace {

TEST(SessionFileMacros, EachMacroIsReplacedAtItsFirstOccurrenceOnly) {
  struct Case {
    const char* Pattern;
    const char* Program;
    const char* Expected;
  };
  const Case cases[] = {
      {"$FULLNAME$", "", "/img/a b/t_1_2.bmp"},
      {"$fullname$ $FULLNAME$", "", "/img/a b/t_1_2.bmp $FULLNAME$"},
      {"$PATH$$NAME$.png", "", "/img/a b/t_1_2.png"},
      {"$NAME$$EXT$", "", "t_1_2.bmp"},
      {"$PROG$ -i $FULLNAME$", "/bin/conv", "/bin/conv -i /img/a b/t_1_2.bmp"},
      {"$PROG$ x", "", "$PROG$ x"},
      {"plain", "/bin/conv", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(ExpandSessionFileMacros(QString::fromUtf8(c.Pattern), QStringLiteral("/img/a b/t_1_2.bmp"),
                                      QString::fromUtf8(c.Program)),
              QString::fromUtf8(c.Expected));
  }
}

class SessionPostProcess : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Script(const QString& name, const QByteArray& body) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // A drawn full port of `count` tiles in `folder` (each a small file).
  void Tiles(TViewPort& port, int count, const QString& folder) {
    QDir().mkpath(folder);
    port.FileName = folder + QStringLiteral("/t.bmp");
    port.NX = count;
    port.NY = 1;
    for (int i = 0; i < count; ++i) {
      TViewportSquare tile;
      tile.Used = true;
      tile.State = TViewportSquare::kDrawn;
      tile.FileName = folder + QStringLiteral("/t_%1_0.bmp").arg(i);
      QFile file(tile.FileName);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("BM");
      port.Tiles.push_back(tile);
    }
  }
  QTemporaryDir dir_;
};

TEST_F(SessionPostProcess, QuotedPartsKeepBlanksAndNoShellReadsTheLine) {
  // The converter copies its first argument to its second; a shell would
  // also have run what follows the ";".
  TSessionPostProcess settings;
  settings.Exe = Script(QStringLiteral("conv"), "cp \"$1\" \"$2\"\n");
  settings.Command = QStringLiteral("\"$PROG$\" \"$FULLNAME$\" \"$PATH$$NAME$.png\" ;touch SHELL");
  settings.NewFileName = QStringLiteral("$PATH$$NAME$.png");
  TViewPort port(0);
  Tiles(port, 3, dir_.filePath(QStringLiteral("with blank")));
  EXPECT_TRUE(RunSessionPostProcess(port, settings));
  for (int i = 0; i < 3; ++i) {
    const QString png = dir_.filePath(QStringLiteral("with blank/t_%1_0.png").arg(i));
    EXPECT_TRUE(QFileInfo::exists(png)) << png.toStdString();
    EXPECT_EQ(port.Tiles[size_t(i)].FileName, png);
    EXPECT_TRUE(port.PicFiles.contains(png));
    // The bitmap stays without DelAfter.
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QStringLiteral("with blank/t_%1_0.bmp").arg(i))));
  }
  EXPECT_EQ(port.FileName, dir_.filePath(QStringLiteral("with blank/t.png")));
  EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("SHELL"))));
}

TEST_F(SessionPostProcess, AtMostTenRunAtOnceEvenWhenMoreAreAllowed) {
  // Each conversion marks itself running, notes how many are, and waits a
  // little so that conversions overlap.
  const QString runs = dir_.filePath(QStringLiteral("runs"));
  QDir().mkpath(runs);
  TSessionPostProcess settings;
  settings.Exe = Script(QStringLiteral("conv"),
                        "touch \"$2/$$\"\nls \"$2\" | wc -l >> \"$2.seen\"\nsleep 0.2\nrm \"$2/$$\"\n"
                        "cp \"$1\" \"$1.done\"\n");
  settings.Command = QStringLiteral("$PROG$ $FULLNAME$ ") + runs;
  settings.NewFileName = QStringLiteral("$PATH$$NAME$.bmp.done");
  settings.MaxProc = 25;
  TViewPort port(0);
  Tiles(port, 25, dir_.filePath(QStringLiteral("tiles")));
  EXPECT_TRUE(RunSessionPostProcess(port, settings));
  QFile seen(runs + QStringLiteral(".seen"));
  ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
  int most = 0, lines = 0;
  for (const QByteArray& line : seen.readAll().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    ++lines;
    most = std::max(most, line.trimmed().toInt());
  }
  EXPECT_EQ(lines, 25);
  EXPECT_GE(most, 1);
  EXPECT_LE(most, 10);
}

TEST_F(SessionPostProcess, DelAfterDeletesTheBitmapAlsoWhenTheConversionFailed) {
  TSessionPostProcess settings;
  settings.Exe = Script(QStringLiteral("fail"), "exit 3\n");
  settings.Command = QStringLiteral("$PROG$ $FULLNAME$");
  settings.NewFileName = QStringLiteral("$NAME$.png");
  settings.DelAfter = true;
  TViewPort port(0);
  Tiles(port, 2, dir_.filePath(QStringLiteral("tiles")));
  EXPECT_FALSE(RunSessionPostProcess(port, settings));
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("tiles/t_%1_0.bmp").arg(i))));
  // A name without folder lies beside the tile it was made from.
  EXPECT_EQ(port.Tiles[0].FileName, dir_.filePath(QStringLiteral("tiles/t_0_0.png")));
}

// Tiles kept from an earlier, larger plan beyond the port's NX x NY are
// not converted.
TEST_F(SessionPostProcess, OnlyTheTilesOfThePortsPlanAreConverted) {
  TSessionPostProcess settings;
  settings.Exe = Script(QStringLiteral("conv"), "cp \"$1\" \"$1.png\"\n");
  settings.Command = QStringLiteral("$PROG$ $FULLNAME$");
  TViewPort port(0);
  Tiles(port, 3, dir_.filePath(QStringLiteral("tiles")));
  port.NX = 2;
  EXPECT_TRUE(RunSessionPostProcess(port, settings));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(QFileInfo::exists(dir_.filePath(QStringLiteral("tiles/t_%1_0.bmp.png").arg(i))), i < 2)
        << i;
}

TEST_F(SessionPostProcess, WithoutAnExistingProgramNothingHappens) {
  struct Case {
    const char* Name;
    QString Exe;
    QString Command;
    int32_t MaxProc;
    bool Result;
    bool Renamed;
  };
  const QString noop = Script(QStringLiteral("noop"), "exit 0\n");
  const Case cases[] = {
      {"no program", QString(), QStringLiteral("x"), 2, false, false},
      {"missing program", dir_.filePath(QStringLiteral("none")), QStringLiteral("x"), 2, false, false},
      {"max 0 starts nothing", noop, QStringLiteral("$PROG$"), 0, true, true},
      {"empty command", noop, QString(), 2, false, true},
      {"command that cannot start", noop, dir_.filePath(QStringLiteral("nothing-here")), 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TSessionPostProcess settings;
    settings.Exe = c.Exe;
    settings.Command = c.Command;
    settings.MaxProc = c.MaxProc;
    settings.NewFileName = QStringLiteral("$PATH$$NAME$.png");
    TViewPort port(0);
    Tiles(port, 1, dir_.filePath(QStringLiteral("tiles")));
    EXPECT_EQ(RunSessionPostProcess(port, settings), c.Result);
    EXPECT_EQ(port.FileName.endsWith(QStringLiteral(".png")), c.Renamed);
  }
}

// A converter that waits until the test releases it, then leaves a mark:
// however long the machine takes, it never ends before the time-out.
QByteArray WaitingConverter(const QString& release) {
  return "while [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.05; done\ntouch \"$1.left-running\"\n";
}

// Waits (bounded) for a file the released converter makes.
bool AppearsWithin60s(const QString& path) {
  return RunEventsUntil([&] { return QFileInfo::exists(path); });
}

TEST_F(SessionPostProcess, AHangingProgramIsGivenUpAndLeftRunning) {
  const QString release = dir_.filePath(QStringLiteral("release"));
  TSessionPostProcess settings;
  settings.Exe = Script(QStringLiteral("conv"), WaitingConverter(release));
  settings.Command = QStringLiteral("$PROG$ $FULLNAME$");
  settings.WaitMs = 200;
  TViewPort port(0);
  const QString folder = dir_.filePath(QStringLiteral("tiles"));
  Tiles(port, 1, folder);
  EXPECT_FALSE(RunSessionPostProcess(port, settings));
  // Given up, not ended: released, it finishes its work.
  QFile(release).open(QIODevice::WriteOnly);
  EXPECT_TRUE(AppearsWithin60s(folder + QStringLiteral("/t_0_0.bmp.left-running")));
}

using SessionPostProcessFiles = SessionFixture;

TEST_F(SessionPostProcessFiles, ADrawnPortIsConvertedAndNamedInTheResult) {
  QFile script(Path("conv.sh"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\ncp \"$1\" \"$2\"\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Begin("[Session]\r\n[BmpPostProc]\r\nOn=1\r\nExe=" + Path("conv.sh").toUtf8() +
        "\r\nCommand=$PROG$ $FULLNAME$ $PATH$$NAME$.out\r\nNewFileName=$PATH$$NAME$.out\r\nDelAfter=1\r\n");
  Command(QStringLiteral("Job_1.cmd"),
          "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=1\r\nWidth=50\r\nHeight=40\r\nFile=view.bmp\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QStringList lines = ResultLines(Path("Job_1.res"));
  EXPECT_TRUE(lines.contains(QStringLiteral("File=view%2Eout")));
  EXPECT_EQ(lines.filter(QStringLiteral("ConvTime=")).size(), 1);
  EXPECT_TRUE(QFileInfo::exists(Path("view.out")));
  EXPECT_FALSE(QFileInfo::exists(Path("view.bmp")));
}

TEST_F(SessionPostProcessFiles, TheSessionGoesOnAfterAConversionIsGivenUp) {
  const QString release = Path("release");
  QFile script(Path("conv.sh"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\n" + WaitingConverter(release));
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Begin("[Session]\r\n[BmpPostProc]\r\nOn=1\r\nExe=" + Path("conv.sh").toUtf8() +
        "\r\nCommand=$PROG$ $FULLNAME$\r\nWaitTime=200\r\n");
  EXPECT_EQ(session_->PostProcessSettings.WaitMs, 200u);
  Command(QStringLiteral("Job_1.cmd"),
          "[Command]\r\nCmd=draw\r\n[Port]\r\nPortId=2\r\nWidth=50\r\nHeight=40\r\nFile=hang.bmp\r\n");
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_1.cmd"), QStringLiteral("Job_2.cmd")});
  EXPECT_TRUE(ResultLines(Path("Job_1.res")).contains(QStringLiteral("[Port]")));
  EXPECT_TRUE(ResultLines(Path("Job_2.res")).contains(QStringLiteral("Ok=1")));
  QFile(release).open(QIODevice::WriteOnly);
  EXPECT_TRUE(AppearsWithin60s(Path("hang.bmp.left-running")));
}

}  // namespace
