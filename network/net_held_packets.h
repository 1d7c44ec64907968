#pragma once
// The packets for one peer that answer deliveries this program's blocks
// took during a calculation: they wait, in order, until a cycle has run
// after the delivery each answers (see net_cycle_wait.h), then go on to the
// peer's queue. Packets that answer later deliveries wait behind them, so
// that answers leave in the order of the deliveries. Main thread only.

#include <cstdint>
#include <deque>

#include "network/net_cycle_wait.h"
#include "network/network_queue.h"

class TNetHeldPackets {
 public:
  // Takes every packet of `packets`, the answers to one delivery: onto
  // `queue` at once, or here while the delivery waits for its cycle
  // (`taken`: this program's blocks took it, and a calculation runs) or
  // older answers still wait.
  void Take(TNetworkQueue& packets, TNetworkQueue& queue, bool taken);
  // Moves the packets whose cycle came to `queue`; whether any still wait.
  bool Release(TNetworkQueue& queue);
  void Clear();

  int32_t Count() const { return Held_.Count(); }
  int64_t Bytes() const { return Held_.Bytes(); }

 private:
  struct TGroup {
    TNetCycleMark Mark;
    int32_t Packets = 0;
  };
  TNetworkQueue Held_;
  std::deque<TGroup> Groups_;
};
