#pragma once
// The program's UDP controller: one receive thread bound to the UDP port that
// other copies send to, one send thread, shared by every exchange. Every
// operation but Enqueue, DatagramArrived, ResolveAddress, BoundPort and
// Statistics runs on the main thread.

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/udp_datagram_port.h"

class TUDPExchangeList;
class TUDPReceiveThread;
class TUDPSendThread;

class TUDPController : public TUDPDatagramPort {
 public:
  TUDPController();
  // Stops the threads and, when the socket layer was started through this
  // controller, cleans it up once.
  ~TUDPController() override;

  // Counted start and clean-up of the socket layer (nothing to do on this
  // platform but count).
  bool Startup();
  void Cleanup();
  int32_t StartupCount() const { return StartupCount_; }

  // Stops what runs, then starts the send and the receive thread, the latter
  // bound to `port` (0: the system chooses) on `bindAddress` (network order).
  // False, with no thread left running, when a socket cannot be made or bound.
  bool Start(TUDPExchangeList& list, int32_t port, uint32_t bindAddress = htonl(INADDR_ANY));
  // Ends both threads; a hand-over to the main thread that the receive thread
  // has begun is served (and goes nowhere), so stopping never deadlocks.
  // The threads are always waited for; `wait` is kept for the callers.
  void Stop(bool wait = true);
  bool Started() const { return Started_; }

  uint32_t ResolveAddress(const std::string& text) override;
  void Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data,
               int32_t length) override;
  void DatagramArrived() override;
  // 0 without a send thread (nothing would leave).
  int32_t SendRoom() override;

  // The receive thread's port, 0 without one.
  int32_t BoundPort() const;
  // False (and zeros) without a send thread.
  bool Statistics(int32_t& inFlight, int32_t& windowLimit, int32_t& queueLength) const;
  int32_t ReceiveBufferSize() const;

  // Taken by the next Start.
  int32_t WindowLimit = 50;
  int32_t WindowPeriodMs = 1000;
  // Sees every datagram on the send thread before it leaves; false drops it
  // (tests stand for a lossy network with it).
  std::function<bool(const uint8_t*, int32_t)> SendFilter;

 private:
  std::unique_ptr<TUDPReceiveThread> Receiver_;
  std::unique_ptr<TUDPSendThread> Sender_;
  int32_t StartupCount_ = 0;
  bool Started_ = false;
};
