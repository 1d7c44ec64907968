/*
 * Drives the program's start and end through BeginProgram and EndProgram, and checks the files,
 * settings and notices they leave. BeginProgram returns true when the start is to end at once, and
 * false when the run goes on and is closed with EndProgram. The fixture puts recorders in place of
 * the functions that notify the guide window and the controlling program. Switches act on globals
 * of the process, so the fixture resets these after each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/shell_services.h"
#include "platform/shared_memory.h"
#include "service_api/command_line_params.h"
#include "foundation/temp_file_names.h"
#include "shell/program_entry.h"
#include "shell/program_objects.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell_test_files.h"

namespace {

struct TSentNotice {
  uint32_t Target;
  uint32_t Code;
  uint32_t MainSlotAtSend;  // the block's main-window slot when the notice left
};
std::vector<TSentNotice> gGuideNotices;
std::vector<TSentNotice> gControllerNotices;
uint8_t* gControllerView = nullptr;  // the controlling program's own view

// A guide notice has no controller block behind it, so its slot is stored as 0.
void RecordGuideNotice(uint32_t window, int32_t code) {
  gGuideNotices.push_back({window, static_cast<uint32_t>(code), 0});
}

// Reads the slot at the moment of sending, which lets a test tell whether it was cleared before
// the notice or after it. Only notices with both parameters 0 are kept, so one with other values
// shows up as missing from the count.
void RecordControllerNotice(uint32_t window, uint32_t message, uint64_t wParam, int64_t lParam) {
  uint32_t slot = 0;
  if (gControllerView) std::memcpy(&slot, gControllerView + kControllerMainWindowSlot, 4);
  if (wParam == 0 && lParam == 0) gControllerNotices.push_back({window, message, slot});
}

class ProgramEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedNoBoxes_ = NoMessageBoxes;
    gGuideNotices.clear();
    gControllerNotices.clear();
    SetGuideNotifier(RecordGuideNotice);
    SetControllerNoticePoster(RecordControllerNotice);
  }
  void TearDown() override {
    // Comes before the recorders are taken out, so that a notice sent during the release still
    // ends in the test's own list.
    ReleaseController();
    SetGuideNotifier(nullptr);
    SetControllerNoticePoster(nullptr);
    // Has to come before the assignment, which would overwrite the PendingArguments pointer.
    StartParameters.Release();
    StartParameters = TStartParameters();
    CommandLineEffects = TCommandLineEffects();
    SilentMode = SessionMode = ControllerAttached = false;
    NoMessageBoxes = savedNoBoxes_;
    LogLevel.store(0);
    LogClearAtStart = false;
    PictureClipboardFormat.clear();
    ProgramOptions.SetDefaults();
    gControllerView = nullptr;
  }
  bool Begin(const QStringList& arguments) { return BeginProgram(arguments, dir_.path() + "/"); }
  QTemporaryDir dir_;
  uint8_t savedNoBoxes_ = 0;
};

TEST_F(ProgramEntryTest, GetVersionWritesTheFileAndEndsTheStart) {
  const QString log = dir_.filePath("zpx.log");
  // /log and /logfile stand before /getversion, yet no log file is made, no clipboard format is
  // set and the later /hide has no effect: writing the version ends the start ahead of all these.
  ASSERT_TRUE(Begin({"/log", "5", "/logfile", log, "/getversion", "v.txt", "/hide"}));
  // One byte-order mark, then the version, beside the program.
  EXPECT_EQ(ReadTestFile(dir_.filePath("v.txt")), QByteArray("\xEF\xBB\xBF" "2.0.20"));
  EXPECT_FALSE(QFile::exists(log));
  EXPECT_TRUE(PictureClipboardFormat.isEmpty());
  EXPECT_TRUE(gGuideNotices.empty());
  EXPECT_TRUE(StartParameters.ShowMainWindow);
}

TEST_F(ProgramEntryTest, VersionFileNamesAndReplacement) {
  // The old text is longer than the new one, so any of it left behind would show in the
  // comparison.
  WriteTestFile(dir_.filePath("v.txt"), "an older and longer text");
  ASSERT_TRUE(WriteVersionFile(QStringLiteral("v.txt"), dir_.path()));
  EXPECT_EQ(ReadTestFile(dir_.filePath("v.txt")), QByteArray("\xEF\xBB\xBF" "2.0.20"));
  QDir().mkpath(dir_.filePath("sub"));
  // A full path wins over the folder in the second argument, and the backslash is taken as a
  // separator. The size of 9 is the 3-byte mark plus the 6 characters of 2.0.20.
  ASSERT_TRUE(WriteVersionFile(dir_.filePath("sub") + "\\w.txt", QStringLiteral("/nowhere")));
  EXPECT_EQ(ReadTestFile(dir_.filePath("sub/w.txt")).size(), 9);
  EXPECT_FALSE(WriteVersionFile(dir_.filePath("missing/x.txt"), dir_.path()));
  EXPECT_FALSE(WriteVersionFile(QString(), dir_.path()));
  // The two refused writes must not leave a partial or temporary file in the folder.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"v.txt"});
}

TEST_F(ProgramEntryTest, NormalStartAndEndWriteTheirLogLinesAndNotices) {
  const QString log = dir_.filePath("zpx.log");
  WriteTestFile(log, "old line\r\n");
  ASSERT_FALSE(Begin({"/log", "1", "/logfile", log, "/clearlog", "/guidewin", "0a0B", "s.zpx", "x"}));
  EXPECT_EQ(PictureClipboardFormat, QStringLiteral("application/x-zpx.EXPPICBN2"));
  EXPECT_EQ(ItemsClipboardFormat, QStringLiteral("application/x-zpx.EXPITEMS2"));
  EXPECT_EQ(LibBlocksClipboardFormat, QStringLiteral("application/x-zpx.EXPLIBBLOCKS2"));
  // The switches, their values and the scheme file are taken out of the list, so x is the only
  // parameter left and has index 0.
  EXPECT_EQ(CommandLineParams().Count(), 1);
  EXPECT_STREQ(CommandLineParams().Utf8(0, false), "x");
  EndProgram();
  const QString text = QString::fromUtf8(ReadTestFile(log));
  EXPECT_FALSE(text.contains("old line"));
  EXPECT_TRUE(text.contains(QStringLiteral(" - запуск ZPX")));
  EXPECT_TRUE(text.contains(QStringLiteral(" - нормальное завершение ZPX")));
  ASSERT_EQ(gGuideNotices.size(), 2u);
  // The window number is given as hex bytes, low byte first: 0a0B is 0x0A, 0x0B and so 0x0B0A.
  // Code 0 reports the start and code 1 the end.
  EXPECT_EQ(gGuideNotices[0].Target, 0x0B0Au);
  EXPECT_EQ(gGuideNotices[0].Code, 0u);
  EXPECT_EQ(gGuideNotices[1].Code, 1u);
}

TEST_F(ProgramEntryTest, WithoutGuideWindowNothingIsSent) {
  ASSERT_FALSE(Begin({"s.zpx"}));
  EndProgram();
  EXPECT_TRUE(gGuideNotices.empty());
}

TEST_F(ProgramEntryTest, NoRunSwitchesTheStartOffBeforeTheSettings) {
  ASSERT_FALSE(Begin({"/norun"}));
  EXPECT_FALSE(ProgramOptions.EnableStart);
}

TEST_F(ProgramEntryTest, ControlledRunEndsWithOneNoticeAfterTheSlotWasCleared) {
  // The process number keeps test programs that run side by side from sharing one area.
  const QString name = QStringLiteral("zpx-shell-test-%1").arg(QCoreApplication::applicationPid());
  TSharedMemoryStatus status;
  TSharedMemoryHandle* area = CreateSharedMemory(name, kControllerBlockSize, &status);
  ASSERT_NE(area, nullptr);
  gControllerView = static_cast<uint8_t*>(MapSharedMemory(area, kControllerBlockSize));
  ASSERT_NE(gControllerView, nullptr);
  const uint32_t mainWindow = 99, controllerWindow = 1234;
  // The slot must start with something other than 0, or the 0 recorded with the notice would not
  // prove that it was cleared.
  std::memcpy(gControllerView + kControllerMainWindowSlot, &mainWindow, 4);
  std::memcpy(gControllerView + kControllerWindowSlot, &controllerWindow, 4);

  ASSERT_FALSE(Begin({"/remotecontrolmap", name}));
  EXPECT_TRUE(ControllerAttached);
  EXPECT_TRUE(IsControllerAttached());
  EXPECT_FALSE(StartParameters.ReuseRunningCopy);
  EndProgram();
  EXPECT_FALSE(ControllerAttached);
  ASSERT_EQ(gControllerNotices.size(), 1u);
  EXPECT_EQ(gControllerNotices[0].Target, controllerWindow);
  EXPECT_EQ(gControllerNotices[0].Code, 1026u);
  // By the time the notice leaves, the slot no longer holds 99, so a controller that reacts to it
  // at once does not find the old window.
  EXPECT_EQ(gControllerNotices[0].MainSlotAtSend, 0u);
  UnmapSharedMemory(gControllerView);
  CloseSharedMemory(area);
}

TEST_F(ProgramEntryTest, MissingControllerMappingStartsUncontrolled) {
  NoMessageBoxes = 0;
  // An area that cannot be opened does not stop the start: the run goes on uncontrolled, and its
  // end sends no notice.
  ASSERT_FALSE(Begin({"/remotecontrolmap", "zpx-shell-test-no-such-area"}));
  EXPECT_FALSE(ControllerAttached);
  EndProgram();
  EXPECT_TRUE(gControllerNotices.empty());
}

TEST_F(ProgramEntryTest, SessionDrivesTheProgramWithoutBlockOrBoxes) {
  // The same absent area as above, but /session makes the program count as controlled all the
  // same. ControllerAttached can thus be true while ControllerLink.Block is null, and code that
  // uses the block has to test the pointer itself.
  ASSERT_FALSE(Begin({"/remotecontrolmap", "zpx-shell-test-no-such-area", "/session", "S"}));
  EXPECT_TRUE(SessionMode);
  EXPECT_TRUE(ControllerAttached);
  EXPECT_TRUE(SilentMode);
  EXPECT_EQ(NoMessageBoxes, 1);
  EXPECT_EQ(ControllerLink.Block, nullptr);
  EndProgram();
  EXPECT_TRUE(gControllerNotices.empty());
}

}  // namespace

namespace {

TEST(ProgramObjectsTest, ReleaseDeletesRememberedTemporaryFiles) {
  QTemporaryDir dir;
  TTempFileName* entry = TempFileNames.CreateEmptyFile(dir.filePath("work.tmp"), -1);
  ASSERT_NE(entry, nullptr);
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);
  // Shows that the file really was on disk, so that the empty folder later is the work of
  // ReleaseProgramObjects.
  ASSERT_EQ(before.size(), 1);
  StartParameters.AddArgument(QStringLiteral("x"));
  CommandLineEffects.LibPasteArguments[0] = "a";
  ReleaseProgramObjects();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(TempFileNames.First(), nullptr);
  // The release also empties the start parameters and the command-line effects, both filled above
  // so that the change can be seen.
  EXPECT_EQ(StartParameters.PendingArguments, nullptr);
  EXPECT_TRUE(CommandLineEffects.LibPasteArguments[0].empty());
}

}  // namespace
