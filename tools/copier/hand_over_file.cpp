#include "tools/copier/hand_over_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "tools/common/tool_files.h"
#include "tools/copier/command_execution.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/file_backup.h"

namespace copier {

namespace {

bool HandOverFail(int error) {
  SetToolLastError(static_cast<uint32_t>(error));
  return false;
}

}  // namespace

bool THandOverFile::Open(const QString& dataFile, const QString& ownProgramPath) {
  Close();
  if (dataFile.isEmpty() || ownProgramPath.isEmpty()) return HandOverFail(ENOENT);
  TWalkedFolder own;
  if (!folder_.Open(dataFile) || !own.Open(ownProgramPath)) return false;
  // Beside this copier, under the name SPAWNTEMP gives it.
  if (!folder_.SameFolderAs(own) || folder_.Name() != ExtractFileNamePart(HandOverFileOf(ownProgramPath))) {
    folder_.Close();
    return HandOverFail(EPERM);
  }
  // In a folder nobody else may write, so the name keeps its file.
  struct stat st {};
  if (!folder_.StatSelf(&st) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    folder_.Close();
    return HandOverFail(EPERM);
  }
  fd_ = ::openat(folder_.Fd(), NativeName(folder_.Name()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    folder_.Close();
    return HandOverFail(error);
  }
  if (::fstat(fd_, &opened_) != 0 || !S_ISREG(opened_.st_mode) || opened_.st_uid != ::geteuid() ||
      opened_.st_nlink != 1) {
    Close();
    return HandOverFail(EPERM);
  }
  // Read in order from here on.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  SetToolLastError(0);
  return true;
}

void THandOverFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  folder_.Close();
}

bool THandOverFile::CloseAndDelete() {
  if (fd_ < 0) return HandOverFail(EBADF);
  ::close(fd_);
  fd_ = -1;
  struct stat now {};
  const bool same = folder_.Stat(folder_.Name(), &now) && now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino;
  const bool deleted = same && ::unlinkat(folder_.Fd(), NativeName(folder_.Name()).constData(), 0) == 0;
  const int error = same ? errno : ENOENT;
  folder_.Close();
  if (!deleted) return HandOverFail(error ? error : EIO);
  SetToolLastError(0);
  return true;
}

}  // namespace copier
