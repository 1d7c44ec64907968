// One whole-file write (the safe replacement every writer uses) into a
// folder that already holds 100 to 100 000 other files, beside a plain
// open, write and close of the same file in the same folder. The view
// port's tiles and the session's results fill one folder with many files;
// a write must cost the same however many its folder holds.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace {

const QByteArray kBytes(512, 'x');

void FillFolder(const QString& folder, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/tile%1.txt").arg(i));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

void BM_WholeFileWriteInFullFolder(benchmark::State& state) {
  QTemporaryDir dir;
  FillFolder(dir.path(), state.range(0));
  const QString target = dir.filePath(QStringLiteral("written.txt"));
  for (auto _ : state)
    if (!ReplaceWholeFile(target, kBytes)) state.SkipWithError("the write failed");
}
BENCHMARK(BM_WholeFileWriteInFullFolder)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: the same bytes written in place, without the temporary
// file, its lock, sync and rename.
void BM_PlainFileWriteInFullFolder(benchmark::State& state) {
  QTemporaryDir dir;
  FillFolder(dir.path(), state.range(0));
  const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("written.txt")));
  for (auto _ : state) {
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, kBytes.constData(), size_t(kBytes.size())) != kBytes.size()) state.SkipWithError("failed");
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(BM_PlainFileWriteInFullFolder)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
