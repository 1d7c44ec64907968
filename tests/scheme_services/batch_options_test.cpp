// Batch option files (".set"): their layout, the scope controls, the
// subsystems of a run by list, and action files stored beside the option
// file and found again beside it wherever it is loaded from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "scheme_services/batch_options.h"
#include "tests/common/non_regular_files.h"

namespace {

// SystemItems and SystemChecks run in parallel: check i belongs to item i, so the four items need
// four checks. The root stands first under its display text, and the others are paths that start
// with a colon. Loading sets checks by finding the file's names among these items, so tests that
// read a system block start from this list too.
TBatchOptions BatchOptionsWithSystems() {
  TBatchOptions options;
  options.SystemItems = {QStringLiteral("Корневая подсистема"), QStringLiteral(":A"),
                         QStringLiteral(":A:A1"), QStringLiteral(":B")};
  options.SystemChecks.assign(4, false);
  return options;
}

}  // namespace

TEST(BatchOptionsFile, LayoutWithTheSystemsOfARunByList) {
  TBatchOptions options = BatchOptionsWithSystems();
  options.SetChecked("RB_InSystemsByList", true);
  options.SetChecked("CB_RootBlock", true);
  options.SystemChecks = {true, false, true, false};
  // A delete takes no file, so its path is empty and its line in the file is the bare word.
  options.Actions = {{baSelect, QStringLiteral("/work/opts/pumps.sel")},
                     {baApply, QStringLiteral("/elsewhere/look.egs")},
                     {baDelete, QString()}};
  // The second argument is the option file's folder. "/work/opts/pumps.sel" lies in it and is
  // written relative to it, with the backslash doubled in the file (four in the literal);
  // "/elsewhere/look.egs" lies outside and keeps its full path. Checks {true, false, true, false}
  // write items 0 and 2, the root and ":A:A1".
  EXPECT_EQ(BatchOptionsBytes(options, QStringLiteral("/work/opts")),
            "\xEF\xBB\xBF"
            "EXPBATCH\r\n"
            "content BatchProcessForm\r\nbegin\r\n"
            "ctrl RB_InAllSystems off\r\nctrl RB_InOpenSystems off\r\nctrl RB_InClosedSystems off\r\n"
            "ctrl RB_InSystemsByList on\r\nctrl CB_RootBlock on\r\nend\r\n"
            "system\r\nbegin\r\n\"Корневая подсистема\"\r\n\":A:A1\"\r\nend\r\n"
            "actions\r\nbegin\r\nsel \".\\\\pumps.sel\"\r\napply \"/elsewhere/look.egs\"\r\n"
            "delete\r\nend\r\n");
  // Other scopes write no system block.
  options.SetChecked("RB_InAllSystems", true);
  // The scope controls exclude one another: checking RB_InAllSystems has cleared
  // RB_InSystemsByList with no call for it.
  EXPECT_FALSE(options.Checked("RB_InSystemsByList"));
  EXPECT_EQ(BatchOptionsBytes(options, QString()).find("system\r\n"), std::string::npos);
}

TEST(BatchOptionsFile, FilesBesideTheOptionFileFollowItToAnotherFolder) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first"));
  const QString second = dir.filePath(QStringLiteral("second"));
  ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
  TBatchOptions options = BatchOptionsWithSystems();
  options.SetChecked("RB_InSystemsByList", true);
  options.SystemChecks = {true, true, false, true};
  // The test creates neither a.sel nor b.egs, so saving and loading must work out their paths
  // without the files being there.
  options.Actions = {{baSelect, first + QStringLiteral("/a.sel")},
                     {baApply, dir.filePath(QStringLiteral("b.egs"))}};
  ASSERT_EQ(SaveBatchOptionsFile(first + QStringLiteral("/run.set"), options), TBatchOptionsResult::Ok);
  // A byte copy keeps the stored relative path as it is, so the folder given at load decides where
  // a.sel is looked for.
  ASSERT_TRUE(QFile::copy(first + QStringLiteral("/run.set"), second + QStringLiteral("/run.set")));
  TBatchOptions loaded = BatchOptionsWithSystems();
  ASSERT_EQ(LoadBatchOptionsFile(second + QStringLiteral("/run.set"), loaded), TBatchOptionsResult::Ok);
  EXPECT_TRUE(loaded.Checked("RB_InSystemsByList"));
  EXPECT_FALSE(loaded.Checked("RB_InOpenSystems"));
  EXPECT_EQ(loaded.SystemChecks, (std::vector<bool>{true, true, false, true}));
  ASSERT_EQ(loaded.Actions.size(), 2u);
  EXPECT_EQ(loaded.Actions[0], (TBatchAction{baSelect, second + QStringLiteral("/a.sel")}));
  // b.egs lies above the "first" folder, not in it, so its full path was stored and stays the same
  // after the move.
  EXPECT_EQ(loaded.Actions[1], (TBatchAction{baApply, dir.filePath(QStringLiteral("b.egs"))}));
}

TEST(BatchOptionsFile, UnknownActionsAreSkippedAndFailTheLoad) {
  TBatchOptions options = BatchOptionsWithSystems();
  options.SetChecked("CB_RootBlock", true);
  options.Actions = {{baDelete, QString()}};
  const std::string text =
      "EXPBATCH\r\n; a note\r\n"
      "system\r\nbegin\r\n\"root\"\r\n\":b\"\r\n\":Missing\"\r\nend\r\n"
      "actions\r\nbegin\r\nsel \".\\\\x.sel\"\r\nmove \"y\"\r\ndelete\r\nend\r\n";
  std::string reason;
  EXPECT_EQ(LoadBatchOptionsBytes(text, options, QStringLiteral("/opts"), &reason,
                                  QStringLiteral("/opts/run.set")),
            TBatchOptionsResult::ReadError);
  EXPECT_EQ(reason, "/opts/run.set: ошибка в строке 12") << "the first unknown action";
  EXPECT_FALSE(options.Checked("CB_RootBlock")) << "cleared before reading";
  // "root" sets item 0 although that item's text differs, ":b" sets ":B" at index 3 whatever the
  // letter case, and ":Missing" matches no item and sets nothing.
  EXPECT_EQ(options.SystemChecks, (std::vector<bool>{true, false, false, true}));
  // The delete held before the load is replaced, not added to, and reading goes on past "move":
  // sel and delete make two.
  ASSERT_EQ(options.Actions.size(), 2u);
  EXPECT_EQ(options.Actions[0], (TBatchAction{baSelect, QStringLiteral("/opts/x.sel")}));
  EXPECT_EQ(options.Actions[1].Code, baDelete);
}

TEST(BatchOptionsFile, LoadOutcomes) {
  struct Case {
    std::string bytes;
    TBatchOptionsResult result;
    const char* reason;
  };
  // Both signature cases give this reason but differ in result: another word is BadFormat, while
  // "EXPBAT", cut short of the full signature, is ReadError.
  const char* const signature = "run.set: в начале файла нет подписи EXPBATCH";
  const Case cases[] = {
      {"\xEF\xBB\xBF" "EXPBATCH\r\nactions\r\nbegin\r\nend\r\n", TBatchOptionsResult::Ok, ""},
      {"EXPGROUPSEL\r\n", TBatchOptionsResult::BadFormat, signature},
      {"EXPBAT", TBatchOptionsResult::ReadError, signature},
      // A block that does not end: where its "end" is missing, after the
      // last line.
      {"EXPBATCH\r\nactions\r\nbegin\r\n", TBatchOptionsResult::ReadError,
       "run.set: ошибка в строке 4"},
      {"EXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\nctrl CB_RootBlock yes\r\nend\r\n",
       TBatchOptionsResult::ReadError, "run.set: ошибка в строке 4"},
      {"EXPBATCH\r\nsomething\r\n", TBatchOptionsResult::ReadError, "run.set: ошибка в строке 2"},
  };
  for (const Case& c : cases) {
    TBatchOptions options;
    // One action is put in beforehand so that a refused load can be told from one that cleared the
    // options.
    options.Actions = {{baDelete, QString()}};
    std::string reason;
    EXPECT_EQ(LoadBatchOptionsBytes(c.bytes, options, QString(), &reason, QStringLiteral("run.set")),
              c.result)
        << c.bytes;
    EXPECT_EQ(reason, c.reason) << c.bytes;
    if (c.result == TBatchOptionsResult::BadFormat) {
      EXPECT_EQ(options.Actions.size(), 1u) << "a refused file leaves the options alone";
    }
  }
}

// An option file that is a named pipe, a device, a socket, a folder, missing
// or unreadable is refused at once, and the reason names it.
TEST(BatchOptionsFile, AnOptionFileThatIsNoRegularFileIsRefusedWithItsReason) {
  QTemporaryDir dir;
  // The text is a valid option file with one delete, which the regular entry must load as one
  // action. Declared after dir, entries is destroyed first, while the folder still exists.
  special_files::TSpecialEntries entries(dir.path(),
                                         "EXPBATCH\r\nactions\r\nbegin\r\ndelete\r\nend\r\n");
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    TBatchOptions options;
    std::string reason;
    const TBatchOptionsResult result = LoadBatchOptionsFile(c.Path, options, &reason);
    if (c.Regular) {
      EXPECT_EQ(result, TBatchOptionsResult::Ok);
      EXPECT_EQ(options.Actions.size(), 1u);
      continue;
    }
    // The std::string makes this a comparison of text, not of pointers. A missing file has its own
    // result; the other entries that are not regular share ReadError.
    EXPECT_EQ(result, std::string(c.Kind) == "missing" ? TBatchOptionsResult::NotFound
                                                        : TBatchOptionsResult::ReadError);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // reason begins with the path.
    EXPECT_EQ(reason.rfind(c.Path.toStdString() + ": ", 0), 0u) << reason;
    EXPECT_NE(reason.find(c.Words), std::string::npos) << reason;
  }
}
