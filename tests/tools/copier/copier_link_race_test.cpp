// The copier against another user who swaps a folder of its targets for a
// link to a decoy folder: nothing it writes, copies, moves or renames ever
// lands in the decoy, and what it reports done is done in the real folder.

#include <QFile>

#include <gtest/gtest.h>

#include "copier_test_commands.h"
#include "copier_test_files.h"
#include "copier_writer_run.h"
#include "hostile_layout.h"
#include "tools/common/copier_block.h"
#include "tools/copier/command_execution.h"
#include "tools/copier/shared_mem_reader.h"

using namespace copier;

namespace {

// An installation whose "Dll" folder lies in a folder of the other user,
// and a decoy folder holding files of the same names.
class CopierLinkRace : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_.GiveToOther("inst/shared");
    layout_.MakeFolder("inst/src");
    layout_.MakeFolder("inst/out");
    layout_.MakeFolder("outside");
    WriteTestFile(Src("c"), "copied");
    WriteTestFile(Src("payload"), payload_);
    for (int i = 0; i < kRounds; ++i) {
      const QString n = QString::number(i);
      for (const char* kind : {"w", "c", "m", "o", "s"}) {
        WriteTestFile(Dll(kind + n), QByteArray("old ") + kind + n.toUtf8());
        WriteTestFile(layout_.Path("outside/") + kind + n, QByteArray("decoy ") + kind + n.toUtf8());
      }
      WriteTestFile(Src("m" + n), "moved m" + n.toUtf8());
    }
    decoy_ = TreeOf(layout_.Path("outside"));
  }

  QString Dll(const QString& name = QString()) const { return layout_.Path("inst/shared/Dll/") + name; }
  QString Src(const QString& name) const { return layout_.Path("inst/src/") + name; }
  QString Out(const QString& name) const { return layout_.Path("inst/out/") + name; }

  static constexpr int kRounds = 140;
  static constexpr int kSteps = 6;
  THostileLayout layout_;
  const QByteArray payload_ = Pattern(5000, 'P');
  QStringList decoy_;
};

// 140 rounds of six commands through a real copier (a streamed file over
// an older one, a new streamed file, a COPY, a MOVE into and a MOVE out of
// the folder, a SHORTCUT over an older one) while the other user swaps the folder and a link to the
// decoy as fast as it can.
TEST_F(CopierLinkRace, NothingLandsInTheDecoyAndEveryReportedSuccessIsInTheRealFolder) {
  QString script;
  for (int i = 0; i < kRounds; ++i) {
    const QString n = QString::number(i);
    script += "put\t" + Dll("w" + n) + "\t" + Src("payload") + "\n";
    script += "put\t" + Dll("n" + n) + "\t" + Src("payload") + "\n";
    script += "cmd\t5\t0\t" + Src("c") + "\t" + Dll("c" + n) + "\n";
    script += "cmd\t6\t0\t" + Src("m" + n) + "\t" + Dll("m" + n) + "\n";
    script += "cmd\t6\t0\t" + Dll("o" + n) + "\t" + Out("o" + n) + "\n";
    script += "cmd\t15\t0\t" + Dll("s" + n) + "\t/opt/zpx/zpxdemo\t\tZPX\n";
  }
  TFolderSwapper swapper(Dll().chopped(1), layout_.Path("outside"), 2000000, 120);
  ASSERT_TRUE(swapper.Started());
  ASSERT_TRUE(swapper.WaitFirstSwap());
  TWriterRun writer;
  const QStringList out = writer.Run(QStringLiteral(ZPX_TEST_COPIER), 65536, layout_.Path("script"), script);
  EXPECT_EQ(swapper.Stop(), 0);
  writer.Finish();
  ASSERT_EQ(out.size(), 2 + kSteps * kRounds) << out.join(u'\n').toStdString();
  EXPECT_GT(swapper.Swaps(), 1);

  EXPECT_EQ(TreeOf(layout_.Path("outside")), decoy_);
  int done = 0;
  int refused = 0;
  for (int i = 0; i < kRounds; ++i) {
    const QString n = QString::number(i);
    const QStringList put = out[1 + kSteps * i].split(u' ');
    const QStringList fresh = out[2 + kSteps * i].split(u' ');
    const QStringList copy = out[3 + kSteps * i].split(u' ');
    const QStringList moveIn = out[4 + kSteps * i].split(u' ');
    const QStringList moveOut = out[5 + kSteps * i].split(u' ');
    const QStringList shortcut = out[6 + kSteps * i].split(u' ');
    const bool putDone = put.value(1) == "0" && put.value(3) == "0";
    const bool freshDone = fresh.value(1) == "0" && fresh.value(3) == "0";
    // What is not done is refused as a system error (the link, or the
    // folder away for the moment).
    for (const QString& result : {put.value(1), fresh.value(1), copy.value(2), moveIn.value(2), moveOut.value(2), shortcut.value(2)}) {
      EXPECT_TRUE(result == "0" || result == QString::number(crSystemError)) << i << " " << result.toStdString();
      (result == "0" ? done : refused) += 1;
    }
    EXPECT_EQ(ReadTestFile(Dll("w" + n)), putDone ? payload_ : "old w" + n.toUtf8()) << i;
    EXPECT_EQ(ReadTestFile(Dll("n" + n)), freshDone ? payload_ : QByteArray("<missing>")) << i;
    EXPECT_EQ(ReadTestFile(Dll("c" + n)), copy.value(2) == "0" ? QByteArray("copied") : "old c" + n.toUtf8()) << i;
    const bool movedIn = moveIn.value(2) == "0";
    EXPECT_EQ(ReadTestFile(Dll("m" + n)), movedIn ? "moved m" + n.toUtf8() : "old m" + n.toUtf8()) << i;
    EXPECT_EQ(QFile::exists(Src("m" + n)), !movedIn) << i;
    const bool movedOut = moveOut.value(2) == "0";
    EXPECT_EQ(ReadTestFile(Out("o" + n)), movedOut ? "old o" + n.toUtf8() : QByteArray("<missing>")) << i;
    EXPECT_EQ(QFile::exists(Dll("o" + n)), !movedOut) << i;
    EXPECT_EQ(ReadTestFile(Dll("s" + n)).contains("Exec=/opt/zpx/zpxdemo\n"), shortcut.value(2) == "0") << i;
  }
  EXPECT_GT(done, 0);
  // No partial file, backup or anything else of the copier is left beside
  // the targets, and the folder is back in its place.
  for (const QString& name : QDir(Dll()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Dll().chopped(1) + ".away"));
  std::printf("%d swaps, %d commands done, %d refused\n", swapper.Swaps(), done, refused);
}

// The same hostile places, laid out once: a folder that is the other
// user's link to the decoy, a target that is such a link to a decoy file,
// a FIFO as a source, a backup suffix that climbs out of the folder.
TEST_F(CopierLinkRace, CommandsNeverPassThroughALinkOfAnotherUser) {
  layout_.MakeOthersLink(layout_.Path("outside"), "inst/shared/Lib");
  layout_.MakeOthersLink(layout_.Path("outside/w0"), "inst/shared/Dll/w-link");
  layout_.MakeOthersLink(layout_.Path("outside/c0"), "inst/shared/Dll/c-link");
  ASSERT_EQ(::mkfifo(Src("fifo").toLocal8Bit().constData(), 0600), 0);
  const QString lib = layout_.Path("inst/shared/Lib/");
  const struct {
    const char* name;
    TSharedMemCommand command;
    uint32_t result;
    uint32_t error;
  } cases[] = {
      {"copy into the linked folder", Command(ccCopy, {Src("c"), lib + "c1"}), crSystemError, ELOOP},
      {"copy out of it", Command(ccCopy, {lib + "c1", Out("c1")}), crSystemError, ELOOP},
      {"move into it", Command(ccMove, {Src("m1"), lib + "m1"}), crSystemError, ELOOP},
      {"move out of it", Command(ccMove, {lib + "o1", Out("o1")}), crSystemError, ELOOP},
      {"open in it", Command(ccOpen, {lib + "w1"}), crSystemError, ELOOP},
      {"open in it, new", Command(ccOpen, {lib + "new"}), crSystemError, ELOOP},
      {"copy from a FIFO", Command(ccCopy, {Src("fifo"), Dll("c2")}), crSystemError, EINVAL},
      {"copy over a link", Command(ccCopy, {Src("c"), Dll("c-link")}), crSuccess, 0},
      {"open over a link", Command(ccOpen, {Dll("w-link")}), crSuccess, 0},
      {"a suffix out of the folder", Command(ccOpen, {Dll("w3"), "/../../../../outside/w3"}), crSuccess, 0},
      {"a move's suffix out of the folder", Command(ccMove, {Src("m4"), Dll("m4"), "/../../../../outside/m4"}),
       crSuccess, 0},
  };
  TSharedMemReader reader;
  for (auto c : cases) {
    TCopierRun run;
    c.command.SizeHigh = c.command.SizeLow = kCopierNoSize;
    ASSERT_TRUE(ExecuteCopierCommand(c.command, &reader, nullptr, run)) << c.name;
    EXPECT_EQ(c.command.Result, c.result) << c.name;
    EXPECT_EQ(c.command.SysError, c.error) << c.name;
    if (c.command.Code == ccOpen && c.result == crSuccess) {
      uint32_t result = 0;
      uint32_t error = 0;
      const uint32_t index = c.command.Extra;
      ASSERT_TRUE(reader.Writers().WriteChunk(index, 0, "new", 3, &result, &error)) << c.name;
      const ChecksumPair check = ChecksumPair::Of("new", 3);
      EXPECT_TRUE(reader.Writers().CloseWriter(index, nullptr, nullptr, &check, &result, &error))
          << c.name << " " << result << " " << error;
    }
  }
  EXPECT_EQ(TreeOf(layout_.Path("outside")), decoy_);
  // A link in a target's place is replaced as a link, never written through.
  EXPECT_FALSE(QFileInfo(Dll("c-link")).isSymLink());
  EXPECT_EQ(ReadTestFile(Dll("c-link")), QByteArray("copied"));
  EXPECT_FALSE(QFileInfo(Dll("w-link")).isSymLink());
  EXPECT_EQ(ReadTestFile(Dll("w-link")), QByteArray("new"));
  EXPECT_EQ(ReadTestFile(Dll("w3")), QByteArray("new"));
  EXPECT_EQ(ReadTestFile(Dll("m4")), QByteArray("moved m4"));
  EXPECT_EQ(ReadTestFile(Out("c1")), QByteArray("<missing>"));
  EXPECT_EQ(ReadTestFile(Out("o1")), QByteArray("<missing>"));
  EXPECT_TRUE(QFile::exists(Src("m1")));
  for (const QString& name : QDir(Dll()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

}  // namespace
