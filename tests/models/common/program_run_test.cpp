// Programs started without a shell: found on PATH, their output collected
// up to a limit, their exit status taken, and one that does not end
// stopped when its time is up.

#include "program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zpxcommon::FindOnPath;
using zpxcommon::RunProgram;
using zpxcommon::TProgramRun;

TEST(ProgramRun, OutputExitStatusAndTheEndOfTime) {
  // Output beyond the limit is read and dropped: the program still ends.
  struct Case {
    std::vector<std::string> Arguments;
    size_t Limit;
    bool Finished;
    int ExitCode;
    std::string Output;
  } const cases[] = {
      // Arguments reach the program as they are: no shell takes them apart.
      {{"echo", "a  b", "$HOME", "`x`;|"}, 1000, true, 0, "a  b $HOME `x`;|\n"},
      {{"false"}, 1000, true, 1, ""},
      // Standard input is empty: a program reading it ends at once.
      {{"cat"}, 1000, true, 0, ""},
      {{"seq", "1000"}, 6, true, 0, "1\n2\n3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    const std::string program = FindOnPath(c.Arguments[0]);
    ASSERT_FALSE(program.empty());
    // Time enough for any load: these end by themselves.
    const TProgramRun run = RunProgram(program, c.Arguments, 600, c.Limit);
    EXPECT_TRUE(run.Started);
    EXPECT_EQ(run.Finished, c.Finished);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Output, c.Output);
  }

  // A program that never ends is stopped when its time is up; whatever it
  // wrote by then is kept up to the limit.
  const TProgramRun endless = RunProgram(FindOnPath("yes"), {"yes", "z"}, 1, 10);
  EXPECT_TRUE(endless.Started);
  EXPECT_FALSE(endless.Finished);
  EXPECT_LE(endless.Output.size(), 10u);
  EXPECT_EQ(endless.Output, std::string("z\nz\nz\nz\nz\n").substr(0, endless.Output.size()));
}

TEST(ProgramRun, WhatIsNotAnExecutableIsNotStarted) {
  EXPECT_EQ(FindOnPath("zpx-no-such-program"), "");
  EXPECT_EQ(FindOnPath("/etc/hostname-zpx-missing"), "");
  // A folder of PATH is no program.
  EXPECT_EQ(FindOnPath("/tmp"), "");
  EXPECT_FALSE(RunProgram("/zpx/no/such/program", {"program"}, 2, 100).Started);
}

}  // namespace
