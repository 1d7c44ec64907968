/*
 * Creates, opens, maps and removes named POSIX shared memory areas. A handle owns the descriptor,
 * while a mapped view stands on its own and stays valid after the handle is closed. The lengths of
 * the views are kept in one map for the whole process, under a mutex, so that UnmapSharedMemory
 * needs only the address. Closing the creating handle also removes the name: programs that have
 * the area open or mapped keep it, but the name no longer leads to it.
 */
#include "platform/shared_memory.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

class TSharedMemoryHandle {
 public:
  int Fd = -1;
  std::string ObjectName;
  bool Creator = false;
};

namespace {

std::mutex gViewsMutex;
std::map<void*, size_t>& Views() {
  static std::map<void*, size_t> views;
  return views;
}

}  // namespace

std::string SharedMemoryObjectName(const QString& name) {
  QString n = name;
  // A portable object name has a single slash, at its start: "a/b" becomes "/a_b".
  n.replace(u'/', u'_').replace(u'\\', u'_');
  std::string object = "/" + n.toStdString();
  if (object.size() <= kMaxSharedMemoryObjectName) return object;
  // Too long for the system (areas named after a file's path in a deep
  // folder): the beginning of the name, cut at a character boundary, and a
  // digest of the whole name, the same on every side that uses the area.
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(object), QCryptographicHash::Sha256)
          .toHex()
          .left(32);
  // Leaves room for '~' and the 32 digits, so the result stays within the limit. object[keep] is
  // the first byte dropped; while it continues a UTF-8 character the cut moves back. With "é" (C3
  // A9) split before A9, keep steps back to C3 and the whole character goes.
  size_t keep = kMaxSharedMemoryObjectName - 1 - static_cast<size_t>(digest.size()) - 1;
  while (keep > 1 && (static_cast<unsigned char>(object[keep]) & 0xC0) == 0x80) --keep;
  object.resize(keep);
  object += '~';
  object += digest.toStdString();
  return object;
}

TSharedMemoryHandle* CreateSharedMemory(const QString& name, uint32_t size,
                                        TSharedMemoryStatus* status) {
  auto report = [status](TSharedMemoryStatus s) {
    if (status) *status = s;
    return nullptr;
  };
  if (name.isEmpty() || size == 0) return report(TSharedMemoryStatus::CannotCreate);
  const std::string object = SharedMemoryObjectName(name);
  // O_EXCL refuses an existing name, so a handle with Creator set belongs to an area this call
  // made.
  const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return report(errno == EEXIST ? TSharedMemoryStatus::AlreadyExists
                                  : TSharedMemoryStatus::CannotCreate);
  // A new object has no length until this call. On failure the name is removed too, or later
  // attempts would meet AlreadyExists.
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    shm_unlink(object.c_str());
    close(fd);
    return report(TSharedMemoryStatus::CannotCreate);
  }
  auto* h = new TSharedMemoryHandle;
  h->Fd = fd;
  h->ObjectName = object;
  h->Creator = true;
  if (status) *status = TSharedMemoryStatus::Ok;
  return h;
}

TSharedMemoryHandle* OpenSharedMemory(const QString& name, TSharedMemoryStatus* status) {
  // Stays the answer for an empty name and for ENOENT; other errors change it to CannotOpen.
  if (status) *status = TSharedMemoryStatus::NotFound;
  if (name.isEmpty()) return nullptr;
  const std::string object = SharedMemoryObjectName(name);
  // The name is never followed as a link (shm_open adds O_NOFOLLOW).
  const int fd = shm_open(object.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
  if (fd < 0) {
    if (status && errno != ENOENT) *status = TSharedMemoryStatus::CannotOpen;
    return nullptr;
  }
  auto* h = new TSharedMemoryHandle;
  h->Fd = fd;
  h->ObjectName = object;
  if (status) *status = TSharedMemoryStatus::Ok;
  return h;
}

uint64_t SharedMemorySize(const TSharedMemoryHandle* handle) {
  struct stat st {};
  if (!handle || fstat(handle->Fd, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

TPrivateObjectVerdict SharedMemoryPrivacy(const TSharedMemoryHandle* handle,
                                          const std::vector<uint32_t>& trustedOwners, std::string* refusal) {
  struct stat st {};
  const TPrivateObjectVerdict verdict = !handle || fstat(handle->Fd, &st) != 0
                                            ? TPrivateObjectVerdict::Unreadable
                                            : PrivateObjectVerdict(st, trustedOwners);
  if (refusal) *refusal = PrivateObjectRefusalText(st, verdict);
  return verdict;
}

void* MapSharedMemory(TSharedMemoryHandle* handle, uint32_t size) {
  if (!handle) return nullptr;
  const uint64_t areaSize = SharedMemorySize(handle);
  const uint64_t length = size == 0 ? areaSize : size;
  // Touching pages past the end of the object raises SIGBUS, so a longer view is refused. For an
  // area of 4096 bytes, size 0 maps all 4096 and size 5000 gives null. An area its creator has not
  // sized yet cannot be mapped.
  if (length == 0 || length > areaSize) return nullptr;
  void* view = mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED,
                    handle->Fd, 0);
  if (view == MAP_FAILED) return nullptr;
  std::lock_guard<std::mutex> lock(gViewsMutex);
  Views()[view] = static_cast<size_t>(length);
  return view;
}

bool UnmapSharedMemory(void* view) {
  size_t length = 0;
  {
    std::lock_guard<std::mutex> lock(gViewsMutex);
    auto it = Views().find(view);
    if (it == Views().end()) return false;
    length = it->second;
    // Erased before munmap: once the address is free, another thread's mmap may get it and record
    // its own view under the same key.
    Views().erase(it);
  }
  return munmap(view, length) == 0;
}

void CloseSharedMemory(TSharedMemoryHandle* handle) {
  if (!handle) return;
  if (handle->Creator) shm_unlink(handle->ObjectName.c_str());
  close(handle->Fd);
  delete handle;
}

bool RemoveSharedMemoryName(const QString& name) {
  return !name.isEmpty() && shm_unlink(SharedMemoryObjectName(name).c_str()) == 0;
}
