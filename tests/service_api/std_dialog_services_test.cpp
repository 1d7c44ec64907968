// The standard dialogs for models: their requests and results computed
// without widgets, and the service functions through a fake dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "foundation/custom_colors.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/std_dialog_requests.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/foundation/program_folders_fixture.h"
#include "tests/service_api/fake_std_dialogs.h"

namespace {

// Checks the standard file, folder, font and colour dialogs on two levels: the plain functions
// that turn a model's filter, path or record into a dialog request, and the zpxCall functions that
// run a dialog and hand back its result. The second level goes through TFakeStdDialogs: a test
// sets chosenPath or confirm, makes the call and then reads the request from the seen fields.
// Tests whose paths depend on the program's folders use the StdDialogs fixture, the others are
// plain tests. A returned path belongs to the caller, who releases it with zpxFree.
class StdDialogs : public ProgramFoldersFixture {};

}  // namespace

TEST(StdDialogRequests, FilterLinesAreJoinedAndDefaultExtensionComesFromTheFirstMask) {
  EXPECT_EQ(FileDialogFilter(QStringLiteral("Texts|*.txt\r\nAll|*.*")),
            QStringLiteral("Texts|*.txt|All|*.*"));
  // A line break at the end adds no empty part: the result still ends in the last mask.
  EXPECT_EQ(FileDialogFilter(QStringLiteral("Texts|*.txt\nAll|*.*\n")),
            QStringLiteral("Texts|*.txt|All|*.*"));
  EXPECT_EQ(FileDialogFilter(QString()), GeneralWord(gwAllFiles) + QStringLiteral("|*.*"));
  // A given extension wins over the filter: "dat" stays although the mask is *.txt. Otherwise the
  // first mask alone decides, so a list that starts with *.* gives no extension even when *.txt
  // follows, and a filter without a mask gives none either.
  const struct {
    const char* Given;
    const char* Filter;
    const char* Expected;
  } cases[] = {
      {"", "Texts|*.txt|All|*.*", "txt"},
      {"", "All|*.*|Texts|*.txt", ""},
      {"", "Anything", ""},
      {"dat", "Texts|*.txt", "dat"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileDialogDefaultExt(QString::fromUtf8(c.Given), QString::fromUtf8(c.Filter)),
              QString::fromUtf8(c.Expected))
        << c.Filter;
  EXPECT_EQ(QtFilterOfBarFilter(QStringLiteral("Texts|*.txt;*.log|All|*.*")),
            QStringLiteral("Texts (*.txt *.log);;All (*.*)"));
}

TEST_F(StdDialogs, InitialFolderAndNameFromThePathAndItsMacros) {
  QString folder, name;
  // The closing backslash makes this a folder without a file name. The folder comes back without
  // its last slash, which is why the check adds one before comparing.
  FileDialogStart(QStringLiteral("$TEMP$\\"), &folder, &name);
  EXPECT_EQ(folder + QLatin1Char('/'), ProgramFolders.Temp.GetUnicode());
  EXPECT_TRUE(name.isEmpty());
  FileDialogStart(QStringLiteral("$DLL$\\sub\\m.so"), &folder, &name);
  // The name keeps the whole expanded path and not just m.so, while the folder is the same path
  // without its last part.
  EXPECT_EQ(name, program_ + QStringLiteral("Dll/sub/m.so"));
  EXPECT_EQ(folder, program_ + QStringLiteral("Dll/sub"));
  // No path: the scheme's folder when it has a file, else the program folder.
  SetNewScheme();
  FileDialogStart(QString(), &folder, &name);
  EXPECT_EQ(folder + QLatin1Char('/'), program_);
  SetScheme(root_ + QStringLiteral("w/s.zpx"));
  FileDialogStart(QString(), &folder, &name);
  EXPECT_EQ(folder, root_ + QStringLiteral("w"));
  EXPECT_EQ(DirDialogStart(QStringLiteral("$DLL$\\")), program_ + QStringLiteral("Dll"));
  // The folder dialog falls back in the same way as the file dialog, so this result rests on the
  // SetScheme call above.
  EXPECT_EQ(DirDialogStart(QString()), root_ + QStringLiteral("w"));
}

TEST_F(StdDialogs, FileDialogReturnsFullOrShortenedPaths) {
  TFakeStdDialogs dialogs;
  dialogs.chosenPath = program_ + QStringLiteral("Dll/sub/x.so");
  // The flags are 0x11 here and 1 in the next call. With bit 0x10 the chosen path comes back
  // whole; without it the program's Dll folder is turned back into its macro, giving
  // $DLL$\sub\x.so with backslashes.
  char* full = zpxCallFileDialogA(nullptr, 0x11, nullptr, nullptr, "Save");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(QString::fromUtf8(full), dialogs.chosenPath);
  zpxFree(full);
  EXPECT_TRUE(dialogs.seenFile.Save);
  EXPECT_EQ(dialogs.seenFile.Title, QStringLiteral("Save"));

  char* stored = zpxCallFileDialogA(nullptr, 1, "Libraries|*.so", nullptr, nullptr);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(QString::fromUtf8(stored), QStringLiteral("$DLL$\\sub\\x.so"));
  zpxFree(stored);
  EXPECT_EQ(dialogs.seenFile.DefaultExt, QStringLiteral("so"));

  // Open-only and save-only options go to their own dialog.
  zpxFree(zpxCallFileDialogW(u"$TEMP$\\", 0x8 | 0x4, nullptr, nullptr, nullptr));
  EXPECT_FALSE(dialogs.seenFile.Save);
  EXPECT_TRUE(dialogs.seenFile.FileMustExist);
  EXPECT_FALSE(dialogs.seenFile.OverwritePrompt);
  EXPECT_TRUE(dialogs.seenFile.FileName.isEmpty());

  // A cancelled dialog answers null even though chosenPath is still set, so there is nothing to
  // free.
  dialogs.confirm = false;
  EXPECT_EQ(zpxCallFileDialogA(nullptr, 0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(zpxCallDirDialogW(nullptr, nullptr, 0), nullptr);
}

// Windows belong to the main thread: from a thread that is neither the main
// nor the calculation thread no dialog is shown and every call answers as
// cancelled, leaving its values.
TEST_F(StdDialogs, NoDialogIsShownOffTheMainThread) {
  TFakeStdDialogs dialogs;
  dialogs.chosenPath = program_ + QStringLiteral("x.txt");
  ZPX_SERVFONTPARAMS font{};
  std::strcpy(font.NameA, "Old");
  uint32_t color = 0x123456;
  // The thread just collects its answers; the checks run after the join, when no other thread uses
  // the vector or the fake.
  std::vector<bool> answered;
  std::thread other([&] {
    answered.push_back(zpxCallFileDialogA(nullptr, 0x10, nullptr, nullptr, nullptr) == nullptr);
    answered.push_back(zpxCallFileDialogW(nullptr, 0x10, nullptr, nullptr, nullptr) == nullptr);
    answered.push_back(zpxCallDirDialogA(nullptr, nullptr, 1) == nullptr);
    answered.push_back(zpxCallDirDialogW(nullptr, nullptr, 1) == nullptr);
    answered.push_back(zpxCallFontDialog(&font) == 0);
    answered.push_back(zpxCallColorDialog(&color) == 0);
  });
  other.join();
  EXPECT_EQ(answered, std::vector<bool>(6, true));
  EXPECT_EQ(dialogs.shown, 0);
  EXPECT_STREQ(font.NameA, "Old");
  EXPECT_EQ(color, 0x123456u);
  // The same calls on the main thread show their dialogs.
  char* path = zpxCallFileDialogA(nullptr, 0x10, nullptr, nullptr, nullptr);
  ASSERT_NE(path, nullptr);
  zpxFree(path);
  EXPECT_EQ(zpxCallColorDialog(&color), 1);
  // The count covers the whole life of the fake: none from the six calls of the thread, then one
  // file and one colour dialog.
  EXPECT_EQ(dialogs.shown, 2);
}

TEST_F(StdDialogs, DirDialogShortensUnlessKeptFull) {
  TFakeStdDialogs dialogs;
  dialogs.chosenPath = program_ + QStringLiteral("Dll/sub");
  char* stored = zpxCallDirDialogA("$DLL$\\", "Folder", 0);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(QString::fromUtf8(stored), QStringLiteral("$DLL$\\sub"));
  zpxFree(stored);
  // The dialog gets a real folder to start in: the macro is expanded and the closing separator
  // dropped.
  EXPECT_EQ(dialogs.seenFolder, program_ + QStringLiteral("Dll"));
  char* full = zpxCallDirDialogA(nullptr, nullptr, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(QString::fromUtf8(full), dialogs.chosenPath);
  zpxFree(full);
}

TEST(StdDialogFont, ConfirmedFaceComesBackInBothNamesAndSizePriorityStays) {
  TFakeStdDialogs dialogs;
  ZPX_SERVFONTPARAMS record{};
  record.servSize = sizeof(record);
  std::strcpy(record.NameA, "Tahoma");
  record.Height = 13;
  record.SizePriority = 0;
  record.Color = 0x0000FF;
  EXPECT_EQ(zpxCallFontDialog(&record), 1);
  EXPECT_EQ(dialogs.seenFont.Face, QStringLiteral("Tahoma"));
  // With SizePriority 0 the height is what counts, and a height of 13 reaches the dialog as -13.
  EXPECT_EQ(dialogs.seenFont.Height, -13);
  EXPECT_TRUE(dialogs.seenFont.ShowColor);
  EXPECT_STREQ(record.NameA, "Liberation Serif");
  EXPECT_EQ(QString::fromUtf16(record.NameW), QStringLiteral("Liberation Serif"));
  // The fake's choice fills both sizes, and they agree at 96 dots per inch: 20 * 72 / 96 = 15
  // points.
  EXPECT_EQ(record.Height, 20);
  EXPECT_EQ(record.Size, 15);
  EXPECT_EQ(record.Bold, 1);
  EXPECT_EQ(record.SizePriority, 0);
  EXPECT_EQ(zpxCallFontDialog(nullptr), 0);
}

TEST(StdDialogFont, OptionsAndCancelLeaveTheRecord) {
  TFakeStdDialogs dialogs;
  ZPX_SERVFONTPARAMS record{};
  record.servSize = sizeof(record);
  std::strcpy(record.NameA, "Tahoma");
  record.Size = 12;
  record.SizePriority = 1;
  dialogs.confirm = false;
  ZPX_SERVFONTPARAMS before = record;
  EXPECT_EQ(zpxCallFontDialogEx(&record, 3, 0x123456), 0);
  // The comparison covers the record byte for byte, so a cancelled dialog may not change even one
  // field.
  EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
  EXPECT_FALSE(dialogs.seenFont.ShowColor);
  EXPECT_TRUE(dialogs.seenFont.SizeInPoints);
  EXPECT_EQ(dialogs.seenFont.Size, 12);
  EXPECT_EQ(dialogs.seenFont.SampleBackground, 0x123456u);
  // With options 0 the background passed in is ignored and the sample stands on the button face
  // colour.
  zpxCallFontDialogEx(&record, 0, 0x123456);
  EXPECT_EQ(dialogs.seenFont.SampleBackground, ButtonFaceColor());
}

TEST(StdDialogFont, LongFaceIsCutWithoutSplittingACharacter) {
  TFontDialogRequest chosen;
  chosen.Face = QString(254, QLatin1Char('a')) + QStringLiteral(u"ЖЖ");
  ZPX_SERVFONTPARAMS record{};
  WriteFontChoice(chosen, &record);
  EXPECT_EQ(std::strlen(record.NameA), 254u);  // the two-byte letter would pass 255
  // The wide name is cut by UTF-16 units, where Ж takes one: 254 + 1 = 255. It therefore keeps a
  // letter that the UTF-8 name has to drop.
  EXPECT_EQ(QString::fromUtf16(record.NameW).size(), 255);
}

TEST(StdDialogColor, ConfirmedColourAndCustomColoursComeBack) {
  TFakeStdDialogs dialogs;
  uint32_t saved[kCustomColorCount];
  // CustomColors is shared by the whole program, so the test puts the old values back at its end.
  // The checks in between are EXPECTs, which do not leave the test early.
  std::memcpy(saved, CustomColors, sizeof saved);
  CustomColors[0] = 0xABCDEF;
  uint32_t color = 0x0000FF;
  EXPECT_EQ(zpxCallColorDialog(&color), 1);
  EXPECT_EQ(dialogs.seenColor, 0x0000FFu);
  EXPECT_EQ(dialogs.seenCustom.value(0), QStringLiteral("ColorA=ABCDEF"));
  EXPECT_EQ(dialogs.modalMarkDuring, 1);
  EXPECT_EQ(ModalBoxMark, 0);
  EXPECT_EQ(color, 0x00FF00u);
  EXPECT_EQ(CustomColors[1], 0x123456u);
  // Compares addresses: the caller gets the program's own array and not a copy.
  EXPECT_EQ(zpxGetCustomColors(), CustomColors);

  dialogs.confirm = false;
  color = 0x0000FF;
  // Clears the slot that the confirmed dialog filled, so that a write by the cancelled one would
  // show.
  CustomColors[1] = 0;
  EXPECT_EQ(zpxCallColorDialog(&color), 0);
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_EQ(CustomColors[1], 0u);
  std::memcpy(CustomColors, saved, sizeof saved);
}

TEST(StdDialogColor, SystemColoursAreResolved) {
  EXPECT_EQ(ResolveSystemColor(0x00123456), 0x123456u);
  EXPECT_EQ(ResolveSystemColor(0x8000000F), ButtonFaceColor());
  // The colour itself depends on the system, so the check is just that the marker in the top byte
  // is gone.
  EXPECT_EQ(ResolveSystemColor(0x80000005) & 0xFF000000u, 0u);
}

TEST(StdDialogColor, ModelsCannotDeleteBlocksWhileTheDialogIsOpen) {
  TFakeStdDialogs dialogs;
  TMacroBlock root(nullptr, "", false);
  TBlock* block = NewServiceTestBlock(&root, "B", {});
  dialogs.confirm = false;
  // The fake runs this while its colour dialog is open. The deletion must be refused then, and the
  // same call must work once the dialog has closed.
  dialogs.duringColor = [block] { zpxDeleteBlock(block); };
  uint32_t color = 0;
  zpxCallColorDialog(&color);
  EXPECT_TRUE(IsLiveBlock(block));
  zpxDeleteBlock(block);  // the dialog is closed
  EXPECT_FALSE(IsLiveBlock(block));
}
