// Program folders, interface variants and the remote controller as models
// read them.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <cstdlib>
#include <string>

#include "foundation/file_helpers.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/strings_with_ids.h"
#include "interface_texts/language_choice.h"
#include "scheme/macro_block.h"
#include "service_api/remote_controller.h"
#include "service_api/system_path_texts.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/foundation/program_folders_fixture.h"
#include "tests/service_api/fake_controller_hooks.h"

namespace {

class ProgramFolderServices : public ProgramFoldersFixture {};

// Copies the text at once, so a comparison does not depend on how long the returned pointer stays
// valid. The pointer must not be null.
std::string SysPathOf(uint32_t kind) { return zpxGetSystemPathA(kind); }

}  // namespace

TEST_F(ProgramFolderServices, KindsOutsideTheTableGiveTheEmptyText) {
  EXPECT_EQ(SysPathOf(22), "");
  // Converted to uint32_t, -1 becomes the largest value, so this tries the far end of the range.
  EXPECT_EQ(SysPathOf(static_cast<uint32_t>(-1)), "");
  ASSERT_NE(zpxGetSystemPathW(22), nullptr);
  EXPECT_EQ(zpxGetSystemPathW(22)[0], 0);
}

// A new scheme has a name for kind 0 but neither a path (9) nor a folder (15). Once a path is set,
// kind 0 gives that full path too, and the folder keeps its closing slash.
TEST_F(ProgramFolderServices, SchemeKindsForANewAndASavedScheme) {
  SetNewScheme();
  EXPECT_EQ(SysPathOf(0), "Untitled.zpx");
  EXPECT_EQ(SysPathOf(9), "");
  EXPECT_EQ(SysPathOf(15), "");
  const QString path = root_ + QStringLiteral("work/s.zpx");
  SetScheme(path);
  EXPECT_EQ(QString::fromUtf8(zpxGetSystemPathA(9)), path);
  EXPECT_EQ(QString::fromUtf8(zpxGetSystemPathA(15)), root_ + QStringLiteral("work/"));
  EXPECT_EQ(QString::fromUtf16(zpxGetSystemPathW(0)), path);
}

TEST_F(ProgramFolderServices, FolderKindsFollowTheProgramFolders) {
  const struct {
    uint32_t Kind;
    QString Expected;
  } cases[] = {
      {1, program_},
      {2, program_ + QStringLiteral("Dll/")},
      {8, program_ + QStringLiteral("Include/")},
      {10, settings_},
      {12, settings_ + QStringLiteral("Models/")},
      {16, QStringLiteral("Default")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromUtf8(zpxGetSystemPathA(c.Kind)), c.Expected) << c.Kind;
  // The extension is a global, so it is emptied again for the tests that follow.
  BackupFileExtension.SetUtf8("bak");
  EXPECT_EQ(SysPathOf(13), "bak");
  BackupFileExtension.SetUtf8("");
  EXPECT_FALSE(SysPathOf(3).empty());  // the running program
}

TEST_F(ProgramFolderServices, CurrentLanguageInAnyCaseWithItsChangeTime) {
  CurrentInterfaceLanguage.SetUtf8("English");
  ASSERT_TRUE(StoreLanguageChoice("English"));
  const uint64_t stored = FileTimeTicks(ReadLanguageIni().ChangeTime);
  // A zero here would let the comparison below pass even if the call never wrote the time.
  ASSERT_NE(stored, 0u);
  uint64_t time = 0;
  EXPECT_STREQ(zpxGetUICurrentModA("language", &time), "English");
  EXPECT_EQ(time, stored);
  // The 5 shows that an unknown or null kind actively sets the time to 0 instead of leaving it
  // alone.
  time = 5;
  EXPECT_STREQ(zpxGetUICurrentModA("Colors", &time), "");
  EXPECT_EQ(time, 0u);
  time = 5;
  EXPECT_STREQ(zpxGetUICurrentModA(nullptr, &time), "");
  EXPECT_EQ(time, 0u);
  // The time pointer may be null when only the name is wanted.
  EXPECT_EQ(QString::fromUtf16(zpxGetUICurrentModW(u"LaNgUaGe", nullptr)),
            QStringLiteral("English"));
}

TEST_F(ProgramFolderServices, VariantsListLeavesOutDefaultAndIsNullWithoutOthers) {
  // With Default as the only folder the result is a null pointer, not an empty list, so callers
  // must test for null.
  ASSERT_TRUE(QDir().mkpath(program_ + QStringLiteral("Interface/Language/Default")));
  EXPECT_EQ(zpxGetUIModsListA("Language"), nullptr);
  EXPECT_EQ(zpxGetUIModsListA(nullptr), nullptr);
  ASSERT_TRUE(QDir().mkpath(program_ + QStringLiteral("Interface/Language/English")));
  // The list joins the program's and the user's folders. Deutsch is created last and in the other
  // place, yet comes first, so the order is by name.
  ASSERT_TRUE(QDir().mkpath(settings_ + QStringLiteral("Interface/Language/Deutsch")));
  char* list = zpxGetUIModsListA("Language");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list, "Deutsch\nEnglish");
  // The list belongs to the caller, who releases it with zpxFree in both text forms.
  zpxFree(list);
  ZPX_WCHAR* wide = zpxGetUIModsListW(u"Language");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(QString::fromUtf16(wide), QStringLiteral("Deutsch\nEnglish"));
  zpxFree(wide);
}

// The call's result is the controller's own answer: 1 while the fake accepts, 0 after `accept` is
// switched off. The refused call still reaches the controller, where its null text arrives as an
// empty one.
TEST(RemoteController, CallOutsideAModelCallSendsNoNameAndIdZero) {
  TFakeControllerHooks controller;
  controller.controllerName = "Pult";
  EXPECT_EQ(zpxRemoteControllerCallA(7, "go"), 1);
  EXPECT_EQ(controller.name, "");
  EXPECT_EQ(controller.id, 0u);
  EXPECT_EQ(controller.lastValue, 7);
  EXPECT_EQ(controller.lastText, "go");
  controller.accept = false;
  EXPECT_EQ(zpxRemoteControllerCallW(1, nullptr), 0);
  EXPECT_EQ(controller.lastText, "");
}

// The block starts with Id 0 and receives a nonzero one during the call; the controller gets that
// same number. The name is the path below the root, ":S:B" for block B in subsystem S.
TEST(RemoteController, CallOfAModelNamesItsBlockAndGivesItAnId) {
  TFakeControllerHooks controller;
  controller.controllerName = "Pult";
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* block = NewServiceTestBlock(sub, "B", {});
  ASSERT_EQ(block->Id, 0u);
  {
    // Makes `block` the caller only within these braces; the checks after them show that the id
    // stays on the block.
    TServiceCallerScope caller(block);
    EXPECT_EQ(zpxRemoteControllerCallW(3, u"Привет"), 1);
  }
  EXPECT_EQ(controller.name, ":S:B");
  EXPECT_NE(block->Id, 0u);
  EXPECT_EQ(controller.id, block->Id);
  EXPECT_EQ(controller.lastText, "Привет");
}

// Goes through three states: no hooks, hooks with a name but no controller attached, and attached.
// Only the last gives the name; the others give null.
TEST(RemoteController, NameOnlyWhileAControllerIsAttached) {
  EXPECT_EQ(zpxHasRemoteController(), 0);
  EXPECT_EQ(zpxGetRemoteControllerNameA(), nullptr);
  TFakeControllerHooks controller;
  controller.controllerName = "Pult";
  EXPECT_EQ(zpxGetRemoteControllerNameW(), nullptr);
  controller.attached = true;
  EXPECT_EQ(zpxHasRemoteController(), 1);
  EXPECT_STREQ(zpxGetRemoteControllerNameA(), "Pult");
  EXPECT_EQ(QString::fromUtf16(zpxGetRemoteControllerNameW()), QStringLiteral("Pult"));
}

TEST(RemoteController, ReplyAndStringTable) {
  // Both forms write one shared reply, each call replaces the previous text, and null clears it.
  zpxRemoteReplyA("done");
  EXPECT_EQ(RemoteReplyText(), "done");
  zpxRemoteReplyW(u"ответ");
  EXPECT_EQ(RemoteReplyText(), "ответ");
  zpxRemoteReplyA(nullptr);
  EXPECT_EQ(RemoteReplyText(), "");

  RemoteControlStrings().SetTextById(4, "four");
  // An id that was never set gives an empty text, not null, unlike the controller's name.
  const char* unknown = zpxGetRemoteControllerStringA(5);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown, "");
  ASSERT_NE(zpxGetRemoteControllerStringW(5), nullptr);
  EXPECT_STREQ(zpxGetRemoteControllerStringA(4), "four");
  EXPECT_EQ(QString::fromUtf16(zpxGetRemoteControllerStringW(4)), QStringLiteral("four"));
  // The table is shared by the whole program, so the entry must not stay for other tests.
  RemoteControlStrings().Clear();
}
