#pragma once
// One target file written either by the uninstaller itself or, as a stream
// of checked data chunks, by a copier (TSharedMemWriter). Written directly,
// an existing file is first moved to its ".bak" name (extension replaced)
// and the backup goes only once the new file is whole; a target that could
// not be written completely is removed again and the backup put back, so
// the old contents are never lost with an incomplete new file. Through the
// copier, the copier keeps or restores its own backup by the size and the
// check record sent with CLOSE.

#include <QString>

#include <cstdint>

#include "platform/file_time.h"
#include "tools/common/checksums.h"
#include "tools/common/two_dwords_size.h"
#include "tools/uninstaller/general_write.h"

namespace uninstaller {

class TSharedMemWriter;

class TFileWriteHandler : public TGeneralWrite {
 public:
  TFileWriteHandler() = default;
  ~TFileWriteHandler() override;

  bool OpenThroughCopier(TSharedMemWriter* copier, const QString& file, const TTwoDWordsSize& size);
  bool OpenDirect(const QString& file);
  bool Write(const void* data, uint32_t count) override;
  // Ends the open target (success when none is open).
  bool Close(const FILETIME* creation = nullptr, const FILETIME* lastWrite = nullptr);

  bool Direct = true;
  bool IsOpen = false;
  QString FileName;
  QString BackupName;
  bool BackupMade = false;
  uint32_t WriterIndex = 0;
  TSharedMemWriter* Copier = nullptr;
  ChecksumPair Sums;
  uint32_t ChunkCounter = 0;
  TTwoDWordsSize Remaining;
  QString ErrorText;

 private:
  int fd_ = -1;
  bool writeFailed_ = false;
};

}  // namespace uninstaller
