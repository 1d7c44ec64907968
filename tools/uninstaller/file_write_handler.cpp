/*
 * Writes one file either directly to a descriptor or in chunks through a TSharedMemWriter, with
 * Direct choosing the way in Write and Close. One of the open calls must come first, and Close
 * ends the file. On the direct way an existing file is set aside as a backup, which Close deletes
 * after success or moves back after a failed write. On the copier way Remaining counts the
 * announced size down, and Sums gathers the checksums that CloseTarget receives.
 */
#include "tools/uninstaller/file_write_handler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/file_time.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"
#include "tools/uninstaller/file_helpers.h"
#include "tools/uninstaller/handle_blocks.h"
#include "tools/uninstaller/shared_mem_writer.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

TFileWriteHandler::~TFileWriteHandler() { Close(); }

bool TFileWriteHandler::OpenThroughCopier(TSharedMemWriter* copier, const QString& file,
                                          const TTwoDWordsSize& size) {
  // Must come before the fields are reset: a file still open from before is finished with its own
  // Direct, Copier and backup values.
  Close();
  BackupName.clear();
  Direct = false;
  BackupMade = false;
  Copier = copier;
  Remaining = size;
  ChunkCounter = 0;
  ErrorText.clear();
  if (!copier) {
    ErrorText = InternalErrorText(2);
    return false;
  }
  if (!copier->OpenTarget(&WriterIndex, file, &size)) {
    ErrorText = copier->ErrorText();
    Copier = nullptr;
    return false;
  }
  IsOpen = true;
  Sums = ChecksumPair();
  FileName = file;
  return true;
}

bool TFileWriteHandler::OpenDirect(const QString& file) {
  Close();
  Direct = true;
  BackupName.clear();
  BackupMade = false;
  writeFailed_ = false;
  ErrorText.clear();
  if (file.isEmpty()) {
    ErrorText = InternalErrorText(3);
    return false;
  }
  if (EntryExists(file)) {
    QString backup;
    // The extension is replaced, not appended: "data.txt" moves to "data.bak", and an older file
    // of that name is deleted first.
    if (MoveOrCopyFileReplacing(file, QStringLiteral(".bak"), &backup, true, false)) {
      BackupMade = true;
      BackupName = backup;
    }
  }
  // Never through a link: neither a folder of the path nor the file itself.
  fd_ = OpenFileNoFollow(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) {
    // The text is taken before the move back, so that the move cannot change the reported cause.
    ErrorText = LastSystemErrorText();
    // The old contents stay in the backup; put them back under their name.
    if (BackupMade && MoveFileNoReplace(BackupName, file)) BackupMade = false;
    return false;
  }
  IsOpen = true;
  FileName = file;
  return true;
}

bool TFileWriteHandler::Write(const void* data, uint32_t count) {
  if (!data || count == 0) return true;
  if (!IsOpen) {
    ErrorText = InternalErrorText(4);
    return false;
  }
  if (Direct) {
    if (WriteHandleExact(fd_, data, count)) return true;
    // When errno is 0, EIO stands in, so that there is an error to report.
    SetToolLastError(static_cast<uint32_t>(errno ? errno : EIO));
    ErrorText = LastSystemErrorText();
    // Stays set until Close, which then discards the file even if later writes succeed.
    writeFailed_ = true;
    return false;
  }
  Sums.Update(data, count);
  // With 6 bytes remaining, a write of 8 is refused whole. Remaining drops to 0, so further data
  // is refused too.
  if (Remaining.High == 0 && Remaining.Low < count) {
    Remaining = TTwoDWordsSize();
    ErrorText = InternalErrorText(6);
    return false;
  }
  Remaining.Subtract(count);
  if (!Copier) {
    ErrorText = InternalErrorText(5);
    return false;
  }
  // For 10 announced bytes written as 4 and 6, the second write brings Remaining to 0 and is
  // marked as the last.
  const bool last = Remaining.High == 0 && Remaining.Low == 0;
  if (!Copier->WriteTargetData(WriterIndex, data, count, last, &ChunkCounter)) {
    ErrorText = Copier->ErrorText();
    return false;
  }
  return true;
}

bool TFileWriteHandler::Close(const FILETIME* creation, const FILETIME* lastWrite) {
  // Makes a repeated Close harmless, which the destructor and both open calls rely on.
  if (!IsOpen) return true;
  bool ok = true;
  if (!Direct) {
    if (Copier) {
      const ChecksumPair sums = Sums;
      if (!Copier->CloseTarget(WriterIndex, creation, lastWrite, sums)) {
        ErrorText = Copier->ErrorText();
        ok = false;
      }
    }
  } else if (fd_ >= 0) {
    // The times go on the open file, whatever has become of its name.
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = 0;
    // UTIME_OMIT leaves a time as it is. The access time at index 0 keeps it, and index 1 changes
    // only when a last write time is applied.
    times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
    bool timesFailed = false;
    // The creation time only has to be present here; its value is not used on the direct way. A
    // last write time of 0 counts as none.
    if (!writeFailed_ && creation && lastWrite && FileTimeTicks(*lastWrite) != 0) {
      if (!TimespecFromFileTime(*lastWrite, &times[1])) {
        SetToolLastError(EINVAL);
        timesFailed = true;
      } else if (::futimens(fd_, times) != 0) {
        SetToolLastError(static_cast<uint32_t>(errno));
        timesFailed = true;
      }
      if (timesFailed) ErrorText = LastSystemErrorText();
    }
    // The system may report a delayed write error only at close, so this counts as a failed write.
    // An earlier failure keeps its own text.
    if (::close(fd_) != 0 && !writeFailed_) {
      SetToolLastError(static_cast<uint32_t>(errno));
      ErrorText = LastSystemErrorText();
      writeFailed_ = true;
    }
    fd_ = -1;
    if (writeFailed_) {
      // An incomplete file never replaces the old one: it goes, and the
      // backup returns under the target's name.
      DeleteFileOnly(FileName);
      // The move does not replace an existing file, so it depends on the deletion above having
      // freed the name.
      if (BackupMade && EntryExists(BackupName)) MoveFileNoReplace(BackupName, FileName);
      ok = false;
    } else {
      // Times that could not be set make the result false, but the data is complete, so the new
      // file stays and the backup still goes.
      if (timesFailed) ok = false;
      if (BackupMade && EntryExists(BackupName)) DeleteFileOnly(BackupName);
    }
  }
  IsOpen = false;
  Copier = nullptr;
  BackupMade = false;
  writeFailed_ = false;
  return ok;
}

}  // namespace uninstaller
