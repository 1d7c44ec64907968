#pragma once
// What a block keeps of its refresh timers and its items. The timers and
// the item kinds belong to the engine, which derives from these.

#include <cstdint>
#include <string>

// Bits of a block's data flags: its window refresh is held (a model
// switched it off), and a refresh came while it was held.
constexpr uint32_t kBlockRefreshHeld = 0x08;
constexpr uint32_t kBlockRefreshPending = 0x10;

// A refresh timer of a block (the engine's timer derives from it).
class TWinRefreshTimer {
 public:
  virtual ~TWinRefreshTimer() = default;
  uint8_t Pending = 0;        // a refresh it caused is held
  double AverageTime = -1.0;  // moving average of the refresh time, ms
};

// Something a model registered with its block through a service function;
// the block owns it.
class TBlockItem {
 public:
  virtual ~TBlockItem() = default;
  // 1 menu item, 2 function provider, 3 remote operation set, 4 content
  // change sender, 5 shared memory area, 6 use of a shared memory area.
  virtual int32_t Kind() const = 0;
  // Function id of a function-provider item; name of a remote operation set.
  virtual int32_t FunctionId() const { return 0; }
  virtual std::string Name() const { return std::string(); }
  // The model of `block` is being released: every item hears it, in list
  // order, before the items that are not kept are destroyed.
  virtual void Detach(class TBlock* block) {}
  bool Keep = false;  // survives the release of the block's model
};
