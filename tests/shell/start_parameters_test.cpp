/*
 * Checks how a list of arguments turns into start parameters, effects for other layers and a
 * result that may end the start early. All tests but the last two go through Parse, which works on
 * fresh objects and commits the extra arguments after the walk. The last two use TStartParameters
 * directly with PublishToModels on and watch CommandLineParams, the list the models read. That
 * list is shared by the process, so both finish with Release, which empties it.
 */
#include <gtest/gtest.h>

#include "service_api/command_line_params.h"
#include "platform/native_file_names.h"
#include "shell/start_parameters.h"

namespace {

QStringList Args(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

struct TParsed {
  TStartParameters Params;
  TCommandLineEffects Effects;
  TCommandLineResult Result;
};

// Starts from default objects on each call, so whatever a test sees stems from its own arguments
// and not from an earlier parse.
std::unique_ptr<TParsed> Parse(const QStringList& arguments) {
  auto parsed = std::make_unique<TParsed>();
  parsed->Result = ParseCommandLine(arguments, parsed->Params, parsed->Effects);
  // The walk only gathers extra arguments; this step moves them into Arguments with its count and
  // upper-case twin, and leaves PendingArguments null. Without it the checks on Arguments would
  // find nothing.
  parsed->Params.CommitArguments();
  return parsed;
}

struct TPlainCase {
  const char* Name;
  QStringList Arguments;
  QString SchemeFile;
  bool TaskPending;
  // A space means no run switch was given; "/run" gives 'R' and "/calcmode" gives 'C'.
  char RunAction;
  QStringList Extra;
};

// The first plain argument becomes the scheme file and later ones become extras. In "/skip /run
// s.zpx", "/run" goes straight to the extras without taking the scheme's place, so s.zpx is still
// the scheme. After "/end" everything is an extra, so in "/end /run x" there is no scheme file and
// no task.
TEST(StartParametersTest, PlainArgumentsSchemeFileAndExtraArguments) {
  const TPlainCase cases[] = {
      {"file and two extras", Args({"a.zpx", "b", "c"}), "a.zpx", true, ' ', Args({"b", "c"})},
      {"end stops switches", Args({"/end", "/run", "x"}), "", false, ' ', Args({"/run", "x"})},
      {"skip keeps the next", Args({"/skip", "/run", "s.zpx"}), "s.zpx", true, ' ', Args({"/run"})},
      {"capitals", Args({"/RUN"}), "", false, 'R', {}},
      {"switch plus digit is plain", Args({"/run1"}), "/run1", true, ' ', {}},
      {"double dash form", Args({"--calcmode", "f.zpx"}), "f.zpx", true, 'C', {}},
      {"double dash capitals", Args({"--RUN"}), "", false, 'R', {}},
      {"unknown double dash is plain", Args({"--nosuch"}), "--nosuch", true, ' ', {}},
      {"lone double dash is plain", Args({"--", "x"}), "--", true, ' ', Args({"x"})},
      {"extras after end go unread", Args({"f.zpx", "/end", "/hide"}), "f.zpx", true, ' ',
       Args({"/hide"})},
      {"scheme file keeps its case", Args({"Dir/My.ZPX"}), "Dir/My.ZPX", true, ' ', {}},
  };
  for (const TPlainCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto p = Parse(c.Arguments);
    EXPECT_EQ(p->Params.SchemeFile, c.SchemeFile);
    EXPECT_EQ(p->Params.TaskPending, c.TaskPending);
    EXPECT_EQ(p->Params.RunAction, c.RunAction);
    EXPECT_EQ(p->Params.Arguments, c.Extra);
    EXPECT_EQ(p->Params.ArgumentCount, c.Extra.size());
    // The upper-case list runs parallel to Arguments: the same index means the same argument in
    // both.
    EXPECT_EQ(p->Params.ArgumentsUpper.size(), c.Extra.size());
    EXPECT_EQ(p->Params.PendingArguments, nullptr);
  }
}

// Upper case covers letters outside ASCII as well. The scheme file "a.zpx" is not an extra, so it
// is missing from the list.
TEST(StartParametersTest, ExtraArgumentsAreKeptInUpperCaseToo) {
  const auto p = Parse(Args({"a.zpx", "b", "ключ"}));
  EXPECT_EQ(p->Params.ArgumentsUpper, Args({"B", "КЛЮЧ"}));
}

// The later of the two switches wins and empties the name the earlier one set; either order also
// stops the start from reusing a running copy.
TEST(StartParametersTest, SessionAndControllerMapClearEachOther) {
  auto p = Parse(Args({"/session", "S", "/remotecontrolmap", "M"}));
  EXPECT_EQ(p->Effects.ControllerMapName, QStringLiteral("M"));
  EXPECT_TRUE(p->Effects.SessionName.empty());
  EXPECT_FALSE(p->Params.ReuseRunningCopy);
  p = Parse(Args({"--remotecontrolmap", "M", "--session", "S"}));
  EXPECT_TRUE(p->Effects.ControllerMapName.isEmpty());
  EXPECT_EQ(p->Effects.SessionName, "S");
  EXPECT_FALSE(p->Params.ReuseRunningCopy);
}

// Port -1 stands for the default, whether asked for by name or by leaving the port out, while text
// that is no number gives 0. Server mode is a task in itself and hides the main window.
TEST(StartParametersTest, ServerPort) {
  const struct {
    QStringList Arguments;
    int32_t Port;
  } cases[] = {
      {Args({"/server", "DEFAULT"}), -1},
      {Args({"/server"}), -1},
      {Args({"--server", "5000"}), 5000},
      {Args({"/server", "abc"}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    const auto p = Parse(c.Arguments);
    EXPECT_TRUE(p->Params.ServerMode);
    EXPECT_EQ(p->Params.ServerPort, c.Port);
    EXPECT_FALSE(p->Params.ShowMainWindow);
    EXPECT_TRUE(p->Params.TaskPending);
    EXPECT_FALSE(p->Params.ReuseRunningCopy);
  }
}

// The text is read as pairs of hex digits, the first pair filling the lowest byte: "0a0B" gives
// 0x0A and then 0x0B one byte higher, so 0x00000B0A. Four pairs fill the handle and a fifth is
// dropped. A second switch overwrites only the bytes it names: 0x443322 11 followed by "aa"
// becomes 0x443322AA.
TEST(StartParametersTest, GuideWindowHandleLowestByteFirst) {
  const struct {
    QStringList Arguments;
    uint32_t Handle;
  } cases[] = {
      {Args({"/guidewin", "0a0B"}), 0x00000B0Au},
      {Args({"/guidewin", "0A0B0C0D0E"}), 0x0D0C0B0Au},
      {Args({"/guidewin", "ff0"}), 0x000000FFu},     // a lone last digit is ignored
      {Args({"/guidewin", "12zz34"}), 0x00000012u},  // stops at a non-digit
      {Args({"/guidewin", "11223344", "/guidewin", "aa"}), 0x443322AAu},  // others keep theirs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    const auto p = Parse(c.Arguments);
    EXPECT_TRUE(p->Effects.GuideWindowGiven);
    EXPECT_EQ(p->Effects.GuideWindow, c.Handle);
    EXPECT_FALSE(p->Params.ReuseRunningCopy);
  }
}

TEST(StartParametersTest, SwitchesWithArgumentsAndFlags) {
  auto p = Parse(Args({"/libpaste", "a", "b", "c", "/ini", "D:/x", "/logfile", "l.txt", "/log",
                       "7", "/clearlog", "/norun", "/select", "s1", "/select", "s2"}));
  EXPECT_TRUE(p->Effects.LibPasteMode);
  EXPECT_EQ(p->Effects.LibPasteArguments[0], "a");
  EXPECT_EQ(p->Effects.LibPasteArguments[2], "c");
  // Silent mode, the pending task, the missing splash and the hidden window have no switch of
  // their own on this line; they follow from the switches given.
  EXPECT_TRUE(p->Effects.SilentMode);
  EXPECT_TRUE(p->Params.TaskPending);
  EXPECT_TRUE(p->Params.NoSplash);
  EXPECT_FALSE(p->Params.ShowMainWindow);
  EXPECT_EQ(p->Effects.IniFolder, QStringLiteral("D:/x"));
  EXPECT_TRUE(p->Effects.IniFolderGiven);
  EXPECT_EQ(p->Effects.LogFile, QStringLiteral("l.txt"));
  EXPECT_EQ(p->Effects.LogLevel, 7);
  EXPECT_TRUE(p->Effects.ClearLog);
  EXPECT_TRUE(p->Effects.NoRun);
  // Stops the test on a null list, which the next line would dereference. Repeated "/select"
  // switches add to one list in their order.
  ASSERT_NE(p->Params.SelectList, nullptr);
  EXPECT_EQ(*p->Params.SelectList, Args({"s1", "s2"}));
  // Each word on the line belongs to a switch. Had one of them taken an argument too few, the
  // leftover word would have landed here.
  EXPECT_TRUE(p->Params.SchemeFile.isEmpty());

  p = Parse(Args({"/reportandquit", "in.ini", "out.ini", "/savepanel", "/hide", "/nosplash"}));
  EXPECT_TRUE(p->Params.ReportAndQuit);
  EXPECT_EQ(p->Params.ReportInput, "in.ini");
  EXPECT_EQ(p->Params.ReportOutput, "out.ini");
  EXPECT_TRUE(p->Params.SavePanel);
  EXPECT_TRUE(p->Params.SavePanelAsk);
  EXPECT_FALSE(p->Params.ShowMainWindow);

  // Switches at the end of the line take empty arguments; "/ini" then names
  // no folder, "/log" with text gives 0.
  p = Parse(Args({"/log", "x", "/ini"}));
  EXPECT_EQ(p->Effects.LogLevel, 0);
  EXPECT_TRUE(p->Effects.IniFolderGiven);
  EXPECT_TRUE(p->Effects.IniFolder.isEmpty());

  // These switches give the start nothing to do by themselves, so no task is pending.
  p = Parse(Args({"/fixorders", "/andblocks", "/noreuse"}));
  EXPECT_FALSE(p->Params.TaskPending);
  EXPECT_FALSE(p->Params.ReuseRunningCopy);
}

// "/hide" alone already counts as a task, just as a scheme file does, but only "/hide" takes the
// main window away.
TEST(StartParametersTest, HideAndSchemeFileDecideTheMainWindow) {
  auto p = Parse(Args({"/hide"}));
  EXPECT_TRUE(p->Params.TaskPending);
  EXPECT_FALSE(p->Params.ShowMainWindow);
  p = Parse(Args({"s.zpx"}));
  EXPECT_TRUE(p->Params.TaskPending);
  EXPECT_TRUE(p->Params.ShowMainWindow);
}

TEST(StartParametersTest, GetVersionAndChangeLogEndTheWalk) {
  auto p = Parse(Args({"/run", "/getversion", "v.txt", "/hide", "f.zpx"}));
  EXPECT_EQ(p->Result.End, TStartEnd::GetVersion);
  EXPECT_EQ(p->Result.VersionFile, QStringLiteral("v.txt"));
  EXPECT_EQ(p->Params.RunAction, 'R');          // before it: taken
  EXPECT_TRUE(p->Params.ShowMainWindow);        // after it: not looked at
  EXPECT_TRUE(p->Params.SchemeFile.isEmpty());

  // The language "default" in any case is stored as an empty text. The switch takes four
  // arguments, so "o" is the last one and "/hide" behind it is never reached.
  p = Parse(Args({"--changelog", "dEfAuLt", "t", "c", "o", "/hide"}));
  EXPECT_EQ(p->Result.End, TStartEnd::ChangeLog);
  EXPECT_TRUE(p->Result.ChangeLogArgs[0].isEmpty());
  EXPECT_EQ(p->Result.ChangeLogArgs[3], QStringLiteral("o"));
  EXPECT_TRUE(p->Params.ShowMainWindow);
  // Arguments missing at the end of the line stay empty instead of failing the parse.
  p = Parse(Args({"/changelog", "EN"}));
  EXPECT_EQ(p->Result.ChangeLogArgs[0], QStringLiteral("EN"));
  EXPECT_TRUE(p->Result.ChangeLogArgs[1].isEmpty());
}

// Which plain arguments are taken for mistyped switches: those written as a
// switch (letters only) while switches are recognised; what "/skip" and
// "/end" pass on, and a word with a digit or a further '/', are not.
TEST(StartParametersTest, SwitchLikePlainArgumentsAreNoted) {
  // In the path case "/home/a.zpx" has a further slash and a dot and becomes the scheme file
  // unnoted, whereas "/tmp" is a slash with letters only and is noted although it could be a
  // folder.
  const struct {
    const char* Name;
    QStringList Arguments;
    QStringList SwitchLike;
    bool SelectWithoutName;
  } cases[] = {
      {"a word after the scheme", Args({"a.zpx", "/selct", "G.y"}), Args({"/selct"}), false},
      {"before the scheme, --name", Args({"--Bogus", "a.zpx"}), Args({"--Bogus"}), false},
      {"a digit makes it plain", Args({"/run5", "a.zpx"}), {}, false},
      {"a path", Args({"/home/a.zpx", "/tmp"}), Args({"/tmp"}), false},
      {"passed by /skip", Args({"a.zpx", "/skip", "/x"}), {}, false},
      {"after /end", Args({"a.zpx", "/end", "/x", "--y"}), {}, false},
      {"a bare slash or dashes", Args({"/", "--"}), {}, false},
      {"/select at the end", Args({"a.zpx", "/select"}), {}, true},
      {"/select with a name", Args({"a.zpx", "/select", "G.y"}), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto p = Parse(c.Arguments);
    // Words are noted in their own spelling, dashes and capitals included. Noting does not change
    // where a word goes: "--nosuch" in the first test is still the scheme file.
    EXPECT_EQ(p->Result.SwitchLikeArguments, c.SwitchLike);
    EXPECT_EQ(p->Result.SelectWithoutName, c.SelectWithoutName);
  }
}

// "/?" works although it has no letters, and a scheme file given earlier does not keep help from
// ending the walk.
TEST(StartParametersTest, HelpEndsTheWalkWithTheUsage) {
  for (const char* help : {"/help", "--HELP", "/?"}) {
    SCOPED_TRACE(help);
    auto p = Parse(Args({"a.zpx", help, "/run"}));
    EXPECT_EQ(p->Result.End, TStartEnd::Usage);
    EXPECT_EQ(p->Params.RunAction, ' ');  // after it: not looked at
  }
}

TEST(StartParametersTest, ArgumentsTextReplacesTheExtraArgumentsForTheModels) {
  TStartParameters params;
  // Parse leaves this off; with it on, changes to the arguments also reach CommandLineParams,
  // which the checks below read.
  params.PublishToModels = true;
  // Both "\r\n" and "\n" end a line, so the text gives three arguments and no stray '\r' in "one".
  params.SetArgumentsText("one\r\ntwo\nthree");
  EXPECT_EQ(params.ArgumentCount, 3);
  EXPECT_EQ(CommandLineParams().Count(), 3);
  EXPECT_STREQ(CommandLineParams().Utf8(1, true), "TWO");
  // Empty text means no arguments, not a single empty one.
  params.SetArgumentsText("");
  EXPECT_EQ(params.ArgumentCount, 0);
  EXPECT_EQ(CommandLineParams().Count(), 0);
  params.AddArgument(QStringLiteral("x"));
  // AddArgument only queues the text; the models see it after this call.
  params.CommitArguments();
  EXPECT_EQ(CommandLineParams().Count(), 1);
  params.Release();
  EXPECT_EQ(CommandLineParams().Count(), 0);
  EXPECT_TRUE(params.Arguments.isEmpty());
}

// In the argument array "\xEF\xBB\xBF" and "extra" are separate literals because 'e' is a hex
// digit and would otherwise be read as part of the last escape.
TEST(StartParametersTest, ArgumentsKeepALeadingByteOrderMarkUpToTheModels) {
  // argv as the system hands it over: UTF-8 bytes.
  const char* argv[] = {"zpx", "\xEF\xBB\xBFs.zpx", "\xEF\xBB\xBF" "extra", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
                        "bad\xFF"};
  // The count of 5 includes the program's own name, which is left out of the result, so four
  // arguments remain.
  const QStringList arguments = ProgramArguments(5, argv);
  ASSERT_EQ(arguments.size(), 4);
  EXPECT_EQ(arguments[0], QStringLiteral("\uFEFFs.zpx"));
  // A malformed byte is kept for the file names the argument may give...
  EXPECT_EQ(NativeFileName(arguments[3]), QByteArray("bad\xFF"));
  TStartParameters params;
  params.PublishToModels = true;
  TCommandLineEffects effects;
  ParseCommandLine(arguments, params, effects);
  params.CommitArguments();
  EXPECT_EQ(params.SchemeFile, QStringLiteral("\uFEFFs.zpx"));
  // The first of the four became the scheme file, which leaves three for the models, numbered from
  // 0.
  ASSERT_EQ(CommandLineParams().Count(), 3);
  EXPECT_STREQ(CommandLineParams().Utf8(0, false), "\xEF\xBB\xBF" "extra");
  EXPECT_STREQ(CommandLineParams().Utf8(0, true), "\xEF\xBB\xBF" "EXTRA");
  EXPECT_STREQ(CommandLineParams().Utf8(1, true), "\xD0\x9A\xD0\x9B\xD0\xAE\xD0\xA7");
  // ...and the models get it as the codec gives it.
  EXPECT_STREQ(CommandLineParams().Utf8(2, false), "bad_");
  // A scheme's parameter text: every line keeps its first character too.
  params.SetArgumentsText("\xEF\xBB\xBFone\n\xEF\xBB\xBFtwo");
  // The new text replaces the three earlier arguments instead of adding to them.
  ASSERT_EQ(CommandLineParams().Count(), 2);
  EXPECT_STREQ(CommandLineParams().Utf8(0, false), "\xEF\xBB\xBFone");
  EXPECT_STREQ(CommandLineParams().Utf8(1, false), "\xEF\xBB\xBFtwo");
  params.Release();
}

}  // namespace
