// The command queue of a run without windows: what a model queues runs
// once the queue is served, a start goes through the scheme's switches
// while the run lasts and not after it, a save without a name goes to the
// scheme's own file, and a close ends the run for good.

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include "scheme/macro_block.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "service_api/zpx_model_api.h"
#include "shell/scheme_modes.h"
#include "shell/windowless_commands.h"
#include "scheme_test_hosts.h"

namespace {

struct TWindowlessCommandsFixture {
  TRecordingModesHost host;
  TSchemeModes modes{&host};
  std::vector<QString> saves;
  TWindowlessCommands commands{&host.RootBlock, modes, QStringLiteral("/data/scheme.txt"),
                               [this](const QString& file) { saves.push_back(file); }, stderr};
};

}  // namespace

TEST(WindowlessCommands, AModelsStartRunsThroughTheSwitchesOnlyWhileTheRunLasts) {
  ModelCommandQueue().Clear();
  TWindowlessCommandsFixture f;
  zpxStartCalc();
  EXPECT_TRUE(f.host.Runs.empty()) << "the start waits for the queue";
  f.commands.Serve();
  EXPECT_TRUE(f.modes.CalcMode());
  EXPECT_EQ(f.host.Runs, std::vector<std::string>{"run"});
  f.commands.EndRun();
  zpxStartCalc();
  f.commands.Serve();
  EXPECT_EQ(f.host.Runs.size(), 1u) << "a start after the run's cycles does nothing";
}

TEST(WindowlessCommands, QueuedSavesGoToTheNamedFileOrTheSchemesOwn) {
  ModelCommandQueue().Clear();
  TWindowlessCommandsFixture f;
  zpxExecuteCommandA(2, 2, "/data/copy.txt", nullptr);
  zpxExecuteCommandA(2, 2, nullptr, nullptr);
  EXPECT_TRUE(f.saves.empty());
  f.commands.Serve();
  ASSERT_EQ(f.saves.size(), 2u);
  EXPECT_EQ(f.saves[0], QStringLiteral("/data/copy.txt"));
  EXPECT_EQ(f.saves[1], QStringLiteral("/data/scheme.txt"));
}

TEST(WindowlessCommands, AQueuedCloseEndsTheRunAndLaterStartsAreDropped) {
  ModelCommandQueue().Clear();
  TWindowlessCommandsFixture f;
  zpxExecuteCommandW(11, 0, nullptr, nullptr);
  zpxStartCalc();
  f.commands.Serve();
  EXPECT_TRUE(f.commands.CloseAsked());
  EXPECT_TRUE(f.host.Runs.empty());
}

TEST(WindowlessCommands, TheHostsGoBackWhenTheRunEnds) {
  TCalcControlHost* control = CalcControlHost();
  TModelWindowHost* windows = ModelWindowHost();
  {
    TWindowlessCommandsFixture f;
    EXPECT_NE(CalcControlHost(), control);
    EXPECT_NE(ModelWindowHost(), windows);
    zpxStartCalc();
  }
  EXPECT_EQ(CalcControlHost(), control);
  EXPECT_EQ(ModelWindowHost(), windows);
  EXPECT_EQ(ModelCommandQueue().Count(), 0) << "the scheme's commands go with it";
}
