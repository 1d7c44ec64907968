#include "network/udp_receive_thread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "execution/main_thread_calls.h"
#include "network/udp_exchange_list.h"

struct TUDPReceiveThread::TState {
  std::atomic<TUDPExchangeList*> List{nullptr};
  std::atomic<int32_t> Port{0};
  uint32_t BindAddress = 0;
  std::atomic<bool> Terminate{false};
  std::atomic<int32_t> BufferSize{kInitialBufferSize};
  std::atomic<bool> InHandOver{false};
  int WakeFd = -1;  // an eventfd that ends the wait at once
  std::mutex Mutex;
  std::condition_variable Ready;
  bool Listening = false;
  bool Failed = false;
  bool Ended = false;

  ~TState() {
    if (WakeFd >= 0) ::close(WakeFd);
  }
};

namespace {

// At most this many bytes of datagrams go to the main thread in one hand-over.
constexpr size_t kUdpReceiveBatchBytes = 256 * 1024;

void RunUdpReceiveLoop(const std::shared_ptr<TUDPReceiveThread::TState>& state);

}  // namespace

TUDPReceiveThread::TUDPReceiveThread(TUDPExchangeList* list, int32_t port, uint32_t bindAddress)
    : State_(std::make_shared<TState>()) {
  State_->List = list;
  State_->Port = port;
  State_->BindAddress = bindAddress;
  State_->WakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

TUDPReceiveThread::~TUDPReceiveThread() {
  RequestStop();
  Join();
}

bool TUDPReceiveThread::Start() {
  if (State_->WakeFd < 0) return false;
  Thread_ = std::thread([state = State_] { RunUdpReceiveLoop(state); });
  std::unique_lock<std::mutex> lock(State_->Mutex);
  State_->Ready.wait(lock, [this] { return State_->Listening || State_->Failed; });
  return !State_->Failed;
}

void TUDPReceiveThread::RequestStop() {
  State_->List = nullptr;
  State_->Terminate = true;
  if (State_->WakeFd >= 0) {
    const uint64_t one = 1;
    (void)!::write(State_->WakeFd, &one, sizeof one);
  }
}

void TUDPReceiveThread::Join() {
  if (!Thread_.joinable()) return;
  if (State_->InHandOver) {
    Thread_.detach();
    return;
  }
  for (;;) {
    RunMainThreadCalls();
    std::unique_lock<std::mutex> lock(State_->Mutex);
    if (State_->Ready.wait_for(lock, std::chrono::milliseconds(2),
                               [this] { return State_->Ended; }))
      break;
  }
  Thread_.join();
}

int32_t TUDPReceiveThread::Port() const { return State_->Port; }
int32_t TUDPReceiveThread::BufferSize() const { return State_->BufferSize; }
bool TUDPReceiveThread::InHandOver() const { return State_->InHandOver; }

namespace {

void EndUdpReceiveThread(TUDPReceiveThread::TState& state, bool failed) {
  std::lock_guard<std::mutex> lock(state.Mutex);
  if (failed) state.Failed = true;
  state.Listening = false;
  state.Ended = true;
  state.Ready.notify_all();
}

void RunUdpReceiveLoop(const std::shared_ptr<TUDPReceiveThread::TState>& shared) {
  TUDPReceiveThread::TState& state = *shared;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd < 0) return EndUdpReceiveThread(state, true);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = state.BindAddress;
  local.sin_port = htons(uint16_t(state.Port.load()));
  socklen_t length = sizeof local;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
    ::close(fd);
    return EndUdpReceiveThread(state, true);
  }
  state.Port = ntohs(local.sin_port);
  // Datagrams waiting in the socket are read one after another into a
  // batch (each in a slot of the datagram buffer's size) and handed over
  // together: one wait for the main thread serves them all, in order.
  int32_t bufferSize = TUDPReceiveThread::kInitialBufferSize;
  std::vector<uint8_t> batch;
  struct TReceived {
    size_t Offset, Length;
    TUDPSource Source;
  };
  std::vector<TReceived> datagrams;
  {
    std::lock_guard<std::mutex> lock(state.Mutex);
    state.Listening = true;
    state.Ready.notify_all();
  }
  bool failed = false;
  while (!state.Terminate) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {state.WakeFd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, 5000);
    if (ready < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    if (ready == 0 || !(fds[0].revents & POLLIN)) continue;
    datagrams.clear();
    size_t used = 0;
    while (used + size_t(bufferSize) <= kUdpReceiveBatchBytes || datagrams.empty()) {
      if (batch.size() < used + size_t(bufferSize)) batch.resize(used + size_t(bufferSize));
      // MSG_TRUNC gives the datagram's real length, so a datagram larger
      // than the buffer is known as such (it is lost; the buffer grows for
      // the next ones).
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got = ::recvfrom(fd, batch.data() + used, size_t(bufferSize),
                                     MSG_TRUNC | MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got < 0) break;
      if (got > bufferSize) {
        if (bufferSize < TUDPReceiveThread::kBufferGrowthLimit) {
          bufferSize *= 2;
          state.BufferSize = bufferSize;
        }
        continue;
      }
      TUDPSource source;
      if (fromLength >= sizeof from && from.sin_family == AF_INET) {
        source.Address = from.sin_addr.s_addr;
        source.Port = ntohs(from.sin_port);
        source.Known = true;
      }
      datagrams.push_back({used, size_t(got), source});
      used += size_t(got);
    }
    if (datagrams.empty()) continue;
    if (state.Terminate) break;
    try {
      CallOnMainThread([&state, &batch, &datagrams] {
        TUDPExchangeList* list = state.List;
        state.InHandOver = true;
        try {
          // The list is looked at before each datagram: a stop from inside
          // the hand-over takes it away.
          for (const TReceived& d : datagrams) {
            if (!list) break;
            DispatchDatagram(*list, batch.data() + d.Offset, d.Length, d.Source);
            list = state.List;
          }
          // What arrived opened the send window: what waited for it goes
          // now, a window's worth at most, so the hand-over stays short.
          if (list) ServiceExchanges(*list);
        } catch (...) {
          state.InHandOver = false;
          throw;
        }
        state.InHandOver = false;
      });
    } catch (...) {
      // What failed while the datagrams were handled loses those datagrams.
    }
  }
  ::close(fd);
  EndUdpReceiveThread(state, failed);
}

}  // namespace
