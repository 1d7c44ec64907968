// The uninstaller's interface texts: one group of the translation file at a
// time, the shared general texts, message boxes by key and the interface
// font settings.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "common/translation_file_builder.h"
#include "platform/message_box_flags.h"
#include "tools/uninstaller/font_replacement.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/message_boxes.h"
#include "tools/uninstaller/param_loading.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/translation_groups.h"

namespace uninstaller {
namespace {

using translation_test::TranslationFileBytes;
using translation_test::TTestGroup;
using translation_test::TTestObject;
using translation_test::TTestParam;

// Nothing appears on screen: every box is noted in three parallel lists, so index 0 of Texts,
// Captions and Flags describes the same first box. The three appends must stay together, or the
// indexes no longer match.
class RecordingBoxes : public TMessageServices {
 public:
  int ShowText(const QString& text, const char16_t* caption, int flags) override {
    Texts.append(text);
    Captions.append(QString::fromUtf16(caption));
    Flags.push_back(flags);
    return Answer;
  }
  QStringList Texts;
  QStringList Captions;
  std::vector<int> Flags;
  // The return value of every ShowText call until a test changes it, so it has to be set before
  // the question is asked.
  int Answer = 1;
};

// Each test gets its own folder and its own boxes, but GlobalParams, GeneralTexts and
// InternalErrorFormat are globals shared by the whole test program. A test that changes another
// global must restore it too, or later tests depend on the order they run in.
class UninstallerTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalParams = TGlobalParams();
    // The language must not be empty: without one, MessageBoxByKey shows its default text and does
    // not use the file.
    GlobalParams.Language = QStringLiteral("English");
    // Only the path is set here. The file comes into being with the first Write, and each further
    // Write gives the same path new contents.
    GlobalParams.TranslationFile = dir_.path() + QStringLiteral("/ZpxGet.bin");
    messageServicesInstalled_.emplace(InstallMessageServices, &boxes_);
  }
  void TearDown() override {
    messageServicesInstalled_.reset();
    GlobalParams = TGlobalParams();
    GeneralTexts = TGeneralTexts();
    // This format stands outside GeneralTexts, so resetting that structure does not bring it back.
    // TranslateGeneralTexts replaces it when the file has an "InternalError" text.
    InternalErrorFormat = QStringLiteral("Внутренняя ошибка (%d)");
  }
  // A failed ASSERT leaves only this helper. The test is marked as failed but runs on with
  // whatever file is there.
  void Write(const QByteArray& bytes) { ASSERT_TRUE(translation_test::WriteBytes(GlobalParams.TranslationFile, bytes)); }
  // The text of `key` and `kind` in `group`, or "<default>".
  QString Lookup(const char* group, const char* key, int32_t kind) {
    // A new holder for each lookup means that no group read earlier can answer for the current
    // file. Tests that rewrite the file and look up the same key again rely on this.
    TInterfaceGroupHolder holder;
    holder.ReadGroup(group);
    return InterfaceText(holder, key, kind, QStringLiteral("<default>"));
  }

  QTemporaryDir dir_;
  RecordingBoxes boxes_;
  // Optional, because the scope starts in SetUp and ends in TearDown. It is declared after boxes_,
  // so it would also be destroyed before the object it points to.
  std::optional<TInstallScope<TMessageServices*>> messageServicesInstalled_;
};

// Each text is given as its kind, its type letter, its string and, for integers, the number. The
// form comes second on purpose: finding it means getting past "Other", and the damage test
// computes a byte position from this order and these name lengths.
const std::vector<TTestGroup> kForm = {
    {"Other", {{"X", {{1, 'S', "other"}}}}},
    {"TZpxRunningMsgForm",
     {{"Label1", {{1, 'S', "first"}, {1, 'S', "second"}, {-1, 'S', "no kind"}, {3, 'S', "hint"}}},
      {"Count", {{6, 'I', "", -42}, {2, 'Q', ""}}},
      {"Empty", {{1, 'S', ""}}}}},
};

TEST_F(UninstallerTranslation, BothVersionsReadTheSameTexts) {
  // These are the two versions the reader accepts; the damage test shows that version 2 is
  // refused.
  for (int32_t version : {0, 1}) {
    SCOPED_TRACE(version);
    Write(TranslationFileBytes(kForm, version));
    // A second text of one kind overwrites the first; a text of no kind is
    // one of its own, not the caption.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 1), QStringLiteral("second"));
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 3), QStringLiteral("hint"));
    // Label1 has kinds 1, 3 and one text without a kind. That last one must not stand in for the
    // kind 2 that is asked for here.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 2), QStringLiteral("<default>"));
    // Integers, and letters other than 'I' and 'S', give decimal values.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Count", 6), QStringLiteral("-42"));
    // The letter 'Q' entry was given no number, and it reads as the decimal text "0", not as an
    // empty text or the default.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Count", 2), QStringLiteral("0"));
    // An empty text is a text, not the default.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Empty", 1), QString());
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Missing", 1), QStringLiteral("<default>"));
    EXPECT_EQ(Lookup("Other", "X", 1), QStringLiteral("other"));
  }
}

// Repeats are settled differently at the two levels. Of two groups with one name the first is
// used, while within a key a later text of the same kind replaces the earlier one.
TEST_F(UninstallerTranslation, GroupNamesAreExactAndTheFirstEntryWins) {
  Write(TranslationFileBytes({{"Messages", {{"A", {{2, 'S', "first"}}}}},
                              {"Messages", {{"A", {{2, 'S', "second"}}}}},
                              {"general", {{"A", {{6, 'S', "lower"}}}}}}));
  EXPECT_EQ(Lookup("Messages", "A", 2), QStringLiteral("first"));
  // The file has only "general" in lower case, so a lookup that ignored case would wrongly return
  // "lower" here.
  EXPECT_EQ(Lookup("General", "A", 6), QStringLiteral("<default>"));
  EXPECT_EQ(Lookup("general", "A", 6), QStringLiteral("lower"));
}

TEST_F(UninstallerTranslation, DamagedFilesLeaveTheDefaults) {
  const QByteArray good = TranslationFileBytes(kForm, 1);
  // Header 30 bytes; the first entry ("Other") and then the form's entry,
  // whose offset follows its name.
  const qsizetype formOffset = 30 + 4 + 5 + 4 + 4 + 18;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Copies the good file and overwrites one 32-bit integer, so each case has a single fault. The
  // form's offset lies at byte 65: 30 for the header, 4 + 5 for the length and name of "Other", 4
  // for its offset, then 4 + 18 for the form's own length and name.
  auto patched = [&](qsizetype at, int32_t value) {
    QByteArray b = good;
    translation_test::SetInt(b, at, value);
    return b;
  };
  QByteArray wrongMagic = good;
  wrongMagic[0] = 'X';
  // The header's version, group count and directory end are patched at bytes 18, 22 and 26, and
  // the directory starts at 30. An end of 10 and an offset of 20 therefore both point back into
  // the header.
  const Case cases[] = {
      {"wrong magic", wrongMagic},
      {"version 2", patched(18, 2)},
      {"no groups", patched(22, 0)},
      {"directory end behind", patched(26, 10)},
      {"offset behind", patched(formOffset, 20)},
      {"offset past the end", patched(formOffset, static_cast<int32_t>(good.size()) + 100)},
      {"truncated", good.left(good.size() - 3)},
      {"negative length", patched(30, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    // Kind 3 of Label1 is "hint" in the undamaged file, so getting the default shows that the
    // damage was noticed and no part of the group was used.
    EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 3), QStringLiteral("<default>"));
  }
  // The stored name must match the directory's.
  std::vector<TTestGroup> renamed = kForm;
  // The directory still lists the form under its right name, so the entry is found. The group is
  // then dropped because the name stored with its data differs.
  renamed[1].StoredName = "TOtherForm";
  Write(TranslationFileBytes(renamed));
  EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 3), QStringLiteral("<default>"));
  // No translation file at all.
  GlobalParams.TranslationFile.clear();
  EXPECT_EQ(Lookup("TZpxRunningMsgForm", "Label1", 3), QStringLiteral("<default>"));
  // A file that is damaged or absent is passed over silently: none of the lookups above may bring
  // up a message box.
  EXPECT_TRUE(boxes_.Texts.isEmpty());
}

// Each entry differs in one respect: a usable text, an empty one, one under the wrong kind, and a
// number in place of a text. Defaults must survive in all but the usable cases.
TEST_F(UninstallerTranslation, GeneralTextsTakeOnlyNonEmptyTexts) {
  Write(TranslationFileBytes({{"General",
                               {{"_OKButton", {{1, 'S', "Okay"}}},
                                {"_CancelButton", {{1, 'S', ""}}},
                                {"Log_UserAbort", {{1, 'S', "wrong kind"}}},
                                {"Log_FileReadError", {{6, 'S', "Read error:"}}},
                                {"LogExtCopyError", {{6, 'I', "", 5}}},
                                {"InternalError", {{6, 'S', "Internal error (%d)"}}}}}}));
  TranslateGeneralTexts();
  EXPECT_EQ(GeneralTexts.OKButton, QStringLiteral("Okay"));
  // InterfaceText returns an empty text as found, but here it would leave a button without a
  // caption, so the default stays.
  EXPECT_EQ(GeneralTexts.CancelButton, QStringLiteral("Отмена"));
  // The file has this text under kind 1, while the log texts are taken from kind 6, as the next
  // key shows.
  EXPECT_EQ(GeneralTexts.Log_UserAbort, QStringLiteral("Отменено пользователем"));
  EXPECT_EQ(GeneralTexts.Log_FileReadError, QStringLiteral("Read error:"));
  // The entry has the right kind but holds the integer 5. A plain lookup would give "5"; the
  // general texts keep their default instead.
  EXPECT_EQ(GeneralTexts.LogExtCopyError, QStringLiteral("Ошибка обращения к программе копирования (%d)"));
  // The translated format keeps its %d, and the number is put in only when the text is asked for.
  EXPECT_EQ(InternalErrorText(6), QStringLiteral("Internal error (6)"));
  EXPECT_EQ(GeneralTexts.DefaultCaption, QStringLiteral("Удаление ZPX"));
}

// The file is rewritten between two boxes with the same key. The second box must show the new
// text, so a group kept in memory from the first call would fail here.
TEST_F(UninstallerTranslation, MessageBoxesByKeyReadTheFileForEveryBox) {
  Write(TranslationFileBytes({{"Messages", {{"LogCopiedToClipboard", {{2, 'S', "Copied\r\nto the clipboard"}}}}}}));
  MessageBoxByKey("LogCopiedToClipboard", u"Журнал скопирован в буфер обмена", nullptr, kMbIconInformation);
  Write(TranslationFileBytes({{"Messages", {{"LogCopiedToClipboard", {{2, 'S', "Log copied"}}}}}}));
  MessageBoxByKey("LogCopiedToClipboard", u"Журнал скопирован в буфер обмена", u"Caption", kMbIconInformation);
  // No key, and no language: the default as it stands.
  MessageBoxByKey(nullptr, u"a\r\nb", nullptr, 0);
  // The key is still in the file, but with the language empty the default is shown.
  GlobalParams.Language.clear();
  MessageBoxByKey("LogCopiedToClipboard", u"default\r\ntext", nullptr, 0);
  // CR LF becomes a single line feed in a text taken from the file. Defaults pass through
  // unchanged, so the last two boxes still hold "\r\n".
  EXPECT_EQ(boxes_.Texts, QStringList({QStringLiteral("Copied\nto the clipboard"), QStringLiteral("Log copied"),
                                       QStringLiteral("a\r\nb"), QStringLiteral("default\r\ntext")}));
  // The first call passed a null caption, which is replaced by the default caption; the second box
  // keeps the one it was given.
  EXPECT_EQ(boxes_.Captions[0], QStringLiteral("Удаление ZPX"));
  EXPECT_EQ(boxes_.Captions[1], QStringLiteral("Caption"));
  EXPECT_EQ(boxes_.Flags[0], kMbIconInformation);
}

TEST_F(UninstallerTranslation, FileErrorsAndTheUninstallQuestion) {
  // With no file set, the built-in texts are used, so the expected strings below are the defaults,
  // followed by a line feed and the path.
  GlobalParams.TranslationFile.clear();
  ShowFileReadError(QStringLiteral("/x/files.dat"));
  ShowFileWriteError(QStringLiteral("/x/y"));
  EXPECT_EQ(boxes_.Texts, QStringList({QStringLiteral("Ошибка чтения файла:\n/x/files.dat"),
                                       QStringLiteral("Ошибка записи файла:\n/x/y")}));
  EXPECT_EQ(boxes_.Flags, std::vector<int>({kMbIconError, kMbIconError}));
  boxes_.Answer = kIdYes;
  // The result is reversed against the button: Yes gives false and No gives true. A caller must
  // read true as "do not uninstall".
  EXPECT_FALSE(FullUninstallDeclined(u"ZPX"));
  boxes_.Answer = kIdNo;
  EXPECT_TRUE(FullUninstallDeclined(u"ZPX"));
  EXPECT_EQ(boxes_.Flags.back(), kMbIconWarning | kMbYesNo);
  // Only the opening question is compared, so the rest of the message may change without breaking
  // the test.
  EXPECT_TRUE(boxes_.Texts.back().startsWith(QStringLiteral("Вы действительно хотите удалить ZPX полностью?")));
}

// In this table 0 is the one setting that counts as not set. Settings such as 5, 9 and -1 also
// give fqDefault, but they do report that a quality was set.
TEST(UninstallerFonts, QualityFromSetting) {
  struct Case {
    int32_t setting;
    bool set;
    TFontQuality quality;
  };
  const Case cases[] = {
      {0, false, TFontQuality::fqDefault},          {1, true, TFontQuality::fqNonAntialiased},
      {2, true, TFontQuality::fqAntialiased},       {3, true, TFontQuality::fqClearType},
      {4, true, TFontQuality::fqClearTypeNatural},  {5, true, TFontQuality::fqDefault},
      {6, true, TFontQuality::fqDraft},             {7, true, TFontQuality::fqProof},
      {9, true, TFontQuality::fqDefault},           {-1, true, TFontQuality::fqDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Both outputs start with values that differ from the expected ones, except the quality for
    // setting 7. A function that left one of them unwritten would be caught.
    TFontQuality quality = TFontQuality::fqProof;
    bool set = !c.set;
    FontQualityFromSetting(c.setting, &quality, &set);
    EXPECT_EQ(set, c.set);
    EXPECT_EQ(quality, c.quality);
  }
}

// Results are cut towards zero, not rounded, and a negative height keeps its sign. With -25 and
// 116 percent, integer arithmetic would give exactly -29, so changing the calculation to integers
// would alter the font size.
TEST(UninstallerFonts, HintHeightIsScaledInFloatingPoint) {
  EXPECT_EQ(ScaledHintFontHeight(-12, 150), -18);
  EXPECT_EQ(ScaledHintFontHeight(-12, 100), -12);
  // 1.16 is a little less than itself in binary: -28.999... truncates to -28.
  EXPECT_EQ(ScaledHintFontHeight(-25, 116), -28);
  // 11 at 50 percent is 5.5, which is cut to 5.
  EXPECT_EQ(ScaledHintFontHeight(11, 50), 5);
}

TEST(UninstallerFonts, SettingsAreReadOnlyWhereAllowed) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/Zpx.ini");
  // The spaces around "Allow=1" are deliberate: the line must still be understood. The hint
  // section holds a name and a size although it is switched off, to show that they are ignored.
  ASSERT_TRUE(translation_test::WriteBytes(path, "[UIWindowFontReplacement]\r\n  Allow=1  \r\nFontName=Liberation Sans\r\n"
                                         "[UIHintFontReplacement]\r\nAllow=0\r\nFontName=Ignored\r\nFontSizePercent=150\r\n"
                                         "[MainWindow]\r\nGlobalFontQuality=2\r\n"));
  FontReplacement = TFontReplacementState();
  LoadFontReplacementSettings(path);
  EXPECT_TRUE(FontReplacement.WindowFontAllowed);
  EXPECT_EQ(FontReplacement.WindowFontName, QStringLiteral("Liberation Sans"));
  EXPECT_FALSE(FontReplacement.HintFontAllowed);
  EXPECT_TRUE(FontReplacement.HintFontName.isEmpty());
  // The file says 150, but with Allow=0 the size keeps its initial value of 100, just as the name
  // stays empty.
  EXPECT_EQ(FontReplacement.HintFontSizePercent, 100);
  EXPECT_TRUE(FontReplacement.QualitySet);
  EXPECT_EQ(FontReplacement.Quality, TFontQuality::fqAntialiased);
  // A file that cannot be read (a folder) changes nothing.
  LoadFontReplacementSettings(dir.path());
  EXPECT_TRUE(FontReplacement.WindowFontAllowed);
  FontReplacement = TFontReplacementState();
}

// Shared by the hook below and the test, and never reset by itself, so the test sets it to zero
// before loading.
int HintApplied = 0;
void CountHintApplied() { ++HintApplied; }

TEST(UninstallerFonts, LoadingTheParametersReadsTheUsersFontsBeforeTheLanguage) {
  QTemporaryDir dir;
  // The trailing slash matters, since folder and file names are appended directly.
  const QString inst = dir.path() + QStringLiteral("/inst/");
  ASSERT_TRUE(QDir().mkpath(inst + QStringLiteral("UserData")));
  ASSERT_TRUE(translation_test::WriteBytes(inst + QStringLiteral("UserData/Zpx.ini"),
                                   "[UIHintFontReplacement]\r\nAllow=1\r\nFontName=Sans\r\nFontSizePercent=120\r\n"));
  ASSERT_TRUE(translation_test::WriteBytes(inst + QStringLiteral("UserData/Language.ini"), "[Language]\r\nSelected=1\r\n"));
  FontReplacement = TFontReplacementState();
  HintApplied = 0;
  // The hook has to be in place before the load, which calls it. It is cleared straight afterwards
  // so that later loads in this test program do not reach the counter.
  HintFontApplier = &CountHintApplied;
  // The argument is the path of the program. No such file exists in the folder; the path serves to
  // find UserData beside it.
  EXPECT_TRUE(LoadGlobalParams(inst + QStringLiteral("ZpxDelete")));
  HintFontApplier = nullptr;
  EXPECT_EQ(HintApplied, 1);
  EXPECT_TRUE(FontReplacement.HintFontAllowed);
  EXPECT_EQ(FontReplacement.HintFontName, QStringLiteral("Sans"));
  EXPECT_EQ(FontReplacement.HintFontSizePercent, 120);
  // The load filled these globals with values from a folder that is about to be deleted, so all
  // three are put back to their initial state.
  FontReplacement = TFontReplacementState();
  GlobalParams = TGlobalParams();
  GlobalSettings = TGlobalSettings();
}

}  // namespace
}  // namespace uninstaller
