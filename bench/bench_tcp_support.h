#pragma once
// What the TCP benchmarks share: blocks on the ends of a channel, block
// calls that echo at one block and count at the other, waiting in the
// event loop with a bound, and plain loopback sockets for the baselines.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/installed_slot.h"
#include "network/net_block_calls.h"
#include "network/net_manager.h"
#include "network/network_settings.h"
#include "scheme/block.h"

class TBenchNetBlock : public TBlock {
 public:
  explicit TBenchNetBlock(const char* name) : TBlock(nullptr, name) {}
  int32_t GetKind() const override { return bkModel; }
};

// The echoing block sends back what it gets (while Echo is on); any other
// block counts what comes.
class TBenchNetCalls : public TNetBlockCalls {
 public:
  void Connect(TBlock*, const TNetLinkNotice&, bool, bool) override {}
  void DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t, uint64_t,
                    const void* bytes, int32_t size, const std::string&, int32_t id) override;
  void Error(TBlock*, const TNetLinkNotice&, uint64_t, uint64_t, int32_t) override {}
  void Accept(TBlock*, const TNetLinkNotice&, int32_t) override {}

  TBlock* Echoing = nullptr;
  bool Echo = true;
  int64_t EchoingGot = 0;
  int64_t Got = 0;
};

// Runs the event loop until `condition` holds; false after `boundMs`.
// WaitForMoreEvents sleeps until there is something (for a benchmark with
// another process, which spinning would rob of the processor);
// AllEvents spins.
template <class TCondition>
bool BenchWaitFor(TCondition condition, int64_t boundMs = 10000,
                  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(flags);
  }
  return true;
}

// A client side of this process: UDP off, `calls` installed, a network
// manager as the connections list's window; all of it put back when it
// goes.
class TBenchNetClient {
 public:
  explicit TBenchNetClient(TNetBlockCalls* calls);
  ~TBenchNetClient();
  TBenchNetClient(const TBenchNetClient&) = delete;
  TBenchNetClient& operator=(const TBenchNetClient&) = delete;
  // Registers `block` for `channel` at 127.0.0.1:`port` and waits, asleep
  // in the event loop, until the server granted the channel; the entry, or
  // -1 after `boundMs`.
  int32_t Connect(int32_t port, TBlock* block, const char* channel, int64_t boundMs);

 private:
  TNetworkSettings Saved_;
  std::unique_ptr<TNetManager> Manager_;
  std::optional<TInstallScope<TNetBlockCalls*>> callsInstalled_;
};

// Reads exactly `size` bytes; false when the socket ends or fails first.
bool BenchReadAll(int fd, uint8_t* into, size_t size);
// A listening socket at 127.0.0.1 on a port the system chooses.
int BenchLoopbackListener(int32_t* port);
// A socket connected to 127.0.0.1:`port`, or -1.
int BenchLoopbackConnect(int32_t port);
// Sends without delay, as the sides set their sockets.
void BenchNoDelay(int fd);
