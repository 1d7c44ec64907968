/*
 * Sets up the client end of the TCP benchmarks inside this process, along with the plain loopback
 * sockets used as baselines. A client swaps in its settings, block calls and window when it is
 * made, so it has to exist before a block is connected and outlive the traffic. Connecting
 * registers the block and then runs the event loop until the channel is granted; data that arrives
 * reaches the block calls, which echo it or count it.
 */
#include "bench_tcp_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/installed_slot.h"
#include "network/net_client_side.h"
#include "network/network_conn_list.h"

TBenchNetClient::TBenchNetClient(TNetBlockCalls* calls) : Saved_(CurrentNetworkSettings()) {
  TNetworkSettings s = Saved_;
  s.AllowUDP = false;
  SetNetworkSettings(s);
  callsInstalled_.emplace(InstallNetBlockCalls, calls);
  Manager_ = std::make_unique<TNetManager>();
  NetworkConnList().SetWindow(Manager_.get());
}

TBenchNetClient::~TBenchNetClient() {
  // Undone in the reverse order of the constructor: the list lets go of its window before the
  // manager behind that pointer is destroyed.
  NetworkConnList().SetWindow(nullptr);
  NetworkConnList().Clear();
  Manager_.reset();
  callsInstalled_.reset();
  SetNetworkSettings(Saved_);
}

int32_t TBenchNetClient::Connect(int32_t port, TBlock* block, const char* channel,
                                 int64_t boundMs) {
  const int32_t entry = NetworkConnList().AddClient("127.0.0.1", port, true, block, channel);
  const bool granted = BenchWaitFor(
      [&] {
        TNetClientSide* client = Manager_->ClientSide(0);
        // Looks at the first client side and wants exactly one channel line, so a second channel
        // on that side makes two lines and the wait ends in -1.
        return client && client->ChannelLines().size() == 1;
      },
      boundMs, QEventLoop::WaitForMoreEvents);
  return granted ? entry : -1;
}

void TBenchNetCalls::DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t, uint64_t,
                                  const void* bytes, int32_t size, const std::string&,
                                  int32_t id) {
  if (block != Echoing) {
    ++Got;
    return;
  }
  ++EchoingGot;
  if (Echo)
    NetworkConnList().SendData(link.ConnId, 2, TNetworkPointer(), TNetworkPointer(), Echoing, size,
                               bytes, std::string(), id);
}

bool BenchReadAll(int fd, uint8_t* into, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::recv(fd, into + got, size - got, 0);
    // Zero means the peer closed the stream and a negative result an error; bytes already read
    // stay in the buffer.
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

namespace {
sockaddr_in BenchLoopbackAddress(int32_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}
}  // namespace

int BenchLoopbackListener(int32_t* port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = BenchLoopbackAddress(0);
  socklen_t length = sizeof(a);
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  ::listen(listener, 1);
  // The bind asked for port 0, so the number really given is known only by reading the address
  // back.
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
  *port = ntohs(a.sin_port);
  return listener;
}

int BenchLoopbackConnect(int32_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in a = BenchLoopbackAddress(port);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void BenchNoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}
