// Reliable packages through two UDP exchanges on the loopback address (data
// one way, acknowledgements back, each datagram handed over to the main
// thread), next to a plain sendto/recvfrom echo of the same sizes between
// two sockets: the baseline of what the loopback itself gives.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "bench_application.h"
#include "execution/engine_messages.h"
#include "network/udp_controller.h"
#include "network/udp_exchange.h"
#include "network/udp_exchange_list.h"

namespace {

class TBenchUdpExchange : public TUDPExchange {
 public:
  int64_t Delivered = 0;

 protected:
  void PackageReceived(const uint8_t*, size_t) override { ++Delivered; }
};

// Packages of state.range(0) bytes with the datagram size state.range(1),
// up to 32 unacknowledged at a time.
void BM_UdpExchangeReliablePackages(benchmark::State& state) {
  EnsureBenchApplication();
  const auto size = size_t(state.range(0));
  TEngineMessageReceiver receiver;
  TUDPExchangeList listA, listB;
  TUDPController controllerA, controllerB;
  const uint32_t loopback = htonl(INADDR_LOOPBACK);
  if (!controllerA.Start(listA, 0, loopback) || !controllerB.Start(listB, 0, loopback)) {
    state.SkipWithError("no loopback sockets");
    return;
  }
  TBenchUdpExchange a, b;
  a.AttachToList(listA);
  b.AttachToList(listB);
  a.Controller = &controllerA;
  b.Controller = &controllerB;
  a.DestinationAddress = b.DestinationAddress = "127.0.0.1";
  a.DestinationPort = controllerB.BoundPort();
  b.DestinationPort = controllerA.BoundPort();
  a.DestinationReference = TUDPReference::ForId(b.OwnId());
  b.DestinationReference = TUDPReference::ForId(a.OwnId());
  a.SetMaxDatagramSize(int32_t(state.range(1)));
  b.SetMaxDatagramSize(int32_t(state.range(1)));
  const std::vector<uint8_t> data(size, 0x5A);
  // The first datagrams of 65507 bytes are lost while the receive buffer
  // grows to them: a warm-up package sent again until it arrives.
  a.ResendAttempts = 20;
  a.AckTimeoutMs = 200;
  a.Send(data.data(), data.size(), nullptr, 0, true);
  QElapsedTimer warmUp;
  warmUp.start();
  while (b.Delivered == 0 || !a.Awaiting().empty()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ServiceExchanges(listA);
    if (warmUp.elapsed() > 10000) {
      state.SkipWithError("no package arrives on the loopback");
      return;
    }
  }
  constexpr int kBatch = 200;
  for (auto _ : state) {
    const int64_t target = b.Delivered + kBatch;
    int sent = 0;
    QElapsedTimer clock;
    clock.start();
    while (b.Delivered < target || !a.Awaiting().empty()) {
      while (sent < kBatch && a.Awaiting().size() + a.Outgoing().size() < 32) {
        a.Send(data.data(), data.size(), nullptr, 0, true);
        ++sent;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      ServiceExchanges(listA);
      if (clock.elapsed() > 60000) {
        state.SkipWithError("packages lost on the loopback");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * int64_t(size));
}
BENCHMARK(BM_UdpExchangeReliablePackages)
    ->Args({64, 512})
    ->Args({65536, 512})
    ->Args({65536, 65507})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int BenchUdpSocket(sockaddr_in& bound) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  const int buffer = 4 << 20;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  bound = {};
  bound.sin_family = AF_INET;
  bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof bound;
  ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  return fd;
}

// The same sizes as plain datagrams echoed by a second thread; a 64 KiB
// package goes as two datagrams of 32 KiB (one datagram carries at most
// 65507 bytes).
void BM_UdpPlainEcho(benchmark::State& state) {
  const auto size = size_t(state.range(0));
  const size_t piece = std::min<size_t>(size, 32768);
  const size_t pieces = (size + piece - 1) / piece;
  sockaddr_in echoAddress, clientAddress;
  const int echoFd = BenchUdpSocket(echoAddress);
  const int clientFd = BenchUdpSocket(clientAddress);
  std::atomic<bool> stop{false};
  std::thread echo([&] {
    std::vector<uint8_t> buffer(70000);
    while (!stop) {
      pollfd p{echoFd, POLLIN, 0};
      if (::poll(&p, 1, 50) != 1) continue;
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t got = ::recvfrom(echoFd, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &length);
      if (got > 0)
        ::sendto(echoFd, buffer.data(), size_t(got), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  });
  std::vector<uint8_t> data(piece, 0x5A), back(70000);
  constexpr int kBatch = 200;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      for (size_t k = 0; k < pieces; ++k)
        ::sendto(clientFd, data.data(), data.size(), 0,
                 reinterpret_cast<sockaddr*>(&echoAddress), sizeof echoAddress);
      for (size_t k = 0; k < pieces; ++k) {
        pollfd p{clientFd, POLLIN, 0};
        if (::poll(&p, 1, 1000) != 1) {
          state.SkipWithError("echo lost on the loopback");
          break;
        }
        ::recv(clientFd, back.data(), back.size(), 0);
      }
    }
  }
  stop = true;
  echo.join();
  ::close(echoFd);
  ::close(clientFd);
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * int64_t(size));
}
BENCHMARK(BM_UdpPlainEcho)->Arg(64)->Arg(65536)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
