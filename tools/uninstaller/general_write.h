#pragma once
// The writer under every binary record of the uninstaller, and its plain
// writers: a new local file, a size counter, and bytes in memory. Writers
// may be chained like readers (target and feeder agree on both sides).

#include <QString>

#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "tools/common/two_dwords_size.h"

namespace uninstaller {

class TGeneralWrite {
 public:
  TGeneralWrite() = default;
  virtual ~TGeneralWrite();
  TGeneralWrite(const TGeneralWrite&) = delete;
  TGeneralWrite& operator=(const TGeneralWrite&) = delete;

  virtual bool Write(const void* data, uint32_t count) = 0;

  void SetTarget(TGeneralWrite* target);
  void DetachTarget();
  void DetachFeeder();
  TGeneralWrite* Target() const { return target_; }
  TGeneralWrite* Feeder() const { return feeder_; }

  // A checked byte count and the UTF-8 bytes; lone surrogates become "_".
  bool WriteString(const QString& text);
  bool WriteBool(bool flag);
  bool WriteU32(uint32_t value) { return Write(&value, 4); }
  bool WriteCheckedU32(uint32_t value) { return Write(&value, 4) && Write(&value, 4); }

 private:
  TGeneralWrite* target_ = nullptr;
  TGeneralWrite* feeder_ = nullptr;
};

// A new local file. The bytes go to a temporary file beside it, which
// replaces the named file only at Close, and only when every write
// succeeded: a failed write never leaves a cut file, and the old file
// stays until the new one is whole. A full path is written without
// following a link, in its folders or in its own place
// (ReplaceFileNoFollow); its bytes are gathered until Close.
class TFileWrite : public TGeneralWrite {
 public:
  TFileWrite() = default;
  ~TFileWrite() override;

  // With `makeFolders` a missing folder chain is created; without it a
  // missing folder fails.
  bool Open(const QString& fileName, bool makeFolders);
  bool Write(const void* data, uint32_t count) override;
  // True when the file was replaced with everything written.
  bool Close();
  bool IsOpen() const { return open_; }

 private:
  TFileReplacement file_;
  QString fullPath_;  // set: the bytes gather in `bytes_`
  QByteArray bytes_;
  bool makeFolders_ = false;
  bool open_ = false;
  bool failed_ = false;
};

// Counts what is written to it (while Counting) and passes it on to its
// target, if any.
class TWriteCalcSize : public TGeneralWrite {
 public:
  bool Write(const void* data, uint32_t count) override;

  TTwoDWordsSize Size;
  bool Counting = true;
};

// Collects the bytes in memory.
class TBytesWrite : public TGeneralWrite {
 public:
  bool Write(const void* data, uint32_t count) override;
  std::string Bytes;
};

}  // namespace uninstaller
