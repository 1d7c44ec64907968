/*
 * Runs WaitForController against a simulated controlling program, so waits of minutes finish
 * without real delay. TFakeController supplies the hooks: reads of the block's words, a clock, a
 * sleep and the retry question all work on its fields. Since time moves only when the wait sleeps,
 * the final clock and the counters show how long it waited and how often it asked.
 */
#include "shell/controller_wait.h"

#include <gtest/gtest.h>

#include "shell/program_globals.h"

namespace {

// A block whose window slot is filled at `fillAt` ms on a clock that the
// sleeps move on.
struct TFakeController {
  uint32_t Size = 283;
  uint64_t FillAt = 0;  // 0: never
  uint64_t Now = 0;
  int Questions = 0;
  bool Answer = true;
  int Sleeps = 0;

  // The hooks capture this object by pointer, so it must outlive the wait, and its counters can be
  // read afterwards.
  TControllerWaitHooks Hooks(bool unattended) {
    TControllerWaitHooks h;
    h.ReadWord = [this](uint32_t offset) -> uint32_t {
      if (offset == 0) return Size;
      // FillAt 0 needs its own check: Now >= 0 holds from the start, so the slot would otherwise
      // look filled at once.
      if (offset == kControllerWindowSlot) return FillAt != 0 && Now >= FillAt ? 77u : 0u;
      return 0;
    };
    h.NowMs = [this] { return Now; };
    h.Sleep = [this](int32_t ms) {
      ++Sleeps;
      Now += uint64_t(ms);
    };
    h.AskRetry = [this] {
      ++Questions;
      return Answer;
    };
    h.Unattended = unattended;
    h.UnattendedLimitMs = 180000;
    return h;
  }
};

TEST(ControllerWait, AFilledSlotEndsTheWaitByTheBlocksVersion) {
  struct Case {
    uint32_t size;
    uint64_t fillAt;
    TControllerWaitResult result;
    int questions;
  } cases[] = {
      {283, 1, TControllerWaitResult::Connected, 0},
      {282, 1, TControllerWaitResult::BadVersion, 0},
      {283, 30000, TControllerWaitResult::Connected, 0},  // after 30 s: no question
      {283, 90000, TControllerWaitResult::Connected, 1},  // one minute passed: asked once
  };
  for (const Case& c : cases) {
    TFakeController controller;
    controller.Size = c.size;
    controller.FillAt = c.fillAt;
    EXPECT_EQ(WaitForController(controller.Hooks(false)), c.result) << c.fillAt;
    EXPECT_EQ(controller.Questions, c.questions) << c.fillAt;
  }
}

TEST(ControllerWait, TheWaitSleepsBetweenLooks) {
  TFakeController controller;
  controller.FillAt = 1000;
  WaitForController(controller.Hooks(false));
  EXPECT_GT(controller.Sleeps, 0);
  // At most 1000 / 20 + 1 = 51 sleeps, which rules out a wait that polls in much shorter steps.
  EXPECT_LE(controller.Sleeps, 1000 / 20 + 1);
}

TEST(ControllerWait, NoAnswerEndsTheWaitOnNoOrAfterTheUnattendedLimit) {
  TFakeController asked;
  asked.Answer = false;
  EXPECT_EQ(WaitForController(asked.Hooks(false)), TControllerWaitResult::GaveUp);
  EXPECT_EQ(asked.Questions, 1);
  EXPECT_GE(asked.Now, kControllerAskPeriodMs);

  TFakeController unattended;
  EXPECT_EQ(WaitForController(unattended.Hooks(true)), TControllerWaitResult::GaveUp);
  EXPECT_EQ(unattended.Questions, 0);
  EXPECT_GE(unattended.Now, 180000u);
  // The limit may be noticed up to one ask period late, plus a small margin.
  EXPECT_LT(unattended.Now, 180000u + kControllerAskPeriodMs + 100);
}

}  // namespace
