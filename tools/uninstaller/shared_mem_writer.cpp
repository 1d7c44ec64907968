#include "tools/uninstaller/shared_mem_writer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "foundation/program_folders.h"
#include "platform/native_file_names.h"
#include "platform/process_watch.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_arguments.h"
#include "tools/common/copier_chunks.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/named_block.h"
#include "tools/common/tool_files.h"
#include "tools/common/tool_layout.h"
#include "tools/common/tool_processes.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

namespace {

constexpr int kMaxNameAttempts = 100000;
constexpr qsizetype kMaxNameBase = 180;

std::u16string U16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

// A path as the commands that name a folder or a file send it: without a
// trailing delimiter (the root stays).
QString WithoutTrailingDelimiter(QString path) {
  while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
  return path;
}

// Pacing of the answer wait: an answer that follows at once is taken at
// once; a copier busy with a long command is not kept company by a core.
class TWaitPacer {
 public:
  void Idle() {
    ++idle_;
    if (idle_ < 256) return;
    if (idle_ < 4096) {
      sched_yield();
      return;
    }
    const struct timespec pause = {0, 100000};
    nanosleep(&pause, nullptr);
  }

 private:
  uint32_t idle_ = 0;
};

}  // namespace

QString SystemErrorText(uint32_t error) { return ToolSystemErrorText(error); }

QString LastSystemErrorText() { return ToolSystemErrorText(ToolLastError()); }

QString CopierMappingBase(const QString& programPath) {
  QString base = programPath;
  for (QChar& c : base)
    if (c == u'\\' || c == u'/' || c == u':' || c == u'.') c = u'_';
  return base.size() > kMaxNameBase ? base.right(kMaxNameBase) : base;
}

QString CopierMappingName(const QString& base, uint32_t tick, int attempt) {
  return base + QString::number(static_cast<int32_t>(tick)) + QString::number(attempt);
}

bool CreateCopierMapping(QString* name, uint32_t* size, TNamedSharedBlock* block, QString* errorText) {
  if (errorText) errorText->clear();
  if (*size < kCopierMinBlockSize) *size = kCopierMinBlockSize;
  TNamedBlockStatus status = TNamedBlockStatus::Failed;
  if (!name->isEmpty()) {
    status = block->Create(*name, *size);
  } else {
    const QString base = CopierMappingBase(QCoreApplication::instance()
                                               ? ExecutableFileName()
                                               : QStringLiteral("ZpxDelete"));
    QString candidate;
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
      candidate = CopierMappingName(base, TickCount32(), attempt);
      status = block->Create(candidate, *size);
      if (status == TNamedBlockStatus::Ok) break;
    }
    *name = candidate;
  }
  if (status == TNamedBlockStatus::Ok) return true;
  if (errorText) *errorText = SystemErrorText(static_cast<uint32_t>(block->Error()));
  return false;
}

TSharedMemWriter::TSharedMemWriter()
    : block_(std::make_unique<TNamedSharedBlock>()),
      started_(std::make_unique<TProcessEndWatch>()),
      reader_(std::make_unique<TProcessEndWatch>()) {}

TSharedMemWriter::~TSharedMemWriter() {
  CloseMapping();
  CloseReaderProcess();
}

bool TSharedMemWriter::Mapped() const { return block_->IsMapped(); }

TCopierBlock TSharedMemWriter::Block() const {
  return Mapped() ? TCopierBlock(block_->View(), block_->Size()) : TCopierBlock();
}

int64_t TSharedMemWriter::CopierPid() const {
  if (readerHeld_) return reader_->Pid();
  if (startedHeld_) return started_->Pid();
  return 0;
}

bool TSharedMemWriter::NewMapping(QString* errorText) {
  CloseMapping();
  if (!CreateCopierMapping(&MappingName, &MappingSize, block_.get(), errorText)) return false;
  ChunkCapacity = CopierChunkCapacity(MappingSize);
  return true;
}

void TSharedMemWriter::CloseMapping() {
  if (!Mapped()) return;
  block_->Close();
  ChunkCapacity = 0;
  LastResult = 0;
  LastSystemError = 0;
  LastExtra = 0xFFFFFFFF;
}

void TSharedMemWriter::CloseReaderProcess() {
  CloseCopyProgram();
  reader_ = std::make_unique<TProcessEndWatch>();
  started_ = std::make_unique<TProcessEndWatch>();
  readerHeld_ = false;
  startedHeld_ = false;
}

void TSharedMemWriter::Disconnect() {
  CopierStarted = false;
  CloseReaderProcess();
  CloseMapping();
  MappingName.clear();
}

bool TSharedMemWriter::StartCopier(bool selfDelete, const QString& program, bool elevated, QString* errorText) {
  if (errorText) errorText->clear();
  if (CopierStarted) return true;
  if (program.isEmpty()) {
    if (errorText) *errorText = QStringLiteral("????");
    return false;
  }
  QStringList arguments;
  if (Mapped()) {
    TCopierStartOptions options;
    options.MappingName = MappingName;
    options.BlockSize = MappingSize;
    options.WriterPid = static_cast<uint32_t>(::getpid());
    options.ShowWindow = ShowCopierWindow;
    options.SelfDelete = selfDelete;
    arguments = CopierArguments(options);
  }
  CloseReaderProcess();
  int64_t pid = 0;
  QString error;
  // The process is watched from before it could end, so a copier that dies
  // before it has attached is noticed by the first wait.
  EndedBeforeAttach = false;
  const bool started = StartToolProgram(program, arguments, elevated, &pid, nullptr, &error);
  if (started) {
    startedHeld_ = true;
    started_->Watch(pid);
    startTick_ = TickCount32();
  } else if (errorText) {
    *errorText = error.isEmpty() ? LastSystemErrorText() : error;
  }
  CopierStarted = started;
  return started;
}

bool TSharedMemWriter::StartInstalledCopier(bool elevated, QString* errorText) {
  if (CopierStarted) {
    if (errorText) errorText->clear();
    return true;
  }
  RunningElevated = elevated;
  RunningFromTemp = false;
  return StartCopier(false, elevated ? ElevatedCopierPath : NormalCopierPath, elevated, errorText);
}

QString TSharedMemWriter::CopyFolder() {
  QString folder = TempFolder.isEmpty() ? UserTempFolder() : TempFolder;
  if (!folder.isEmpty()) {
    if (!folder.endsWith(u'/')) folder += u'/';
    // Where others could rename the folder away, it could be another one by
    // the time the copy starts.
    const qsizetype slash = folder.lastIndexOf(u'/', folder.size() - 2);
    const QString parent = slash <= 0 ? QStringLiteral("/") : folder.left(slash);
    const int fd = IsSafeParentFolder(parent) ? OpenPrivateFolder(folder, true) : -1;
    if (fd >= 0) {
      ::close(fd);
      return folder;
    }
  }
  // Someone else's folder, or one that others may write: a copy there could
  // be replaced before it starts. A new folder of our own instead.
  if (!madeCopyFolder_.isEmpty()) {
    const int fd = OpenPrivateFolder(madeCopyFolder_, false);
    if (fd >= 0) {
      ::close(fd);
      return madeCopyFolder_;
    }
  }
  // The system's temporary folder under its own bytes: Qt's name of a
  // TMPDIR that is not UTF-8 would lead nowhere.
  madeCopyFolder_ = MakePrivateTempFolder(SystemTempFolderName(), QString::fromUtf16(kCopierTempFolderPrefix));
  return madeCopyFolder_;
}

bool TSharedMemWriter::StartCopierFromTemp(bool elevated, QString* errorText) {
  if (errorText) errorText->clear();
  if (CopierStarted) return true;
  RunningElevated = elevated;
  RunningFromTemp = true;
  UnsafeCopy = false;
  const QString source = elevated ? ElevatedCopierPath : NormalCopierPath;
  if (source.isEmpty()) {
    if (errorText) *errorText = InternalErrorText(18);
    return false;
  }
  const QString folder = CopyFolder();
  const int fd = folder.isEmpty() ? -1 : OpenPrivateFolder(folder, false);
  const QString name = QFileInfo(source).fileName();
  int program = -1;
  const bool copied = fd >= 0 && CopyIntoPrivateFolder(fd, source, name, &program);
  const uint32_t error = ToolLastError();
  if (fd >= 0) ::close(fd);
  if (!copied) {
    UnsafeCopy = true;
    if (errorText) *errorText = GeneralTexts.NoSafeCopierCopy + u'\n' + SystemErrorText(error);
    return false;
  }
  // Started through the descriptor of the checked copy, never by its name:
  // whatever takes the name meanwhile is not what runs. The descriptor
  // stays open until the copier has attached (an elevation helper starts
  // it only after asking).
  const bool started = StartCopier(true, DescriptorProgramPath(program), elevated, errorText);
  if (started)
    copyProgramFd_ = program;
  else
    ::close(program);
  return started;
}

void TSharedMemWriter::CloseCopyProgram() {
  if (copyProgramFd_ >= 0) ::close(copyProgramFd_);
  copyProgramFd_ = -1;
}

void TSharedMemWriter::AdoptReader() {
  const TCopierBlock block = Block();
  const uint32_t pid = block.Word(kCopierReaderPid);
  if (pid != 0 && reader_->Watch(pid)) {
    readerHeld_ = true;
    // The copier runs: the copy it started from is no longer needed open.
    CloseCopyProgram();
  } else {
    block.SetByte(kCopierPidValid, 0);
  }
}

void TSharedMemWriter::CopierLost() {
  CopierStarted = false;
  CloseReaderProcess();
}

bool TSharedMemWriter::WaitIdle(uint32_t timeout) {
  if (timeout == 0) timeout = DefaultTimeout;
  if (!CopierStarted || !Mapped()) return false;
  const TCopierBlock block = Block();
  const uint32_t start = TickCount32();
  TWaitPacer pacer;
  for (;;) {
    if (!readerHeld_ && block.Byte(kCopierPidValid) != 0) AdoptReader();
    // An answer counts also when the copier has ended right after giving
    // it (a copier that hands its work over ends at once).
    if (block.LoadState() == csIdle) {
      // Once the copier has published its id it has the block open: the
      // name is no longer needed.
      if (readerHeld_ && block.Byte(kCopierPidValid) != 0) block_->ReleaseName();
      return true;
    }
    if (CancelSource && CancelSource()) {
      CopierLost();
      return false;
    }
    if (readerHeld_) {
      if (reader_->Ended()) {
        CopierLost();
        return false;
      }
    } else {
      // Not attached yet: the process started for it must still run, and
      // it must attach within its time.
      if ((startedHeld_ && started_->Ended()) ||
          (AttachTimeoutMs != 0 && TickCount32() - startTick_ >= AttachTimeoutMs)) {
        EndedBeforeAttach = startedHeld_ && started_->Ended();
        CopierLost();
        return false;
      }
    }
    if (timeout != 0 && TickCount32() - start >= timeout) return false;
    pacer.Idle();
  }
}

bool TSharedMemWriter::WaitIdleReaderPid(uint32_t* pid, uint32_t timeout) {
  *pid = 0;
  if (!WaitIdle(timeout)) return false;
  const TCopierBlock block = Block();
  if (block.Byte(kCopierPidValid) != 0) *pid = block.Word(kCopierReaderPid);
  return true;
}

bool TSharedMemWriter::WriteChunk(const void* data, uint32_t length, uint8_t state, bool last, uint32_t timeout,
                                  bool waitForAnswer, uint32_t param1, uint32_t param2) {
  LastResult = 0;
  LastSystemError = 0;
  LastExtra = 0xFFFFFFFF;
  if (length > ChunkCapacity) return false;
  if (!WaitIdle(timeout)) return false;
  const TCopierBlock block = Block();
  if (!WriteCopierChunk(block, data, length, state, last, param1, param2)) return false;
  if (!waitForAnswer) return true;
  if (!WaitIdle(timeout)) return false;
  LastResult = block.Word(kCopierResult);
  LastSystemError = block.Word(kCopierDetail);
  LastExtra = block.Word(kCopierExtra);
  return true;
}

bool TSharedMemWriter::SendCommand(const TSharedMemCommand* command, uint32_t timeout) {
  LastResult = crNoAnswer;
  LastSystemError = 0;
  LastExtra = 0xFFFFFFFF;
  if (!command || !CopierStarted || !Mapped()) return false;
  chunkCounter_ = 0;
  std::vector<uint8_t> record;
  if (!command->Serialize(&record)) return false;
  bool sent = true;
  for (size_t at = 0; at < record.size();) {
    const auto n = static_cast<uint32_t>(std::min<size_t>(ChunkCapacity, record.size() - at));
    const bool last = at + n == record.size();
    if (!WriteChunk(record.data() + at, n, at == 0 ? csCommand : csContinue, last, timeout, false, 0,
                    chunkCounter_)) {
      sent = false;
      break;
    }
    chunkCounter_ = NextCopierSequence(chunkCounter_);
    at += n;
  }
  if (!sent) return false;
  if (!WaitIdle(timeout)) return false;
  const TCopierBlock block = Block();
  LastResult = block.Word(kCopierResult);
  LastSystemError = block.Word(kCopierDetail);
  LastExtra = block.Word(kCopierExtra);
  return LastResult == crSuccess;
}

bool TSharedMemWriter::SendSimple(uint32_t code, bool deferred, const QString* path, bool trimPath) {
  TSharedMemCommand command;
  command.Code = code;
  command.Deferred = deferred;
  if (path) command.SetString(0, U16(trimPath ? WithoutTrailingDelimiter(*path) : *path));
  return SendCommand(&command, 0);
}

bool TSharedMemWriter::MakeDir(const QString& folder) { return SendSimple(ccMakeDir, false, &folder, true); }

bool TSharedMemWriter::RemoveDirTree(const QString& folder, bool deferred) {
  return SendSimple(ccRemoveTree, deferred, &folder, true);
}

bool TSharedMemWriter::DeleteFile(const QString& file, bool deferred) {
  return SendSimple(ccDelete, deferred, &file, true);
}

bool TSharedMemWriter::CopyFile(const QString& source, const QString& target, bool deferred) {
  TSharedMemCommand command;
  command.Code = ccCopy;
  command.Deferred = deferred;
  command.SetString(0, U16(source));
  command.SetString(1, U16(target));
  if (!BackupSuffix.isEmpty()) command.SetString(2, U16(BackupSuffix));
  return SendCommand(&command, 0);
}

bool TSharedMemWriter::OpenTarget(uint32_t* writerIndex, const QString& file, const TTwoDWordsSize* size) {
  TSharedMemCommand command;
  command.Code = ccOpen;
  command.SetString(0, U16(file));
  if (!BackupSuffix.isEmpty()) command.SetString(1, U16(BackupSuffix));
  const uint64_t value = size ? size->Value() : 0;
  command.SetAnnouncedSize(size ? &value : nullptr);
  const bool ok = SendCommand(&command, 0);
  *writerIndex = ok ? LastExtra : 0xFFFFFFFF;
  return ok;
}

bool TSharedMemWriter::WriteTargetData(uint32_t writerIndex, const void* data, uint32_t length, bool last,
                                       uint32_t* chunkCounter) {
  LastSystemError = 0;
  LastExtra = 0xFFFFFFFF;
  if (!data) {
    LastResult = crNoReader;
    return false;
  }
  if (!CopierStarted || !Mapped()) {
    LastResult = crNoAnswer;
    return false;
  }
  LastResult = 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (uint32_t at = 0; at < length;) {
    const uint32_t n = std::min(ChunkCapacity, length - at);
    const bool final = last && at + n == length;
    const bool ok = WriteChunk(bytes + at, n, csData, final, 0, true, writerIndex, *chunkCounter);
    *chunkCounter = NextCopierSequence(*chunkCounter);
    if (!ok) return false;
    at += n;
  }
  return true;
}

bool TSharedMemWriter::CloseTarget(uint32_t writerIndex, const FILETIME* creation, const FILETIME* lastWrite,
                                   const ChecksumPair& sums) {
  TSharedMemCommand command;
  command.Code = ccClose;
  command.Number = writerIndex;
  command.SetChecksum(sums);
  command.SetTimes(creation, lastWrite);
  return SendCommand(&command, 0);
}

bool TSharedMemWriter::WatchProcess(uint32_t pid) {
  TSharedMemCommand command;
  command.Code = ccWatchProcess;
  command.Number = pid;
  return SendCommand(&command, 0);
}

bool TSharedMemWriter::MoveToTempCopier() {
  auto next = std::make_unique<TNamedSharedBlock>();
  QString nextName;
  uint32_t nextSize = MappingSize;
  if (!CreateCopierMapping(&nextName, &nextSize, next.get())) return false;
  const QString folder = CopyFolder();
  if (folder.isEmpty()) {
    UnsafeCopy = true;
    next->Close();
    return false;
  }
  TSharedMemCommand command;
  command.Code = ccSpawnTemp;
  command.SetString(0, U16(folder));
  command.SetString(1, U16(nextName));
  command.SetString(2, U16(QString::number(nextSize)));
  if (!SendCommand(&command, 0)) {
    next->Close();
    return false;
  }
  const uint32_t pid = LastExtra;
  CloseMapping();
  block_ = std::move(next);
  MappingName = nextName;
  MappingSize = nextSize;
  ChunkCapacity = CopierChunkCapacity(MappingSize);
  CloseReaderProcess();
  CopierStarted = true;
  RunningFromTemp = true;
  startTick_ = TickCount32();
  if (reader_->Watch(pid)) {
    readerHeld_ = true;
    TSharedMemCommand check;
    check.Code = ccCheck;
    SendCommand(&check, 0);
  }
  return true;
}

QString TSharedMemWriter::ErrorText() const {
  if (LastResult == 0) return QString();
  QString text = InsertNumber(GeneralTexts.LogExtCopyError, static_cast<int32_t>(LastResult));
  if (LastResult == crSystemError) text += u'\n' + SystemErrorText(LastSystemError);
  return text;
}

}  // namespace uninstaller
