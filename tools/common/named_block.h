#pragma once
// A named block of shared memory between a writer process and a copier:
// the writer makes it new (a name in use is a failure, never joined) and
// zero-filled, the copier opens it by name and the size it was told. Over
// POSIX shared memory (platform/shared_memory.h): the object's name is "/"
// and the block's name with "/" and "\" replaced by "_", owner-only.
//
// The name lives until the creator releases it (ReleaseName, Close or the
// destructor); views stay valid after that, so the writer releases the
// name once its copier has attached and no block outlives the programs.

#include <QString>

#include <cstdint>
#include <vector>

class TSharedMemoryHandle;

enum class TNamedBlockStatus { Ok, AlreadyExists, NotFound, TooSmall, Failed };

class TNamedSharedBlock {
 public:
  TNamedSharedBlock() = default;
  ~TNamedSharedBlock();
  TNamedSharedBlock(const TNamedSharedBlock&) = delete;
  TNamedSharedBlock& operator=(const TNamedSharedBlock&) = delete;

  // A new block of `size` bytes (above 0), zero-filled and mapped.
  TNamedBlockStatus Create(const QString& name, uint32_t size);
  // An existing block, mapped for `size` bytes; a block smaller than that
  // gives TooSmall.
  TNamedBlockStatus Open(const QString& name, uint32_t size);
  // The same for a block that must be this user's (its owner the effective
  // user or one of `otherOwners`) and closed to others: another's, or one
  // the group or others may open, gives Failed with EPERM, and is never
  // mapped.
  TNamedBlockStatus OpenOwnBlock(const QString& name, uint32_t size, const std::vector<uint32_t>& otherOwners = {});
  // Removes the name of a block this object created; the view stays.
  void ReleaseName();
  // Unmaps the view (and releases the name of a created block).
  void Close();

  bool IsMapped() const { return view_ != nullptr; }
  void* View() const { return view_; }
  uint32_t Size() const { return size_; }
  // The system error number of the last failure (0 after success).
  int Error() const { return error_; }

 private:
  TNamedBlockStatus OpenChecked(const QString& name, uint32_t size, bool checkOwner,
                                const std::vector<uint32_t>& otherOwners);

  TSharedMemoryHandle* handle_ = nullptr;
  void* view_ = nullptr;
  uint32_t size_ = 0;
  int error_ = 0;
};
