// The events a session records for its controller and the progress file.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "foundation/utf8_ini_file.h"
#include "remote/session_events_holder.h"
#include "remote/session_progress.h"
#include "session_fixture.h"

namespace {

TSessionEventTime FixedTime() {
  TSessionEventTime t;
  t.Year = 2024;
  t.Month = 3;
  t.Day = 5;
  t.Hour = 14;
  t.Minute = 7;
  t.Second = 9;
  t.Millisecond = 45;
  return t;
}

// A holder that records starts and stops, with the fixed clock.
std::unique_ptr<TSessionEventsHolder> StartStopHolder(int32_t maxCount, int32_t save) {
  auto holder = std::make_unique<TSessionEventsHolder>();
  holder->Clock = &FixedTime;
  holder->SetLimits(maxCount, save);
  holder->SetEnabled(kSessionEventStart, true);
  holder->SetEnabled(kSessionEventStop, true);
  return holder;
}

// The types of the events a result lists, and its count lines.
struct TWritten {
  QStringList Types;
  QString Count;
  QString Left;
};
TWritten Written(const QStringList& lines) {
  TWritten w;
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("Type="))) w.Types << line.mid(5);
    if (line.startsWith(QStringLiteral("Count="))) w.Count = line;
    if (line.startsWith(QStringLiteral("Left="))) w.Left = line;
  }
  return w;
}

TEST(SessionEvents, ResultsTakeTheOldestEventsAsSaveAndMaxCountSay) {
  struct Case {
    const char* Name;
    int32_t MaxCount;
    int32_t Save;
    QStringList Types;
    const char* Count;
    const char* Left;
  };
  // Five events: start, stop, start, stop, start (10, 11, 10, 11, 10).
  const Case cases[] = {
      {"save 2", 10, 2, {"10", "11"}, "Count=2", "Left=3"},
      {"max 3, all", 3, -1, {"10", "11", "10"}, "Count=3", "Left=0"},
      {"save 0 writes one", 10, 0, {"10"}, "Count=1", "Left=4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto holder = StartStopHolder(c.MaxCount, c.Save);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(holder->AddEvent(i % 2 == 0 ? kSessionEventStart : kSessionEventStop));
    QStringList lines;
    holder->WriteEvents(lines, false);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("[Events]"));
    const TWritten w = Written(lines);
    EXPECT_EQ(w.Types, c.Types);
    EXPECT_EQ(w.Count, QString::fromLatin1(c.Count));
    EXPECT_EQ(w.Left, QString::fromLatin1(c.Left));
  }
  // The next result goes on where the last one stopped.
  auto holder = StartStopHolder(10, 2);
  for (int i = 0; i < 5; ++i) holder->AddEvent(i < 2 ? kSessionEventStart : kSessionEventStop);
  QStringList first, second, third, none;
  holder->WriteEvents(first, false);
  holder->WriteEvents(second, false);
  holder->WriteEvents(third, false);
  holder->WriteEvents(none, false);
  EXPECT_EQ(Written(second).Types, (QStringList{"11", "11"}));
  EXPECT_EQ(Written(third).Left, QStringLiteral("Left=0"));
  EXPECT_TRUE(none.isEmpty());
}

TEST(SessionEvents, NothingIsRecordedWithoutMaxCountOrFlag) {
  auto holder = StartStopHolder(0, -1);
  EXPECT_FALSE(holder->AddEvent(kSessionEventStart));
  holder->SetLimits(5, -1);
  EXPECT_FALSE(holder->AddEvent(kSessionEventLoad));
  EXPECT_FALSE(holder->AddEvent(-1));
  EXPECT_FALSE(holder->AddEvent(300));
  EXPECT_FALSE(holder->IsEnabled(300));
  EXPECT_TRUE(holder->AddEvent(kSessionEventStart));
  EXPECT_EQ(holder->Count(), 1);
}

TEST(SessionEvents, EachKindWritesItsHeaderAndData) {
  TSessionEventsHolder holder;
  holder.Clock = &FixedTime;
  holder.SetLimits(10, -1);
  for (int32_t type : {kSessionEventBlock, kSessionEventNewFile, kSessionEventSave, kSessionEventEditMode})
    holder.SetEnabled(type, true);
  EXPECT_TRUE(holder.AddBlockEvent(":S:B", 7, "line 1\nline,2", -3));
  EXPECT_TRUE(holder.AddIntStrEvent(kSessionEventNewFile, 2, "/s/a b.zpx"));
  EXPECT_TRUE(holder.AddIntStrEvent(kSessionEventSave, 0, "x.zpx"));
  EXPECT_TRUE(holder.AddEvent(kSessionEventEditMode));
  QStringList lines;
  holder.WriteEvents(lines, false);
  const QStringList expected = {
      "[Events]", "Count=4", "Left=0",
      "[Event_0]", "Time=2024,03,05,14,07,09,045", "Type=12", "BlockId=7", "BlockName=%3AS%3AB", "IMsg=-3",
      "SMsg=line%201,line%2C2",
      "[Event_1]", "Time=2024,03,05,14,07,09,045", "Type=13", "Action=2", "File=%2Fs%2Fa%20b%2Ezpx",
      "[Event_2]", "Time=2024,03,05,14,07,09,045", "Type=16", "File=x%2Ezpx",
      "[Event_3]", "Time=2024,03,05,14,07,09,045", "Type=14"};
  EXPECT_EQ(lines, expected);
}

TEST(SessionEvents, TheClockGivesUtc) {
  const TSessionEventTime t = TSessionEventTime::Now();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The date of both readings (a test run at midnight reads one of two days).
  EXPECT_TRUE(t.Year == now.date().year() || t.Year == now.date().year() - 1);
  EXPECT_GE(t.Month, 1);
  EXPECT_LE(t.Month, 12);
  EXPECT_LT(t.Millisecond, 1000);
}

TEST(SessionEvents, ACommandFileChangesTheSettingsAndTheSessionFileKeepsThem) {
  QTemporaryDir dir;
  const auto ini = [&](const QByteArray& text) {
    auto file = std::make_unique<TUTF8MemIniFile>();
    QFile out(dir.filePath(QStringLiteral("c.ini")));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
    out.close();
    EXPECT_TRUE(file->LoadFromFile(out.fileName()));
    return file;
  };
  TSessionEventsHolder holder;
  TUTF8MemIniFile session;
  EXPECT_FALSE(holder.ReadSettings(*ini("[Command]\r\nCmd=nop\r\n"), &session));
  EXPECT_TRUE(holder.ReadSettings(*ini("[Events]\r\nMaxCount=4\r\nSave=3\r\nStart=1\r\n"), &session));
  EXPECT_EQ(holder.MaxCount(), 4);
  EXPECT_EQ(holder.Save(), 3);
  // "Save" is also the flag of save requests.
  EXPECT_TRUE(holder.IsEnabled(kSessionEventSave));
  EXPECT_TRUE(holder.IsEnabled(kSessionEventStart));
  const QString flags = session.ReadString(QStringLiteral("Events"), QStringLiteral("Flags"), {});
  ASSERT_EQ(flags.size(), 255);
  EXPECT_EQ(flags[10], u'1');
  EXPECT_EQ(flags[16], u'1');
  EXPECT_EQ(flags.count(u'1'), 2);
  EXPECT_EQ(session.ReadString(QStringLiteral("Events"), QStringLiteral("MaxCount"), {}), QStringLiteral("4"));
  // "Save" 0 turns save requests off and leaves one event per result.
  EXPECT_TRUE(holder.ReadSettings(*ini("[Events]\r\nSave=0\r\n"), &session));
  EXPECT_FALSE(holder.IsEnabled(kSessionEventSave));
  EXPECT_EQ(holder.Save(), 0);
  // The same values again change nothing.
  EXPECT_FALSE(holder.ReadSettings(*ini("[Events]\r\nSave=0\r\nMaxCount=4\r\n"), &session));
  // Lowering MaxCount trims at the next event.
  holder.SetEnabled(kSessionEventStart, true);
  for (int i = 0; i < 4; ++i) holder.AddEvent(kSessionEventStart);
  holder.SetLimits(2, -1);
  EXPECT_EQ(holder.Count(), 4);
  holder.AddEvent(kSessionEventStart);
  EXPECT_EQ(holder.Count(), 2);
}

TEST(SessionEvents, BlockCallsFromAnotherThreadAndResultsOnThisOneDoNotLoseEvents) {
  TSessionEventsHolder holder;
  holder.SetLimits(1000000, -1);
  holder.SetEnabled(kSessionEventBlock, true);
  constexpr int kEvents = 20000;
  std::atomic<bool> done{false};
  std::thread calc([&] {
    for (int i = 0; i < kEvents; ++i) holder.AddBlockEvent("B", 1, "t", i);
    done = true;
  });
  int written = 0;
  const auto take = [&] {
    QStringList lines;
    holder.WriteEvents(lines, false);
    written += int(lines.filter(QStringLiteral("IMsg=")).size());
  };
  while (!done) take();
  calc.join();
  take();
  EXPECT_EQ(written, kEvents);
}

using SessionEventFiles = SessionFixture;

TEST_F(SessionEventFiles, EventsOfTheSessionFileGoIntoTheNextResult) {
  Begin("[Session]\r\n[Events]\r\nMaxCount=5\r\nSave=-1\r\nFlags=000000000011\r\n");
  EXPECT_TRUE(session_->Events->AddEvent(kSessionEventStart));
  EXPECT_TRUE(session_->Events->AddEvent(kSessionEventStop));
  EXPECT_FALSE(session_->Events->AddEvent(kSessionEventLoad));
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_1.cmd")});
  const QStringList lines = ResultLines(Path("Job_1.res"));
  EXPECT_TRUE(lines.contains(QStringLiteral("[Events]")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Count=2")));
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\n");
  Process({QStringLiteral("Job_2.cmd")});
  EXPECT_FALSE(ResultLines(Path("Job_2.res")).contains(QStringLiteral("[Events]")));
}

TEST(SessionProgress, TheFileHoldsMainAndEachProgressBar) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Job.prg"));
  ASSERT_TRUE(WriteSessionProgressFile(file, 30, 4000000000u, {{3, 10, -1}, {5, 0, 0}}));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(),
            QByteArray("\xEF\xBB\xBF[Main]\r\nMax=4000000000\r\nCur=30\r\n[Id3]\r\nMax=10\r\nCur=-1\r\n"
                       "[Id5]\r\nMax=0\r\nCur=0\r\n"));
  in.close();
  // A maximum of 0 writes nothing.
  QFile::remove(file);
  EXPECT_FALSE(WriteSessionProgressFile(file, 1, 0, {}));
  EXPECT_FALSE(QFile::exists(file));
}

TEST(SessionProgress, ReportsArePacedExceptAtPositionZero) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Job.prg"));
  TSessionProgress progress;
  struct Step {
    int32_t Position;
    int32_t Maximum;
    uint32_t Now;
    bool Written;
  };
  const Step steps[] = {
      {0, 100, 5000, true},   {10, 100, 5500, false}, {20, 100, 6000, true},
      {30, 100, 6100, false}, {0, 100, 6200, true},   {40, 0, 9000, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Now);
    EXPECT_EQ(progress.Report(file, s.Position, s.Maximum, 1000, s.Now, {}), s.Written);
  }
  // No interval: nothing at all.
  TSessionProgress off;
  EXPECT_FALSE(off.Report(file, 0, 100, 0, 1, {}));
}

}  // namespace
