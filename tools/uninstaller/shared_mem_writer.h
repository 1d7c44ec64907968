#pragma once
// The writer side of the copier protocol: it makes the shared block, starts
// a copier on it (normally, elevated, or from a temporary copy), sends
// command records in checked chunks, streams file data to the copier's open
// targets, reads each answer, and notices a copier that has gone. The block
// and the record are those of tools/common (copier_block.h,
// copier_command.h); the copier programs are the other end.
//
// A copier that has gone is noticed by its process: the process started
// here is watched from its start, and once the copier has published its
// process id, that process is watched instead (a copier started through
// another one or by the elevation helper). A copier that never publishes
// its id within AttachTimeoutMs counts as gone too, so no wait lasts for
// ever; a cancel source stops any wait.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/file_time.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_command.h"
#include "tools/common/two_dwords_size.h"

struct ChecksumPair;
class TNamedSharedBlock;
class TProcessEndWatch;

namespace uninstaller {

// The system's text for an error number; "????" when it has none.
QString SystemErrorText(uint32_t error);
// The text of the calling thread's last tool error.
QString LastSystemErrorText();

// The generated name of a new block: `base` (the writer's program path with
// every '\', '/', ':' and '.' turned into '_', cut to its last 180
// characters), the tick count (signed decimal) and the attempt number.
QString CopierMappingBase(const QString& programPath);
QString CopierMappingName(const QString& base, uint32_t tick, int attempt);

// Makes a new zero-filled block. An empty `name` gets a generated one (up
// to 100000 attempts); the name used is written back. A size below 60 is
// raised to 60. False, with the system's text, when no block was made.
bool CreateCopierMapping(QString* name, uint32_t* size, TNamedSharedBlock* block,
                         QString* errorText = nullptr);

class TSharedMemWriter {
 public:
  TSharedMemWriter();
  ~TSharedMemWriter();
  TSharedMemWriter(const TSharedMemWriter&) = delete;
  TSharedMemWriter& operator=(const TSharedMemWriter&) = delete;

  QString MappingName;
  uint32_t MappingSize = kCopierDefaultBlockSize;
  bool ShowCopierWindow = false;
  QString ElevatedCopierPath;
  QString NormalCopierPath;
  // Wait limit of a call that passes 0; 0: none.
  uint32_t DefaultTimeout = 0;
  // A started copier that has not published its process id within this
  // many milliseconds counts as gone; 0: no limit.
  uint32_t AttachTimeoutMs = 120000;
  uint32_t ChunkCapacity = 0;
  uint32_t LastResult = 0;
  uint32_t LastSystemError = 0;
  uint32_t LastExtra = 0xFFFFFFFF;
  bool CopierStarted = false;
  bool RunningElevated = false;
  bool RunningFromTemp = false;
  // Asked during every wait; true ends the wait and drops the copier.
  std::function<bool()> CancelSource;
  // Appended by the copier to a replaced target's name for its backup
  // (empty: the copier's own ".bak").
  QString BackupSuffix;
  // The folder a temporary copy of the copier is made in (empty: this
  // user's private temporary folder). It is used only when it is a private
  // folder of this user (link_safe_files.h); otherwise a new private folder
  // is made in the system's temporary folder.
  QString TempFolder;
  // Set when no temporary copy could be made safely (no private folder, or
  // a copy that did not check out): no copier was started from one.
  bool UnsafeCopy = false;
  // Set when the last copier started ended before it attached to the
  // block (for an elevated one: the rights were not granted).
  bool EndedBeforeAttach = false;

  bool Mapped() const;
  TCopierBlock Block() const;
  // The process id of the running copier: the one it published, else the
  // one it was started as (0 when none).
  int64_t CopierPid() const;

  bool NewMapping(QString* errorText = nullptr);
  void CloseMapping();
  void CloseReaderProcess();
  void Disconnect();

  bool StartCopier(bool selfDelete, const QString& program, bool elevated,
                   QString* errorText = nullptr);
  bool StartInstalledCopier(bool elevated, QString* errorText = nullptr);
  bool StartCopierFromTemp(bool elevated, QString* errorText = nullptr);

  bool WaitIdle(uint32_t timeout);
  bool WaitIdleReaderPid(uint32_t* pid, uint32_t timeout);
  bool WriteChunk(const void* data, uint32_t length, uint8_t state, bool last, uint32_t timeout,
                  bool waitForAnswer, uint32_t param1, uint32_t param2);
  bool SendCommand(const TSharedMemCommand* command, uint32_t timeout);

  bool MakeDir(const QString& folder);
  bool RemoveDirTree(const QString& folder, bool deferred);
  bool CopyFile(const QString& source, const QString& target, bool deferred);
  bool DeleteFile(const QString& file, bool deferred);
  bool OpenTarget(uint32_t* writerIndex, const QString& file, const TTwoDWordsSize* size);
  bool WriteTargetData(uint32_t writerIndex, const void* data, uint32_t length, bool last,
                       uint32_t* chunkCounter);
  bool CloseTarget(uint32_t writerIndex, const FILETIME* creation, const FILETIME* lastWrite,
                   const ChecksumPair& sums);
  bool WatchProcess(uint32_t pid);
  bool MoveToTempCopier();

  QString ErrorText() const;

  // The private folder for temporary copies, with a trailing '/': TempFolder
  // (or this user's own temporary folder, made when missing) when it is
  // private, else a new folder made with mkdtemp in the system's temporary
  // folder (kept for the next copy). Empty when no private folder can be
  // had.
  QString CopyFolder();

 private:
  bool SendSimple(uint32_t code, bool deferred, const QString* path, bool trimPath);
  void CopierLost();
  void AdoptReader();
  void CloseCopyProgram();

  std::unique_ptr<TNamedSharedBlock> block_;
  std::unique_ptr<TProcessEndWatch> started_;  // the process this writer started
  std::unique_ptr<TProcessEndWatch> reader_;   // the copier that published its id
  bool readerHeld_ = false;
  bool startedHeld_ = false;
  uint32_t startTick_ = 0;
  uint32_t chunkCounter_ = 0;
  QString madeCopyFolder_;
  // The checked temporary copy a copier was started from, until it runs.
  int copyProgramFd_ = -1;
};

}  // namespace uninstaller
