// The uninstaller's installed-files database with many files in one folder:
// loading it (the baseline, one pass over the bytes) and the deletion pass
// over the same records with the files on disk (each file looked up,
// logged, deleted; then the database pruned), in the same run, for
// 5 000 to 200 000 records. Both should grow with the number of records,
// the deletion by the file system's cost per file.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/string_list_logger.h"

namespace {

QString FileName(int64_t i) { return QStringLiteral("model%1.so").arg(i, 6, 10, QLatin1Char('0')); }

// A database of `count` files of one package in the folder Models of the
// installation, written to Install/files.dat.
void WriteDatabase(const QString& install, int64_t count) {
  uninstaller::TInstalledDB db;
  const int32_t package = db.FindOrAddPackage(QStringLiteral("Core.all"));
  uninstaller::TInstalledDirOrFile* models = db.Root(0).FindOrAddChild(QStringLiteral("MODELS"), true);
  for (int64_t i = 0; i < count; ++i) models->FindOrAddChild(FileName(i).toUpper(), false)->AddPackageRef(package);
  QDir().mkpath(install + QStringLiteral("/Install"));
  db.Save(install + QStringLiteral("/Install/files.dat"), nullptr, false);
}

void MakeFiles(const QString& folder, int64_t count) {
  QDir().mkpath(folder);
  for (int64_t i = 0; i < count; ++i) {
    const int fd = ::open(QFile::encodeName(folder + u'/' + FileName(i)).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

void BM_InstalledFilesLoad(benchmark::State& state) {
  QTemporaryDir dir;
  const QString install = dir.path();
  WriteDatabase(install, state.range(0));
  for (auto _ : state) {
    uninstaller::TInstalledDB db;
    db.SetRootFolder(0, install);
    benchmark::DoNotOptimize(db.Load(install + QStringLiteral("/Install/files.dat")));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstalledFilesLoad)
    ->Arg(5000)->Arg(20000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InstalledFilesDeletion(benchmark::State& state) {
  QTemporaryDir dir;
  const QString install = dir.path();
  const int64_t count = state.range(0);
  WriteDatabase(install, count);
  for (auto _ : state) {
    state.PauseTiming();
    MakeFiles(install + QStringLiteral("/Models"), count);
    uninstaller::TInstalledDB db;
    db.SetRootFolder(0, install);
    db.Load(install + QStringLiteral("/Install/files.dat"));
    uninstaller::TStringListLogger log;
    int32_t counter = 0;
    state.ResumeTiming();
    db.ClearAllRefs();
    const bool deleted = db.DeleteUnreferencedFiles(nullptr, false, nullptr, &log, &counter, nullptr);
    db.PruneEmpty();
    benchmark::DoNotOptimize(deleted);
    if (!deleted || counter != count) state.SkipWithError("not every file was deleted");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InstalledFilesDeletion)
    ->Arg(5000)->Arg(20000)->Arg(50000)->Arg(200000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
