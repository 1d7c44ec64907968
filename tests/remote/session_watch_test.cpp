#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "session_fixture.h"

namespace {

class SessionWatch : public SessionFixture {
 protected:
  void Start(const QByteArray& sessionText = "[Session]\r\nInboxDir=in\r\n") {
    Begin(sessionText);
    session_->RescanMs = 20;  // rescans often: none may take an unfinished file
    ASSERT_TRUE(session_->StartSessionWatch());
  }
  QString Inbox(const QString& name) const { return session_->Folders.Inbox + u'/' + name; }
  QString Result(const QString& name) const { return session_->Folders.Results + u'/' + name; }
};

TEST_F(SessionWatch, AFileIsTakenOnlyOnceItsWriterHasClosedIt) {
  Start();
  const QByteArray path = Inbox(QStringLiteral("Job_1.cmd")).toLocal8Bit();
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const QByteArray head = "[Command]\r\nCmd=getmode\r\n";
  ASSERT_EQ(::write(fd, head.constData(), size_t(head.size())), head.size());
  // A later, complete file is served while the first is still open.
  Command(QStringLiteral("Job_2.cmd"), "[Command]\r\nCmd=getmode\r\n");
  ASSERT_TRUE(RunEventsUntil([&] { return QFile::exists(Result(QStringLiteral("Job_2.res"))); }));
  EXPECT_TRUE(QFile::exists(Inbox(QStringLiteral("Job_1.cmd"))));
  EXPECT_FALSE(QFile::exists(Result(QStringLiteral("Job_1.res"))));
  const QByteArray tail = "CmdTag=whole\r\n";
  ASSERT_EQ(::write(fd, tail.constData(), size_t(tail.size())), tail.size());
  ::close(fd);
  ASSERT_TRUE(RunEventsUntil([&] { return QFile::exists(Result(QStringLiteral("Job_1.res"))); }));
  EXPECT_TRUE(ResultLines(Result(QStringLiteral("Job_1.res"))).contains(QStringLiteral("CmdTag=whole")));
}

TEST_F(SessionWatch, AFileMovedInIsTakenAndOtherNamesAreLeft) {
  Start();
  Write(Inbox(QStringLiteral("Job_3.part")), "[Command]\r\nCmd=getmode\r\nCmdTag=moved\r\n");
  Write(Inbox(QStringLiteral("Other_1.cmd")), "[Command]\r\nCmd=getmode\r\n");
  ASSERT_TRUE(QFile::rename(Inbox(QStringLiteral("Job_3.part")), Inbox(QStringLiteral("Job_3.cmd"))));
  ASSERT_TRUE(RunEventsUntil([&] { return QFile::exists(Result(QStringLiteral("Job_3.res"))); }));
  EXPECT_TRUE(ResultLines(Result(QStringLiteral("Job_3.res"))).contains(QStringLiteral("CmdTag=moved")));
  EXPECT_TRUE(QFile::exists(Inbox(QStringLiteral("Other_1.cmd"))));
}

TEST_F(SessionWatch, AWaitingCommandRunsOnceTheStopClearsTheFlag) {
  Start();
  int32_t runs = 0;
  host_.State = 2;
  session_->Handlers[12] = [&](TSessionCommandContext& c) {
    ++runs;
    if (host_.State == 2) {
      session_->SetStopPending(true);
      host_.State = 1;  // the stop is under way
      return;
    }
    c.Lines.append(QStringLiteral("Ok=1"));
  };
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=setmode\r\n");
  ASSERT_TRUE(RunEventsUntil([&] { return runs == 1; }));
  EXPECT_TRUE(session_->IsSessionStopPending());
  EXPECT_TRUE(QFile::exists(Inbox(QStringLiteral("Job_1.cmd"))));
  // The calculation's after-stop step.
  session_->SetStopPending(false);
  ASSERT_TRUE(RunEventsUntil([&] { return QFile::exists(Result(QStringLiteral("Job_1.res"))); }));
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(ResultLines(Result(QStringLiteral("Job_1.res"))).contains(QStringLiteral("Ok=1")));
}

TEST_F(SessionWatch, StopEndsTheThreadWhileFilesKeepArriving) {
  Start("[Session]\r\nInboxDir=in\r\nMaxResults=0\r\n");
  std::atomic<bool> writing{true};
  std::atomic<int32_t> written{0};
  const QString inbox = session_->Folders.Inbox;
  std::thread writer([&] {
    for (int32_t i = 0; writing.load() && i < 100000; ++i) {
      QFile file(inbox + QStringLiteral("/Job_%1.cmd").arg(i, 6, 10, QLatin1Char('0')));
      if (file.open(QIODevice::WriteOnly)) file.write("[Command]\r\nCmd=getmode\r\n");
      written.fetch_add(1);
    }
  });
  const QString first = Result(QStringLiteral("Job_000000.res"));
  ASSERT_TRUE(RunEventsUntil([&] { return written.load() > 50 && QFile::exists(first); }));
  session_->StopSessionWatch();
  EXPECT_FALSE(session_->WatchRunning());
  writing.store(false);
  writer.join();
  // A hand-over the stop dropped never runs later.
  const int32_t left = int32_t(QDir(inbox).entryList({QStringLiteral("*.cmd")}).size());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(int32_t(QDir(inbox).entryList({QStringLiteral("*.cmd")}).size()), left);
}

TEST_F(SessionWatch, AStopBeforeTheMainThreadServesDropsTheHandOver) {
  Start();
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=getmode\r\n");
  // No events run: whether or not the thread has handed the file over yet,
  // nothing is served after the stop.
  session_->StopSessionWatch();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(QFile::exists(Inbox(QStringLiteral("Job_1.cmd"))));
  EXPECT_FALSE(QFile::exists(Result(QStringLiteral("Job_1.res"))));
}

TEST_F(SessionWatch, AQuitStopsTheWatchFromInsideItsOwnHandOver) {
  Start();
  host_.OnQuit = [&] { session_->StopSessionWatch(); };
  Command(QStringLiteral("Job_1.cmd"), "[Command]\r\nCmd=quit\r\n");
  ASSERT_TRUE(RunEventsUntil([&] { return host_.Quits == 1; }));
  EXPECT_FALSE(session_->WatchRunning());
  EXPECT_FALSE(QFile::exists(Path("Job_a.ini")));
}

TEST_F(SessionWatch, AnInboxThatCannotBeWatchedStartsNothing) {
  Write(Path("blocked"), "a file, not a folder");
  Begin("[Session]\r\nInboxDir=blocked\r\n");
  EXPECT_FALSE(session_->StartSessionWatch());
  EXPECT_FALSE(session_->WatchRunning());
}

}  // namespace
