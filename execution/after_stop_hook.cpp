/*
 * Holds one replaceable hook, loaded once per run and called unless it is null.
 */
#include "execution/after_stop_hook.h"

#include <atomic>

namespace {

std::atomic<void (*)()> gAfterStopHook{nullptr};

}  // namespace

void SetAfterStopHook(void (*hook)()) { gAfterStopHook.store(hook); }

void RunAfterStopHook() {
  if (void (*hook)() = gAfterStopHook.load()) hook();
}
