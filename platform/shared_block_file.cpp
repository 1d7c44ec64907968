#include "platform/shared_block_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/user_runtime_folder.h"
#include "platform/native_file_names.h"

namespace {

int OpenPrivateRuntimeFile(const QString& path, bool create) {
  const QByteArray native = NativeFileName(path);
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
  return ::open(native.constData(), flags, 0600);
}

int FlockRetrying(int fd, int operation) {
  int rc;
  do {
    rc = ::flock(fd, operation);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Held while a program decides whether it founds or joins, so that two
// programs starting together cannot both found the block.
class TSharedBlockGuard {
 public:
  explicit TSharedBlockGuard(const QString& path) : fd_(OpenPrivateRuntimeFile(path, true)) {
    if (fd_ >= 0 && FlockRetrying(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~TSharedBlockGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

TSharedBlockFile::~TSharedBlockFile() { Close(); }

QString TSharedBlockFile::FilePath(const QString& name) {
  const QString folder = UserRuntimeFolder();
  if (folder.isEmpty()) return QString();
  return folder + RuntimeNameKey(name) + QStringLiteral(".blk");
}

TSharedBlockFile::TOpenResult TSharedBlockFile::Open(
    const QString& name, uint32_t size, const std::function<void(void* view)>& whenFounded) {
  Close();
  const QString path = FilePath(name);
  if (path.isEmpty() || size == 0) return TOpenResult::Failed;
  TSharedBlockGuard guard(path.left(path.size() - 4) + QStringLiteral(".lck"));
  if (!guard.Held()) return TOpenResult::Failed;
  const int fd = OpenPrivateRuntimeFile(path, true);
  if (fd < 0) return TOpenResult::Failed;
  TOpenResult result = TOpenResult::Joined;
  if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0) {
    // Nobody holds it: whatever the file holds is left from earlier runs.
    result = TOpenResult::Founded;
    if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, size) != 0) {
      ::close(fd);
      return TOpenResult::Failed;
    }
  }
  struct stat st {};
  if (FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 ||
      st.st_size < static_cast<off_t>(size)) {
    ::close(fd);
    return TOpenResult::Failed;
  }
  void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) {
    ::close(fd);
    return TOpenResult::Failed;
  }
  fd_ = fd;
  view_ = view;
  size_ = size;
  // Still under the guard: a program that joins sees the block complete.
  if (result == TOpenResult::Founded && whenFounded) whenFounded(view);
  return result;
}

void TSharedBlockFile::Close() {
  if (view_) ::munmap(view_, size_);
  if (fd_ >= 0) ::close(fd_);
  view_ = nullptr;
  fd_ = -1;
  size_ = 0;
}

TSharedBlockFile::TUse TSharedBlockFile::Probe(const QString& name) {
  const QString path = FilePath(name);
  if (path.isEmpty()) return TUse::Unknown;
  // Without the block's file nobody holds it; a program founding it now
  // makes the file under the guard after this look.
  const int fd = OpenPrivateRuntimeFile(path, false);
  if (fd < 0) return errno == ENOENT ? TUse::Free : TUse::Unknown;
  TSharedBlockGuard guard(path.left(path.size() - 4) + QStringLiteral(".lck"));
  if (!guard.Held()) {
    ::close(fd);
    return TUse::Unknown;
  }
  TUse use = TUse::Free;
  if (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) use = errno == EWOULDBLOCK ? TUse::Held : TUse::Unknown;
  ::close(fd);
  return use;
}
