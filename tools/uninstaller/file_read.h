#pragma once
// Readers of local files. TFileRead reads from the start on: a read that
// meets the end of the file still succeeds and only LastReadCount tells how
// much arrived. TReadFileHandler tracks its position, can seek, and fails
// any read that would pass the end.

#include <QString>

#include <cstdint>

#include "tools/common/two_dwords_size.h"
#include "tools/uninstaller/general_read.h"

namespace uninstaller {

class TFileRead : public TGeneralRead {
 public:
  TFileRead() = default;
  ~TFileRead() override;

  // Fails for an empty name, a missing file, or one whose size cannot be
  // told; `size` gets the size.
  bool Open(const QString& fileName, TTwoDWordsSize* size = nullptr);
  void Close();
  bool IsOpen() const { return handle_ >= 0; }

  bool Read(void* buffer, uint32_t count) override;
  uint32_t LastReadCount() const override { return lastReadCount_; }
  bool BytesLeft(uint64_t* left) const override;

 private:
  int handle_ = -1;
  uint32_t lastReadCount_ = 0;
  TTwoDWordsSize size_;
  uint64_t consumed_ = 0;
};

class TReadFileHandler : public TGeneralRead {
 public:
  TReadFileHandler() = default;
  ~TReadFileHandler() override;

  bool Open(const QString& fileName);
  // Size and position keep their values.
  void Close();
  bool IsOpen() const { return handle_ >= 0; }
  // Any position up to the size (the size itself included); a refused seek
  // keeps the position.
  bool Seek(TTwoDWordsSize position);

  // Advances the position by the count asked for; fails when that passes
  // the end.
  bool Read(void* buffer, uint32_t count) override;
  uint32_t LastReadCount() const override { return lastReadCount_; }
  bool BytesLeft(uint64_t* left) const override;

  TTwoDWordsSize Size() const { return size_; }
  TTwoDWordsSize Position() const { return position_; }

 private:
  int handle_ = -1;
  TTwoDWordsSize size_;
  TTwoDWordsSize position_;
  uint32_t lastReadCount_ = 0;
};

}  // namespace uninstaller
