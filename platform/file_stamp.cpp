/*
 * Take and Compare put a path through the same stat helper, so a directory counts as no file in
 * both. Compare stats the stored absolute path again and classifies the difference.
 */
#include "platform/file_stamp.h"

#include "platform/native_file_names.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QString StampAbsolutePath(const QString& path) {
  return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool StatStampedFile(const QString& absolute, struct stat* st) {
  return ::stat(NativeFileName(absolute).constData(), st) == 0 && !S_ISDIR(st->st_mode);
}

}  // namespace

TFileStamp TFileStamp::Take(const QString& path) {
  TFileStamp stamp;
  const QString absolute = StampAbsolutePath(path);
  struct stat st {};
  // Returning here leaves path_ empty, and that alone marks the stamp as empty for Names and
  // Compare.
  if (absolute.isEmpty() || !StatStampedFile(absolute, &st)) return stamp;
  stamp.path_ = absolute;
  stamp.device_ = static_cast<uint64_t>(st.st_dev);
  stamp.inode_ = static_cast<uint64_t>(st.st_ino);
  stamp.size_ = static_cast<int64_t>(st.st_size);
  stamp.seconds_ = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.nanoseconds_ = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return stamp;
}

bool TFileStamp::Names(const QString& path) const {
  return !path_.isEmpty() && StampAbsolutePath(path) == path_;
}

TFileChange TFileStamp::Compare() const {
  if (path_.isEmpty()) return TFileChange::Unchanged;
  struct stat st {};
  if (!StatStampedFile(path_, &st)) return TFileChange::Gone;
  // Identity is tested before size and time, because a file renamed over the name usually differs
  // in those too and would be reported as Changed.
  if (static_cast<uint64_t>(st.st_dev) != device_ || static_cast<uint64_t>(st.st_ino) != inode_)
    return TFileChange::Replaced;
  if (static_cast<int64_t>(st.st_size) != size_ ||
      static_cast<int64_t>(st.st_mtim.tv_sec) != seconds_ ||
      static_cast<int64_t>(st.st_mtim.tv_nsec) != nanoseconds_)
    return TFileChange::Changed;
  return TFileChange::Unchanged;
}
