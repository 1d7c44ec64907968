/*
 * Checks the uninstaller's log, which stores each line as one kind character followed by the text,
 * and keeps two progress bars scaled to fit a signed 32-bit range. AddText passes through the
 * virtual AddLine, which stores the line and sets the error and warning flags. A worker log starts
 * with AssignFrom, which takes over the last line of the shown log, collects its own lines, and
 * gives them back with TransferTo. The line both logs share is what lets a worker append to or
 * replace a line that is already shown. Cancelling travels back to the worker through the result
 * of TransferTo.
 */
#include "tools/uninstaller/string_list_logger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace uninstaller {
namespace {

// The strings include the kind character, so ".a" is a plain line with the text "a".
QStringList L(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list.append(QString::fromUtf8(line));
  return list;
}

TEST(UninstallerLogger, BarsSwitchOffScaleAndKeepTheirMaximum) {
  TLogger log;
  log.SetOverallMax(0.0);
  EXPECT_FALSE(log.OverallActive);
  // With the bar off, the position is not taken over and stays 0.
  log.SetOverallPosition(5.0, -1.0);
  EXPECT_EQ(log.OverallPosition, 0u);

  // Bars hold at most 2147483647. Twice that total gives a scale of 0.5, so the position 3000
  // below is stored as 1500.
  log.SetOverallMax(4294967294.0);
  EXPECT_TRUE(log.OverallActive);
  EXPECT_EQ(log.OverallMax, 2147483647u);
  EXPECT_DOUBLE_EQ(log.OverallScale, 0.5);
  log.SetOverallPosition(3000.0, -1.0);
  EXPECT_EQ(log.OverallPosition, 1500u);

  log.SetStepMax(7.9);
  EXPECT_EQ(log.StepMax, 7u);
  // A second argument that is not negative becomes the new maximum together with the position,
  // while -1 leaves the maximum alone.
  log.SetStepPosition(3.0, 10.0);
  EXPECT_EQ(log.StepMax, 10u);
  EXPECT_EQ(log.StepPosition, 3u);
  log.SetStepPosition(4.0, -1.0);
  EXPECT_EQ(log.StepMax, 10u);
  EXPECT_EQ(log.StepPosition, 4u);
  log.CompleteStep();
  EXPECT_EQ(log.StepPosition, 10u);

  // A negative total and a NaN both switch the bar off and keep the rest.
  log.SetStepMax(-3.0);
  EXPECT_FALSE(log.StepActive);
  EXPECT_EQ(log.StepMax, 10u);
  log.SetOverallMax(std::nan(""));
  EXPECT_FALSE(log.OverallActive);
}

TEST(UninstallerLogger, ProgressSinksDriveTheirBars) {
  TLogger log;
  // 4294967296 is scaled down to 2147483647, a factor just under one half. The position 2147483648
  // then gives 1073741823.5, which is cut to 1073741823.
  log.StepProgress.Total = TTwoDWordsSize::From(0x100000000ull);
  log.StepProgress.SetTotal();
  EXPECT_EQ(log.StepMax, 2147483647u);
  log.StepProgress.Position = TTwoDWordsSize::From(0x80000000ull);
  log.StepProgress.SetPosition();
  EXPECT_EQ(log.StepPosition, 1073741823u);
  log.OverallProgress.Total = TTwoDWordsSize::From(4);
  log.OverallProgress.SetTotal();
  log.OverallProgress.Complete();
  EXPECT_EQ(log.OverallPosition, 4u);
  EXPECT_TRUE(log.StepActive);
  log.Cancelled = true;
  EXPECT_TRUE(log.OverallProgress.IsCancelled());
  // A sink without a log must stay usable: setting the total does nothing, and it never reports a
  // cancel.
  TLoggerProgress orphan(nullptr, true);
  orphan.SetTotal();
  EXPECT_FALSE(orphan.IsCancelled());
}

// Mode 0 adds a line, 1 appends to the last one, 2 replaces the last one, and an unknown mode
// leaves the lines alone. The flags follow the kind passed in, not what is stored: appending '!'
// to an empty log stores nothing but still sets the warning flag.
TEST(UninstallerLogger, LineKindsAndModes) {
  struct Case {
    const char* name;
    QStringList before;
    char16_t kind;
    const char* text;
    int32_t mode;
    QStringList after;
    bool errors, warnings;
  };
  const Case cases[] = {
      {"separator on empty log", {}, u'-', "x", 0, {}, false, false},
      {"separator after a line", L({".a"}), u'-', "", 0, L({".a", "-"}), false, false},
      {"error split at line feeds", {}, u'#', "a\nb\n", 0, L({"#a", ".b"}), true, false},
      {"CR LF split too", {}, u'@', "a\r\nb", 0, L({"@a", ".b"}), false, false},
      {"append with new kind", L({".Copying "}), u'!', "x", 1, L({"!Copying x"}), false, true},
      {"continuation keeps kind", L({"#Copying "}), u' ', "x", 1, L({"#Copying x"}), false, false},
      {"append on empty log", {}, u'!', "x", 1, {}, false, true},
      {"replace last", L({".a", ".working"}), u'_', "done", 2, L({".a", "_done"}), false, false},
      {"replace on empty log", {}, u'_', "done", 2, L({"_done"}), false, false},
      {"unknown mode", L({".a"}), u'#', "x", 7, L({".a"}), true, false},
      {"kind 0 is plain", {}, 0, "p", 0, L({".p"}), false, false},
      {"kind above z is plain", {}, u'{', "p", 0, L({".p"}), false, false},
      {"other kinds stay", {}, u'%', "p", 0, L({"%p"}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringListLogger log;
    // The lines are set directly, past AddLine, so an error line among them does not set HasErrors
    // by itself.
    log.Lines = c.before;
    EXPECT_TRUE(log.AddLine(c.kind, QString::fromUtf8(c.text), c.mode));
    EXPECT_EQ(log.Lines, c.after);
    EXPECT_EQ(log.HasErrors, c.errors);
    EXPECT_EQ(log.HasWarnings, c.warnings);
  }
}

// A log whose AddLine records what AddText hands it.
class TRecordingLogger : public TStringListLogger {
 public:
  bool AddLine(char16_t kind, const QString& text, int32_t mode) override {
    ++Calls;
    return TStringListLogger::AddLine(kind, text, mode);
  }
  int Calls = 0;
};

TEST(UninstallerLogger, AddTextIndentsThroughTheVirtualAddLine) {
  TRecordingLogger log;
  // The level becomes that many spaces after the kind character; a negative level counts as none.
  log.AddText(QStringLiteral("file"), 2);
  log.AddText(QStringLiteral("top"), -1);
  EXPECT_EQ(log.Lines, L({".  file", ".top"}));
  EXPECT_EQ(log.Calls, 2);
}

TEST(UninstallerLogger, CancelledLogStillStoresAndResetClears) {
  TStringListLogger log;
  log.Cancelled = true;
  // The false result tells the caller to stop, yet the line is already stored and the error flag
  // set, so the log still shows what happened last.
  EXPECT_FALSE(log.AddLine(u'#', QStringLiteral("a\nb"), 0));
  // The first line fails, so the second is never added.
  EXPECT_EQ(log.Lines, L({"#a"}));
  log.SetOverallMax(5.0);
  // With false, the flags are cleared and the lines stay; the call with true below removes the
  // lines as well.
  log.Reset(false);
  EXPECT_FALSE(log.Cancelled);
  EXPECT_FALSE(log.HasErrors);
  EXPECT_EQ(log.Lines.size(), 1);
  EXPECT_TRUE(log.OverallActive);  // bars are not touched
  log.Reset(true);
  EXPECT_TRUE(log.Lines.isEmpty());
}

void StatusText(QString* text, int32_t a, int32_t b) { *text = QString::number(a) + u'/' + QString::number(b); }

TEST(UninstallerLogger, HandOverKeepsTheLastLineOnBothSides) {
  TStringListLogger shown;
  shown.Lines = L({"@Title", ".x"});
  shown.HasWarnings = true;
  TStringListLogger worker;
  // Only the last line, ".x", is copied, along with the flags. It gives the worker a line that
  // modes 1 and 2 can edit.
  worker.AssignFrom(&shown);
  EXPECT_EQ(worker.Lines, L({".x"}));
  EXPECT_TRUE(worker.HasWarnings);
  worker.AddLine(u'.', QStringLiteral("a"), 0);
  worker.AddLine(u'.', QStringLiteral("b"), 0);
  worker.SetStepMax(10.0);
  worker.StartStatusText(true, StatusText);
  worker.SetStatusValues(3, 4);
  // The worker holds ".x", ".a" and ".b". Its first line overwrites the last shown one, the others
  // follow it, and ".b" stays behind as the shared line for the next transfer. Appending all three
  // would show ".x" twice.
  EXPECT_TRUE(worker.TransferTo(&shown));
  EXPECT_EQ(shown.Lines, L({"@Title", ".x", ".a", ".b"}));
  EXPECT_EQ(worker.Lines, L({".b"}));
  EXPECT_TRUE(shown.StepActive);
  EXPECT_EQ(shown.StepMax, 10u);
  EXPECT_EQ(shown.StatusArg2, 4);
  EXPECT_EQ(shown.StatusTextFunc, &StatusText);

  // Mode 2 after a fresh start edits the line the shown log has last.
  TStringListLogger second;
  second.AssignFrom(&shown);
  second.AddLine(u'_', QStringLiteral("done"), 2);
  EXPECT_EQ(second.Lines, L({"_done"}));
  EXPECT_TRUE(second.TransferTo(&shown));
  EXPECT_EQ(shown.Lines, L({"@Title", ".x", ".a", "_done"}));
  EXPECT_TRUE(second.TransferTo(nullptr));
  // A null source changes nothing, so the worker keeps its line.
  worker.AssignFrom(nullptr);
  EXPECT_EQ(worker.Lines, L({".b"}));
}

// Replaces the notice that lines have arrived: it records the count and returns a chosen answer,
// where false asks the worker to stop.
class TStoppingLogger : public TStringListLogger {
 public:
  bool LinesChanged(int32_t count) override {
    Counts.push_back(count);
    return Answer;
  }
  bool Answer = true;
  std::vector<int32_t> Counts;
};

// The target can stop the worker by its answer or by being cancelled already. In both cases the
// lines and the error flag arrive first, so nothing the worker logged is lost.
TEST(UninstallerLogger, TransferIntoACancelledLogFailsAfterMovingTheLines) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    TStoppingLogger target;
    if (way == 0) target.Answer = false;
    else target.Cancelled = true;
    TStringListLogger worker;
    worker.AddLine(u'.', QStringLiteral("a"), 0);
    worker.AddLine(u'#', QStringLiteral("b"), 0);
    EXPECT_FALSE(worker.TransferTo(&target));
    EXPECT_TRUE(worker.Cancelled);
    EXPECT_EQ(target.Lines, L({".a", "#b"}));
    EXPECT_TRUE(target.HasErrors);
    EXPECT_EQ(target.Counts, std::vector<int32_t>{2});
  }
  // Nothing to hand over still asks the target.
  TStoppingLogger target;
  TStringListLogger empty;
  EXPECT_TRUE(empty.TransferTo(&target));
  EXPECT_EQ(target.Counts, std::vector<int32_t>{0});
}

}  // namespace
}  // namespace uninstaller
