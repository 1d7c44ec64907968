// A small writer of the copier protocol for the end-to-end tests: it makes
// a block, starts a real copier on it and sends it the commands of a script
// (one per line, fields separated by tabs), printing every answer on
// standard output:
//
//   cmd <code> <deferred 0|1> [strings…]   → "cmd <code> <result> <detail> <extra>"
//   put <target> <source file> [suffix]     OPEN with the size, the file's bytes in
//                                            data chunks, CLOSE with its check block
//                                            → "put <open result> <index> <close result>"
//   putkill <target> <source> <chunks>      OPEN and that many data chunks
//   kill                                    the copier is killed → "killed"
//   watch <pid>                             WATCH → "watch <result>"
//   stop                                    sets the block's stop byte → "stopped"
//
// Usage: copier_test_writer <copier> <block size> <script> [show] [writerpid <id>]
// ("writerpid" names another process than this one as the copier's writer).
// After the script it prints "done" and ends when its standard input ends,
// so the test decides when the copier's writer has gone.

#include <QFile>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_time.h"
#include "platform/process_watch.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_arguments.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_chunks.h"
#include "tools/common/copier_command.h"
#include "tools/common/named_block.h"
#include "tools/common/tool_processes.h"

namespace {

// Kept for the whole run and never destroyed: the platform's registry of
// views ends before objects of this file would.
TNamedSharedBlock& g_block = *new TNamedSharedBlock;
TProcessWatch& g_copier = *new TProcessWatch;
long g_copierPid = 0;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& why) {
  Say("error " + why);
  std::exit(1);
}

TCopierBlock Block() { return TCopierBlock(g_block.View(), g_block.Size()); }

void WaitIdle() {
  uint32_t spins = 0;
  while (Block().LoadState() != csIdle) {
    if (g_copier.Ended()) Fail("copier gone");
    if (++spins > 1000) usleep(50);
  }
}

struct TAnswer {
  uint32_t Result = crNoAnswer;
  uint32_t Detail = 0;
  uint32_t Extra = 0;
};

TAnswer ReadAnswer() {
  WaitIdle();
  return {Block().Word(kCopierResult), Block().Word(kCopierDetail), Block().Word(kCopierExtra)};
}

TAnswer SendCommand(const TSharedMemCommand& command) {
  std::vector<uint8_t> record;
  if (!command.Serialize(&record)) Fail("record");
  const uint32_t capacity = CopierChunkCapacity(Block().Size());
  uint32_t sequence = 0;
  for (size_t at = 0; at < record.size();) {
    const auto n = static_cast<uint32_t>(std::min<size_t>(capacity, record.size() - at));
    WaitIdle();
    WriteCopierChunk(Block(), record.data() + at, n, at == 0 ? csCommand : csContinue, at + n == record.size(), 0,
                     sequence);
    sequence = NextCopierSequence(sequence);
    at += n;
  }
  return ReadAnswer();
}

TAnswer SendData(uint32_t index, uint32_t sequence, const char* data, uint32_t n, bool last) {
  WaitIdle();
  WriteCopierChunk(Block(), data, n, csData, last, index, sequence);
  return ReadAnswer();
}

std::u16string U16(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

QByteArray ReadSource(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Fail("source " + path.toStdString());
  return f.readAll();
}

// OPEN and `chunks` data chunks (all of them when negative); the index.
uint32_t OpenAndSend(const QString& target, const QByteArray& bytes, const QString* suffix, int chunks,
                     uint32_t* openResult) {
  TSharedMemCommand open;
  open.Code = ccOpen;
  open.SetString(0, U16(target));
  if (suffix) open.SetString(1, U16(*suffix));
  const uint64_t size = static_cast<uint64_t>(bytes.size());
  open.SetAnnouncedSize(&size);
  const TAnswer opened = SendCommand(open);
  *openResult = opened.Result;
  if (opened.Result != crSuccess) return opened.Extra;
  const uint32_t capacity = CopierChunkCapacity(Block().Size());
  uint32_t sequence = 0;
  int sent = 0;
  for (qsizetype at = 0; at < bytes.size() && (chunks < 0 || sent < chunks); ++sent) {
    const auto n = static_cast<uint32_t>(std::min<qsizetype>(capacity, bytes.size() - at));
    const TAnswer a = SendData(opened.Extra, sequence, bytes.constData() + at, n, at + n == bytes.size());
    if (a.Result != crSuccess) Fail("data " + std::to_string(a.Result));
    sequence = NextCopierSequence(sequence);
    at += n;
  }
  return opened.Extra;
}

void RunLine(const QString& line) {
  const QStringList f = line.split(u'\t');
  if (f.isEmpty() || f[0].isEmpty()) return;
  if (f[0] == QStringLiteral("cmd")) {
    TSharedMemCommand c;
    c.Code = f.value(1).toUInt();
    c.Deferred = f.value(2) == QStringLiteral("1");
    for (qsizetype i = 3; i < f.size(); ++i) c.SetString(static_cast<size_t>(i - 3), U16(f[i]));
    const TAnswer a = SendCommand(c);
    Say("cmd " + std::to_string(c.Code) + " " + std::to_string(a.Result) + " " + std::to_string(a.Detail) + " " +
        std::to_string(a.Extra));
  } else if (f[0] == QStringLiteral("put")) {
    const QByteArray bytes = ReadSource(f.value(2));
    const QString suffix = f.value(3);
    uint32_t openResult = 0;
    const uint32_t index = OpenAndSend(f.value(1), bytes, f.size() > 3 ? &suffix : nullptr, -1, &openResult);
    uint32_t closeResult = crNoAnswer;
    if (openResult == crSuccess) {
      TSharedMemCommand close;
      close.Code = ccClose;
      close.Number = index;
      close.SetChecksum(ChecksumPair::Of(bytes.constData(), static_cast<size_t>(bytes.size())));
      closeResult = SendCommand(close).Result;
    }
    Say("put " + std::to_string(openResult) + " " + std::to_string(index) + " " + std::to_string(closeResult));
  } else if (f[0] == QStringLiteral("putkill")) {
    const QByteArray bytes = ReadSource(f.value(2));
    uint32_t openResult = 0;
    OpenAndSend(f.value(1), bytes, nullptr, f.value(3).toInt(), &openResult);
    if (openResult != crSuccess) Fail("open");
  } else if (f[0] == QStringLiteral("watch")) {
    TSharedMemCommand c;
    c.Code = ccWatchProcess;
    c.Number = f.value(1).toUInt();
    Say("watch " + std::to_string(SendCommand(c).Result));
  } else if (f[0] == QStringLiteral("stop")) {
    // The stop byte: the copier leaves its loop at its next poll.
    WaitIdle();
    Block().SetByte(kCopierStop, 1);
    Say("stopped");
  } else if (f[0] == QStringLiteral("kill")) {
    ::kill(static_cast<pid_t>(g_copierPid), SIGKILL);
    while (!g_copier.Ended()) usleep(100);
    Say("killed");
  } else {
    Fail("unknown line");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Fail("usage");
  const QString copier = QString::fromLocal8Bit(argv[1]);
  const auto size = static_cast<uint32_t>(std::stoul(argv[2]));
  QFile script(QString::fromLocal8Bit(argv[3]));
  if (!script.open(QIODevice::ReadOnly)) Fail("script");
  const QStringList lines = QString::fromUtf8(script.readAll()).split(u'\n');

  // A fresh name: this process, the tick count and an attempt number.
  QString name;
  for (int attempt = 0;; ++attempt) {
    name = QStringLiteral("zpx_copier_test_%1_%2_%3").arg(::getpid()).arg(TickCount32()).arg(attempt);
    const TNamedBlockStatus status = g_block.Create(name, size);
    if (status == TNamedBlockStatus::Ok) break;
    if (status != TNamedBlockStatus::AlreadyExists || attempt > 1000) Fail("block");
  }
  TCopierStartOptions options;
  options.MappingName = name;
  options.BlockSize = size;
  options.WriterPid = static_cast<uint32_t>(::getpid());
  for (int i = 4; i < argc; ++i) {
    if (std::string(argv[i]) == "show") options.ShowWindow = true;
    if (std::string(argv[i]) == "writerpid" && i + 1 < argc)
      options.WriterPid = static_cast<uint32_t>(std::stoul(argv[++i]));
  }
  int64_t pid = 0;
  QString error;
  if (!StartToolProgram(copier, CopierArguments(options), false, &pid, &g_copier, &error))
    Fail("start " + error.toStdString());
  g_copierPid = static_cast<long>(pid);
  while (Block().Byte(kCopierPidValid) == 0) {
    if (g_copier.Ended()) Fail("copier gone before it attached");
    usleep(100);
  }
  g_block.ReleaseName();
  Say("copier " + std::to_string(Block().Word(kCopierReaderPid)));
  for (const QString& line : lines) RunLine(line.trimmed().isEmpty() ? QString() : line);
  Say("done");
  // The test ends this writer by closing its input.
  char buffer[64];
  while (::read(0, buffer, sizeof buffer) > 0) {
  }
  return 0;
}
