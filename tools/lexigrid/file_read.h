#pragma once
// Sequential readers of binary files (the interface translation reads its
// file through them) and the readers of int32-length-prefixed texts.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "tools/lexigrid/two_dwords_size.h"

namespace lexigrid {

class TGeneralRead {
 public:
  virtual ~TGeneralRead() = default;
  // True only when all `count` bytes were read.
  virtual bool Read(void* buffer, int32_t count) = 0;
  // The bytes the last read delivered.
  virtual uint32_t LastReadCount() const { return 0; }
};

class TFileRead : public TGeneralRead {
 public:
  TFileRead() = default;
  ~TFileRead() override { Close(); }
  TFileRead(const TFileRead&) = delete;
  TFileRead& operator=(const TFileRead&) = delete;

  int Handle = -1;
  uint32_t LastCount = 0;
  // Advanced by every read asked for, even one that fails.
  TwoDwordsSize Position;
  TwoDwordsSize Size;

  bool Open(const QString& fileName, TwoDwordsSize* size = nullptr);
  bool Read(void* buffer, int32_t count) override;
  uint32_t LastReadCount() const override { return LastCount; }
  bool Seek(TwoDwordsSize position);
  void Close();
};

// An int32 length n and n bytes: n = 0 gives an empty text and true, n < 0
// an empty text and false; a failed length read leaves the text alone.
bool ReadSizedString(TGeneralRead& reader, std::string* text);
// The same into a new zero-terminated buffer (null for n = 0).
bool ReadSizedBuffer(TGeneralRead& reader, std::unique_ptr<char[]>* buffer, int32_t* length);

}  // namespace lexigrid
