#include "fuzz_support.h"

#include <ftw.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// Under AddressSanitizer the C library's counts stay empty: the sanitizer's
// allocator keeps the books then.
#if defined(__SANITIZE_ADDRESS__)
#define ZPX_FUZZ_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZPX_FUZZ_SANITIZED_HEAP 1
#endif
#endif
#ifndef ZPX_FUZZ_SANITIZED_HEAP
#define ZPX_FUZZ_SANITIZED_HEAP 0
#endif
#if ZPX_FUZZ_SANITIZED_HEAP
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC installs the sanitizer runtime without this header.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif
#endif

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "variables/builtin_var_kinds.h"

uint32_t TFuzzInput::Word() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{Byte()} << (8 * i);
  return value;
}

std::string TFuzzInput::Bytes(size_t count) {
  if (count > Left()) count = Left();
  std::string bytes(reinterpret_cast<const char*>(p_), count);
  p_ += count;
  return bytes;
}

std::string TFuzzInput::Text() {
  const uint8_t* start = p_;
  while (p_ < end_ && *p_ != 0) ++p_;
  std::string text(reinterpret_cast<const char*>(start), static_cast<size_t>(p_ - start));
  if (p_ < end_) ++p_;
  return text;
}

void FuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

namespace {

// Up to 48 bytes from `at`, printable ASCII as it is, other bytes as \xNN.
std::string FuzzRewriteExcerpt(const std::string& bytes, size_t at) {
  std::string shown;
  for (size_t i = at; i < bytes.size() && i < at + 48; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace

void FuzzCheckRewrite(const std::string& first, const std::string& again, const char* what) {
  if (first == again) return;
  size_t at = 0;
  while (at < first.size() && at < again.size() && first[at] == again[at]) ++at;
  const size_t from = at > 16 ? at - 16 : 0;
  std::fprintf(stderr,
               "read -> write -> read changed %s: the second write differs at byte %zu "
               "(first write %zu bytes, second %zu)\n  first:  ...%s\n  second: ...%s\n",
               what, at, first.size(), again.size(), FuzzRewriteExcerpt(first, from).c_str(),
               FuzzRewriteExcerpt(again, from).c_str());
  FuzzFail("read -> write -> read gave another object");
}

namespace {

// Owned for the whole run; the folder goes when the process ends normally.
QTemporaryDir* ScratchDir() {
  static QTemporaryDir* dir = [] {
    // In memory where the system offers it: the readers under test replace
    // files through a synced temporary file, which is slow on a disk.
    // ZPX_FUZZ_SCRATCH_PARENT (scripts/fuzz.sh sets it) names the parent,
    // so that folders left by runs stopped at a finding can be removed.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    QString parent = qEnvironmentVariable("ZPX_FUZZ_SCRATCH_PARENT");
    if (parent.isEmpty()) parent = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    auto* d = new QTemporaryDir(parent + QStringLiteral("/zpx-fuzz-XXXXXX"));
    if (!d->isValid()) FuzzFail("no scratch folder");
    std::atexit([] { delete ScratchDir(); });
    return d;
  }();
  return dir;
}

}  // namespace

const QString& FuzzScratchFolder() {
  static const QString folder = ScratchDir()->path() + QLatin1Char('/');
  return folder;
}

namespace {
int RemoveFolderEntry(const char* path, const struct stat*, int type, struct FTW*) {
  if (type == FTW_DP)
    ::rmdir(path);
  else
    ::unlink(path);
  return 0;
}
}  // namespace

std::string FuzzMakeInputFolder(const char* prefix) {
  std::string pattern = QFile::encodeName(FuzzScratchFolder()).toStdString() + prefix + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) FuzzFail("mkdtemp failed");
  return pattern;
}

void FuzzRemoveFolder(const std::string& folder) {
  ::nftw(folder.c_str(), RemoveFolderEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString FuzzWriteFile(const QString& name, const std::string& bytes) {
  const QString path = FuzzScratchFolder() + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) FuzzFail("cannot write a scratch file");
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size()))
    FuzzFail("short write of a scratch file");
  return path;
}

std::string FuzzReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) FuzzFail("cannot read a file the target wrote");
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void FuzzSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "zpx-fuzz";
    static char* argv[] = {name, nullptr};
    // Never deleted: readers may reach it until the process ends. A GUI
    // application on the offscreen platform, for the readers that measure
    // texts or choose font faces.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
  NoMessageBoxes = 1;
  UnattendedRun = 1;
  RegisterBuiltInVarKinds();
  const QString root = FuzzScratchFolder();
  QDir().mkpath(root + QStringLiteral("program"));
  QDir().mkpath(root + QStringLiteral("settings"));
  SetBaseFolders(root + QStringLiteral("program/"), root + QStringLiteral("settings/"));
  UpdateProgramFolders();
}

size_t FuzzHeapInUse() {
#if ZPX_FUZZ_SANITIZED_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
