/*
 * Polls the window slot until it is filled, then judges the block by its size word.
 */
#include "shell/controller_wait.h"

#include "shell/program_globals.h"

TControllerWaitResult WaitForController(const TControllerWaitHooks& hooks) {
  const uint64_t begin = hooks.NowMs();
  uint64_t periodStart = begin;
  for (;;) {
    if (hooks.ReadWord(kControllerWindowSlot) != 0) {
      return hooks.ReadWord(0) >= kControllerMinBlockSize ? TControllerWaitResult::Connected
                                                          : TControllerWaitResult::BadVersion;
    }
    const uint64_t now = hooks.NowMs();
    // An unattended limit is tested only when a period ends: 90 seconds would give up at about
    // 120.
    if (now - periodStart >= kControllerAskPeriodMs) {
      if (hooks.Unattended) {
        if (now - begin >= hooks.UnattendedLimitMs) return TControllerWaitResult::GaveUp;
      } else if (!hooks.AskRetry || !hooks.AskRetry()) {
        return TControllerWaitResult::GaveUp;
      }
      // Read afresh, so time spent on the question doesn't count.
      periodStart = hooks.NowMs();
    }
    hooks.Sleep(hooks.PollMs);
  }
}
