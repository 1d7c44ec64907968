// The library's start-up against the fake program: binding, the version
// report, the refusal of a program that lacks a service function, and the
// library-wide state.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>

#include "fake_host.h"
#include "library_state.h"
#include "library_texts.h"
#include "wv3_string.h"

using wv3::Library;
using wv3test::TFakeHost;

namespace {

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

TEST(Wv3Entry, AFullProgramBindsEveryNameAndGetsTheVersionReport) {
  TFakeHost host;
  EXPECT_TRUE(std::isinf(Library.HugeDouble) && Library.HugeDouble > 0);
  host.Attach();
  int bound = 0;
  wv3::BoundServiceNames(&bound);
  EXPECT_EQ(host.Lookups, bound);
  EXPECT_TRUE(Library.Bound);
  ASSERT_EQ(host.VersionReports.size(), 1u);
  EXPECT_EQ(host.VersionReports[0], std::make_pair(0x02000002, 0x0632E000));
  EXPECT_EQ(host.IncompatibleCalls, 0);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(Library.HugeDouble, host.HugeDouble);
  EXPECT_EQ(Library.AppWindow, host.AppWindow);
  EXPECT_EQ(Library.CurrentLanguage, "English");
  // The start-up calls nothing the fake program does not answer itself.
  EXPECT_TRUE(host.StubCalls.empty()) << *host.StubCalls.begin();
  wv3::LibraryProcessDetach();
  EXPECT_EQ(Library.AppWindow, nullptr);
}

TEST(Wv3Entry, TheReportedWordsDecodeToTheVersionAndItsDate) {
  const uint32_t v = static_cast<uint32_t>(wv3::kLibraryVersion);
  const QString version = QStringLiteral("%1.%2.%3").arg(v >> 24).arg((v >> 16) & 0xFF).arg(v & 0xFFFF);
  EXPECT_EQ(version, QStringLiteral("2.0.2"));
  const uint32_t d = static_cast<uint32_t>(wv3::kLibraryVersionDate);
  EXPECT_EQ(2000 + (d >> 22), 2024u);
  EXPECT_EQ((d >> 18) & 0xF, 12u);
  EXPECT_EQ((d >> 13) & 0x1F, 23u);
  EXPECT_EQ((d >> 8) & 0x1F, 0u);
  EXPECT_EQ((d >> 2) & 0x3F, 0u);
  EXPECT_EQ(d & 0x3, 0u);
}

// A program lacking a bound name is older than the library: it is told,
// the box asks for 2.0.7, and no version is reported.
class Wv3EntryOlderProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(Wv3EntryOlderProgram, IsRefusedWithTheVersionBox) {
  TFakeHost host;
  host.Remove(GetParam());
  host.Attach(QStringLiteral("/opt/zpx/Dll/Wv3.so"));
  int bound = 0;
  wv3::BoundServiceNames(&bound);
  EXPECT_EQ(host.Lookups, bound);  // every name looked up despite the miss
  EXPECT_FALSE(Library.Bound);
  EXPECT_EQ(host.IncompatibleCalls, 1);
  EXPECT_TRUE(host.VersionReports.empty());
  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Caption, "Wv3.so");
  EXPECT_EQ(host.Boxes[0].Flags, 16);
  EXPECT_EQ(host.Boxes[0].Text, wv3::IncompatibleProgramText());
  EXPECT_EQ(CountOf(host.Boxes[0].Text, "2.0.7"), 2);
  EXPECT_NE(host.Boxes[0].Text.find("\nThis library needs ZPX 2.0.7"), std::string::npos);
  // Nothing after the binding ran.
  EXPECT_TRUE(std::isinf(Library.HugeDouble));
  EXPECT_TRUE(Library.CurrentLanguage.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MissingNames, Wv3EntryOlderProgram,
                         ::testing::Values("zpxActivateOutputConnections", "zpxGetBlockVar",
                                           "zpxGetHugeDouble", "zpxReportVersion",
                                           "zpxXGTextOutW", "zpxcompGetModelData"));

TEST(Wv3Entry, AnOlderProgramWithoutItsBoxFunctionStillGetsTold) {
  TFakeHost host;
  host.Remove("zpxMessageBoxW");
  host.Attach();
  EXPECT_EQ(host.IncompatibleCalls, 1);
  EXPECT_TRUE(host.Boxes.empty());
  ASSERT_EQ(host.Diagnostics.size(), 1u);
  EXPECT_EQ(host.Diagnostics[0], wv3::IncompatibleProgramText());
}

TEST(Wv3Entry, AProgramWithoutServiceVersionGetsTheNoAccessMessageOnly) {
  TFakeHost host;
  host.Remove("zpxServiceVersion");
  host.Attach();
  EXPECT_FALSE(Library.Bound);
  // zpxIncompatibleDll is exported here but not called, nor the box.
  EXPECT_EQ(host.IncompatibleCalls, 0);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_TRUE(host.VersionReports.empty());
  ASSERT_EQ(host.Diagnostics.size(), 1u);
  EXPECT_EQ(host.Diagnostics[0],
            "Невозможно получить доступ к сервисным функциям ZPX\n"
            "Unable to access ZPX service functions");
}

TEST(Wv3Entry, AProgramLackingOnlyUnboundNamesBinds) {
  TFakeHost host;
  int count = 0;
  const char* const* names = wv3::UnboundServiceNames(&count);
  EXPECT_EQ(count, 24);
  for (int i = 0; i < count; ++i) host.Remove(names[i]);
  host.Attach();
  EXPECT_TRUE(Library.Bound);
  EXPECT_EQ(host.VersionReports.size(), 1u);
}

TEST(Wv3Entry, HelpAndExampleFlagsFollowTheirIndexFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int present = 0; present < 4; ++present) {
    SCOPED_TRACE(present);
    TFakeHost host;
    const QString docs = dir.filePath(QStringLiteral("docs%1").arg(present));
    const QString samples = dir.filePath(QStringLiteral("samples%1").arg(present));
    host.PathMacros[QStringLiteral("$DOCLANG$")] = docs;
    host.PathMacros[QStringLiteral("$SAMPLESLANG$")] = samples;
    host.SystemPaths[14] = dir.path();
    if (present & 1) WriteFile(docs + QStringLiteral("/Blocks/Wv3.ui"), "x");
    if (present & 2) WriteFile(samples + QStringLiteral("/Wv3/Wv3.ui"), "x");
    host.Attach();
    EXPECT_EQ(Library.HasBlockHelp, (present & 1) != 0);
    EXPECT_EQ(Library.HasExamples, (present & 2) != 0);
    EXPECT_EQ(host.LiveAllocations, 0);  // the full paths were freed
  }
}

TEST(Wv3Entry, TheTextRectOptionComesFromTheIniBesideTheLibrary) {
  struct Case {
    const char* Text;  // null: no option file
    bool Enabled;
  } const cases[] = {
      {"[Main]\nTextRect=0\n", false},
      {"[Main]\nTextRect=5\n", true},
      {"[main]\ntextrect=0\n", false},
      {"[Main]\nOther=0\n", true},
      {"[Other]\nTextRect=0\n", true},
      {"\xEF\xBB\xBF[Main]\r\nTextRect=0\r\n", false},
      {nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text ? c.Text : "(no file)");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (c.Text) WriteFile(dir.filePath(QStringLiteral("Wv3.ini")), c.Text);
    TFakeHost host;
    host.Attach(dir.filePath(QStringLiteral("Wv3.so")));
    EXPECT_EQ(Library.TextRectEnabled, c.Enabled);
  }
  EXPECT_EQ(wv3::OptionFileOf(QStringLiteral("/a/b.c/Wv3.so")), QStringLiteral("/a/b.c/Wv3.ini"));
}

TEST(Wv3Entry, FontReplacementTakesTheProgramsNameAndQuality) {
  TFakeHost host;
  host.SystemInts[18] = 1;
  host.SystemPaths[19] = QStringLiteral("DejaVu Sans");
  host.SystemInts[25] = 2;
  host.Attach();
  EXPECT_EQ(Library.Font.Name, QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(Library.Font.ApplyQuality);
  EXPECT_EQ(Library.Font.Quality, wv3::TFontQuality::Antialiased);

  TFakeHost off;
  off.SystemPaths[19] = QStringLiteral("DejaVu Sans");
  off.Attach();
  EXPECT_TRUE(Library.Font.Name.isEmpty());
  EXPECT_FALSE(Library.Font.ApplyQuality);
}

TEST(Wv3Entry, FontQualityCodes) {
  using Q = wv3::TFontQuality;
  struct Case {
    int32_t Code;
    bool Apply;
    Q Quality;
  } const cases[] = {{0, false, Q::Default},        {1, true, Q::NonAntialiased},
                     {2, true, Q::Antialiased},     {3, true, Q::ClearType},
                     {4, true, Q::ClearTypeNatural}, {5, true, Q::Default},
                     {6, true, Q::Draft},           {7, true, Q::Proof},
                     {-3, true, Q::Default}};
  for (const Case& c : cases) {
    bool apply = !c.Apply;
    Q quality = Q::Proof;
    wv3::FontQualityFromHost(c.Code, &apply, &quality);
    EXPECT_EQ(apply, c.Apply) << c.Code;
    EXPECT_EQ(quality, c.Quality) << c.Code;
  }
}

TEST(Wv3String, HoldsACopyInTheProgramsMemory) {
  TFakeHost host;
  host.Attach();
  {
    wv3::Wv3_String s;
    s.Assign("abc");
    ASSERT_NE(s.Text(), nullptr);
    EXPECT_STREQ(s.Text(), "abc");
    EXPECT_EQ(host.LiveAllocations, 1);
    EXPECT_FALSE(s.IsBlank());
    s.Assign("");
    EXPECT_EQ(s.Text(), nullptr);
    EXPECT_EQ(host.LiveAllocations, 0);
    EXPECT_TRUE(s.IsBlank());
    s.Assign(" \t\r\n");
    EXPECT_TRUE(s.IsBlank());
    s.Assign(" x ");
    EXPECT_FALSE(s.IsBlank());
    s.Assign(nullptr);
    EXPECT_EQ(s.Text(), nullptr);
    s.Assign("kept");
  }
  EXPECT_EQ(host.LiveAllocations, 0);  // the destructor freed it
}

TEST(Wv3String, AFailedAllocationLeavesItEmpty) {
  TFakeHost host;
  host.Install("zpxAllocate", +[](int32_t) -> void* { return nullptr; });
  host.Attach();
  wv3::Wv3_String s;
  s.Assign("abc");
  EXPECT_EQ(s.Text(), nullptr);
  EXPECT_TRUE(s.IsBlank());
}

TEST(Wv3Entry, LibraryTextsTakeTheirTranslationsOfTheRightKind) {
  TFakeHost host;
  host.Language = "English";
  auto& general = host.Translations[QStringLiteral("$CURLANG$\\Dll\\Wv3.bin")][QStringLiteral("General")];
  general["_CancelButton"][1] = QStringLiteral("Cancel");
  general["_NoConnection"][2] = QStringLiteral("(not connected)");
  general["_HelpButton"][2] = QStringLiteral("wrong kind");  // kind 1 is asked
  general["Variable"][1] = QStringLiteral("not on load");    // object words come later
  host.Attach(QStringLiteral("/opt/zpx/Dll/Wv3.so"));
  EXPECT_EQ(wv3::LibraryText(wv3::TextCancelButton), QStringLiteral("Cancel"));
  EXPECT_EQ(wv3::LibraryText(wv3::TextNoConnection), QStringLiteral("(not connected)"));
  EXPECT_EQ(wv3::LibraryText(wv3::TextHelpButton), QStringLiteral("Справка"));
  EXPECT_EQ(wv3::LibraryText(wv3::TextOkButton), QStringLiteral("OK"));
  EXPECT_EQ(wv3::LibraryText(wv3::TextObjVariable), QStringLiteral("Переменная"));
  EXPECT_EQ(host.LiveObjects, 0);  // the group was destroyed
}

TEST(Wv3Entry, WithoutALanguageOrItsFileTheDefaultsStay) {
  for (const char* language : {"", "German"}) {
    TFakeHost host;
    host.Language = language;
    host.Translations[QStringLiteral("$CURLANG$\\Dll\\Other.bin")][QStringLiteral("General")]
                     ["_OKButton"][1] = QStringLiteral("Okay");
    host.Attach();
    EXPECT_EQ(wv3::LibraryText(wv3::TextOkButton), QStringLiteral("OK")) << language;
    EXPECT_EQ(wv3::LibraryText(wv3::TextFuncListConnVar),
              QStringLiteral("(переменная связи: %NAME)"));
    EXPECT_EQ(host.LiveObjects, 0);
  }
}

TEST(Wv3Entry, TheTextRectQueryAsksTheLibraryInTheModelFolder) {
  TFakeHost host;
  host.Attach();
  for (int answer : {0, 1, 7}) {
    host.ToolAnswer = [answer](ZPX_TOOLEXTCALLDATA* record) {
      EXPECT_EQ(record->servSize, 96);
      EXPECT_EQ(record->Command, 10);
      EXPECT_EQ(record->NInStrings, 0);
      EXPECT_EQ(record->Block, nullptr);
      record->Result = answer;
    };
    EXPECT_EQ(wv3::QueryTextRectOption(), answer != 0);
  }
  ASSERT_EQ(host.ToolCalls.size(), 3u);
  EXPECT_EQ(host.ToolCalls[0].Name, "ProcessVarAndFunc");
  EXPECT_EQ(host.ToolCalls[0].Library, "$DLL$\\Wv3.dll");
  EXPECT_EQ(host.ToolCalls[0].Flags, 0);
  EXPECT_EQ(host.ToolResultsCleared, 3);
}

TEST(Wv3Entry, AnUnboundLibraryNeverCallsTheProgramForTheTextRect) {
  TFakeHost host;
  host.Remove("zpxGetBlockVar");
  host.Attach();
  EXPECT_FALSE(wv3::QueryTextRectOption());
  EXPECT_TRUE(host.ToolCalls.empty());
}
