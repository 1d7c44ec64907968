// Messages and texts by key through the program's translation objects,
// the object words of "$OBJ", block help and examples.

#include <gtest/gtest.h>

#include "block_help.h"
#include "helper_fakes.h"
#include "helper_language.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "library_state.h"
#include "library_texts.h"

using wv3::Library;
using wv3test::TFakeHelperProgram;
using wv3test::TFakeHost;
using wv3test::Wv3TranslationFile;

namespace {

class Wv3Messages : public ::testing::Test {
 protected:
  // The fakes go in before Attach, which already uses them. The load counters are then set to
  // zero, so a test counts only the loads it causes itself.
  void SetUp() override {
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Attach();
    Program.GroupLoads = Program.SingleLoads = 0;  // the library's words at start-up
  }
  void TearDown() override {
    // Every translation object and program text was released.
    EXPECT_EQ(Program.LiveTranslationObjects, 0);
    EXPECT_EQ(Host.LiveAllocations, 0);
  }
  // Creates the file, group and object entries on first use, so a test can simply assign the
  // texts. An object is seen only by loads made after the assignment, since a load copies.
  wv3test::TFakeTexts& Object(const char* group, const char* key) {
    return Program.Files[Wv3TranslationFile()][QString::fromUtf8(group)][key];
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

}  // namespace

TEST_F(Wv3Messages, ATranslatedMessageReplacesTheDefaultWithItsLineBreaksMadeLf) {
  Object("Messages", "Greeting") = {{1, QStringLiteral("caption")}, {2, QStringLiteral("Hello\r\nthere")}};
  // 6 is the answer of the fake box, so the call passes the program's result through.
  EXPECT_EQ(wv3::ShowLibraryMessage("Greeting", QStringLiteral("Привет"), QString(), 64), 6);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "Hello\nthere");
  EXPECT_EQ(Host.Boxes[0].Flags, 64);
  // The object's kind 1 text is not used as the caption. The empty default caption reaches the
  // program as null.
  EXPECT_TRUE(Program.BoxNullCaptions[0]);
}

TEST_F(Wv3Messages, AnUntranslatedMessageShowsItsDefaultUntouched) {
  Object("Messages", "Other") = {{2, QStringLiteral("x")}};
  Object("Messages", "CaptionOnly") = {{1, QStringLiteral("only a caption")}};
  const QString text = QStringLiteral("Строка 1\r\nСтрока 2");
  // Three ways to have no translation: the key is absent, the object has no text of kind 2, or the
  // key is null. The default keeps its CR LF in each case, unlike a translated text.
  wv3::ShowLibraryMessage("Missing", text, QStringLiteral("Заголовок"), 48);
  wv3::ShowLibraryMessage("CaptionOnly", text, QString(), 48);
  wv3::ShowLibraryMessage(nullptr, text, QString(), 48);
  ASSERT_EQ(Host.Boxes.size(), 3u);
  for (const auto& box : Host.Boxes) EXPECT_EQ(box.Text, "Строка 1\r\nСтрока 2");
  EXPECT_EQ(Host.Boxes[0].Caption, "Заголовок");
  EXPECT_FALSE(Program.BoxNullCaptions[0]);
}

TEST_F(Wv3Messages, WithoutALanguageNothingIsLookedUp) {
  Object("Messages", "Greeting") = {{2, QStringLiteral("Hello")}};
  // Library is shared by the tests, so the ones that follow rely on SetUp's Attach to give it a
  // language again.
  Library.CurrentLanguage.clear();
  wv3::ShowLibraryMessage("Greeting", QStringLiteral("Привет"), QString(), 0);
  EXPECT_EQ(Host.Boxes.at(0).Text, "Привет");
  EXPECT_EQ(Program.SingleLoads, 0);
  EXPECT_EQ(wv3::LibraryText("Messages", "Greeting", 2, QString()), QString());
}

TEST_F(Wv3Messages, BlockMessagesNameTheirBlock) {
  Object("Messages", "Busy") = {{2, QStringLiteral("Block is busy")}};
  // Only the address matters; it stands for the block and is compared, not read.
  int block = 0;
  EXPECT_EQ(wv3::ShowBlockLibraryMessage(&block, "Busy", QStringLiteral("Занят"),
                                         QStringLiteral("C"), 16),
            7);
  ASSERT_EQ(Program.BlockBoxes.size(), 1u);
  EXPECT_EQ(Program.BlockBoxes[0].Block, &block);
  EXPECT_EQ(Program.BlockBoxes[0].Text, "Block is busy");
  EXPECT_EQ(Program.BlockBoxes[0].Caption, "C");
  // A block message goes through the program's block box only and leaves no plain box behind.
  EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(Wv3Messages, PlaceholdersAreReplacedInTheTranslatedAndTheDefaultText) {
  Object("Messages", "Count") = {{2, QStringLiteral("%NAME has %N items; %NAME!")}};
  // "%N" is also the start of "%NAME", so the longer placeholder is listed first. If "%N" were
  // replaced first, "%NAME" would turn into "3AME".
  wv3::ShowMessageWithPlaceholders(64, "Count", QStringLiteral("%NAME: %N"),
                                   {{"%NAME", "x"}, {"%N", "3"}});
  // The null placeholder ends the list before "%Q" is reached, and "%N" has no entry, so both stay
  // in the text.
  wv3::ShowMessageWithPlaceholdersCaption(64, "Missing", QStringLiteral("%NAME: %N %Q"),
                                          QStringLiteral("Cap"),
                                          {{"%NAME", nullptr}, {nullptr, "ignored"}, {"%Q", "q"}});
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[0].Text, "x has 3 items; x!");
  EXPECT_TRUE(Program.BoxNullCaptions[0]);
  // A null value removes the placeholder; the list ends at a null one.
  EXPECT_EQ(Host.Boxes[1].Text, ": %N %Q");
  EXPECT_EQ(Host.Boxes[1].Caption, "Cap");
  EXPECT_EQ(wv3::FormatWithNumber(QStringLiteral("%d of %d"), -12), QStringLiteral("-12 of -12"));
  // Placeholders are case-sensitive: "%n" stays and "%N" becomes "v".
  EXPECT_EQ(wv3::FormatWithPlaceholders(QStringLiteral("%n %N"), {{"%N", "v"}}),
            QStringLiteral("%n v"));
}

TEST_F(Wv3Messages, LibraryTextTakesTheAskedGroupAndKind) {
  // Kind 3 stands before kind 1, so asking for kind 1 proves that the text is found by its kind
  // and not by its position.
  Object("TDovIraData", "Hint") = {{3, QStringLiteral("hint")}, {1, QStringLiteral("caption")}};
  EXPECT_EQ(wv3::LibraryText("TDovIraData", "Hint", 1, QStringLiteral("x")), QStringLiteral("caption"));
  EXPECT_EQ(wv3::LibraryText("TDovIraData", "Hint", 2, QStringLiteral("x")), QStringLiteral("x"));
  // "Hint" exists only in the other group, so the default comes back: groups are not searched
  // across.
  EXPECT_EQ(wv3::LibraryText("Messages", "Hint", 3, QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(wv3::LibraryText("TDovIraData", "Nothing", 1, QString()), QString());
}

TEST_F(Wv3Messages, ObjectWordsAreTranslatedOnceAndReplaceObj) {
  Object("ObjectMsgTexts", "Parameter") = {{1, QStringLiteral("Parameter")}};
  Object("ObjectMsgTexts", "Function") = {{1, QStringLiteral("Function")}};
  Object("ObjectMsgTexts", "Deleted") = {{2, QStringLiteral("$OBJ deleted ($OBJ)")}};
  const QString text = QStringLiteral("$OBJ удалена");
  EXPECT_EQ(wv3::FormatObjMessage(text, wv3::ObjParameter, "Deleted"),
            QStringLiteral("Parameter deleted (Parameter)"));
  // The first call loads the whole group once for the object words and takes its own message from
  // that same load.
  EXPECT_EQ(Program.GroupLoads, 1);
  // Words without a translation keep their built-in text; later calls load
  // only their own message.
  EXPECT_EQ(wv3::FormatObjMessage(text, wv3::ObjConnVariable, "Unknown"),
            QStringLiteral("Переменная связи удалена"));
  EXPECT_EQ(wv3::FormatObjMessage(text, wv3::ObjFunction, "Deleted"),
            QStringLiteral("Function deleted (Function)"));
  // A number without a word of its own gets the general word, and a null key looks nothing up.
  EXPECT_EQ(wv3::FormatObjMessage(text, 9, nullptr), QStringLiteral("Переменная удалена"));
  EXPECT_EQ(Program.GroupLoads, 1);
  // One load each for "Unknown" and the second "Deleted". The first message came with the group
  // and the null key caused no load.
  EXPECT_EQ(Program.SingleLoads, 2);
}

TEST_F(Wv3Messages, WithoutALanguageTheObjectWordsStayBuiltIn) {
  Object("ObjectMsgTexts", "Parameter") = {{1, QStringLiteral("Parameter")}};
  Library.CurrentLanguage.clear();
  // "Parameter" has a translation in the record, but it is not asked for. The lower-case "$obj" is
  // not a placeholder and stays.
  EXPECT_EQ(wv3::FormatObjMessage(QStringLiteral("$OBJ, $obj"), wv3::ObjParameter, "Deleted"),
            QStringLiteral("Параметр, $obj"));
  EXPECT_EQ(wv3::FormatObjMessage(QStringLiteral("$OBJ"), wv3::ObjFunctionInput, nullptr),
            QStringLiteral("Вход функции"));
  EXPECT_EQ(Program.GroupLoads, 0);
}

TEST_F(Wv3Messages, TheHolderReadsTextsOfItsSelectedObject) {
  Object("TForm1", "Label1") = {{1, QStringLiteral("a")}, {3, QStringLiteral("h")},
                                {1, QStringLiteral("b")}};
  wv3::TInterfaceGroupHolder holder;
  ASSERT_TRUE(holder.LoadGroup(QStringLiteral("TForm1")));
  // Selects Label1 as well; the reads after it name no object and use that selection.
  EXPECT_EQ(holder.ObjectText("Label1", 3, QStringLiteral("d")), QStringLiteral("h"));
  EXPECT_EQ(holder.TextOrDefault(2, QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(holder.TextCount(), 3);
  int kind = 0;
  // Index 2 is the second text of kind 1, which a search by kind would not reach.
  EXPECT_EQ(holder.TextAt(2, &kind), QStringLiteral("b"));
  EXPECT_EQ(kind, 1);
  holder.TextAt(3, &kind);
  EXPECT_EQ(kind, -1);
  // An empty name has to mean the selected object. Passed on to the fake as a name, "" would
  // select nothing and the answer would be "d" instead of "h".
  EXPECT_EQ(wv3::GetTranslationParamString(holder, "", 3, "d"), "h");
  EXPECT_EQ(wv3::GetTranslationParamString(holder, "Nope", 3, "d"), "d");
  EXPECT_EQ(holder.ListTextOrDefault(7, QStringLiteral("l")), QStringLiteral("l"));
  holder.Clear();
  EXPECT_FALSE(holder.Loaded());
  EXPECT_EQ(holder.TextCount(), 0);
}

TEST(Wv3TranslationFile, IsNamedAfterTheLibraryFile) {
  TFakeHost host;
  host.Attach(QStringLiteral("/opt/zpx/Dll/Wv3Custom.so"));
  // The translation file takes the base name of the library file, so a renamed library looks for a
  // file with its new name.
  EXPECT_EQ(wv3::LibraryTranslationFileName(), QStringLiteral("Dll\\Wv3Custom.bin"));
  EXPECT_EQ(wv3::CurrentLanguageFolder(), QStringLiteral("$CURLANG$\\Dll\\Wv3Custom.bin"));
  Library.CurrentLanguage.clear();
  EXPECT_EQ(wv3::CurrentLanguageFolder(), QString());
}

TEST_F(Wv3Messages, TheReturnMessageIsLookedUpOnlyWhileTheProgramHasALanguage) {
  Object("Messages", "PressOkOrEscToReturnIntoSetupWin") = {{5, QStringLiteral("Press OK")}};
  wv3::ShowHelperLanguageMessage("PressOkOrEscToReturnIntoSetupWin", "Нажмите");
  EXPECT_EQ(Program.LastConversionMode, 1);
  // This message follows the program's own language, not Library.CurrentLanguage, so it is the
  // host's value that is cleared here.
  Host.Language.clear();
  wv3::ShowHelperLanguageMessage("PressOkOrEscToReturnIntoSetupWin", "Нажмите");
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[0].Text, "Press OK");
  EXPECT_EQ(Host.Boxes[0].Flags, 64);
  EXPECT_EQ(Host.Boxes[1].Text, "Нажмите");
  // The single load belongs to the first call; the second one goes straight to its default.
  EXPECT_EQ(Program.SingleLoads, 1);
}

// Help and examples.

TEST_F(Wv3Messages, AMissingHelpTopicGivesTheLibrarysOwnWarning) {
  // A non-zero answer means the topic did not open. It is returned to the caller and also leads to
  // the warning box.
  Program.HelpAnswer = 3;
  Object("Messages", "BlockHelpNotFound") = {{2, QStringLiteral("No help for the block")}};
  // An empty index name stands for the library's own help index, while a given one such as
  // "other.ui" below is passed on as it is.
  EXPECT_EQ(wv3::ShowBlockHelp(QString(), "FuncOpArgMax"), 3);
  EXPECT_EQ(wv3::ShowBlockExample("FuncOpArgMax"), 3);
  ASSERT_EQ(Program.HelpCalls.size(), 2u);
  EXPECT_EQ(Program.HelpCalls[0].Index, "$DOCLANG$\\Blocks\\Wv3.ui");
  EXPECT_EQ(Program.HelpCalls[0].Topic, "FuncOpArgMax");
  EXPECT_EQ(Program.HelpCalls[0].Flags, 0);
  EXPECT_EQ(Program.HelpCalls[1].Index, "$SAMPLESLANG$\\Wv3\\Wv3.ui");
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[0].Text, "No help for the block");
  EXPECT_EQ(Host.Boxes[0].Flags, 48);
  // No translation was set up for the example warning, so its built-in text appears.
  EXPECT_EQ(Host.Boxes[1].Text, "Схема с примером использования блока не найдена");
  EXPECT_EQ(Host.Boxes[1].Flags, 48);
  // An opened topic shows nothing.
  Program.HelpAnswer = 0;
  EXPECT_EQ(wv3::ShowBlockHelp(QStringLiteral("other.ui"), "T"), 0);
  EXPECT_EQ(Program.HelpCalls.back().Index, "other.ui");
  EXPECT_EQ(Host.Boxes.size(), 2u);
}

TEST_F(Wv3Messages, BlockModelsOfferAndOpenHelpAndExamplesByTheIndexFlags) {
  // FlagsBefore and FlagsAfter are the block's flags around the context-menu call; HelpCalls is
  // the total from the help and example calls of one case.
  struct TCase {
    bool Help, Examples, HelpAllowed;
    uint32_t FlagsBefore, FlagsAfter;
    int32_t HelpResult, ExampleResult;
    size_t HelpCalls;
  };
  // Help adds bit 0x800 and examples add bit 0x100000. In the third case 0x4000 becomes 0x104000:
  // bits that were there are kept. In the fifth, HelpAllowed is false, so the menu bit is not set,
  // yet the help call itself still opens the topic and answers 1.
  const TCase cases[] = {
      {false, false, true, 0, 0, 0, 0, 0},
      {true, false, true, 0, 0x800, 1, 0, 1},
      {false, true, true, 0x4000, 0x104000, 0, 1, 1},
      {true, true, true, 0, 0x100800, 1, 1, 2},
      {true, false, false, 0, 0, 1, 0, 1},
      // A bit already set stays set.
      {false, false, true, 0x800, 0x800, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    Library.HasBlockHelp = c.Help;
    Library.HasExamples = c.Examples;
    Program.HelpCalls.clear();
    ZPX_BLOCKDATA data{};
    data.Flags = c.FlagsBefore;
    // Starts at -1 so that the 0 expected after the context-menu call must have been written by
    // it.
    int32_t result = -1;
    ASSERT_TRUE(wv3::HandleHelpAndExampleMode(ZPX_BFM_CONTEXTPOPUP, &data, "RYG", &result,
                                              c.HelpAllowed));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data.Flags, c.FlagsAfter);
    ASSERT_TRUE(wv3::HandleHelpAndExampleMode(ZPX_BFM_HELP, &data, "RYG", &result));
    EXPECT_EQ(result, c.HelpResult);
    ASSERT_TRUE(wv3::HandleHelpAndExampleMode(ZPX_BFM_SHOWEXAMPLE, &data, "RYG", &result));
    EXPECT_EQ(result, c.ExampleResult);
    EXPECT_EQ(Program.HelpCalls.size(), c.HelpCalls);
  }
  // HelpAnswer is still 0, so the topics opened and no warning was due.
  EXPECT_TRUE(Host.Boxes.empty());
  int32_t result = 5;
  // A mode that is not about help or examples is refused before the null block data matters, and
  // the result keeps its 5.
  EXPECT_FALSE(wv3::HandleHelpAndExampleMode(ZPX_BFM_MODEL, nullptr, "RYG", &result));
  EXPECT_EQ(result, 5);
}
