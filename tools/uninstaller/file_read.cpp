/*
 * Reads local files through a descriptor that the reader owns and that the destructor or the next
 * Open closes. Both readers give ReadHandleBlock the wanted count and get back the count that
 * arrived. TFileRead adds up the arrived bytes, while TReadFileHandler moves its position by the
 * wanted count and so can tell a read past the end. Without a successful Open, reads fail, except
 * that a read of zero bytes succeeds even then.
 */
#include "tools/uninstaller/file_read.h"

#include "platform/file_system.h"
#include "tools/uninstaller/handle_blocks.h"

namespace uninstaller {

namespace {

int OpenExisting(const QString& fileName) {
  if (fileName.isEmpty() || !IsFilePath(fileName)) return -1;
  return OpenFileForReading(fileName);
}

// The existing file opened for reading, its size in `size`; -1 when either
// fails.
int OpenExistingSized(const QString& fileName, TTwoDWordsSize* size) {
  const int handle = OpenExisting(fileName);
  if (handle < 0) return -1;
  if (!GetFileSize64(handle, size)) {
    // Closed here because the caller gets only -1 and would have no descriptor left to close.
    CloseFileDescriptor(handle);
    return -1;
  }
  return handle;
}

}  // namespace

TFileRead::~TFileRead() { Close(); }

bool TFileRead::Open(const QString& fileName, TTwoDWordsSize* size) {
  Close();
  handle_ = OpenExistingSized(fileName, &size_);
  if (handle_ < 0) {
    size_ = {};
    return false;
  }
  if (size) *size = size_;
  return true;
}

void TFileRead::Close() {
  if (handle_ >= 0) CloseFileDescriptor(handle_);
  handle_ = -1;
  size_ = {};
  consumed_ = 0;
  lastReadCount_ = 0;
}

bool TFileRead::Read(void* buffer, uint32_t count) {
  lastReadCount_ = count;
  if (count == 0) return true;
  if (handle_ < 0) {
    lastReadCount_ = 0;
    return false;
  }
  const bool ok = ReadHandleBlock(handle_, buffer, &lastReadCount_);
  // Added even when the read failed, so that BytesLeft takes account of the bytes that were
  // reported.
  consumed_ += lastReadCount_;
  return ok;
}

// Works from the size taken at Open. If the file has grown and more was read than that, the result
// stays 0 instead of wrapping round.
bool TFileRead::BytesLeft(uint64_t* left) const {
  if (handle_ < 0) return false;
  *left = consumed_ < size_.Value() ? size_.Value() - consumed_ : 0;
  return true;
}

TReadFileHandler::~TReadFileHandler() { Close(); }

bool TReadFileHandler::Open(const QString& fileName) {
  Close();
  handle_ = OpenExistingSized(fileName, &size_);
  if (handle_ < 0) return false;
  position_ = {};
  return true;
}

void TReadFileHandler::Close() {
  if (handle_ >= 0) CloseFileDescriptor(handle_);
  handle_ = -1;
  lastReadCount_ = 0;
}

bool TReadFileHandler::Seek(TTwoDWordsSize position) {
  if (handle_ < 0) return false;
  // Spares the system call when the file already stands there.
  if (position == position_) return true;
  if (position > size_) return false;
  position_ = position;
  return SeekFromStart64(handle_, position);
}

bool TReadFileHandler::Read(void* buffer, uint32_t count) {
  lastReadCount_ = count;
  if (count == 0) return true;
  if (handle_ < 0) {
    lastReadCount_ = 0;
    return false;
  }
  if (!ReadHandleBlock(handle_, buffer, &lastReadCount_)) return false;
  // With size 10 and position 8, a read of 4 moves the position to 12 and fails, although
  // LastReadCount says 2. BytesLeft then gives 0.
  position_.Add(count);
  // A position that wrapped past 2^64 is beyond the size as well.
  return !(position_ > size_) && lastReadCount_ == count;
}

bool TReadFileHandler::BytesLeft(uint64_t* left) const {
  if (handle_ < 0) return false;
  *left = position_ < size_ ? size_.Value() - position_.Value() : 0;
  return true;
}

}  // namespace uninstaller
