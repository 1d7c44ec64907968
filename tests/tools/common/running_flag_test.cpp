#include "tools/common/running_flag.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include "platform/shared_block_file.h"

namespace {

// A name no other test or program uses. Each flag object holds its own
// open file description, so two objects behave as two programs would.
QString UniqueFlagName() {
  return QStringLiteral("TestRunningFlag$") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(RunningFlag, FirstCreatesLaterJoinAndTestsSeeTheHold) {
  const QString name = UniqueFlagName();
  EXPECT_EQ(TRunningFlag::Test(name), TRunningFlagState::NotHeld);
  // A test leaves nothing behind that a later program could mistake.
  EXPECT_FALSE(QFile::exists(TSharedBlockFile::FilePath(name)));

  TRunningFlag a;
  TRunningFlag b;
  EXPECT_EQ(a.Open(name), TRunningFlagOpen::Created);
  EXPECT_EQ(b.Open(name), TRunningFlagOpen::Existed);
  EXPECT_EQ(TRunningFlag::Test(name), TRunningFlagState::Held);
  EXPECT_TRUE(TRunningFlag::MayBeHeld(name));
  // The test did not take the flag over: it is still held by both.
  a.Close();
  EXPECT_EQ(TRunningFlag::Test(name), TRunningFlagState::Held);
  b.Close();
  EXPECT_EQ(TRunningFlag::Test(name), TRunningFlagState::NotHeld);
  EXPECT_FALSE(TRunningFlag::MayBeHeld(name));

  // Once everybody has let go, the next program founds it anew.
  EXPECT_EQ(b.Open(name), TRunningFlagOpen::Created);
  b.Close();
  QFile::remove(TSharedBlockFile::FilePath(name));
  QFile::remove(TSharedBlockFile::FilePath(name).chopped(4) + QStringLiteral(".lck"));
}

TEST(RunningFlag, ATestThatCannotTellCountsAsHeld) {
  // The flag's file is in the way as a folder: neither a hold nor its
  // absence can be seen.
  const QString name = UniqueFlagName();
  const QString file = TSharedBlockFile::FilePath(name);
  ASSERT_FALSE(file.isEmpty());
  ASSERT_TRUE(QDir().mkdir(file));
  EXPECT_EQ(TRunningFlag::Test(name), TRunningFlagState::Unknown);
  EXPECT_TRUE(TRunningFlag::MayBeHeld(name));
  TRunningFlag flag;
  EXPECT_EQ(flag.Open(name), TRunningFlagOpen::Failed);
  EXPECT_FALSE(flag.IsOpen());
  QDir().rmdir(file);
  QFile::remove(file.chopped(4) + QStringLiteral(".lck"));
}

}  // namespace
