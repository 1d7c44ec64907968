#pragma once
// Target file writers: a file whose bytes a writer sends through the block
// (OPEN, numbered data chunks, CLOSE or ABANDON). The writers of one copier
// live in a TFileWritersList; a writer's slot is the index OPEN answers and
// the later chunks and commands name.
//
// The bytes go to a partial file beside the target (".<name>.zpx-part-PID",
// copier_leftovers.h),
// never into the target itself: CLOSE checks size and check block and only
// then renames the partial file over the target in one step. An existing
// target keeps a backup under its backup name (file_backup.h) until then.
// So ABANDON, a failed CLOSE, a reset, the end of the copier and a copier
// that is killed all leave the target as it was, and a committed target is
// whole. A failed commit never leaves a half-received file under the
// target's name.
//
// The target's folder is walked once, when the writer opens (or reopens
// after a hand-over) its target, and held by its descriptor: the backup,
// the partial file, the final rename and every clean-up work by names in
// that folder (walked_folder.h), so a folder swapped for a link meanwhile
// never receives any of them.

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/file_time.h"
#include "tools/common/checksums.h"
#include "tools/copier/pointer_list.h"
#include "tools/copier/walked_folder.h"

namespace copier {

// The partial file that receives a target's bytes in this copier.
QString PartialPathOf(const QString& target);

class TFileWriter {
 public:
  TFileWriter() = default;
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  bool Open(const QString& target, const QString* suffix, const uint64_t* expectedSize);
  bool WriteChunk(uint32_t number, const void* data, uint32_t length);
  bool Commit(const FILETIME* creation, const FILETIME* lastWrite, const ChecksumPair* check);
  bool Abandon();
  // Drops the partial file and the backup: the target stays as it was.
  bool DiscardTarget();
  // Closes the file and forgets everything; nothing on disk changes (the
  // next copier of a hand-over carries on).
  void Release();

  bool SaveToFile(int fd) const;
  // Reads a record and reopens the partial file at its end (it must hold
  // exactly the bytes counted); without `reopenTarget` only the record is
  // read and the writer holds no file.
  bool LoadFromFile(int fd, bool reopenTarget = true);

  bool HasFile() const { return fd_ >= 0; }
  const QString& Target() const { return target_; }
  uint32_t LastResult() const { return lastResult_; }
  uint32_t LastError() const { return lastError_; }
  uint32_t NextChunk() const { return nextChunk_; }
  TTwoDwords Written() const { return written_; }
  const ChecksumPair& Check() const { return check_; }

 private:
  bool Fail(uint32_t result, uint32_t error);
  void Forget();
  void CloseFile();
  QByteArray PartialName() const;
  bool RestoreBackup();

  QString target_;
  // The target's folder, walked once when the target is opened.
  TWalkedFolder folder_;
  QString partial_;
  bool backupMade_ = false;
  QString backupName_;
  ChecksumPair check_;
  int fd_ = -1;
  uint32_t nextChunk_ = 0;
  bool sizeGiven_ = false;
  TTwoDwords expected_{0xFFFFFFFF, 0xFFFFFFFF};
  TTwoDwords written_;
  uint32_t lastResult_ = 0;
  uint32_t lastError_ = 0;
};

// The open writers by slot. A slot holds a writer or nothing; a new writer
// takes the lowest empty slot, else a new one at the end.
class TFileWritersList {
 public:
  TFileWritersList() = default;
  ~TFileWritersList() { AbandonAll(); }
  TFileWritersList(const TFileWritersList&) = delete;
  TFileWritersList& operator=(const TFileWritersList&) = delete;

  // The index is valid even when the open failed (the slot is kept until
  // CLOSE or ABANDON). A target that one of these writers holds already is
  // refused (result 5, busy).
  uint32_t OpenWriter(const QString& target, const QString* suffix, const uint64_t* expectedSize,
                      uint32_t* result, uint32_t* error);
  bool WriteChunk(uint32_t index, uint32_t number, const void* data, uint32_t length, uint32_t* result,
                  uint32_t* error);
  bool CloseWriter(uint32_t index, const FILETIME* creation, const FILETIME* lastWrite,
                   const ChecksumPair* check, uint32_t* result, uint32_t* error);
  bool AbandonWriter(uint32_t index, uint32_t* result, uint32_t* error);

  int32_t SlotCount() const { return slots_.Count(); }
  int32_t ActiveCount() const;
  TFileWriter* Writer(uint32_t index) const;
  void AbandonAll();
  void ReleaseAll();

  bool SaveToFile(int fd) const;
  // Abandons what the list holds, then reads the slots; on failure the
  // writers loaded so far stay (the caller abandons them).
  bool LoadFromFile(int fd, bool reopenTargets = true);

 private:
  void Empty(uint32_t index);

  TVList slots_;
};

}  // namespace copier
