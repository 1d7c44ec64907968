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
      // A program that never ends is stopped; its output is cut at the limit.
      {{"yes", "z"}, 10, false, -1, "z\nz\nz\nz\nz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    const std::string program = FindOnPath(c.Arguments[0]);
    ASSERT_FALSE(program.empty());
    const TProgramRun run = RunProgram(program, c.Arguments, 2, c.Limit);
    EXPECT_TRUE(run.Started);
    EXPECT_EQ(run.Finished, c.Finished);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Output, c.Output);
  }
}

TEST(ProgramRun, WhatIsNotAnExecutableIsNotStarted) {
  EXPECT_EQ(FindOnPath("zpx-no-such-program"), "");
  EXPECT_EQ(FindOnPath("/etc/hostname-zpx-missing"), "");
  // A folder of PATH is no program.
  EXPECT_EQ(FindOnPath("/tmp"), "");
  EXPECT_FALSE(RunProgram("/zpx/no/such/program", {"program"}, 2, 100).Started);
}

}  // namespace
