/*
 * Checks helpers that turn plain values into other values: paths of an installation, text decoded
 * from bytes, message box flags split into icon and buttons, and the copier's start options as
 * command line. Nothing is launched or shown, so the tables below are the whole contract and each
 * row stands alone.
 */
#include <gtest/gtest.h>

#include "platform/message_box_flags.h"
#include "tools/common/tool_layout.h"
#include "tools/common/tool_texts.h"

namespace {

// The folder keeps its closing slash, and the copier's path continues straight from it. The flag
// picks which of two programs is named.
TEST(ToolLayout, ProgramsOfAnInstallation) {
  EXPECT_EQ(InstallationFolderOf("/opt/zpx/ZpxDelete"), QStringLiteral("/opt/zpx/"));
  EXPECT_EQ(CopierProgramPath("/opt/zpx/", false), QStringLiteral("/opt/zpx/Bin/Linux64/ZpxCpyNE"));
  EXPECT_EQ(CopierProgramPath("/opt/zpx/", true), QStringLiteral("/opt/zpx/Bin/Linux64/ZpxCopy"));
  EXPECT_EQ(NativeToolPath("Bin\\Win32\\a.txt"), QStringLiteral("Bin/Win32/a.txt"));
}

// Bytes that are not valid UTF-8 as a whole are read as Windows-1251. A lone D0 opens a two-byte
// UTF-8 character that never ends, so the text falls back and D0 becomes one Cyrillic letter,
// while D0 9F together is a valid character.
TEST(ToolTexts, Utf8FirstThenTheLegacyCodePage) {
  struct TCase {
    QByteArray Bytes;
    QString Text;
  } cases[] = {
      {"\xEF\xBB\xBFPath=\xD0\x9F", QStringLiteral("Path=П")},  // mark dropped
      {"Path=\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C", QStringLiteral("Path=Путь")},
      {"Path=\xCF\xF3\xF2\xFC", QStringLiteral("Path=Путь")},  // Windows-1251
      {"end=\xD0", QStringLiteral("end=Р")},  // cut UTF-8 is no UTF-8
      {"", QString()},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DecodeToolText(c.Bytes.constData(), static_cast<size_t>(c.Bytes.size())), c.Text)
        << c.Bytes.toHex().toStdString();
  }
}

// A flag word is a button set plus an icon: 51 is 48 (warning) + 3 (yes, no, cancel), and 33 is 32
// (question) + 1 (OK, cancel). The order of the buttons is compared too.
TEST(ToolMessageBoxes, FlagWordsGiveTheOriginalButtonsAndIcons) {
  struct TCase {
    int32_t Flags;
    TMessageBoxIcon Icon;
    std::vector<int32_t> Buttons;
  } cases[] = {
      {16, TMessageBoxIcon::Error, {kIdOk}},
      {33, TMessageBoxIcon::Question, {kIdOk, kIdCancel}},
      {48, TMessageBoxIcon::Warning, {kIdOk}},
      {51, TMessageBoxIcon::Warning, {kIdYes, kIdNo, kIdCancel}},
      {52, TMessageBoxIcon::Warning, {kIdYes, kIdNo}},
      {64, TMessageBoxIcon::Information, {kIdOk}},
  };
  for (const TCase& c : cases) {
    const TMessageBoxLayout layout = MessageBoxLayout(c.Flags);
    EXPECT_EQ(layout.Icon, c.Icon) << c.Flags;
    EXPECT_EQ(layout.Buttons, c.Buttons) << c.Flags;
  }
  EXPECT_EQ(kIdOk, 1);
  EXPECT_EQ(kIdCancel, 2);
  EXPECT_EQ(kIdYes, 6);
  EXPECT_EQ(kIdNo, 7);
}

}  // namespace

#include "platform/process_launch.h"
#include "tools/common/copier_arguments.h"

namespace {

// The copier's arguments exist as one text and as a list, and the two must not drift apart: the
// text is split by the Windows rules and compared with the list.
TEST(CopierArguments, ListHoldsTheTokensOfTheTextForm) {
  struct TCase {
    bool Show;
    bool SelfDelete;
    const char* Text;
  } cases[] = {
      {false, false, "mem \"C__Zpx_ZpxDelete_exe12340\" size 65536 processid 1234 "},
      {true, false, "mem \"C__Zpx_ZpxDelete_exe12340\" size 65536 processid 1234 show "},
      {true, true, "mem \"C__Zpx_ZpxDelete_exe12340\" size 65536 processid 1234 show selfdel "},
      {false, true, "mem \"C__Zpx_ZpxDelete_exe12340\" size 65536 processid 1234 selfdel "},
  };
  for (const TCase& c : cases) {
    TCopierStartOptions options;
    options.MappingName = QStringLiteral("C__Zpx_ZpxDelete_exe12340");
    options.BlockSize = 65536;
    options.WriterPid = 1234;
    options.ShowWindow = c.Show;
    options.SelfDelete = c.SelfDelete;
    const QString text = CopierCommandLineText(options);
    EXPECT_EQ(text, QString::fromUtf8(c.Text));
    // A program name goes in front because the splitter takes a full command line; it is dropped
    // again before comparing. The blank that ends the text must not yield an empty argument.
    QStringList split = SplitWindowsCommandLine(QStringLiteral("\"/tmp/ZpxCpyNE\" ") + text);
    split.removeFirst();
    EXPECT_EQ(CopierArguments(options), split);
  }
  // The quotes in the text form keep a name with blanks together as one argument.
  TCopierStartOptions blanks;
  blanks.MappingName = QStringLiteral("name with blanks");
  QStringList split = SplitWindowsCommandLine(QStringLiteral("p ") + CopierCommandLineText(blanks));
  split.removeFirst();
  EXPECT_EQ(CopierArguments(blanks), split);
}

}  // namespace
