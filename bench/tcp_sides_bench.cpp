// Block data between a TCP client side and a TCP server side of the network
// window over the loopback address: a block sends 64 bytes, the block on the
// other side sends them back (round trip), and one-way messages per second;
// next to a plain TCP echo of the same size between two sockets, driven from
// the same thread the same way (the baseline of what the loopback gives),
// and the same echo driven by the event loop's socket readiness (the floor
// of anything the event loop drives).
// Both sides run in this one process, each message through the connections
// list, the side's queue, the socket, the event loop and the block call.
// Every figure is wall time, the waits in the event loop included.

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstring>
#include <string>
#include <vector>

#include "bench_application.h"
#include "bench_tcp_support.h"
#include "foundation/installed_slot.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"

namespace {

// A client side and a server side of one manager, connected and greeted,
// with one block on each end of channel "_E".
struct TBenchTcpSides {
  TBenchNetCalls Calls;
  const TInstallScope<TNetBlockCalls*> callsInstalled{InstallNetBlockCalls, &Calls};
  TNetManager Manager;
  TBenchNetBlock ServerBlock{"S"}, ClientBlock{"C"};
  int32_t ServerEntry = -1, ClientEntry = -1;
  TNetworkSettings Saved = CurrentNetworkSettings();

  bool Start() {
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    SetNetworkSettings(s);
    Calls.Echoing = &ServerBlock;
    Manager.ServerBindAddress = "127.0.0.1";
    NetworkConnList().SetWindow(&Manager);
    ServerEntry = NetworkConnList().AddServer(0, "_E", true, &ServerBlock);
    if (!BenchWaitFor([&] { return Manager.GetConnection(0) != nullptr; })) return false;
    const int32_t port = static_cast<TNetServerSide*>(Manager.GetConnection(0)->Side.get())->Port();
    ClientEntry = NetworkConnList().AddClient("127.0.0.1", port, true, &ClientBlock, "_E");
    return BenchWaitFor([&] {
      TNetClientSide* client = Manager.ClientSide(1);
      return client && client->ChannelLines().size() == 1;
    });
  }
  ~TBenchTcpSides() {
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    SetNetworkSettings(Saved);
  }
};

void BM_TcpSidesRoundTrip64(benchmark::State& state) {
  EnsureBenchApplication();
  TBenchTcpSides sides;
  if (!sides.Start()) {
    state.SkipWithError("the sides did not connect");
    return;
  }
  const std::vector<uint8_t> data(64, 0x5A);
  for (auto _ : state) {
    const int64_t before = sides.Calls.Got;
    NetworkConnList().SendData(sides.ClientEntry, 2, TNetworkPointer(), TNetworkPointer(),
                               &sides.ClientBlock, 64, data.data(), std::string(), 1);
    if (!BenchWaitFor([&] { return sides.Calls.Got > before; })) {
      state.SkipWithError("no echo");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TcpSidesRoundTrip64)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One-way: a batch of 1,000 messages of 64 bytes from the client's block
// until the server's block has them all.
void BM_TcpSidesOneWay64(benchmark::State& state) {
  EnsureBenchApplication();
  TBenchTcpSides sides;
  sides.Calls.Echo = false;
  if (!sides.Start()) {
    state.SkipWithError("the sides did not connect");
    return;
  }
  const std::vector<uint8_t> data(64, 0x5A);
  constexpr int kBatch = 1000;
  for (auto _ : state) {
    const int64_t target = sides.Calls.EchoingGot + kBatch;
    for (int i = 0; i < kBatch; ++i)
      NetworkConnList().SendData(sides.ClientEntry, 2, TNetworkPointer(), TNetworkPointer(),
                                 &sides.ClientBlock, 64, data.data(), std::string(), i);
    if (!BenchWaitFor([&] { return sides.Calls.EchoingGot >= target; })) {
      state.SkipWithError("messages lost");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_TcpSidesOneWay64)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two ends of a loopback connection, sending without delay; false when
// they could not be had.
bool BenchLoopbackPair(int& listener, int& client, int& server) {
  int32_t port = 0;
  listener = BenchLoopbackListener(&port);
  client = BenchLoopbackConnect(port);
  server = client < 0 ? -1 : ::accept(listener, nullptr, nullptr);
  if (server < 0) {
    if (client >= 0) ::close(client);
    ::close(listener);
    return false;
  }
  BenchNoDelay(client);
  BenchNoDelay(server);
  return true;
}

// The baseline: 64 bytes to a socket on the loopback address and back, from
// one thread, with TCP_NODELAY on both ends as the sides set it.
void BM_RawTcpEcho64(benchmark::State& state) {
  int listener = -1, client = -1, server = -1;
  if (!BenchLoopbackPair(listener, client, server)) {
    state.SkipWithError("no loopback socket");
    return;
  }
  std::vector<uint8_t> data(64, 0x5A), back(64);
  for (auto _ : state) {
    ::send(client, data.data(), data.size(), 0);
    BenchReadAll(server, back.data(), back.size());
    ::send(server, back.data(), back.size(), 0);
    BenchReadAll(client, back.data(), back.size());
  }
  state.SetItemsProcessed(state.iterations());
  ::close(client);
  ::close(server);
  ::close(listener);
}
BENCHMARK(BM_RawTcpEcho64)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor of any side driven by the event loop: the same echo, but each
// read is started by the socket's readiness as the event loop reports it
// (one socket notifier per end), and each answer goes out from the
// notifier's call, as the sides do.
void BM_RawTcpEchoEventLoop64(benchmark::State& state) {
  EnsureBenchApplication();
  int listener = -1, client = -1, server = -1;
  if (!BenchLoopbackPair(listener, client, server)) {
    state.SkipWithError("no loopback socket");
    return;
  }
  std::vector<uint8_t> buffer(64 * 1024);
  int64_t answers = 0;
  {
    QSocketNotifier atServer(server, QSocketNotifier::Read);
    QSocketNotifier atClient(client, QSocketNotifier::Read);
    QObject::connect(&atServer, &QSocketNotifier::activated, [&] {
      const ssize_t got = ::recv(server, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got > 0) ::send(server, buffer.data(), size_t(got), MSG_DONTWAIT | MSG_NOSIGNAL);
    });
    QObject::connect(&atClient, &QSocketNotifier::activated, [&] {
      const ssize_t got = ::recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got > 0) answers += got;
    });
    const std::vector<uint8_t> data(64, 0x5A);
    for (auto _ : state) {
      const int64_t target = answers + 64;
      ::send(client, data.data(), data.size(), MSG_NOSIGNAL);
      if (!BenchWaitFor([&] { return answers >= target; })) {
        state.SkipWithError("no echo");
        break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
  ::close(client);
  ::close(server);
  ::close(listener);
}
BENCHMARK(BM_RawTcpEchoEventLoop64)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
