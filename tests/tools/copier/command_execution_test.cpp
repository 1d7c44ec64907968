// The copier's commands, its start-up modes and its self-deletion.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "copier_test_commands.h"
#include "copier_test_files.h"
#include "tools/common/copier_block.h"
#include "tools/copier/command_execution.h"
#include "tools/copier/command_line.h"
#include "tools/copier/shared_mem_reader.h"

using namespace copier;

namespace {

TEST(CopierCommands, CodesWithoutHandlerOrStringsAreNotRun) {
  TSharedMemReader reader;
  const struct {
    TSharedMemCommand command;
    uint32_t result;
  } cases[] = {
      {Command(0), crUnknownCommand},     {Command(1), crUnknownCommand},
      {Command(17), crUnknownCommand},    {Command(ccMakeDir), crMissingString},
      {Command(ccCopy, {"/a"}), crMissingString}, {Command(ccCopy, {"/a", ""}), crMissingString},
      {Command(ccShortcut, {"/l", "/t", ""}), crMissingString},
      {Command(ccSpawnTemp, {"/tmp", "name"}), crMissingString},
  };
  for (auto c : cases) {
    TCopierRun run;
    run.StatusText = "before";
    EXPECT_FALSE(ExecuteCopierCommand(c.command, &reader, nullptr, run)) << c.command.Code;
    EXPECT_EQ(c.command.Result, c.result) << c.command.Code;
    EXPECT_EQ(run.StatusText, QStringLiteral("before"));
  }
  TCopierRun run;
  run.StatusText = "before";
  auto text = Command(ccText);
  EXPECT_TRUE(ExecuteCopierCommand(text, &reader, nullptr, run));
  EXPECT_EQ(run.StatusText, QStringLiteral("before"));
  text = Command(ccText, {""});
  EXPECT_TRUE(ExecuteCopierCommand(text, &reader, nullptr, run));
  EXPECT_EQ(run.StatusText, QString());
  // Commands that need the reader: 10 without one.
  auto open = Command(ccOpen, {"/tmp/x"});
  EXPECT_FALSE(ExecuteCopierCommand(open, nullptr, nullptr, run));
  EXPECT_EQ(open.Result, uint32_t(crNoReader));
}

TEST(CopierCommands, FileAndFolderCommands) {
  QTemporaryDir dir;
  const QString d = dir.path();
  TSharedMemReader reader;
  TCopierRun run;
  WriteTestFile(d + "/src", "new");
  WriteTestFile(d + "/dst", "old");
  auto copy = Command(ccCopy, {d + "/src", d + "/dst"});
  ASSERT_TRUE(ExecuteCopierCommand(copy, &reader, nullptr, run));
  EXPECT_EQ(copy.Result, 0u);
  EXPECT_EQ(run.StatusText, "COPY: from " + d + "/src\n      to " + d + "/dst\nOK");
  EXPECT_EQ(ReadTestFile(d + "/dst"), QByteArray("new"));
  EXPECT_FALSE(QFile::exists(d + "/dst.bak"));

  // A failed copy puts the older file back; an empty suffix still backs up.
  auto failing = Command(ccCopy, {d + "/none", d + "/dst", ""});
  ASSERT_TRUE(ExecuteCopierCommand(failing, &reader, nullptr, run));
  EXPECT_EQ(failing.Result, uint32_t(crSystemError));
  EXPECT_NE(failing.SysError, 0u);
  EXPECT_EQ(ReadTestFile(d + "/dst"), QByteArray("new"));
  EXPECT_FALSE(QFile::exists(d + "/dst.bak"));

  // MOVE onto a read-only target fails and leaves the source.
  WriteTestFile(d + "/ro", "ro");
  ASSERT_EQ(::chmod((d + "/ro").toLocal8Bit().constData(), 0444), 0);
  auto move = Command(ccMove, {d + "/src", d + "/ro"});
  ASSERT_TRUE(ExecuteCopierCommand(move, &reader, nullptr, run));
  EXPECT_EQ(move.Result, uint32_t(crSystemError));
  EXPECT_EQ(ReadTestFile(d + "/src"), QByteArray("new"));
  EXPECT_EQ(ReadTestFile(d + "/ro"), QByteArray("ro"));
  EXPECT_FALSE(QFile::exists(d + "/ro.bak"));
  move = Command(ccMove, {d + "/src", d + "/dst", ".old"});
  ASSERT_TRUE(ExecuteCopierCommand(move, &reader, nullptr, run));
  EXPECT_EQ(move.Result, 0u);
  EXPECT_FALSE(QFile::exists(d + "/src"));
  EXPECT_FALSE(QFile::exists(d + "/dst.old"));

  const struct {
    TSharedMemCommand command;
    uint32_t result;
    QString status;
  } cases[] = {
      {Command(ccMakeDir, {d + "/m"}), 0, "MD: " + d + "/m\nOK"},
      {Command(ccMakeDir, {d + "/m"}), crSystemError, ""},
      {Command(ccMakeDir, {d + "/x/y"}), crSystemError, ""},
      {Command(ccRemoveTree, {d + "/nothing"}), 0, "RDET: " + d + "/nothing\nOK"},
      {Command(ccRemoveTree, {d + "/dst"}), 0, "RDET: " + d + "/dst\nOK"},
      {Command(ccRemoveDir, {d + "/m"}), 0, "RD: " + d + "/m\nOK"},
      {Command(ccDelete, {d + "/dst"}), 0, "DEL: " + d + "/dst\nOK"},
      {Command(ccDelete, {d + "/dst"}), crSystemError, ""},
      {Command(ccCheck), 0, "CHECK"},
  };
  for (auto c : cases) {
    ASSERT_TRUE(ExecuteCopierCommand(c.command, &reader, nullptr, run));
    EXPECT_EQ(c.command.Result, c.result) << run.StatusText.toStdString();
    if (!c.status.isEmpty()) {
      EXPECT_EQ(run.StatusText, c.status);
    }
    if (c.result == crSystemError) {
      EXPECT_FALSE(run.StatusText.endsWith(QStringLiteral("\nOK")));
    }
  }

  // A path that is not a full one is refused, wherever the copier runs.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(d));
  WriteTestFile(d + "/rel.txt", "kept");
  ASSERT_TRUE(QDir().mkpath(d + "/relfolder"));
  for (auto relative : {Command(ccDelete, {"rel.txt"}), Command(ccRemoveDir, {"relfolder"}),
                        Command(ccRemoveTree, {"relfolder"}), Command(ccMakeDir, {"made"})}) {
    ASSERT_TRUE(ExecuteCopierCommand(relative, &reader, nullptr, run));
    EXPECT_EQ(relative.Result, uint32_t(crSystemError)) << run.StatusText.toStdString();
    EXPECT_EQ(relative.SysError, uint32_t(EINVAL));
  }
  QDir::setCurrent(before);
  EXPECT_EQ(ReadTestFile(d + "/rel.txt"), QByteArray("kept"));
  EXPECT_TRUE(QFileInfo(d + "/relfolder").isDir());
  EXPECT_FALSE(QFileInfo::exists(d + "/made"));

  // OPEN then ABANDON: "\nOK" twice; OPEN in a missing folder keeps its index.
  auto open = Command(ccOpen, {d + "/o"});
  ASSERT_TRUE(ExecuteCopierCommand(open, &reader, nullptr, run));
  EXPECT_EQ(open.Extra, 0u);
  auto abandon = Command(ccAbandon);
  abandon.Number = 0;
  ASSERT_TRUE(ExecuteCopierCommand(abandon, &reader, nullptr, run));
  EXPECT_EQ(run.StatusText, "OPEN: " + d + "/o\nOK\nOK");
  open = Command(ccOpen, {d + "/nofolder/o"});
  ASSERT_TRUE(ExecuteCopierCommand(open, &reader, nullptr, run));
  EXPECT_EQ(open.Result, uint32_t(crSystemError));
  EXPECT_EQ(open.Extra, 0u);
  EXPECT_TRUE(run.StatusText.contains(QStringLiteral("\nERROR 5\n")));

  // SHORTCUT: a desktop entry; without arguments no "arg" line.
  auto link = Command(ccShortcut, {d + "/run.desktop", "/opt/zpx/zpxdemo", "", "ZPX"});
  ASSERT_TRUE(ExecuteCopierCommand(link, &reader, nullptr, run));
  EXPECT_EQ(link.Result, 0u);
  EXPECT_FALSE(run.StatusText.contains(QStringLiteral("arg")));
  EXPECT_TRUE(ReadTestFile(d + "/run.desktop").contains("Exec=/opt/zpx/zpxdemo\n"));
}

// MOVE onto an existing file replaces it: the target then holds the moved
// file, the source is gone and no backup is left, whatever the backup
// suffix (none, a suffix, an empty one).
TEST(CopierCommands, MoveReplacesAnExistingTarget) {
  const struct {
    const char* name;
    std::initializer_list<QString> extra;
  } cases[] = {{"no suffix", {}}, {"suffix .old", {".old"}}, {"empty suffix", {""}}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString d = dir.path();
    WriteTestFile(d + "/src", "moved");
    WriteTestFile(d + "/dst", "older");
    std::vector<QString> strings{d + "/src", d + "/dst"};
    strings.insert(strings.end(), c.extra.begin(), c.extra.end());
    TSharedMemCommand move = Command(ccMove, {});
    for (size_t i = 0; i < strings.size(); ++i)
      move.SetString(i, strings[i].toStdU16String());
    TSharedMemReader reader;
    TCopierRun run;
    ASSERT_TRUE(ExecuteCopierCommand(move, &reader, nullptr, run)) << c.name;
    EXPECT_EQ(move.Result, 0u) << c.name;
    EXPECT_EQ(run.StatusText, "MOVE: from " + d + "/src\n      to " + d + "/dst\nOK") << c.name;
    EXPECT_EQ(ReadTestFile(d + "/dst"), QByteArray("moved")) << c.name;
    EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"dst"}) << c.name;
  }
}

// A shortcut is written neither through a user's link among its folders
// nor over a user's link in its place: both would write where the link
// leads.
TEST(CopierCommands, AShortcutIsNeverWrittenThroughALink) {
  QTemporaryDir dir;
  const QString d = dir.path();
  ASSERT_TRUE(QDir().mkpath(d + "/outside"));
  ASSERT_TRUE(QDir().mkpath(d + "/inst"));
  WriteTestFile(d + "/outside/keep", "the user's own");
  ASSERT_TRUE(QFile::link(d + "/outside", d + "/inst/Dll"));
  ASSERT_TRUE(QFile::link(d + "/outside/keep", d + "/inst/run.desktop"));
  if (::geteuid() == 0) {
    for (const char* name : {"/inst/Dll", "/inst/run.desktop"})
      ASSERT_EQ(::lchown((d + name).toLocal8Bit().constData(), 65534, 65534), 0) << name;
  }
  TSharedMemReader reader;
  for (const QString& linkFile : {d + "/inst/Dll/run.desktop", d + "/inst/Dll/keep", d + "/inst/run.desktop"}) {
    TCopierRun run;
    auto shortcut = Command(ccShortcut, {linkFile, "/opt/zpx/zpxdemo", "", "ZPX"});
    ASSERT_TRUE(ExecuteCopierCommand(shortcut, &reader, nullptr, run));
    EXPECT_EQ(shortcut.Result, uint32_t(crSystemError)) << linkFile.toStdString();
    EXPECT_EQ(shortcut.SysError, uint32_t(ELOOP)) << linkFile.toStdString();
  }
  EXPECT_EQ(ReadTestFile(d + "/outside/keep"), QByteArray("the user's own"));
  EXPECT_FALSE(QFileInfo::exists(d + "/outside/run.desktop"));
  EXPECT_TRUE(QFileInfo(d + "/inst/run.desktop").isSymLink());
}

TEST(CopierCommands, RemoveTreeFailuresAreKeptByTheNormalBuildOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root removes folders of a read-only parent";
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/locked/inner");
  ASSERT_EQ(::chmod((dir.path() + "/locked").toLocal8Bit().constData(), 0555), 0);
  for (TCopierBuild build : {TCopierBuild::Normal, TCopierBuild::Elevated}) {
    TCopierRun run;
    run.Build = build;
    auto rdet = Command(ccRemoveTree, {dir.path() + "/locked"});
    ASSERT_TRUE(ExecuteCopierCommand(rdet, nullptr, nullptr, run));
    EXPECT_EQ(rdet.Result, uint32_t(crSystemError));
    EXPECT_EQ(run.FailedFolders.size(), build == TCopierBuild::Normal ? 1 : 0);
  }
  ::chmod((dir.path() + "/locked").toLocal8Bit().constData(), 0755);
}

QStringList g_spawned;
QString g_spawnFolder;
uint32_t g_spawnPid = 4242;

QString g_spawnedFile;

uint32_t FakeSpawner(const QStringList& arguments, const QString& folder, int* error) {
  g_spawned = arguments;
  // What the program path names while the start runs.
  g_spawnedFile = QFileInfo(arguments.value(0)).canonicalFilePath();
  g_spawnFolder = folder;
  *error = g_spawnPid ? 0 : ENOENT;
  return g_spawnPid;
}

TEST(CopierCommands, SpawnTempChecksTheSizeAndHandsOverOnlyOnceStarted) {
  QTemporaryDir dir;
  WriteTestFile(dir.path() + "/ZpxCpyNE", "program");
  SetCopierSpawner(&FakeSpawner);
  for (const char* size : {"59", "", "abc"}) {
    TSharedMemReader reader;
    TCopierRun run;
    run.OwnProgramPath = dir.path() + "/ZpxCpyNE";
    run.StatusText = "before";
    auto spawn = Command(ccSpawnTemp, {dir.path() + "/tmp/", "block", size});
    EXPECT_FALSE(ExecuteCopierCommand(spawn, &reader, nullptr, run));
    EXPECT_EQ(spawn.Result, uint32_t(crBlockTooSmall));
    EXPECT_EQ(run.StatusText, QStringLiteral("before"));
  }
  QDir().mkpath(dir.path() + "/tmp");
  for (const QString& folder : {dir.path() + "/tmp/", dir.path() + "/tmp"}) {
    TSharedMemReader reader;
    TCopierRun run;
    run.OwnProgramPath = dir.path() + "/ZpxCpyNE";
    run.Show = true;
    g_spawnPid = 4242;
    auto spawn = Command(ccSpawnTemp, {folder, "block", "60"});
    ASSERT_TRUE(ExecuteCopierCommand(spawn, &reader, nullptr, run));
    EXPECT_EQ(spawn.Result, 0u);
    EXPECT_EQ(spawn.Extra, 4242u);
    EXPECT_TRUE(reader.StopRequested);
    EXPECT_EQ(g_spawnFolder, dir.path() + "/tmp");
    // The checked copy starts through its open descriptor, not by its name.
    ASSERT_FALSE(g_spawned.isEmpty());
    EXPECT_TRUE(g_spawned[0].startsWith(QStringLiteral("/proc/%1/fd/").arg(::getpid())))
        << g_spawned[0].toStdString();
    EXPECT_EQ(g_spawnedFile, QFileInfo(dir.path() + "/tmp/ZpxCpyNE").canonicalFilePath());
    EXPECT_EQ(g_spawned.mid(1), (QStringList{"mem", "block", "size", "60", "show", "selfdel"}));
    EXPECT_TRUE(run.StatusText.endsWith(QStringLiteral(" show selfdel \nOK")));
    EXPECT_EQ(ReadTestFile(dir.path() + "/tmp/ZpxCpyNE"), QByteArray("program"));
  }
  // With a pending command: the data file; a failed start keeps the
  // command here and removes the file.
  TSharedMemReader reader;
  TSharedMemCommandList pending;
  pending.Add(std::make_unique<TSharedMemCommand>(Command(ccDelete, {"/x"})));
  TCopierRun run;
  run.OwnProgramPath = dir.path() + "/ZpxCpyNE";
  run.HasWriterPid = true;
  run.WriterPid = 77;
  g_spawnPid = 0;
  auto spawn = Command(ccSpawnTemp, {dir.path() + "/tmp", "block", "65536"});
  ASSERT_TRUE(ExecuteCopierCommand(spawn, &reader, &pending, run));
  EXPECT_EQ(spawn.Result, uint32_t(crSystemError));
  EXPECT_EQ(pending.PendingCount(), 1);
  EXPECT_FALSE(QFile::exists(dir.path() + "/tmp/ZpxCpyNE.dat"));
  EXPECT_TRUE(g_spawned.contains(QStringLiteral("data")));
  EXPECT_EQ(g_spawned.mid(5, 2), (QStringList{"processid", "77"}));
  g_spawnPid = 4242;
  spawn = Command(ccSpawnTemp, {dir.path() + "/tmp", "block", "65536"});
  ASSERT_TRUE(ExecuteCopierCommand(spawn, &reader, &pending, run));
  EXPECT_EQ(pending.PendingCount(), 0);
  EXPECT_TRUE(QFile::exists(dir.path() + "/tmp/ZpxCpyNE.dat"));
  SetCopierSpawner(nullptr);
}

TEST(CopierCommandLine, OptionsAndTheirValues) {
  TParsedCommandLine a;
  EXPECT_EQ(a.Parse({"mem", "n a", "size", " 65536x", "processid", "12", "show", "selfdel"}), 8);
  EXPECT_EQ(a.MemName, QStringLiteral("n a"));
  EXPECT_EQ(a.MemSize, 65536u);
  EXPECT_TRUE(a.HasProcessId && a.Show && a.SelfDelete);
  EXPECT_EQ(a.ProcessId, 12u);
  TParsedCommandLine b;
  b.Parse({"delmarker", "m", "reportversion", "r"});
  EXPECT_TRUE(b.ReportVersion);
  EXPECT_EQ(b.DelMarkerFile, QString());
  TParsedCommandLine c;
  EXPECT_EQ(c.ParseText(QStringLiteral("reportversion \"r x\" delmarker m size 99999999999")), 6);
  EXPECT_EQ(c.ReportFile, QStringLiteral("r x"));
  EXPECT_EQ(c.DelMarkerFile, QStringLiteral("m"));
  EXPECT_EQ(c.MemSize, 4294967295u);
  EXPECT_EQ(TParsedCommandLine().ParseText(QStringLiteral("   ")), 0);
}

int RunCopier(const QStringList& arguments, const QString& program = QStringLiteral(ZPX_TEST_COPIER)) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(60000));
  return p.exitCode();
}

TEST(CopierProgram, VersionReportAndMarker) {
  QTemporaryDir dir;
  const QString r = dir.path() + "/r.txt";
  const QString m = dir.path() + "/m.txt";
  const struct {
    QStringList arguments;
    QByteArray marker;
    bool deleted;
  } cases[] = {
      {{"reportversion", r, "delmarker", m}, "ZpxCopyServiceMarkerFile", true},
      {{"reportversion", r, "delmarker", m}, QByteArray("ZpxCopyServiceMarkerFile\0tail", 29), true},
      {{"delmarker", m, "reportversion", r}, "ZpxCopyServiceMarkerFile", false},
      {{"reportversion", r, "delmarker", m}, "ZpxCopyServiceMarkerFile\r\n", false},
  };
  for (const auto& c : cases) {
    QFile::remove(r);
    WriteTestFile(m, c.marker);
    EXPECT_EQ(RunCopier(c.arguments), 0);
    EXPECT_EQ(ReadTestFile(r), QByteArray("\"2.0.2\",0"));
    EXPECT_EQ(!QFile::exists(m), c.deleted);
  }
}

TEST(CopierProgram, WithoutABlockItStillTakesOverItsDataAndDeletesItself) {
  QTemporaryDir dir;
  // A copy of the program that deletes itself, with a deferred delete in a
  // hand-over data file and a block size below the smallest.
  const QString program = dir.path() + "/ZpxCpyNE";
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_TEST_COPIER), program));
  WriteTestFile(dir.path() + "/victim", "x");
  const QString data = dir.path() + "/ZpxCpyNE.dat";
  {
    TSharedMemCommandList pending;
    pending.Add(std::make_unique<TSharedMemCommand>(Command(ccDelete, {dir.path() + "/victim"})));
    TFileWritersList writers;
    const int fd = ::open(data.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_TRUE(pending.SaveToFile(fd) && writers.SaveToFile(fd));
    ::close(fd);
  }
  // The work is done; the block it could not have still ends it with 1.
  EXPECT_EQ(RunCopier({"mem", "x", "size", "59", "data", data, "selfdel"}, program), 1);
  EXPECT_FALSE(QFile::exists(dir.path() + "/victim"));
  EXPECT_FALSE(QFile::exists(data));
  EXPECT_FALSE(QFile::exists(program));
}

}  // namespace
