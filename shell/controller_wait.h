#pragma once
// Waiting, at start, for a controlling program to fill its window slot in
// the shared block. The wait sleeps between looks (and lets the caller run
// what the main thread owes meanwhile); after each minute it asks the user
// whether to go on, and without a user it gives up after a bounded time
// instead of waiting for ever.

#include <cstdint>
#include <functional>

enum class TControllerWaitResult { Connected, BadVersion, GaveUp };

struct TControllerWaitHooks {
  std::function<uint32_t(uint32_t offset)> ReadWord;  // a 32-bit word of the block
  std::function<uint64_t()> NowMs;
  std::function<void(int32_t ms)> Sleep;
  std::function<bool()> AskRetry;  // "not responding, try again?": true = Yes
  bool Unattended = false;
  uint64_t UnattendedLimitMs = 10 * 60 * 1000;
  int32_t PollMs = 20;
};

// The smallest size word of a controller block this program works with.
constexpr uint32_t kControllerMinBlockSize = 283;
constexpr uint64_t kControllerAskPeriodMs = 60000;
// The block's fourth 32-bit word: the controlling program's process id.
constexpr uint32_t kControllerProcessSlot = 12;

TControllerWaitResult WaitForController(const TControllerWaitHooks& hooks);
