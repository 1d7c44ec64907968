#include "tools/common/named_block.h"

#include <cerrno>
#include <cstring>

#include "platform/shared_memory.h"

TNamedSharedBlock::~TNamedSharedBlock() { Close(); }

TNamedBlockStatus TNamedSharedBlock::Create(const QString& name, uint32_t size) {
  Close();
  if (name.isEmpty() || size == 0) {
    error_ = EINVAL;
    return TNamedBlockStatus::Failed;
  }
  TSharedMemoryStatus status = TSharedMemoryStatus::Ok;
  errno = 0;
  handle_ = CreateSharedMemory(name, size, &status);
  if (!handle_) {
    error_ = status == TSharedMemoryStatus::AlreadyExists ? EEXIST : (errno ? errno : EIO);
    return status == TSharedMemoryStatus::AlreadyExists ? TNamedBlockStatus::AlreadyExists
                                                        : TNamedBlockStatus::Failed;
  }
  // A new object's bytes are zero; the view is filled anyway, as the
  // protocol promises its reader an idle block.
  view_ = MapSharedMemory(handle_, size);
  if (!view_) {
    error_ = errno ? errno : ENOMEM;
    Close();
    return TNamedBlockStatus::Failed;
  }
  std::memset(view_, 0, size);
  size_ = size;
  error_ = 0;
  return TNamedBlockStatus::Ok;
}

TNamedBlockStatus TNamedSharedBlock::Open(const QString& name, uint32_t size) {
  return OpenChecked(name, size, false, {});
}

TNamedBlockStatus TNamedSharedBlock::OpenOwnBlock(const QString& name, uint32_t size,
                                                  const std::vector<uint32_t>& otherOwners) {
  return OpenChecked(name, size, true, otherOwners);
}

TNamedBlockStatus TNamedSharedBlock::OpenChecked(const QString& name, uint32_t size, bool checkOwner,
                                                 const std::vector<uint32_t>& otherOwners) {
  Close();
  if (name.isEmpty() || size == 0) {
    error_ = EINVAL;
    return TNamedBlockStatus::Failed;
  }
  TSharedMemoryStatus status = TSharedMemoryStatus::Ok;
  errno = 0;
  TSharedMemoryHandle* handle = OpenSharedMemory(name, &status);
  if (!handle) {
    // The system's own reason: a link at the name is ELOOP, not a missing block.
    error_ = status == TSharedMemoryStatus::NotFound ? ENOENT : (errno ? errno : EIO);
    return status == TSharedMemoryStatus::NotFound ? TNamedBlockStatus::NotFound
                                                   : TNamedBlockStatus::Failed;
  }
  // Owner and mode are read from the opened object itself, so what is
  // mapped below is the block that was checked.
  if (checkOwner && SharedMemoryPrivacy(handle, otherOwners) != TPrivateObjectVerdict::Private) {
    CloseSharedMemory(handle);
    error_ = EPERM;
    return TNamedBlockStatus::Failed;
  }
  if (SharedMemorySize(handle) < size) {
    CloseSharedMemory(handle);
    error_ = EINVAL;
    return TNamedBlockStatus::TooSmall;
  }
  view_ = MapSharedMemory(handle, size);
  const int mapError = errno;
  // An opened block never owns the name: the handle is not needed once
  // the view exists.
  CloseSharedMemory(handle);
  if (!view_) {
    error_ = mapError ? mapError : ENOMEM;
    return TNamedBlockStatus::Failed;
  }
  size_ = size;
  error_ = 0;
  return TNamedBlockStatus::Ok;
}

void TNamedSharedBlock::ReleaseName() {
  if (handle_) CloseSharedMemory(handle_);
  handle_ = nullptr;
}

void TNamedSharedBlock::Close() {
  if (view_) UnmapSharedMemory(view_);
  view_ = nullptr;
  size_ = 0;
  ReleaseName();
}
