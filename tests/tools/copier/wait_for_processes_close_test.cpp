// The processes the copier waits for: at most 64, a process that does not
// exist is refused, and one that has ended is let go.

#include "tools/copier/wait_for_processes_close.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace copier {
namespace {

TEST(WaitForProcessesClose, HoldsAtMost64LiveProcesses) {
  TWaitForProcessesClose watched;
  const uint32_t self = static_cast<uint32_t>(::getpid());
  for (int i = 0; i < kMaxWatchedProcesses; ++i) EXPECT_TRUE(watched.Add(self)) << i;
  EXPECT_FALSE(watched.Add(self));
  EXPECT_EQ(watched.Count(), kMaxWatchedProcesses);
  watched.Remove(kMaxWatchedProcesses);  // out of range: nothing
  watched.Remove(-1);
  EXPECT_EQ(watched.Count(), kMaxWatchedProcesses);
  watched.Remove(3);
  EXPECT_EQ(watched.Count(), kMaxWatchedProcesses - 1);
  EXPECT_FALSE(watched.DropEnded());  // this process still runs
  EXPECT_EQ(watched.Count(), kMaxWatchedProcesses - 1);
  EXPECT_FALSE(TWaitForProcessesClose().Add(0));
}

TEST(WaitForProcessesClose, AnEndedProcessIsLetGoAndAGoneOneRefused) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  TWaitForProcessesClose watched;
  ASSERT_TRUE(watched.Add(static_cast<uint32_t>(::getpid())));
  // Watched before it is reaped (it may already have ended): it counts.
  EXPECT_TRUE(watched.Add(static_cast<uint32_t>(child)));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(watched.Count(), 2);
  EXPECT_FALSE(watched.DropEnded());  // this process is left
  EXPECT_EQ(watched.Count(), 1);
  watched.Remove(0);
  EXPECT_TRUE(watched.DropEnded());
  // Reaped, the id names no process any more.
  EXPECT_FALSE(watched.Add(static_cast<uint32_t>(child)));
}

}  // namespace
}  // namespace copier
