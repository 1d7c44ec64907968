#include "tools/copier/command_execution.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/process_launch.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_leftovers.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/empty_tree.h"
#include "tools/copier/file_backup.h"
#include "tools/copier/shared_mem_reader.h"
#include "tools/copier/shell_link.h"
#include "tools/copier/walked_folder.h"

namespace copier {

namespace {

uint32_t SpawnWithPlatform(const QStringList& arguments, const QString& workingFolder, int* error) {
  TProcessHandle* process = SpawnProcess(arguments, workingFolder, error);
  if (!process) return 0;
  const auto pid = static_cast<uint32_t>(ProcessId(process));
  CloseProcessHandle(process);
  return pid;
}

TCopierSpawner g_spawner = &SpawnWithPlatform;

QString Str(const TSharedMemCommand& command, size_t index) {
  const std::u16string& s = command.String(index);
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Result 4 unless the command has `count` strings and the listed ones are
// not empty.
bool HasStrings(TSharedMemCommand& command, size_t count, std::initializer_list<size_t> nonEmpty) {
  bool ok = command.Strings.size() >= count;
  for (size_t i : nonEmpty)
    if (ok && command.String(i).empty()) ok = false;
  if (!ok) command.Result = crMissingString;
  return ok;
}

// Result 5 with the last tool error, and its line in the status text.
void SystemFailure(TSharedMemCommand& command, TCopierRun& run, uint32_t error) {
  command.Result = crSystemError;
  command.SysError = error;
  run.AppendSystemMessage(false, error);
}

void WriterOutcome(TSharedMemCommand& command, TCopierRun& run, uint32_t result, uint32_t error) {
  command.Result = result;
  command.SysError = error;
  if (result == crSuccess) {
    run.StatusText += QStringLiteral("\nOK");
    return;
  }
  run.StatusText += QStringLiteral("\nERROR ") + QString::number(result);
  if (result == crSystemError) run.AppendSystemMessage(false, error);
}

// One folder or file operation with its header.
bool SimplePathCommand(TSharedMemCommand& command, TCopierRun& run, const QString& header,
                       bool (*operation)(const QString&)) {
  if (!HasStrings(command, 1, {0})) return false;
  const QString path = CommandPath(command.String(0));
  run.StatusText = header + path;
  // Only a full path is walked without following links; a relative one
  // would depend on where the copier happens to run.
  if (!path.startsWith(u'/')) {
    SystemFailure(command, run, EINVAL);
    return true;
  }
  if (operation(path))
    run.StatusText += QStringLiteral("\nOK");
  else
    SystemFailure(command, run, ToolLastError());
  return true;
}

bool CopyOrMove(TSharedMemCommand& command, TCopierRun& run, bool move) {
  if (!HasStrings(command, 2, {0, 1})) return false;
  const QString source = CommandPath(command.String(0));
  const QString target = CommandPath(command.String(1));
  const QString suffix = Str(command, 2);
  run.StatusText = (move ? QStringLiteral("MOVE: from ") : QStringLiteral("COPY: from ")) + source +
                   QStringLiteral("\n      to ") + target;
  // Both folders are walked once, neither through a user's link, and held:
  // the check, the backup, the copy and the rename all work by names in
  // them, so a folder swapped for a link meanwhile receives nothing.
  TWalkedFolder from;
  TWalkedFolder to;
  if (!from.Open(source) || !to.Open(target)) {
    SystemFailure(command, run, ToolLastError());
    return true;
  }
  struct stat st {};
  const bool sourceThere = from.Stat(from.Name(), &st);
  const bool sourceIsFolder = sourceThere && S_ISDIR(st.st_mode);
  const bool targetThere = to.Stat(to.Name(), &st);
  uint32_t error = 0;
  if (!sourceThere)
    error = ENOENT;
  else if (targetThere && S_ISDIR(st.st_mode))
    error = EISDIR;
  // A read-only target is refused as deleting it would be.
  else if (targetThere && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
    error = EACCES;
  else if (!move && sourceIsFolder)
    error = EISDIR;
  if (error != 0) {
    SystemFailure(command, run, error);
    return true;
  }
  RemoveDeadCopierLeftoversAt(to.Fd());
  QString backup;
  // The target stays whole meanwhile: its backup is a second name of it.
  const bool backupMade = targetThere && MakeBackupFileAt(to.Fd(), to.Name(),
                                                          command.Strings.size() >= 3 ? &suffix : nullptr, &backup);
  // The new file takes the target's name in one step.
  const bool ok = move ? MoveEntryAt(from.Fd(), from.Name(), to.Fd(), to.Name(), targetThere)
                       : CopyEntryAt(from.Fd(), from.Name(), to.Fd(), to.Name(), true);
  error = ToolLastError();
  if (ok) {
    run.StatusText += QStringLiteral("\nOK");
    if (backupMade && !DeleteFileAt(to.Fd(), backup)) run.StatusText += QStringLiteral(" (bak problem)");
    return true;
  }
  SystemFailure(command, run, error ? error : EIO);
  if (backupMade) RestoreBackupFileAt(to.Fd(), backup, to.Name());
  return true;
}

bool CopierCmdRemoveEmptyTree(TSharedMemCommand& command, TCopierRun& run) {
  if (!HasStrings(command, 1, {0})) return false;
  const QString folder = CommandPath(command.String(0));
  run.StatusText = QStringLiteral("RDET: ") + folder;
  if (!folder.startsWith(u'/')) {
    SystemFailure(command, run, EINVAL);
    return true;
  }
  if (RemoveEmptyTree(folder)) {
    run.StatusText += QStringLiteral("\nOK");
    return true;
  }
  SystemFailure(command, run, ToolLastError());
  if (run.KeepsFailedFolders()) run.FailedFolders << folder;
  return true;
}

bool CopierCmdOpen(TSharedMemCommand& command, TSharedMemReader* reader, TCopierRun& run) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  if (command.Strings.empty()) {
    command.Result = crMissingString;
    return false;
  }
  const QString target = CommandPath(command.String(0));
  const QString suffix = Str(command, 1);
  const uint64_t size = (static_cast<uint64_t>(command.SizeHigh) << 32) | command.SizeLow;
  const bool sized = !(command.SizeHigh == kCopierNoSize && command.SizeLow == kCopierNoSize);
  uint32_t result = 0;
  uint32_t error = 0;
  command.Extra = reader->Writers().OpenWriter(target, command.Strings.size() >= 2 ? &suffix : nullptr,
                                               sized ? &size : nullptr, &result, &error);
  run.StatusText = QStringLiteral("OPEN: ") + target;
  WriterOutcome(command, run, result, error);
  return true;
}

bool CopierCmdClose(TSharedMemCommand& command, TSharedMemReader* reader, TCopierRun& run) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  run.StatusText = QStringLiteral("CLOSE");
  ChecksumPair check;
  check.Crc = command.CheckCrc;
  check.Fnv.Words[0] = command.CheckFnv[0];
  check.Fnv.Words[1] = command.CheckFnv[1];
  uint32_t result = 0;
  uint32_t error = 0;
  reader->Writers().CloseWriter(command.Number, command.HasTimes ? &command.CreationTime : nullptr,
                                command.HasTimes ? &command.LastWriteTime : nullptr, &check, &result, &error);
  WriterOutcome(command, run, result, error);
  return true;
}

bool CopierCmdAbandon(TSharedMemCommand& command, TSharedMemReader* reader, TCopierRun& run) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  uint32_t result = 0;
  uint32_t error = 0;
  reader->Writers().AbandonWriter(command.Number, &result, &error);
  WriterOutcome(command, run, result, error);
  return true;
}

bool CopierCmdShortcut(TSharedMemCommand& command, TSharedMemReader* reader, TCopierRun& run) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  if (!HasStrings(command, 4, {0, 1})) return false;
  const QString link = CommandPath(command.String(0));
  const QString target = CommandPath(command.String(1));
  const QString arguments = Str(command, 2);
  run.StatusText = QStringLiteral("SHORTCUT: ") + link + QStringLiteral("\n    to ") + target;
  if (!arguments.isEmpty()) run.StatusText += QStringLiteral("\n    arg ") + arguments;
  // The link file is written neither through a link among its folders nor
  // over a link in its place (shell_link.h).
  if (CreateShellLink(link, target, arguments, Str(command, 3)))
    run.StatusText += QStringLiteral("\nOK");
  else
    SystemFailure(command, run, ToolLastError());
  return true;
}

// Leading white space, then digits up to the first other character; no
// digits give 0, a value beyond 32 bits its maximum.
uint32_t UnsignedDecimal(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i].unicode() - u'0');
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return static_cast<uint32_t>(value);
}

QString QuotedForText(const QString& s) { return u'"' + s + u'"'; }

bool CopierCmdSpawnTemp(TSharedMemCommand& command, TSharedMemReader* reader, TSharedMemCommandList* pending,
                      TCopierRun& run) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  const bool writersOpen = reader->Writers().ActiveCount() > 0;
  const bool hasPending = pending && pending->PendingCount() > 0;
  if (!HasStrings(command, 3, {0, 1})) return false;
  const QString folderText = CommandPath(command.String(0));
  const QString workingFolder = RemoveTrailingSlash(folderText);
  if (workingFolder.isEmpty()) {
    command.Result = crMissingString;
    return false;
  }
  const QString sizeText = Str(command, 2);
  if (UnsignedDecimal(sizeText) < kCopierMinBlockSize) {
    command.Result = crBlockTooSmall;
    return false;
  }
  const QString newProgram = AddTrailingSlash(folderText) + ExtractFileNamePart(run.OwnProgramPath);
  run.StatusText = QStringLiteral("COPY: ") + newProgram;
  // The copy goes only into a folder nobody else may write (the writer's or
  // this copier's own), made new and checked, so that no other program
  // starts in its place.
  std::vector<uid_t> owners;
  struct stat writer {};
  if (run.HasWriterPid &&
      ::stat(("/proc/" + QByteArray::number(run.WriterPid)).constData(), &writer) == 0)
    owners.push_back(writer.st_uid);
  const int folderFd = OpenPrivateFolder(workingFolder, false, owners);
  // The checked copy stays open and starts through its descriptor, so that
  // the program run is the one checked, whatever takes its name meanwhile.
  int programFd = -1;
  const bool copied = folderFd >= 0 && CopyIntoPrivateFolder(folderFd, run.OwnProgramPath,
                                                             ExtractFileNamePart(run.OwnProgramPath),
                                                             &programFd);
  const uint32_t copyError = ToolLastError();
  if (!copied) {
    if (programFd >= 0) ::close(programFd);
    if (folderFd >= 0) ::close(folderFd);
    SystemFailure(command, run, copyError);
    return false;
  }
  // The hand-over file is made new in the same checked folder, by its
  // descriptor.
  QString dataFile;
  const QByteArray dataName = NativeFileName(ExtractFileNamePart(HandOverFileOf(newProgram)));
  if (writersOpen || hasPending) {
    dataFile = HandOverFileOf(newProgram);
    ::unlinkat(folderFd, dataName.constData(), 0);
    const int fd =
        ::openat(folderFd, dataName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = false;
    if (fd >= 0) {
      TSharedMemCommandList empty;
      written = (pending ? pending->SaveToFile(fd) : empty.SaveToFile(fd)) && reader->Writers().SaveToFile(fd);
      if (::close(fd) != 0) written = false;
    }
    if (!written) {
      if (fd >= 0) ::unlinkat(folderFd, dataName.constData(), 0);
      dataFile.clear();
    }
  }
  const QString mappingName = Str(command, 1);
  QStringList arguments{DescriptorProgramPath(programFd), QStringLiteral("mem"), mappingName,
                        QStringLiteral("size"), sizeText};
  QString text = QuotedForText(newProgram) + QStringLiteral(" mem ") + QuotedForText(mappingName) +
                 QStringLiteral(" size ") + sizeText;
  if (run.HasWriterPid) {
    arguments << QStringLiteral("processid") << QString::number(run.WriterPid);
    text += QStringLiteral(" processid ") + QString::number(run.WriterPid);
  }
  if (!dataFile.isEmpty()) {
    arguments << QStringLiteral("data") << dataFile;
    text += QStringLiteral(" data ") + QuotedForText(dataFile);
  }
  if (run.Show) {
    arguments << QStringLiteral("show");
    text += QStringLiteral(" show");
  }
  arguments << QStringLiteral("selfdel");
  text += QStringLiteral(" selfdel ");
  run.StatusText += QStringLiteral("\nCOMMAND: ") + text;
  // The work is handed over only once the new copier runs: until then the
  // commands and writers stay here, so a failed start loses nothing.
  int error = 0;
  const uint32_t pid = g_spawner(arguments, workingFolder, &error);
  ::close(programFd);
  if (pid == 0) {
    if (!dataFile.isEmpty()) ::unlinkat(folderFd, dataName.constData(), 0);
    ::close(folderFd);
    SystemFailure(command, run, static_cast<uint32_t>(error ? error : EIO));
    return true;
  }
  ::close(folderFd);
  if (!dataFile.isEmpty()) {
    if (pending) pending->Clear();
    reader->Writers().ReleaseAll();
  }
  command.Extra = pid;
  reader->StopRequested = true;
  run.StatusText += QStringLiteral("\nOK");
  return true;
}

bool CopierCmdText(TSharedMemCommand& command, TCopierRun& run) {
  if (!command.Strings.empty()) run.StatusText = Str(command, 0);
  return true;
}

bool CopierCmdMakeDir(TSharedMemCommand& command, TCopierRun& run) {
  return SimplePathCommand(command, run, QStringLiteral("MD: "), &MakeOneFolder);
}

bool CopierCmdRemoveDir(TSharedMemCommand& command, TCopierRun& run) {
  return SimplePathCommand(command, run, QStringLiteral("RD: "), &RemoveOneFolder);
}

bool CopierCmdCopy(TSharedMemCommand& command, TCopierRun& run) { return CopyOrMove(command, run, false); }

bool CopierCmdMove(TSharedMemCommand& command, TCopierRun& run) { return CopyOrMove(command, run, true); }

bool CopierCmdDelete(TSharedMemCommand& command, TCopierRun& run) {
  return SimplePathCommand(command, run, QStringLiteral("DEL: "), &DeleteFileOnly);
}

bool CopierCmdCheck(TCopierRun& run) {
  run.StatusText = QStringLiteral("CHECK");
  return true;
}

bool CopierCmdWatchProcess(TSharedMemCommand& command, TSharedMemReader* reader) {
  if (!reader) {
    command.Result = crNoReader;
    return false;
  }
  // A process that cannot be watched is simply not waited for.
  reader->AddWatched(command.Number);
  return true;
}

}  // namespace

void SetCopierSpawner(TCopierSpawner spawner) { g_spawner = spawner ? spawner : &SpawnWithPlatform; }

QString HandOverFileOf(const QString& newProgramPath) { return newProgramPath + QStringLiteral(".dat"); }

bool ExecuteCopierCommand(TSharedMemCommand& command, TSharedMemReader* reader,
                          TSharedMemCommandList* pending, TCopierRun& run) {
  command.Result = crSuccess;
  command.SysError = 0;
  command.Extra = 0xFFFFFFFF;
  switch (command.Code) {
    case ccText:
      return CopierCmdText(command, run);
    case ccMakeDir:
      return CopierCmdMakeDir(command, run);
    case ccRemoveDir:
      return CopierCmdRemoveDir(command, run);
    case ccCopy:
      return CopierCmdCopy(command, run);
    case ccMove:
      return CopierCmdMove(command, run);
    case ccDelete:
      return CopierCmdDelete(command, run);
    case ccOpen:
      return CopierCmdOpen(command, reader, run);
    case ccClose:
      return CopierCmdClose(command, reader, run);
    case ccAbandon:
      return CopierCmdAbandon(command, reader, run);
    case ccSelfDelete:
      run.SelfDelete = true;
      run.StatusText = QStringLiteral("SELFDEL");
      return true;
    case ccSpawnTemp:
      return CopierCmdSpawnTemp(command, reader, pending, run);
    case ccCheck:
      return CopierCmdCheck(run);
    case ccRemoveTree:
      return CopierCmdRemoveEmptyTree(command, run);
    case ccShortcut:
      return CopierCmdShortcut(command, reader, run);
    case ccWatchProcess:
      return CopierCmdWatchProcess(command, reader);
    default:
      command.Result = crUnknownCommand;
      return false;
  }
}

}  // namespace copier
