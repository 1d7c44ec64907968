/*
 * Checks how documents, schemes and help topics are opened, without starting any program. A fake
 * opener is installed for each test and logs every launch as one line of text, so the tests
 * compare whole command lines; a recorder does the same for message boxes. Help topics are looked
 * up in a small settings-like file and then go the same way as documents, so the result codes of
 * the document tests come back there too. The help call mode, the document folder and the settings
 * switches are global and must be put back after use.
 */
#include "foundation/document_opening.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <optional>

#include "file_test_support.h"
#include "foundation/installed_slot.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/program_folders.h"
#include "foundation/program_start.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "tests/common/fake_document_opener.h"

using file_test::MakeFile;

namespace {

// Holds the flags as well, since the help tests expect 48 for an unknown topic and 16 for a
// missing file.
struct DocumentBox {
  QString text;
  int flags;
};
QList<DocumentBox> gDocumentBoxes;
int RecordDocumentBox(const QString& text, const QString&, int flags) {
  gDocumentBoxes.append({text, flags});
  return 1;
}

class Documents : public ::testing::Test {
 protected:
  // Three globals are saved before they are changed: the help call mode, the document folder and
  // the box presenter. Mode 0 is the starting point, and tests that need another set it
  // themselves.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    documentOpenerInstalled_.emplace(InstallDocumentOpener, &opener_);
    savedMode_ = HelpExecMethod;
    HelpExecMethod = 0;
    savedDoc_ = ProgramFolders.Doc.GetUnicode();
    // Ends in a slash, because names that follow $DOC$ in the help tests are looked up below it.
    ProgramFolders.Doc.SetUnicode(dir_.path() + "/Doc/");
    savedPresenter_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(RecordDocumentBox);
    gDocumentBoxes.clear();
  }
  void TearDown() override {
    documentOpenerInstalled_.reset();
    HelpExecMethod = savedMode_;
    ProgramFolders.Doc.SetUnicode(savedDoc_);
    SetMessageBoxPresenter(savedPresenter_);
  }
  QString Path(const QString& name) const { return dir_.path() + "/" + name; }
  // The running test program itself, which is what a scheme is expected to be opened with.
  static QString Self() { return QCoreApplication::applicationFilePath(); }

  QTemporaryDir dir_;
  TFakeDocumentOpener opener_;
  int32_t savedMode_ = 0;
  QString savedDoc_;
  TMessageBoxPresenter savedPresenter_ = nullptr;
  // Declared after opener_, so it is destroyed first and the hook cannot outlast the object it
  // points to.
  std::optional<TInstallScope<TDocumentOpener*>> documentOpenerInstalled_;
};

// The lower-cased extension is put behind a colon and sought anywhere in one list of extensions.
// "a.P" gives ":.p", the start of ":.pdf", and passes; "a.ml" gives ":.ml" and fails, although
// ".html" ends in the same letters. None of these files is created, so the lookup does not need
// the document to exist.
TEST_F(Documents, AColonAndTheExtensionAnywhereInTheListQualify) {
  struct Case {
    const char* name;
    bool qualifies;
  } cases[] = {
      {"a.pdf", true},  {"a.PDF", true},   {"a.Html", true},   {"a.zpx", true},
      // ":.h" starts ":.htm", ":.p" starts ":.pdf" and ":.png".
      {"a.h", true},    {"a.ht", true},    {"a.P", true},      {"a.", true},
      // No extension: ":" alone occurs; the dot of a folder is no extension.
      {"noext", true},  {"d.pdf/x", true}, {"a.exe", false},   {"a.htmlx", false},
      {"a.ml", false},  {"a.pdf.exe", false}, {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!FindDocumentViewer(c.name[0] ? Path(c.name) : QString()).isEmpty(), c.qualifies)
        << c.name;
  // A fitting extension is not enough; the viewer that is found must exist as well.
  opener_.Viewer = Path("missing-viewer");
  EXPECT_TRUE(FindDocumentViewer(Path("a.pdf")).isEmpty());
}

// Code 4 means the document is missing, 5 that no program was found for it, and 6 that the call
// mode is unknown or the start failed. The checks run in that order, so the files are created
// first to get past code 4.
TEST_F(Documents, FailuresGiveCodesAndTexts) {
  std::string error;
  EXPECT_EQ(OpenDocument(Path("none.pdf"), "", &error, 0), 4);
  EXPECT_EQ(error, "Файл \"" + Path("none.pdf").toStdString() + "\" не существует");
  // The error text is optional; the code comes back the same without it.
  EXPECT_EQ(OpenDocument(Path("none.pdf"), "", nullptr, 0), 4);

  MakeFile(Path("tool.exe"));
  EXPECT_EQ(OpenDocument(Path("tool.exe"), "", &error, 0), 5);
  EXPECT_EQ(error, "Не найден обработчик файла:\n" + Path("tool.exe").toStdString());

  MakeFile(Path("self.pdf"));
  opener_.ViewerIsFile = true;  // the program for the document is the document itself
  EXPECT_EQ(OpenDocument(Path("self.pdf"), "", &error, 0), 5);
  opener_.ViewerIsFile = false;

  // Only modes 0 and 1 are known. With 2 the call fails before anything is launched, as the empty
  // log below shows.
  HelpExecMethod = 2;
  EXPECT_EQ(OpenDocument(Path("self.pdf"), "", &error, 1), 6);
  EXPECT_EQ(error, "Не задан способ вызова справки");
  EXPECT_TRUE(opener_.Calls.isEmpty());
}

// Mode 0 hands the viewer, the address and the document's folder to the shell, while mode 1 starts
// one command line. Blanks in the path become %20 and the anchor follows a hash sign.
TEST_F(Documents, HtmlOpensAtItsAnchorByTheHelpCallMode) {
  MakeFile(Path("my page.html"));
  const QString url = "\"file://" + dir_.path() + "/my%20page.html#intro\"";
  EXPECT_EQ(OpenDocument(Path("my page.html"), "intro", nullptr, 0), 0);
  HelpExecMethod = 1;
  EXPECT_EQ(OpenDocument(Path("my page.html"), "intro", nullptr, 0), 0);
  EXPECT_EQ(OpenDocument(Path("my page.html"), "intro", nullptr, kOpenDocTestOnly), 0);
  HelpExecMethod = 0;
  EXPECT_EQ(OpenDocument(Path("my page.html"), "", nullptr, kOpenDocTestOnly), 0);
  // Five steps but two lines: the calls with kOpenDocTestOnly succeed without launching anything.
  EXPECT_EQ(opener_.Calls,
            QStringList({"shell|/bin/sh|" + url + "|" + dir_.path() + "/",
                         "start|\"/bin/sh\" " + url + " |3"}));

  // Other documents open as paths; the anchor is not used.
  opener_.Calls.clear();
  MakeFile(Path("guide.pdf"));
  EXPECT_EQ(OpenDocument(Path("guide.pdf"), "intro", nullptr, 0), 0);
  EXPECT_EQ(opener_.Calls, QStringList({"shell|/bin/sh|\"" + Path("guide.pdf") + "\"|" + dir_.path() + "/"}));

  // The failure switch acts on direct starts, so mode 1 is chosen to reach it.
  opener_.StartSucceeds = false;
  HelpExecMethod = 1;
  std::string error;
  EXPECT_EQ(OpenDocument(Path("guide.pdf"), "", &error, 0), 6);
  // The message shows the command without the trailing blank that the logged command lines have.
  EXPECT_EQ(error, "Ошибка запуска программы:\n\"/bin/sh\" \"" + Path("guide.pdf").toStdString() + "\"");
}

// For a scheme the second argument is not an anchor but extra text for the command line, placed
// after the file name and before /run. Again the test-only call adds no line to the log.
TEST_F(Documents, SchemeOpensInANewCopyOfTheProgram) {
  MakeFile(Path("s.zpx"));
  EXPECT_EQ(OpenDocument(Path("s.zpx"), "/extra", nullptr, kOpenDocRunScheme), 0);
  EXPECT_EQ(OpenDocument(Path("s.zpx"), "", nullptr, 0), 0);
  EXPECT_EQ(OpenDocument(Path("s.zpx"), "", nullptr, kOpenDocTestOnly), 0);
  EXPECT_EQ(opener_.Calls,
            QStringList({"start|\"" + Self() + "\" /noreuse \"" + Path("s.zpx") + "\" /extra /run  |1",
                         "start|\"" + Self() + "\" /noreuse \"" + Path("s.zpx") + "\"  |1"}));

  opener_.StartSucceeds = false;
  std::string error;
  EXPECT_EQ(OpenDocument(Path("s.zpx"), "x", &error, 0), 6);
  EXPECT_EQ(error, "Ошибка запуска программы:\n\"" + Self().toStdString() + "\" /noreuse \"" +
                       Path("s.zpx").toStdString() + "\" x");
}

// A copy started with the settings folder's switches reads them back
// exactly, whatever the folder's and the scheme's names hold.
TEST_F(Documents, TheNewCopyGetsTheSwitchesThatChoseTheSettingsFolder) {
  // Combines what breaks simple quoting: a blank, double quotes, and a backslash near the end.
  const QString settings = dir_.path() + "/my \"settings\" \\/";
  MakeFile(Path("a b.zpx"));
  SetSettingsFolderSwitches({"/ini", settings});
  EXPECT_EQ(OpenDocument(Path("a b.zpx"), "", nullptr, kOpenDocRunScheme), 0);
  // The switches are global, so this both shows that the second copy starts without them and
  // leaves none behind for later tests.
  SetSettingsFolderSwitches({});
  EXPECT_EQ(OpenDocument(Path("a b.zpx"), "", nullptr, 0), 0);
  ASSERT_EQ(opener_.Calls.size(), 2);
  const auto arguments = [](const QString& call) {
    // Drops the first field, the word "start", and the last one, the number. Counting from the
    // right keeps a bar inside the command line from cutting it short.
    return SplitWindowsCommandLine(call.section(u'|', 1, -2));
  };
  // The settings switches come right after the program, ahead of the scheme and /run. Splitting
  // also drops the trailing blanks, so they do not matter here.
  EXPECT_EQ(arguments(opener_.Calls[0]),
            QStringList({Self(), "/ini", settings, "/noreuse", Path("a b.zpx"), "/run"}));
  EXPECT_EQ(arguments(opener_.Calls[1]), QStringList({Self(), "/noreuse", Path("a b.zpx")}));
}

TEST(OwnCopyArguments, QuotedArgumentsReadBackUnchanged) {
  // Each text is a hard case for the quoting: an empty one must still count as an argument, and a
  // final backslash must not swallow the closing quote.
  for (const QString& text : {QString(), QStringLiteral("plain"), QStringLiteral("two words"),
                             QStringLiteral("say \"hi\""), QStringLiteral("ends\\"),
                             QStringLiteral("a\\\\\"b"), QStringLiteral("mid\\dle"),
                             QStringLiteral("\"\"")}) {
    SCOPED_TRACE(text.toStdString());
    // A program name goes first because Windows reads the first item by simpler rules, in which a
    // backslash does not escape a quote. The text under test has to be a later argument.
    EXPECT_EQ(SplitWindowsCommandLine("\"p\" " + QuotedCommandLineArgument(text)),
              QStringList({"p", text}));
  }
  SetSettingsFolderSwitches({"/ini", "/s t/"});
  EXPECT_EQ(OwnCopyArguments({"/libpaste", "x"}),
            QStringList({QCoreApplication::applicationFilePath(), "/ini", "/s t/", "/libpaste", "x"}));
  SetSettingsFolderSwitches({});
  EXPECT_EQ(OwnCopyArguments({"x"}), QStringList({QCoreApplication::applicationFilePath(), "x"}));
}

// Anchors=1 makes the bar split a topic into document and anchor, with blanks around both removed.
// File names the document for an empty topic, and a key with .Run added decides whether a scheme
// is run.
TEST_F(Documents, HelpTopicsWithAnchors) {
  MakeFile(Path("Doc/help/help.ui"),
           "[Main]\r\nAnchors=1\r\nFile=main.html\r\n[Topics]\r\nintro=pages/index.html | start \r\n"
           "guide=$DOC$\\guide.pdf\r\nscheme=ex.zpx\r\nscheme.Run=0\r\nrun=ex.zpx\r\nnone=missing.pdf\r\n");
  MakeFile(Path("Doc/help/pages/index.html"));
  MakeFile(Path("Doc/help/main.html"));
  MakeFile(Path("Doc/help/ex.zpx"));
  MakeFile(Path("Doc/guide.pdf"));
  const QString help = dir_.path() + "/Doc/help/";

  EXPECT_EQ(OpenHelpTopicIn("$DOC$\\help\\help.ui", "intro", QString(), 0), 0);
  EXPECT_EQ(OpenHelpTopicIn(help + "help.ui", "", QString(), 0), 0);
  EXPECT_EQ(OpenHelpTopicIn(help + "help.ui", "guide", QString(), 0), 0);
  // A bare file name is looked up in the folder given as the third argument.
  EXPECT_EQ(OpenHelpTopicIn("help.ui", "scheme", help, kOpenDocHonourRun), 0);
  // Without a .Run key the scheme is run, but only if the caller passes kOpenDocHonourRun. So of
  // the three scheme calls just this one has /run in the log.
  EXPECT_EQ(OpenHelpTopicIn("help.ui", "run", help, kOpenDocHonourRun), 0);
  EXPECT_EQ(OpenHelpTopicIn("help.ui", "run", help, 0), 0);
  const QString scheme = "start|\"" + Self() + "\" /noreuse \"" + help + "ex.zpx\" ";
  EXPECT_EQ(opener_.Calls,
            QStringList({"shell|/bin/sh|\"file://" + help + "pages/index.html#start\"|" + help + "pages/",
                         "shell|/bin/sh|\"file://" + help + "main.html\"|" + help,
                         "shell|/bin/sh|\"" + dir_.path() + "/Doc/guide.pdf\"|" + dir_.path() + "/Doc/",
                         scheme + " |1", scheme + " /run  |1", scheme + " |1"}));
  EXPECT_TRUE(gDocumentBoxes.isEmpty());

  // Failures: messages only with flag 2.
  EXPECT_EQ(OpenHelpTopicIn(help + "help.ui", "nothing", QString(), 0), 3);
  // Code 1 means the topic file itself is missing, 3 that the topic is not in it, and 4 that the
  // topic is known but its document does not exist.
  EXPECT_EQ(OpenHelpTopicIn(help + "none.ui", "intro", QString(), 0), 1);
  EXPECT_TRUE(gDocumentBoxes.isEmpty());
  EXPECT_EQ(OpenHelpTopicIn(help + "help.ui", "nothing", QString(), kOpenDocShowMessages), 3);
  EXPECT_EQ(OpenHelpTopicIn(help + "none.ui", "intro", QString(), kOpenDocShowMessages), 1);
  EXPECT_EQ(OpenHelpTopicIn(help + "help.ui", "none", QString(), kOpenDocShowMessages), 4);
  ASSERT_EQ(gDocumentBoxes.size(), 3);
  EXPECT_EQ(gDocumentBoxes[0].text, "Тема \"nothing\" не найдена в файле:\n" + help + "help.ui");
  EXPECT_EQ(gDocumentBoxes[0].flags, 48);
  EXPECT_EQ(gDocumentBoxes[1].text, "Файл \"" + help + "none.ui\" не существует");
  EXPECT_EQ(gDocumentBoxes[1].flags, 16);
  EXPECT_EQ(gDocumentBoxes[2].text, "Файл \"" + help + "missing.pdf\" не существует");
  EXPECT_EQ(gDocumentBoxes[2].flags, 16);
}

TEST_F(Documents, WithoutAnchorsTheBarBelongsToTheDocumentName) {
  MakeFile(Path("plain.ui"), "[Topics]\r\nt=a.html|b\r\n[Main]\r\n");
  MakeFile(Path("a.html"));
  // The file a.html exists, yet code 4 comes back: with no Anchors key the name sought is
  // "a.html|b".
  EXPECT_EQ(OpenHelpTopicIn(Path("plain.ui"), "t", QString(), 0), 4);
  // An empty topic needs File in [Main]. Without it the text is that of an unknown topic, but the
  // code is 4 and not 3.
  EXPECT_EQ(OpenHelpTopicIn(Path("plain.ui"), "", QString(), kOpenDocShowMessages), 4);  // no "File"
  ASSERT_EQ(gDocumentBoxes.size(), 1);
  EXPECT_EQ(gDocumentBoxes[0].text, "Тема \"\" не найдена в файле:\n" + Path("plain.ui"));
  EXPECT_TRUE(opener_.Calls.isEmpty());
}

TEST_F(Documents, SmallConversions) {
  EXPECT_EQ(SlashesToBackslashes("a/b\\c/"), "a\\b\\c\\");
  EXPECT_EQ(FileUrlFromPath("/a b/x.html"), "file:///a%20b/x.html");
  // Only an absolute path can become a file address; a relative or empty one gives an empty text.
  EXPECT_EQ(FileUrlFromPath("rel/x.html"), "");
  EXPECT_EQ(FileUrlFromPath(""), "");
  // An empty path and the root folder are ignored, so only the third call reaches the opener.
  ExploreFolder("");
  ExploreFolder("/");
  ExploreFolder(dir_.path() + "/");
  EXPECT_EQ(opener_.Calls, QStringList({"explore|" + dir_.path() + "/"}));
}

}  // namespace
