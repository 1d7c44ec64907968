// The inbox watch as a reader of dropped files relies on it: a file is
// "unfinished" from its creation until its writer closes it, a file moved
// in never is, and taking the changes says whether any arrived, so that a
// reader who listed the folder before them lists it again.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/inbox_watch.h"

namespace {

TEST(InboxWatch, AFileIsUnfinishedUntilItsWriterClosesIt) {
  QTemporaryDir dir;
  TInboxWatch watch;
  ASSERT_TRUE(watch.Open(dir.path()));
  EXPECT_FALSE(watch.Drain()) << "nothing has changed yet";

  const QByteArray path = (dir.path() + QStringLiteral("/Job_1.cmd")).toLocal8Bit();
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "[Command]\r\n", 11), 11);
  EXPECT_TRUE(watch.Drain());
  EXPECT_TRUE(watch.Unfinished(QStringLiteral("Job_1.cmd")));
  EXPECT_FALSE(watch.Drain()) << "the changes were taken";
  ASSERT_EQ(::close(fd), 0);
  EXPECT_TRUE(watch.Drain());
  EXPECT_FALSE(watch.Unfinished(QStringLiteral("Job_1.cmd")));
}

TEST(InboxWatch, AFileMovedInIsNeverUnfinished) {
  QTemporaryDir dir;
  TInboxWatch watch;
  ASSERT_TRUE(watch.Open(dir.path()));
  const QString written = dir.path() + QStringLiteral("/Job_2.tmp");
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Command]\r\n");
  ASSERT_TRUE(watch.Drain());
  ASSERT_TRUE(watch.Unfinished(QStringLiteral("Job_2.tmp")));
  file.close();
  ASSERT_TRUE(QFile::rename(written, dir.path() + QStringLiteral("/Job_2.cmd")));
  // The move arrives with the drain that follows it: a reader that listed
  // the folder just before it learns that it must list again.
  EXPECT_TRUE(watch.Drain());
  EXPECT_FALSE(watch.Unfinished(QStringLiteral("Job_2.cmd")));
  EXPECT_FALSE(watch.Unfinished(QStringLiteral("Job_2.tmp")));
}

TEST(InboxWatch, AWakeEndsTheWaitAndAClosedWatchTakesNothing) {
  QTemporaryDir dir;
  TInboxWatch watch;
  ASSERT_TRUE(watch.Open(dir.path()));
  watch.Wake();
  EXPECT_EQ(watch.Wait(-1), TInboxWatch::TWake::Woken);
  EXPECT_EQ(watch.Wait(0), TInboxWatch::TWake::TimedOut);
  watch.Close();
  EXPECT_FALSE(watch.Drain());
  EXPECT_EQ(watch.Wait(0), TInboxWatch::TWake::Failed);
  EXPECT_FALSE(watch.Open(dir.path() + QStringLiteral("/missing")));
}

}  // namespace

namespace {

// The folder's entries other than "." and "..".
QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

// A missing folder is made already watched: a file written into it the
// moment it appears is unfinished until closed, and the folder's own move
// into place is no end of the watch. An existing folder is watched as it
// is, and a name taken by a file is refused.
TEST(InboxWatch, AFolderMadeByTheWatchIsWatchedFromTheMomentItAppears) {
  QTemporaryDir dir;
  const QString inbox = dir.path() + QStringLiteral("/session/in");
  TInboxWatch watch;
  ASSERT_TRUE(watch.OpenCreating(inbox));
  EXPECT_EQ(EntriesOf(dir.path() + QStringLiteral("/session")), QStringList{QStringLiteral("in")})
      << "the passing name is gone";
  const QByteArray path = (inbox + QStringLiteral("/Job_1.cmd")).toLocal8Bit();
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "[Command]\r\n", 11), 11);
  EXPECT_EQ(watch.Wait(0), TInboxWatch::TWake::Changed);
  EXPECT_TRUE(watch.Unfinished(QStringLiteral("Job_1.cmd")));
  ASSERT_EQ(::close(fd), 0);
  EXPECT_EQ(watch.Wait(1000), TInboxWatch::TWake::Changed);
  EXPECT_FALSE(watch.Unfinished(QStringLiteral("Job_1.cmd")));
  // A later move of the folder itself still ends the watch.
  ASSERT_TRUE(QDir().rename(inbox, inbox + QStringLiteral("2")));
  EXPECT_EQ(watch.Wait(1000), TInboxWatch::TWake::Failed);
  watch.Close();

  TInboxWatch existing;
  EXPECT_TRUE(existing.OpenCreating(inbox + QStringLiteral("2")));
  const QString file = dir.path() + QStringLiteral("/plain");
  QFile(file).open(QIODevice::WriteOnly);
  TInboxWatch refused;
  EXPECT_FALSE(refused.OpenCreating(file));
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{QStringLiteral("plain"), QStringLiteral("session")}))
      << "no passing folder is left behind";
}
