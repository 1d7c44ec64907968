/*
 * Checks how interface texts are found in the language file of the chosen language, and that the
 * caller's default comes back whenever a step of the search fails. The fixture supplies separate
 * program and settings folders, and each test chooses a language, writes a small file and loads
 * one group into a holder. The holder remembers the object last looked up, and the short getters
 * work on that one, so the order of calls matters. The last two tests cover the general words,
 * which are shared by the whole program and not tied to a holder.
 */
#include "interface_texts/interface_group_holder.h"

#include <gtest/gtest.h>

#include "foundation/progress_hooks.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_paths.h"
#include "language_fixture.h"

namespace {

// Turns a null pointer into "<null>", so that a null result cannot pass for an empty text in a
// comparison.
QString W(const char16_t* s) { return s ? QString::fromUtf16(s) : QStringLiteral("<null>"); }

class InterfaceHolder : public TLanguageFixture {};

}  // namespace

TEST_F(InterfaceHolder, NoLanguageGivesDefaults) {
  // The file is there, but no language has been chosen. The path stays empty and the file is not
  // used.
  WriteLanguageFile(ProgramFolder(), "English", {{"TForm", "Label1", 1, "Name"}});
  EXPECT_EQ(GetLanguageFilePath(), QString());
  TInterfaceGroupHolder holder;
  // A failed load leaves the holder usable: lookups through it simply give the default.
  EXPECT_EQ(holder.LoadGroup(GetLanguageFilePath(), "TForm"), nullptr);
  EXPECT_EQ(InterfaceText(holder, QStringLiteral("Label1"), 1, u"Имя"), "Имя");
  EXPECT_EQ(LoadInterfaceText("TForm", "Label1", 1, "Имя"), "Имя");
}

TEST_F(InterfaceHolder, SettingsFolderWinsOverProgramFolder) {
  UseLanguage("English");
  // A language installed with the program only.
  const QString program = WriteLanguageFile(ProgramFolder(), "English", {{"TForm", "Label1", 1, "Program"}});
  EXPECT_EQ(GetLanguageFilePath(), program);
  EXPECT_EQ(LoadInterfaceText("TForm", "Label1", 1, "Имя"), "Program");
  // The user's copy in the settings folder takes precedence.
  const QString settings = WriteLanguageFile(SettingsFolder(), "English", {{"TForm", "Label1", 1, "Settings"}});
  EXPECT_EQ(GetLanguageFilePath(), settings);
  EXPECT_EQ(LoadInterfaceText("TForm", "Label1", 1, "Имя"), "Settings");
  // A language that has no file anywhere names the program folder's path.
  UseLanguage("German");
  // This path names a file that does not exist, so a caller cannot take a non-empty path as proof
  // of one.
  EXPECT_EQ(GetLanguageFilePath(),
            ProgramFolder() + QStringLiteral("Interface/Language/German/zpx.bin"));
  EXPECT_EQ(LoadInterfaceText("TForm", "Label1", 1, "Имя"), "Имя");
  // The last argument asks for the settings folder, whether or not a file is there.
  EXPECT_EQ(InterfaceFilePath(QStringLiteral("Language"), QStringLiteral("German"),
                              QStringLiteral("zpx.bin"), true),
            SettingsFolder() + QStringLiteral("Interface/Language/German/zpx.bin"));
}

TEST_F(InterfaceHolder, MissingGroupObjectOrKindGivesTheDefault) {
  UseLanguage("English");
  // An entry gives group, object, kind and text. Where the text is null, the number after it is
  // stored as an integer.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TForm", "Label1", 1, "Name"},
                     {"TForm", "Count", 1, nullptr, -7},
                     {"TForm", "Empty", 2, ""}});
  TInterfaceGroupHolder holder;
  EXPECT_EQ(holder.LoadGroup(GetLanguageFilePath(), "TOther"), nullptr);
  EXPECT_EQ(InterfaceText(holder, QStringLiteral("Label1"), 1, u"Имя"), "Имя");

  ASSERT_NE(holder.LoadGroup(GetLanguageFilePath(), "TForm"), nullptr);
  struct Case {
    const char16_t* key;
    int32_t kind;
    const char* expected;
  } cases[] = {
      {u"Label1", 1, "Name"},
      {u"Label1", 3, "Имя"},   // no parameter of the kind
      {u"Missing", 1, "Имя"},  // no object
      {u"Count", 1, "-7"},     // an integer in decimal
      {u"Empty", 2, ""},       // an empty text is a text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InterfaceText(holder, QString::fromUtf16(c.key), c.kind, u"Имя"), c.expected);
  }
  // GetWideText gives the empty text for an empty parameter; GetTextU8 the default.
  holder.GetText("Empty", 2, nullptr);
  EXPECT_EQ(W(holder.GetWideText(2, u"def")), QString());
  EXPECT_STREQ(holder.GetTextU8(2, "def"), "def");
  EXPECT_EQ(W(holder.GetObjectText("Label1", 1, u"def")), QStringLiteral("Name"));
  EXPECT_STREQ(holder.GetTextU8(1, "def"), "Name");  // the object found stays current
  // A failed lookup also clears the current object. Otherwise the next short getter would answer
  // with the text of Label1.
  EXPECT_EQ(W(holder.GetObjectText("Nothing", 1, u"def")), QStringLiteral("def"));
  EXPECT_STREQ(holder.GetTextU8(1, "def"), "def");  // no object now
  EXPECT_EQ(W(holder.GetObjectText(nullptr, 1, u"def")), QStringLiteral("def"));
  std::string text = "old";
  holder.GetText("Count", 1, nullptr);
  // Stricter than InterfaceText, which gives "-7" for the same parameter. On false the variable
  // keeps its old content.
  EXPECT_FALSE(holder.TryGetText(1, text));  // integers are not texts here
  EXPECT_EQ(text, "old");
}

TEST_F(InterfaceHolder, ParametersByNameNeedAnObject) {
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English", {{"Mod", "Obj", 1, "a"}, {"Mod", "Obj", 7, "1=B"}});
  TInterfaceGroupHolder holder;
  ASSERT_NE(holder.LoadGroup(GetLanguageFilePath(), "Mod"), nullptr);
  holder.GetText("Absent", 1, "");
  EXPECT_EQ(holder.Object, nullptr);
  // Without a current object there is nowhere to store the value, so it is dropped and the read
  // after it gives the default.
  holder.SetParamByName("Width", "10");  // no object: nothing happens
  EXPECT_STREQ(holder.GetParamByNameU8("Width", "def"), "def");

  holder.GetText("Obj", 1, "");
  ASSERT_NE(holder.Object, nullptr);
  holder.SetParamByName("Width", "10");
  EXPECT_STREQ(holder.GetParamByNameU8("Width", "def"), "10");
  EXPECT_EQ(W(holder.GetParamByNameW(u"Width", u"def")), QStringLiteral("10"));
  holder.Object->SetIntByName("Height", 20, false);
  EXPECT_EQ(W(holder.GetParamByNameW(u"Height", u"def")), QStringLiteral("20"));
  EXPECT_EQ(W(holder.GetListTextW(7, u"A\nb\nC")), QStringLiteral("A\r\nB\r\nC"));
  EXPECT_STREQ(holder.GetListTextU8(7, "A\nb"), "A\r\nB");
  // Without a stored list the default comes back as it is, still with "\n", so the kind of line
  // break depends on whether a translation was found.
  EXPECT_EQ(W(holder.GetListTextW(3, u"A\nb")), QStringLiteral("A\nb"));  // no such kind
}

TEST_F(InterfaceHolder, GeneralWordsFromTheGroupGeneral) {
  // The words belong to the whole program, so this check needs the built-in ones to be in place
  // when the test begins.
  EXPECT_EQ(GeneralWord(gwCancelButton), QStringLiteral("Отмена"));
  EXPECT_EQ(GeneralWord(gw64BitVersion), QStringLiteral("64 бита"));
  TranslateGeneralWords();  // no language: nothing changes
  EXPECT_EQ(GeneralWord(gwCancelButton), QStringLiteral("Отмена"));

  UseLanguage("English");
  // Each word is looked for under a kind of its own: 6 is right for _AllFiles but not for
  // _HelpButton, which therefore keeps its built-in text.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"General", "_CancelButton", 1, "Cancel"},
                     {"General", "_HelpButton", 6, "Help"},  // wrong kind: kept
                     {"General", "_AllFiles", 6, "All files"},
                     {"General", "_NoButton", 1, nullptr, 5}});  // not a text: kept
  TranslateGeneralWords();
  EXPECT_EQ(GeneralWord(gwCancelButton), QStringLiteral("Cancel"));
  EXPECT_EQ(GeneralWord(gwHelpButton), QStringLiteral("Справка"));
  EXPECT_EQ(GeneralWord(gwAllFiles), QStringLiteral("All files"));
  EXPECT_EQ(GeneralWord(gwNoButton), QStringLiteral("Нет"));
  // Has no entry in the file at all. Translating replaces only the words it finds and does not
  // clear the rest.
  EXPECT_EQ(GeneralWord(gwOKButton), QStringLiteral("OK"));
}

TEST_F(InterfaceHolder, FileProgressCaptionUsesTheTranslatedGeneralWord) {
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"General", "LoadingProgress", 1, "Loading: %d%"}});
  TranslateGeneralWords();
  EXPECT_EQ(LoadingProgressText(), QStringLiteral("Loading: %d%"));
  // The caption follows the reset at once, so it is taken from the general words at every call and
  // not stored.
  ResetGeneralWords();
  EXPECT_EQ(LoadingProgressText(), QStringLiteral("Загрузка: %d%"));
  // The source is set for the whole program and would outlast this test.
  SetLoadingProgressTextSource(nullptr);
}
