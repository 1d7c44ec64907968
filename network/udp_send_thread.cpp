/*
 * Sends UDP datagrams from a thread of its own, holding back those that count while the window of
 * unanswered ones is full. Callers append to Queue_ through Enqueue; Run takes the front item,
 * passes it to the filter and hands it to sendto. One mutex guards the queue, the window and the
 * state flags, and one condition variable serves both Start, which waits for the socket, and Run,
 * which waits for work. RequestStop has to come before Join, since Run leaves its loop only when
 * Terminate_ is set.
 */
#include "network/udp_send_thread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/file_time.h"

TUDPSendThread::TUDPSendThread(uint32_t bindAddress, int32_t windowLimit, int32_t windowPeriodMs,
                               std::function<bool(const uint8_t*, int32_t)> filter)
    : TUDPSendThread(bindAddress, windowLimit, windowPeriodMs, std::move(filter), nullptr) {}

// Window_ is initialised with a call of Clock_, which works because the class declares Clock_
// before Window_: members are initialised in declaration order, not in the order of this list.
TUDPSendThread::TUDPSendThread(uint32_t bindAddress, int32_t windowLimit, int32_t windowPeriodMs,
                               std::function<bool(const uint8_t*, int32_t)> filter,
                               std::function<uint32_t()> clock)
    : BindAddress_(bindAddress),
      Filter_(std::move(filter)),
      Clock_(clock ? std::move(clock) : std::function<uint32_t()>(&TickCount32)),
      Window_(windowLimit, windowPeriodMs, Clock_()) {}

TUDPSendThread::~TUDPSendThread() {
  RequestStop();
  Join();
}

bool TUDPSendThread::Start() {
  Thread_ = std::thread([this] { Run(); });
  std::unique_lock<std::mutex> lock(Mutex_);
  Wake_.wait(lock, [this] { return Running_ || Failed_; });
  return !Failed_;
}

void TUDPSendThread::RequestStop() {
  std::lock_guard<std::mutex> lock(Mutex_);
  Terminate_ = true;
  WakeSignalled_ = true;
  Wake_.notify_all();
}

void TUDPSendThread::Join() {
  if (Thread_.joinable()) Thread_.join();
}

void TUDPSendThread::Enqueue(uint32_t address, int32_t port, bool counts, const uint8_t* data,
                             int32_t length) {
  TItem item;
  item.Address = address;
  item.Port = port;
  item.Counts = counts;
  item.Data.assign(data, data + std::max(length, 0));
  std::lock_guard<std::mutex> lock(Mutex_);
  if (item.Counts) ++CountingQueued_;
  Queue_.push_back(std::move(item));
  // The flag stays set until Run next gets to its wait, so an item queued while Run is busy in
  // sendto is not slept over.
  WakeSignalled_ = true;
  Wake_.notify_all();
}

void TUDPSendThread::OpenWindow() {
  std::lock_guard<std::mutex> lock(Mutex_);
  if (Window_.Answered()) {
    WakeSignalled_ = true;
    Wake_.notify_all();
  }
}

void TUDPSendThread::Wake() {
  std::lock_guard<std::mutex> lock(Mutex_);
  WakeSignalled_ = true;
  Wake_.notify_all();
}

void TUDPSendThread::Statistics(int32_t& inFlight, int32_t& windowLimit, int32_t& queueLength) {
  std::lock_guard<std::mutex> lock(Mutex_);
  inFlight = Window_.InFlight();
  windowLimit = Window_.Limit();
  queueLength = int32_t(Queue_.size());
}

int32_t TUDPSendThread::Room() {
  std::lock_guard<std::mutex> lock(Mutex_);
  // The period rule is applied here too: the thread may be asleep.
  Window_.Tick(Clock_());
  // With a limit of 8, 5 in flight and 2 counting items queued, 1 place is left. The result never
  // goes below 0.
  return std::max(0, Window_.Limit() - Window_.InFlight() - CountingQueued_);
}

void TUDPSendThread::Run() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd >= 0 && BindAddress_ != htonl(INADDR_ANY)) {
    // Only the address is given; the port stays 0, so the system picks a free one.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = BindAddress_;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      std::lock_guard<std::mutex> lock(Mutex_);
      Failed_ = true;
      Wake_.notify_all();
      return;
    }
  }
  {
    std::lock_guard<std::mutex> lock(Mutex_);
    if (fd < 0) {
      Failed_ = true;
    } else {
      Running_ = true;
    }
    Wake_.notify_all();
    if (fd < 0) return;
  }
  for (;;) {
    TItem item;
    bool haveItem = false;
    bool more = false;
    uint32_t waitMs = 1000;
    {
      std::lock_guard<std::mutex> lock(Mutex_);
      // Looked at before the queue, so datagrams still queued at a stop are not sent. Leaving the
      // block releases this lock, which is taken again after the loop.
      if (Terminate_) break;
      const uint32_t now = Clock_();
      Window_.Tick(now);
      // Only datagrams that count are held back by a full window; the
      // others wait behind a held-back one.
      if (!Queue_.empty() && (!Queue_.front().Counts || Window_.HasRoom())) {
        item = std::move(Queue_.front());
        Queue_.pop_front();
        haveItem = true;
        more = !Queue_.empty();
        if (item.Counts) {
          // Counted under the same lock that found the room and before the filter runs, so a
          // datagram the filter drops still holds its place until an answer or the period rule
          // frees it.
          Window_.Sent();
          --CountingQueued_;
        }
      } else if (!Queue_.empty()) {
        // Held back: wake when the period rule opens the window.
        waitMs = std::min<uint32_t>(1000, Window_.MsToNextPeriod(now));
      }
    }
    if (haveItem) {
      // The lock is not held from here to the wait, so a slow filter or sendto does not block
      // Enqueue or the statistics.
      if (!Filter_ || Filter_(item.Data.data(), int32_t(item.Data.size()))) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = item.Address;
        to.sin_port = htons(uint16_t(item.Port));
        (void)::sendto(fd, item.Data.data(), item.Data.size(), 0,
                       reinterpret_cast<sockaddr*>(&to), sizeof to);
      }
      // No yield here: on a busy machine sched_yield gives away whole time
      // slices, and every datagram of a package would wait for them.
      if (more) continue;
    }
    std::unique_lock<std::mutex> lock(Mutex_);
    Wake_.wait_for(lock, std::chrono::milliseconds(waitMs),
                   [this] { return WakeSignalled_ || Terminate_; });
    WakeSignalled_ = false;
  }
  ::close(fd);
  std::lock_guard<std::mutex> lock(Mutex_);
  Running_ = false;
}
