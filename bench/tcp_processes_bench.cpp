// Block data between two processes over the loopback address: a block of
// this process sends 64 bytes through a TCP client side to the server side
// of another process, whose block sends them back (round trip); next to a
// plain TCP echo of the same size served by a thread of that other process
// (blocking reads and writes: the baseline of what the loopback and the
// process switch give). The other process is this program again, started
// with ZPX_BENCH_NET_PEER set: it registers and runs only
// BM_TcpProcessesPeer, which serves both until its standard input closes.
// Every figure is wall time: this process's CPU time would leave out the
// waits for the other process, which are most of a round trip.

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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

// Waits as a program does, asleep until the event loop has something (the
// sides' one-second timers wake it at least that often); spinning would
// take the processor from the other process.
template <class TCondition>
bool BenchPeerWait(TCondition condition) {
  return BenchWaitFor(condition, 20000, QEventLoop::WaitForMoreEvents);
}

// The other process: a server side with the echoing block on channel "_E",
// and a thread that echoes on a plain socket; "peer <sides port> <raw
// port>" on standard output once both listen.
void BM_TcpProcessesPeer(benchmark::State& state) {
  if (!std::getenv("ZPX_BENCH_NET_PEER")) {
    state.SkipWithError("the other process of BM_TcpProcessesRoundTrip64");
    return;
  }
  for (auto _ : state) {
  }
  EnsureBenchApplication();
  TNetworkSettings s = CurrentNetworkSettings();
  s.AllowUDP = false;
  SetNetworkSettings(s);
  TBenchNetCalls calls;
  TBenchNetBlock block("S");
  calls.Echoing = &block;
  const TInstallScope<TNetBlockCalls*> callsInstalled(InstallNetBlockCalls, &calls);
  TNetManager manager;
  manager.ServerBindAddress = "127.0.0.1";
  NetworkConnList().SetWindow(&manager);
  NetworkConnList().AddServer(0, "_E", true, &block);
  if (!BenchPeerWait([&] { return manager.GetConnection(0) != nullptr; })) std::_Exit(1);
  const int32_t sidesPort =
      static_cast<TNetServerSide*>(manager.GetConnection(0)->Side.get())->Port();
  int32_t rawPort = 0;
  const int listener = BenchLoopbackListener(&rawPort);
  std::thread([listener] {
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0) return;
    BenchNoDelay(fd);
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
      const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
      if (n <= 0 || ::send(fd, buffer.data(), size_t(n), MSG_NOSIGNAL) != n) break;
    }
    ::close(fd);
  }).detach();
  std::printf("peer %d %d\n", sidesPort, rawPort);
  std::fflush(stdout);
  // Until the measuring process closes its end of standard input.
  bool inputOpen = true;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char byte;
    if (::read(0, &byte, 1) <= 0) inputOpen = false;
  });
  while (inputOpen) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The echo thread may still wait in accept or recv: the process ends here.
  std::_Exit(0);
}
// Registered only in the other process.
const bool gBenchPeerRegistered =
    std::getenv("ZPX_BENCH_NET_PEER") &&
    benchmark::RegisterBenchmark("BM_TcpProcessesPeer", BM_TcpProcessesPeer)->Iterations(1);

// The other process, started and asked for its ports.
class TBenchPeerProcess {
 public:
  bool Start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZPX_BENCH_NET_PEER"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Process.setProcessEnvironment(env);
    Process.setProcessChannelMode(QProcess::SeparateChannels);
    Process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--benchmark_filter=^BM_TcpProcessesPeer/")});
    if (!Process.waitForStarted(20000)) return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
      while (Process.canReadLine()) {
        const QByteArray line = Process.readLine();
        if (std::sscanf(line.constData(), "peer %d %d", &SidesPort, &RawPort) == 2) return true;
      }
      if (Process.state() != QProcess::Running) return false;
      Process.waitForReadyRead(1000);
    }
    return false;
  }
  ~TBenchPeerProcess() {
    Process.closeWriteChannel();
    if (!Process.waitForFinished(10000)) {
      Process.kill();
      Process.waitForFinished(10000);
    }
  }
  QProcess Process;
  int32_t SidesPort = 0;
  int32_t RawPort = 0;
};

void BM_TcpProcessesRoundTrip64(benchmark::State& state) {
  EnsureBenchApplication();
  TBenchPeerProcess peer;
  if (!peer.Start()) {
    state.SkipWithError("the other process did not start");
    return;
  }
  TBenchNetCalls calls;
  TBenchNetBlock block("C");
  TBenchNetClient client(&calls);
  const int32_t entry = client.Connect(peer.SidesPort, &block, "_E", 20000);
  if (entry < 0) {
    state.SkipWithError("the sides did not connect");
    return;
  }
  const std::vector<uint8_t> data(64, 0x5A);
  for (auto _ : state) {
    const int64_t before = calls.Got;
    NetworkConnList().SendData(entry, 2, TNetworkPointer(), TNetworkPointer(), &block, 64,
                               data.data(), std::string(), 1);
    if (!BenchPeerWait([&] { return calls.Got > before; })) {
      state.SkipWithError("no echo");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TcpProcessesRoundTrip64)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: 64 bytes to the other process's plain echo and back.
void BM_RawTcpProcessesEcho64(benchmark::State& state) {
  EnsureBenchApplication();
  TBenchPeerProcess peer;
  if (!peer.Start()) {
    state.SkipWithError("the other process did not start");
    return;
  }
  const int fd = BenchLoopbackConnect(peer.RawPort);
  if (fd < 0) {
    state.SkipWithError("no echo socket");
    return;
  }
  BenchNoDelay(fd);
  std::vector<uint8_t> data(64, 0x5A), back(64);
  for (auto _ : state) {
    if (::send(fd, data.data(), data.size(), MSG_NOSIGNAL) != 64 ||
        !BenchReadAll(fd, back.data(), back.size())) {
      state.SkipWithError("no echo");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  ::close(fd);
}
BENCHMARK(BM_RawTcpProcessesEcho64)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
