#include "tools/copier/file_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_leftovers.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"
#include "tools/copier/checked_file_io.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/file_backup.h"
#include "tools/copier/walked_folder.h"

namespace copier {

namespace {

std::u16string U16Of(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

QString QStringOf(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

uint32_t ErrnoOr(uint32_t fallback) { return errno ? static_cast<uint32_t>(errno) : fallback; }

// The path of `name` in the folder of `path`.
QString Beside(const QString& path, const QString& name) { return path.left(path.lastIndexOf(u'/') + 1) + name; }

// Whether `path` names an entry in the folder of `target`.
bool IsBeside(const QString& path, const QString& target) {
  const QString name = ExtractFileNamePart(path);
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         Beside(target, name) == path;
}

// Renames an entry of the folder to `name`; the old name stays when that
// fails.
void AdoptName(int folderFd, QString* current, const QString& target, const QString& name) {
  if (*current == Beside(target, name)) return;
  if (::renameat(folderFd, NativeName(ExtractFileNamePart(*current)).constData(), folderFd,
                 NativeName(name).constData()) == 0)
    *current = Beside(target, name);
}

// `backup` when it is a copier's own backup name of `target` (of whichever
// copier); empty otherwise.
QString CopierBackupPathOfAnyCopier(const QString& backup, const QString& target) {
  QString name;
  int64_t pid = 0;
  bool isBackup = false;
  if (!ParseCopierLeftover(ExtractFileNamePart(backup), &name, &pid, &isBackup) || !isBackup) return QString();
  return CopierBackupPath(target, pid) == backup ? backup : QString();
}

}  // namespace

QString PartialPathOf(const QString& target) { return CopierPartialPath(target, ::getpid()); }

TFileWriter::~TFileWriter() { Abandon(); }

bool TFileWriter::Fail(uint32_t result, uint32_t error) {
  lastResult_ = result;
  lastError_ = error;
  return false;
}

void TFileWriter::Forget() {
  target_.clear();
  partial_.clear();
  backupName_.clear();
  backupMade_ = false;
  sizeGiven_ = false;
  expected_ = {0xFFFFFFFF, 0xFFFFFFFF};
  folder_.Close();
}

void TFileWriter::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

QByteArray TFileWriter::PartialName() const { return NativeName(ExtractFileNamePart(partial_)); }

bool TFileWriter::RestoreBackup() {
  return RestoreBackupFileAt(folder_.Fd(), ExtractFileNamePart(backupName_), folder_.Name());
}

bool TFileWriter::Open(const QString& target, const QString* suffix, const uint64_t* expectedSize) {
  Abandon();
  lastResult_ = 0;
  lastError_ = 0;
  if (target.isEmpty()) return Fail(crMissingString, 0);
  target_ = target;
  nextChunk_ = 0;
  // The target's folder is walked once, never through a user's link among
  // its folders, and held: every later step works by names in it.
  if (!folder_.Open(target)) {
    const uint32_t error = ToolLastError();
    Forget();
    return Fail(crSystemError, error);
  }
  const QString name = folder_.Name();
  struct stat old {};
  const bool exists = folder_.Stat(name, &old);
  if (exists && S_ISDIR(old.st_mode)) {
    Forget();
    return Fail(crSystemError, EISDIR);
  }
  // What killed copiers left beside targets of this folder goes first.
  RemoveDeadCopierLeftoversAt(folder_.Fd());
  QString backup;
  backupMade_ = exists && MakeBackupFileAt(folder_.Fd(), name, suffix, &backup);
  backupName_ = backupMade_ ? Beside(target, backup) : QString();
  partial_ = PartialPathOf(target);
  const QByteArray partial = PartialName();
  // A partial file left by a copier that was killed goes first; a link of
  // that name is removed, never followed.
  ::unlinkat(folder_.Fd(), partial.constData(), 0);
  errno = 0;
  fd_ = ::openat(folder_.Fd(), partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) {
    const uint32_t error = ErrnoOr(EIO);
    if (backupMade_) RestoreBackup();
    Forget();
    return Fail(crSystemError, error);
  }
  // The new file keeps the permission bits of the one it replaces (an
  // executable stays executable).
  if (exists && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
  sizeGiven_ = expectedSize != nullptr;
  expected_ = expectedSize ? TTwoDwords{static_cast<uint32_t>(*expectedSize >> 32),
                                        static_cast<uint32_t>(*expectedSize)}
                           : TTwoDwords{0xFFFFFFFF, 0xFFFFFFFF};
  written_ = {};
  check_ = ChecksumPair();
  return true;
}

bool TFileWriter::WriteChunk(uint32_t number, const void* data, uint32_t length) {
  lastResult_ = 0;
  lastError_ = 0;
  if (fd_ < 0) return Fail(crNoSuchWriter, 0);
  if (number != nextChunk_) return Fail(crSequenceMismatch, 0);
  nextChunk_ = NextCopierSequence(nextChunk_);
  if (data == nullptr || length == 0) return true;
  TwoDwordsAdd(written_, length);
  check_.Update(data, length);
  errno = 0;
  if (!WriteExact(fd_, data, length)) return Fail(crWriteFailed, ErrnoOr(EIO));
  return true;
}

bool TFileWriter::Commit(const FILETIME* creation, const FILETIME* lastWrite, const ChecksumPair* check) {
  lastResult_ = 0;
  lastError_ = 0;
  if (fd_ < 0) {
    Forget();
    return true;
  }
  bool ok = true;
  if ((creation && FileTimeTicks(*creation) != 0) || (lastWrite && FileTimeTicks(*lastWrite) != 0)) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = 0;
    times[1].tv_nsec = UTIME_OMIT;
    // Only the last-write time can be set here; the creation time is the
    // file system's.
    if (lastWrite && FileTimeTicks(*lastWrite) != 0 &&
        (!TimespecFromFileTime(*lastWrite, &times[1]) || ::futimens(fd_, times) != 0)) {
      ok = Fail(crWriteFailed, 0);
    }
  }
  // The bytes reach the disk before the name does.
  if (::fsync(fd_) != 0 && ok) ok = Fail(crWriteFailed, ErrnoOr(EIO));
  CloseFile();
  if (sizeGiven_ && (written_.High != expected_.High || written_.Low != expected_.Low))
    ok = Fail(crSizeMismatch, 0);
  if (ok && check && !(*check == check_)) ok = Fail(crChecksumMismatch, 0);
  const QByteArray partial = PartialName();
  if (ok && ::renameat(folder_.Fd(), partial.constData(), folder_.Fd(), NativeName(folder_.Name()).constData()) != 0)
    ok = Fail(crSystemError, ErrnoOr(EIO));
  if (ok) {
    if (backupMade_) DeleteFileAt(folder_.Fd(), ExtractFileNamePart(backupName_));
  } else {
    ::unlinkat(folder_.Fd(), partial.constData(), 0);
    if (backupMade_) RestoreBackup();
  }
  Forget();
  return ok;
}

bool TFileWriter::DiscardTarget() {
  CloseFile();
  bool ok = true;
  uint32_t error = 0;
  if (!partial_.isEmpty() && folder_.IsOpen()) {
    if (::unlinkat(folder_.Fd(), PartialName().constData(), 0) != 0 && errno != ENOENT) {
      ok = false;
      error = ErrnoOr(EIO);
    }
  }
  if (backupMade_) {
    backupMade_ = false;
    if (!folder_.IsOpen() || !RestoreBackup()) {
      ok = false;
      error = folder_.IsOpen() ? ToolLastError() : EBADF;
    }
  }
  return ok || Fail(crSystemError, error ? error : EIO);
}

bool TFileWriter::Abandon() {
  lastResult_ = 0;
  lastError_ = 0;
  sizeGiven_ = false;
  bool ok = true;
  if (fd_ >= 0) {
    CloseFile();
    if (!target_.isEmpty()) ok = DiscardTarget();
    Forget();
    return ok;
  }
  backupMade_ = false;
  folder_.Close();
  return true;
}

void TFileWriter::Release() {
  CloseFile();
  Forget();
}

bool TFileWriter::SaveToFile(int fd) const {
  ChecksumPair sum;
  const bool ok = WriteCheckedString(fd, U16Of(target_), &sum) &&
                  WriteCheckedWord(fd, backupMade_ ? 1 : 0, &sum) &&
                  WriteCheckedString(fd, U16Of(backupName_), &sum) &&
                  WriteCheckedString(fd, U16Of(partial_), &sum);
  if (!ok) return false;
  const auto running = check_.Bytes();
  if (!WriteCheckedBytes(fd, running.data(), static_cast<uint32_t>(running.size()), &sum)) return false;
  const uint32_t words[] = {nextChunk_,     sizeGiven_ ? 1u : 0u, expected_.High, expected_.Low,
                            written_.High,  written_.Low,         lastResult_,    lastError_};
  for (uint32_t w : words)
    if (!WriteCheckedWord(fd, w, &sum)) return false;
  return WriteCheckBlock(fd, sum);
}

bool TFileWriter::LoadFromFile(int fd, bool reopenTarget) {
  Release();
  ChecksumPair sum;
  std::u16string target;
  std::u16string backup;
  std::u16string partialName;
  uint32_t backupMade = 0;
  uint8_t running[kChecksumPairSize];
  uint32_t words[8];
  if (!ReadCheckedString(fd, &target, &sum) || !ReadCheckedWord(fd, &backupMade, &sum) ||
      !ReadCheckedString(fd, &backup, &sum) || !ReadCheckedString(fd, &partialName, &sum) ||
      !ReadCheckedBytes(fd, running, sizeof running, &sum))
    return false;
  for (uint32_t& w : words)
    if (!ReadCheckedWord(fd, &w, &sum)) return false;
  if (!ReadAndMatchCheckBlock(fd, sum)) return false;
  target_ = QStringOf(target);
  backupMade_ = backupMade != 0;
  backupName_ = QStringOf(backup);
  partial_ = QStringOf(partialName);
  check_ = ChecksumPair::FromBytes(running);
  nextChunk_ = words[0] & kCopierSequenceMask;
  sizeGiven_ = words[1] != 0;
  expected_ = {words[2], words[3]};
  written_ = {words[4], words[5]};
  lastResult_ = words[6];
  lastError_ = words[7];
  // The partial file and the backup live beside the target, nowhere else.
  if (target_.isEmpty() || !IsBeside(partial_, target_) || (backupMade_ && !IsBeside(backupName_, target_))) {
    Forget();
    return false;
  }
  if (!reopenTarget) return true;
  if (!folder_.Open(target_)) {
    Forget();
    return false;
  }
  // The files now belong to this copier: under its names they are not
  // taken for a dead copier's leftovers.
  AdoptName(folder_.Fd(), &partial_, target_, ExtractFileNamePart(PartialPathOf(target_)));
  if (backupMade_ && backupName_ == CopierBackupPathOfAnyCopier(backupName_, target_))
    AdoptName(folder_.Fd(), &backupName_, target_, ExtractFileNamePart(BackupNameOf(target_, nullptr)));
  // The partial file must hold exactly the bytes counted so far.
  fd_ = ::openat(folder_.Fd(), PartialName().constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) != written_.Value() || ::lseek(fd_, 0, SEEK_END) < 0) {
    CloseFile();
    DiscardTarget();
    Forget();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------

TFileWriter* TFileWritersList::Writer(uint32_t index) const {
  return index < static_cast<uint32_t>(slots_.Count()) ? static_cast<TFileWriter*>(slots_.Item(static_cast<int32_t>(index)))
                                                       : nullptr;
}

int32_t TFileWritersList::ActiveCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < slots_.Count(); ++i)
    if (slots_.Item(i)) ++n;
  return n;
}

void TFileWritersList::Empty(uint32_t index) {
  delete Writer(index);
  slots_.SetItem(static_cast<int32_t>(index), nullptr);
}

uint32_t TFileWritersList::OpenWriter(const QString& target, const QString* suffix, const uint64_t* expectedSize,
                                      uint32_t* result, uint32_t* error) {
  auto* writer = new TFileWriter;
  const auto index = static_cast<uint32_t>(slots_.AddToFreeSlot(writer));
  bool busy = false;
  for (int32_t i = 0; i < slots_.Count() && !target.isEmpty(); ++i) {
    auto* other = static_cast<TFileWriter*>(slots_.Item(i));
    if (other && other != writer && other->HasFile() && other->Target() == target) busy = true;
  }
  if (busy) {
    *result = crSystemError;
    *error = EBUSY;
    return index;
  }
  writer->Open(target, suffix, expectedSize);
  *result = writer->LastResult();
  *error = writer->LastError();
  return index;
}

bool TFileWritersList::WriteChunk(uint32_t index, uint32_t number, const void* data, uint32_t length,
                                  uint32_t* result, uint32_t* error) {
  TFileWriter* writer = Writer(index);
  if (!writer) {
    *result = crNoSuchWriter;
    *error = 0;
    return false;
  }
  const bool ok = writer->WriteChunk(number, data, length);
  *result = writer->LastResult();
  *error = writer->LastError();
  return ok;
}

bool TFileWritersList::CloseWriter(uint32_t index, const FILETIME* creation, const FILETIME* lastWrite,
                                   const ChecksumPair* check, uint32_t* result, uint32_t* error) {
  TFileWriter* writer = Writer(index);
  if (!writer) {
    *result = crNoSuchWriter;
    *error = 0;
    return false;
  }
  const bool ok = writer->Commit(creation, lastWrite, check);
  *result = writer->LastResult();
  *error = writer->LastError();
  Empty(index);
  return ok;
}

bool TFileWritersList::AbandonWriter(uint32_t index, uint32_t* result, uint32_t* error) {
  TFileWriter* writer = Writer(index);
  if (!writer) {
    *result = crNoSuchWriter;
    *error = 0;
    return false;
  }
  const bool ok = writer->Abandon();
  *result = writer->LastResult();
  *error = writer->LastError();
  Empty(index);
  return ok;
}

void TFileWritersList::AbandonAll() {
  for (int32_t i = 0; i < slots_.Count(); ++i) delete static_cast<TFileWriter*>(slots_.Item(i));
  slots_.Clear();
}

void TFileWritersList::ReleaseAll() {
  for (int32_t i = 0; i < slots_.Count(); ++i) {
    auto* writer = static_cast<TFileWriter*>(slots_.Item(i));
    if (writer) writer->Release();
    delete writer;
  }
  slots_.Clear();
}

bool TFileWritersList::SaveToFile(int fd) const {
  const auto n = static_cast<uint32_t>(slots_.Count());
  if (!WriteCheckedWord(fd, n, nullptr) || !WriteCheckedWord(fd, 0u - n, nullptr)) return false;
  for (int32_t i = 0; i < slots_.Count(); ++i) {
    auto* writer = static_cast<TFileWriter*>(slots_.Item(i));
    const uint8_t present = writer ? 1 : 0;
    if (!WriteExact(fd, &present, 1)) return false;
    if (writer && !writer->SaveToFile(fd)) return false;
  }
  return true;
}

bool TFileWritersList::LoadFromFile(int fd, bool reopenTargets) {
  AbandonAll();
  uint32_t n = 0;
  uint32_t negated = 0;
  if (!ReadCheckedWord(fd, &n, nullptr) || !ReadCheckedWord(fd, &negated, nullptr)) return false;
  if (n > 0x7FFFFFFFu || n + negated != 0) return false;
  // Every slot takes at least one byte of what is left of the file.
  long long size = 0;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (!FileDescriptorSize(fd, &size) || at < 0 || static_cast<long long>(n) > size - at) return false;
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t present = 0;
    if (!ReadExact(fd, &present, 1)) return false;
    if (present == 0) {
      slots_.Add(nullptr);
      continue;
    }
    auto* writer = new TFileWriter;
    if (!writer->LoadFromFile(fd, reopenTargets)) {
      delete writer;
      return false;
    }
    slots_.Add(writer);
  }
  return true;
}

}  // namespace copier
