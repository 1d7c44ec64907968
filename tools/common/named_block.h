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
  TSharedMemoryHandle* handle_ = nullptr;
  void* view_ = nullptr;
  uint32_t size_ = 0;
  int error_ = 0;
};
