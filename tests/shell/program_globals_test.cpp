/*
 * Checks how backup names are built, when remote events count as enabled, and which text belongs
 * to which path macro index. The controller tests work on program-wide globals: the fixture points
 * them at a zeroed block of its own before a test and resets them afterwards, so that no later
 * test meets a pointer to a block that is gone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "service_api/system_path_texts.h"
#include "shell/program_globals.h"

namespace {

TEST(ProgramGlobalsTest, BackupFileNames) {
  BackupFileExtension.SetUnicode(QStringLiteral("~zpx"));
  // A negative N leaves the name alone, 0 puts in the extension without a number, and a positive N
  // adds at least two digits, so 3 becomes 03. The dot in the directory d.x is not taken for the
  // start of an extension.
  const struct {
    const char* File;
    int32_t N;
    const char* Expected;
  } cases[] = {
      {"a.zpx", 0, "a.~zpx"},   {"a.zpx", 3, "a.~zpx03"},   {"a.zpx", -1, "a.zpx"},
      {"a.zpx", 12, "a.~zpx12"}, {"/d.x/a", 0, "/d.x/a.~zpx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(BackupFileName(QString::fromUtf8(c.File), c.N), QString::fromUtf8(c.Expected));
  }
}

class ControllerBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(block_, 0, sizeof block_);
    ControllerLink.Block = block_;
    ControllerAttached = true;
    SessionMode = false;
  }
  void TearDown() override {
    ControllerLink = TControllerLink();
    ControllerAttached = false;
    SessionMode = false;
  }
  uint8_t block_[kControllerBlockSize];
};

TEST_F(ControllerBlockTest, RemoteEventsNeedTheControllerWindowAndTheirSwitch) {
  // With the switches on, the false results before the window slot is filled can come from the
  // empty slot alone.
  std::memset(block_ + kControllerEventSwitches, 1, kControllerBlockSize - kControllerEventSwitches);
  block_[kControllerEventSwitches + 6] = 0;
  // No controller window yet: nothing is enabled.
  EXPECT_FALSE(IsControllerAttached());
  EXPECT_FALSE(IsRemoteEventEnabled(5));
  SetControllerBlockWord(kControllerWindowSlot, 77);
  EXPECT_TRUE(IsControllerAttached());
  // Event n has the byte n places after kControllerEventSwitches. Codes run from 0 to 254; 255 and
  // -1 must be refused, not used as offsets.
  const struct {
    int32_t Code;
    bool Enabled;
  } cases[] = {{5, true}, {6, false}, {0, true}, {254, true}, {255, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(IsRemoteEventEnabled(c.Code), c.Enabled);
  }
  // The switch of event 5 is the byte at offset 33.
  block_[33] = 0;
  EXPECT_FALSE(IsRemoteEventEnabled(5));
  ControllerAttached = false;
  EXPECT_FALSE(IsRemoteEventEnabled(0));
}

TEST_F(ControllerBlockTest, SessionCountsAsControllerWithoutEvents) {
  // The session counts as attached without a block, and the event query has to answer false
  // without reading through the null pointer.
  ControllerLink.Block = nullptr;
  SessionMode = true;
  EXPECT_TRUE(IsControllerAttached());
  EXPECT_FALSE(IsRemoteEventEnabled(5));
}

TEST(ProgramGlobalsTest, PathMacrosInTheirStoredOrder) {
  // The loop runs to kPathMacroCount and indexes this array, so a macro added to the program needs
  // its text here at the same position.
  const char* expected[] = {"$DLL$\\",  "$LIB$\\",        "$PANEL$\\",     "$INI$\\",
                            "$MODELS$\\", "$TEMP$\\",      "$WINTEMP$\\",   "$ZPXINCLUDE$\\",
                            "$ZPX$\\",  "$TEMPLATES$\\",  "$DOC$\\",       "$DOCLANG$\\",
                            "$SCHEME$\\", "$CURLANG$\\",   "$SAMPLES$\\",   "$SAMPLESLANG$\\"};
  for (int i = 0; i < kPathMacroCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PathMacroText(PathMacroByIndex(i)), QString::fromLatin1(expected[i]));
  }
}

}  // namespace
