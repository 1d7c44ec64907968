// The two network examples of docs/examples.md as two running programs on the
// loopback address, wall clock throughout (the programs are other
// processes):
// (a) Values delivered per second: the receiver (examples/net_receiver.txt)
//     serves the channel and ends its run at its N-th value, the sender
//     (examples/net_sender.txt) passes on a new value every cycle. The
//     time from the sender's start to the receiver's end is taken for a
//     few values and for many; the difference of the two gives the values
//     a second, without the start-up of either program. Once by TCP, once
//     with the sender preferring UDP (UDP=1), in the same run.
// (b) The latency of one value: a client side of this process sends one
//     value to the channel of the calculating receiver and waits for its
//     answer (the receiver answers once its block has the value).
// Both programs calculate all the time (headless, run mode 0), so a value
// waits for the program to serve its socket between cycles. Beside them
// in the same run: the plain two-process TCP round trip
// (BM_RawTcpProcessesEcho64 of tcp_processes_bench.cpp), e.g.
//   zpx_bench --benchmark_filter='NetExample|RawTcpProcesses'
#include <benchmark/benchmark.h>

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "bench_tcp_support.h"
#include "network/network_conn_list.h"

namespace {

constexpr int kNetExamplePort = 47651;
constexpr int kNetExampleBoundMs = 120000;

int32_t NetExampleFreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int32_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool NetExampleListening(int32_t port) {
  const int fd = BenchLoopbackConnect(port);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// One of the two programs, headless, with its own settings (serving the
// loopback address only) and run-time folders, on a copy of its example
// that names `port` (and, for the receiver, ends after `values` values).
class TNetExampleProgram {
 public:
  bool Start(const QTemporaryDir& dir, const QString& name, const char* example, int32_t port,
             int64_t values, bool udp = false) {
    const QString settings = dir.filePath(QStringLiteral("settings-") + name);
    const QString runtime = dir.filePath(QStringLiteral("runtime-") + name);
    if (!QDir().mkpath(settings) || !QDir().mkpath(runtime)) return false;
    ::chmod(runtime.toLocal8Bit().constData(), 0700);
    QFile ini(settings + QStringLiteral("/Zpx.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write("[Network]\r\nServerAddress=127.0.0.1\r\nConnRetry=1\r\n");
    ini.close();
    QFile source(QStringLiteral(ZPX_EXAMPLES_DIR "/") + QLatin1String(example));
    if (!source.open(QIODevice::ReadOnly)) return false;
    QByteArray text = source.readAll();
    text.replace("Port=" + QByteArray::number(kNetExamplePort), "Port=" + QByteArray::number(port));
    if (udp) text.replace("UDP=0", "UDP=1");
    // The receiver's counter counts the output's first value too.
    text.replace("double name \"n\" in default \"6\"",
                 "double name \"n\" in default \"" + QByteArray::number(values + 1) + "\"");
    const QString scheme = dir.filePath(name + QStringLiteral(".txt"));
    QFile copy(scheme);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size()) return false;
    copy.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZPX_SAVE_AS"})
      env.remove(QLatin1String(variable));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ZPX_CYCLES"), QStringLiteral("2000000000"));
    Process.setProcessEnvironment(env);
    Process.setStandardOutputFile(QProcess::nullDevice());
    Process.setStandardErrorFile(QProcess::nullDevice());
    Process.start(QStringLiteral(ZPX_DEMO_EXE), {QStringLiteral("/ini"), settings, scheme});
    return Process.waitForStarted(30000);
  }
  ~TNetExampleProgram() {
    if (Process.state() != QProcess::NotRunning) {
      Process.kill();
      Process.waitForFinished(30000);
    }
  }
  QProcess Process;
};

bool NetExampleWaitListening(TNetExampleProgram& receiver, int32_t port) {
  QElapsedTimer clock;
  clock.start();
  while (!NetExampleListening(port)) {
    if (receiver.Process.state() != QProcess::Running || clock.elapsed() > kNetExampleBoundMs)
      return false;
    ::usleep(20000);
  }
  return true;
}

// Milliseconds from the sender's start to the receiver's end at its
// `values`-th value; negative when it did not come within the bound.
double NetExampleDeliveryMs(int64_t values, bool udp) {
  QTemporaryDir dir;
  const int32_t port = NetExampleFreePort();
  TNetExampleProgram receiver, sender;
  if (!dir.isValid() || port <= 0 ||
      !receiver.Start(dir, QStringLiteral("receiver"), "net_receiver.txt", port, values) ||
      !NetExampleWaitListening(receiver, port))
    return -1;
  QElapsedTimer clock;
  clock.start();
  if (!sender.Start(dir, QStringLiteral("sender"), "net_sender.txt", port, 0, udp)) return -1;
  if (!receiver.Process.waitForFinished(kNetExampleBoundMs)) return -1;
  return double(clock.nsecsElapsed()) / 1e6;
}

// Args: the values of the long run; 1 when the sender prefers UDP.
void BM_NetExamplesValuesPerSecond(benchmark::State& state) {
  EnsureBenchApplication();
  const int64_t few = 5, many = state.range(0);
  const bool udp = state.range(1) != 0;
  double values = 0, seconds = 0;
  for (auto _ : state) {
    const double shortRun = NetExampleDeliveryMs(few, udp);
    const double longRun = NetExampleDeliveryMs(many, udp);
    if (shortRun < 0 || longRun < 0) {
      state.SkipWithError("the values did not arrive within the bound");
      return;
    }
    const double span = std::max(longRun - shortRun, 0.001) / 1000;
    state.SetIterationTime(span);
    values += double(many - few);
    seconds += span;
  }
  state.counters["values_per_s"] = values / seconds;
}
BENCHMARK(BM_NetExamplesValuesPerSecond)
    ->ArgNames({"values", "udp"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Counts the answers that come to the sending block.
class TNetExampleCalls : public TBenchNetCalls {
 public:
  void Accept(TBlock*, const TNetLinkNotice&, int32_t) override { ++Answers; }
  int64_t Answers = 0;
};

void BM_NetExampleValueLatency(benchmark::State& state) {
  EnsureBenchApplication();
  QTemporaryDir dir;
  const int32_t port = NetExampleFreePort();
  TNetExampleProgram receiver;
  // A receiver that never ends its run by itself.
  if (!dir.isValid() || port <= 0 ||
      !receiver.Start(dir, QStringLiteral("receiver"), "net_receiver.txt", port, 1000000000) ||
      !NetExampleWaitListening(receiver, port)) {
    state.SkipWithError("the receiver did not start");
    return;
  }
  TNetExampleCalls calls;
  TBenchNetBlock block("Sender");
  TBenchNetClient client(&calls);
  const int32_t entry = client.Connect(port, &block, "_Wv3.VT.Values", kNetExampleBoundMs);
  if (entry < 0) {
    state.SkipWithError("the channel was not granted");
    return;
  }
  double value = 0;
  for (auto _ : state) {
    value += 1;
    const int64_t before = calls.Answers;
    // Replaceable and acknowledged, as a value with its answer.
    NetworkConnList().SendData(entry, 1 | 4, TNetworkPointer(), TNetworkPointer(), &block,
                               sizeof value, &value, std::string(), 1);
    if (!BenchWaitFor([&] { return calls.Answers > before; }, kNetExampleBoundMs,
                      QEventLoop::WaitForMoreEvents)) {
      state.SkipWithError("no answer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetExampleValueLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

#endif
