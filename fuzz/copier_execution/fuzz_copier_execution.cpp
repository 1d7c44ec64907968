// The copier carrying out what a writer sends it: commands (folders, files,
// streamed files, shell links, the restart from a copy of itself, watched
// processes, deferred commands), the data chunks of streamed files in the
// shared block, and the copier's start-up options.
//
// The copier takes any path a command names, so every path of the input is
// confined to a fresh folder this target makes per input (mkdtemp) and
// removes afterwards: its parts are kept to plain names ("." and ".." go),
// joined below <root>/work. Beside it lies <root>/outside, files the commands
// must never change, <root>/work/link is a link to it and
// <root>/work/ln.desktop a link to a file in it, both a user's (not the
// administrator's): a command that names a path through a link must be
// refused, never carried out over there. The restart's new process
// is never started (a stand-in spawner answers).
//
// Checks: outside and the scratch folder are exactly as before; each answer
// is one the copier defines; a chunk is always answered; the commands still
// deferred and the open streamed files written as a hand-over file read
// back and write the same bytes again (a slot whose open failed makes the
// next copier refuse the whole file, as it must); the start-up options written as a
// command line read back to the same options; memory afterwards is bounded
// by the input.
//
// Input: the block size pick, whether the copier knows its writer's
// process, then up to 64 steps until the input ends,
// each a kind byte:
//   0..3  a command: code pick, deferred flag, number (a slot 0..3, or
//         with 7 a word), size mode and the size words,
//         CRC and FNV words, times flag and times, a string count (0..4)
//         and the strings (0-terminated; path strings are confined), and
//         whether the restart's new copier fails to start
//   4     a data chunk: slot, mode (bit 0 the writer's next sequence, else
//         a word; bit 1 a length word of its own; bit 2 a check word of its
//         own), the byte count and the bytes
//   5     CLOSE of a slot with the writer's own size and checksum
//   6     start-up options: one text split into arguments at 0x01 bytes,
//         and the same as one command line

#include <fcntl.h>
#include <ftw.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_block.h"
#include "tools/common/copier_command.h"
#include "tools/common/named_block.h"
#include "tools/copier/command_execution.h"
#include "tools/copier/command_line.h"
#include "tools/copier/command_list.h"
#include "tools/copier/copier_run.h"
#include "tools/copier/file_writer.h"
#include "tools/copier/shared_mem_reader.h"

using namespace copier;

namespace {

constexpr uint32_t kFuzzCopierCodes[] = {ccText,   ccMakeDir,    ccRemoveDir,    ccCopy,      ccMove,
                                         ccDelete, ccOpen,       ccClose,        ccAbandon,   ccSelfDelete,
                                         ccSpawnTemp, ccCheck,   ccRemoveTree,   ccShortcut,  ccWatchProcess,
                                         ccOpen,   ccOpen,       ccCopy,         1,           17};

constexpr uint32_t kFuzzBlockSizes[] = {kCopierMinBlockSize, 113, 512, 4096};

// --- The folder of one input ---

std::string Native(const QString& path) { return path.toLocal8Bit().toStdString(); }

// Every entry below `folder` (links not followed) by its path after
// `folder` ("" for the folder itself): its kind and, for files, its bytes;
// for links, where they lead.
std::map<std::string, std::string> g_snapshot;
size_t g_snapshotBase = 0;

int SnapshotEntry(const char* path, const struct stat* st, int type, struct FTW*) {
  std::string what;
  if (type == FTW_SL || type == FTW_SLN) {
    char target[4096];
    const ssize_t n = ::readlink(path, target, sizeof target);
    what = "link:" + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
  } else if (S_ISDIR(st->st_mode)) {
    what = "folder";
  } else if (S_ISREG(st->st_mode)) {
    what = "file:" + FuzzReadFile(QString::fromLocal8Bit(path));
  } else {
    what = "other";
  }
  g_snapshot[std::string(path + g_snapshotBase)] = what;
  return 0;
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  g_snapshot.clear();
  g_snapshotBase = folder.size();
  ::nftw(folder.c_str(), SnapshotEntry, 16, FTW_PHYS);
  return std::move(g_snapshot);
}


// Removes the folder and everything below it, never following a link.

void WriteSmallFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    FuzzFail("cannot make a fixture file");
  ::close(fd);
}

struct TFuzzFolder {
  std::string Root;  // with a trailing '/'
  std::string Work;  // <root>work, where every command path lies
};

TFuzzFolder MakeFolder() {
  TFuzzFolder f;
  f.Root = FuzzMakeInputFolder("copier-") + "/";
  f.Work = f.Root + "work";
  const std::string outside = f.Root + "outside";
  if (::mkdir(f.Work.c_str(), 0700) != 0 || ::mkdir(outside.c_str(), 0700) != 0 ||
      ::mkdir((outside + "/keepdir").c_str(), 0700) != 0 || ::mkdir((f.Work + "/d").c_str(), 0700) != 0)
    FuzzFail("cannot make the fixture folders");
  WriteSmallFile(outside + "/keep", "kept");
  WriteSmallFile(outside + "/keepdir/inner", "inner");
  // What a dead copier would have left there: a copier that cleans up
  // beside its target must not reach them through the link.
  WriteSmallFile(outside + "/.keep.zpx-part-2147483000", "partial");
  WriteSmallFile(outside + "/.gone.zpx-bak-2147483000", "backup");
  WriteSmallFile(f.Work + "/a", "file a");
  WriteSmallFile(f.Work + "/d/b", "file b");
  // The copier's own program, which the restart copies.
  WriteSmallFile(f.Root + "ZpxCpyNE", "#!/bin/false\n");
  // The administrator's links are trusted and followed; a user's never.
  const std::pair<std::string, std::string> links[] = {{f.Work + "/link", outside},
                                                       {f.Work + "/ln.desktop", outside + "/keep"}};
  for (const auto& [link, target] : links) {
    if (::symlink(target.c_str(), link.c_str()) != 0) FuzzFail("cannot make a fixture link");
    if (::geteuid() == 0 && ::lchown(link.c_str(), 65534, 65534) != 0) FuzzFail("cannot hand a link over");
  }
  return f;
}

// A command's path text kept inside the work folder: the parts become plain
// names ("." and ".." go, other characters than letters, digits, '.', '_'
// and '-' become '_'), at most four of 24 characters each. A trailing
// separator stays.
std::u16string ConfinedPath(const std::string& work, const std::string& text) {
  std::string path = work;
  std::string part;
  int parts = 0;
  const auto flush = [&] {
    if (!part.empty() && part != "." && part != ".." && parts < 4) {
      path += "/" + part.substr(0, 24);
      ++parts;
    }
    part.clear();
  };
  for (const char c : text) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '_' || c == '-';
      part += plain ? c : '_';
    }
  }
  flush();
  if (!text.empty() && (text.back() == '/' || text.back() == '\\')) path += "/";
  const QString q = QString::fromLocal8Bit(path.c_str());
  return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
}

// A backup suffix stays a suffix of a name: its separators become '_'.
std::u16string ConfinedSuffix(const std::string& text) {
  QString q = QString::fromUtf8(text.c_str());
  q.replace(u'/', u'_');
  q.replace(u'\\', u'_');
  return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
}

std::u16string Wide(const std::string& text) {
  const QString q = QString::fromUtf8(text.c_str());
  return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
}

// Which strings of a command name paths, and which is a backup suffix.
bool IsPathString(uint32_t code, size_t index) {
  switch (code) {
    case ccMakeDir: case ccRemoveDir: case ccDelete: case ccRemoveTree: case ccOpen: case ccSpawnTemp:
      return index == 0;
    case ccCopy: case ccMove: case ccShortcut:
      return index <= 1;
    default:
      return false;
  }
}

bool IsSuffixString(uint32_t code, size_t index) {
  return ((code == ccCopy || code == ccMove) && index == 2) || (code == ccOpen && index == 1);
}

// --- The stand-in for starting a new copier ---

uint32_t g_spawnPid = 0;
QString g_work;

// The new copier would start from a copy inside the work folder.
uint32_t FuzzSpawner(const QStringList& arguments, const QString& workingFolder, int* error) {
  FUZZ_CHECK(!arguments.isEmpty() && (workingFolder + u'/').startsWith(g_work + u'/'));
  // It starts through the descriptor of its checked copy: what that names
  // lies inside the work folder.
  FUZZ_CHECK(QFileInfo(arguments[0]).canonicalFilePath().startsWith(
      QFileInfo(g_work).canonicalFilePath() + u'/'));
  if (g_spawnPid == 0) *error = EAGAIN;
  return g_spawnPid;
}

// --- Start-up options ---

QString Quoted(const QString& value) {
  QString text = value;
  text.replace(u'"', QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

// The command line that gives `o` again.
QString OptionsText(const TParsedCommandLine& o) {
  QString text = QStringLiteral("mem ") + Quoted(o.MemName) + QStringLiteral(" size ") +
                 QString::number(o.MemSize) + QStringLiteral(" data ") + Quoted(o.DataFile);
  if (o.HasProcessId) text += QStringLiteral(" processid ") + QString::number(o.ProcessId);
  if (o.ReportVersion)
    text += QStringLiteral(" reportversion ") + Quoted(o.ReportFile) + QStringLiteral(" delmarker ") +
            Quoted(o.DelMarkerFile);
  if (o.Show) text += QStringLiteral(" show");
  if (o.SelfDelete) text += QStringLiteral(" selfdel");
  return text;
}

bool SameOptions(const TParsedCommandLine& a, const TParsedCommandLine& b) {
  return a.MemName == b.MemName && a.MemSize == b.MemSize && a.HasProcessId == b.HasProcessId &&
         a.ProcessId == b.ProcessId && a.Show == b.Show && a.SelfDelete == b.SelfDelete &&
         a.DataFile == b.DataFile && a.ReportVersion == b.ReportVersion && a.ReportFile == b.ReportFile &&
         a.DelMarkerFile == b.DelMarkerFile;
}

void CheckOptions(const std::string& text) {
  QStringList arguments;
  for (const QString& word : QString::fromUtf8(text.c_str()).split(u'\x01')) arguments << word;
  TParsedCommandLine fromList;
  FUZZ_CHECK(fromList.Parse(arguments) == arguments.size());
  TParsedCommandLine again;
  again.ParseText(OptionsText(fromList));
  FUZZ_CHECK(SameOptions(fromList, again));
  // The same text as one command line: whatever it gives writes and reads
  // back the same.
  TParsedCommandLine fromText;
  const int count = fromText.ParseText(QString::fromUtf8(text.c_str()));
  FUZZ_CHECK(count >= 0);
  TParsedCommandLine third;
  third.ParseText(OptionsText(fromText));
  FUZZ_CHECK(SameOptions(fromText, third));
}

// --- The hand-over file ---

std::string FdBytes(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

void CheckHandOver(const TSharedMemCommandList& pending, const TFileWritersList& writers) {
  const int first = ::memfd_create("copier-handover", MFD_CLOEXEC);
  const int second = ::memfd_create("copier-handover-again", MFD_CLOEXEC);
  if (first < 0 || second < 0) FuzzFail("no memory file");
  // A slot whose open failed holds a writer without a target, which the
  // next copier refuses: the whole hand-over is not taken then.
  bool everyWriterNamed = true;
  for (int32_t i = 0; i < writers.SlotCount(); ++i)
    if (const TFileWriter* writer = writers.Writer(static_cast<uint32_t>(i)); writer && writer->Target().isEmpty())
      everyWriterNamed = false;
  const bool saved = pending.SaveToFile(first) && writers.SaveToFile(first);
  if (saved) {
    ::lseek(first, 0, SEEK_SET);
    TSharedMemCommandList loadedCommands;
    TFileWritersList loadedWriters;
    FUZZ_CHECK(loadedCommands.LoadFromFile(first));
    const bool loaded = loadedWriters.LoadFromFile(first, false);
    FUZZ_CHECK(loaded == everyWriterNamed);
    if (!loaded) {
      loadedWriters.ReleaseAll();
      ::close(first);
      ::close(second);
      return;
    }
    FUZZ_CHECK(loadedCommands.PendingCount() == pending.PendingCount());
    FUZZ_CHECK(loadedWriters.SlotCount() == writers.SlotCount());
    FUZZ_CHECK(loadedCommands.SaveToFile(second) && loadedWriters.SaveToFile(second));
    // The loaded writers hold no files: they are forgotten, never abandoned
    // (that would act on the files the first list still holds).
    loadedWriters.ReleaseAll();
    FuzzCheckRewrite(FdBytes(first), FdBytes(second), "copier hand-over file");
  }
  ::close(first);
  ::close(second);
}

// --- One input ---

bool KnownResult(uint32_t result) { return result <= crBlockTooSmall; }

void RunCommand(TFuzzInput& in, const TFuzzFolder& folder, TSharedMemReader& reader,
                TSharedMemCommandList& pending, TCopierRun& run) {
  auto command = std::make_unique<TSharedMemCommand>();
  command->Code = kFuzzCopierCodes[in.Byte() % (sizeof kFuzzCopierCodes / sizeof kFuzzCopierCodes[0])];
  command->Deferred = in.Flag();
  const uint8_t numberPick = in.Byte();
  command->Number = numberPick % 8 == 7 ? in.Word() : numberPick % 4;
  const uint8_t sizeMode = in.Byte();
  if (sizeMode % 3 == 0) {
    command->SizeHigh = command->SizeLow = kCopierNoSize;
  } else {
    command->SizeHigh = sizeMode % 3 == 1 ? 0 : in.Word();
    command->SizeLow = in.Word();
  }
  command->CheckCrc = in.Word();
  command->CheckFnv[0] = in.Word();
  command->CheckFnv[1] = in.Word();
  if (in.Flag()) {
    FILETIME creation{in.Word(), in.Word()};
    FILETIME lastWrite{in.Word(), in.Word()};
    command->SetTimes(&creation, &lastWrite);
  }
  const size_t strings = in.Byte() % 5;
  for (size_t i = 0; i < strings; ++i) {
    const std::string text = in.Text();
    command->SetString(i, IsPathString(command->Code, i)    ? ConfinedPath(folder.Work, text)
                          : IsSuffixString(command->Code, i) ? ConfinedSuffix(text)
                                                             : Wide(text));
  }
  g_spawnPid = in.Flag() ? 0 : 0x7FFFFFF0u;
  if (command->Deferred) {
    pending.Add(std::move(command));
    return;
  }
  const bool consumed = ExecuteCopierCommand(*command, &reader, &pending, run);
  FUZZ_CHECK(KnownResult(command->Result));
  if (!consumed)
    FUZZ_CHECK(command->Result == crUnknownCommand || command->Result == crMissingString ||
               command->Result == crNoReader || command->Result == crBlockTooSmall ||
               (command->Code == ccSpawnTemp && command->Result == crSystemError));
  // A restart that started the new copier stops this one.
  if (command->Code == ccSpawnTemp && consumed && command->Result == crSuccess) {
    FUZZ_CHECK(reader.StopRequested);
    reader.StopRequested = false;
  }
}

void RunDataChunk(TFuzzInput& in, TSharedMemReader& reader) {
  const TCopierBlock block = reader.Block();
  const uint32_t slot = in.Byte() % 4;
  const uint8_t mode = in.Byte();
  TFileWriter* writer = reader.Writers().Writer(slot);
  const uint32_t sequence = (mode & 1) && writer ? writer->NextChunk() : in.Word();
  const uint32_t room = block.Size() - kCopierData;
  const std::string bytes = in.Bytes(in.Word() % (room + 1));
  uint32_t length = static_cast<uint32_t>(bytes.size());
  uint32_t check = length;
  if (mode & 2) length = in.Word();
  if (mode & 4) check = in.Word(); else check = length;
  block.SetWord(kCopierWriterIndex, slot);
  block.SetWord(kCopierSequence, sequence);
  block.SetWord(kCopierLength, length);
  block.SetWord(kCopierLengthCheck, check);
  std::memcpy(block.Data(), bytes.data(), bytes.size());
  block.SetWord(kCopierResult, 0xDEADBEEF);
  block.StoreState(csData);
  reader.ReadDataChunk();
  FUZZ_CHECK(block.LoadState() == csIdle);
  FUZZ_CHECK(KnownResult(block.Word(kCopierResult)));
  if (length != check || length > room) FUZZ_CHECK(block.Word(kCopierResult) == crTransferFault);
}

void CloseWithOwnChecks(TFuzzInput& in, TSharedMemReader& reader, TCopierRun& run) {
  const uint32_t slot = in.Byte() % 4;
  TFileWriter* writer = reader.Writers().Writer(slot);
  TSharedMemCommand close;
  close.Code = ccClose;
  close.Number = slot;
  if (writer) close.SetChecksum(writer->Check());
  ExecuteCopierCommand(close, &reader, nullptr, run);
  FUZZ_CHECK(KnownResult(close.Result));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetCopierSpawner(&FuzzSpawner);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int inputs = 0;
  TFuzzInput in(data, size);
  const uint32_t blockSize = kFuzzBlockSizes[in.Byte() % 4];
  std::string scratch = Native(FuzzScratchFolder());
  scratch.pop_back();
  const auto scratchBefore = Snapshot(scratch);
  const TFuzzFolder folder = MakeFolder();
  const std::string root = folder.Root.substr(0, folder.Root.size() - 1);
  g_work = QString::fromLocal8Bit(folder.Work.c_str());
  const auto outsideBefore = Snapshot(folder.Root + "outside");
  const size_t heapBefore = FuzzHeapInUse();
  {
    TNamedSharedBlock writerSide;
    const QString name =
        QStringLiteral("zpx-fuzz-copier-%1-%2").arg(::getpid()).arg(++inputs);
    if (writerSide.Create(name, blockSize) != TNamedBlockStatus::Ok) FuzzFail("cannot make the block");
    TSharedMemCommandList pending;
    TSharedMemReader reader;
    QString error;
    if (!reader.Open(name, blockSize, &error)) FuzzFail("cannot open the block");
    writerSide.ReleaseName();
    TCopierRun run;
    run.OwnProgramPath = QString::fromLocal8Bit((folder.Root + "ZpxCpyNE").c_str());
    run.HasWriterPid = in.Flag();
    run.WriterPid = static_cast<uint32_t>(::getpid());
    for (int steps = 0; in.Left() > 0 && steps < 64; ++steps) {
      const uint8_t kind = in.Byte() % 8;
      if (kind <= 3)
        RunCommand(in, folder, reader, pending, run);
      else if (kind == 4)
        RunDataChunk(in, reader);
      else if (kind == 5)
        CloseWithOwnChecks(in, reader, run);
      else
        CheckOptions(in.Text());
    }
    CheckHandOver(pending, reader.Writers());
    // The deferred commands once the writer has gone, as the copier runs
    // them at its end.
    const auto runner = [&](TSharedMemCommand& command) {
      const bool consumed = ExecuteCopierCommand(command, &reader, nullptr, run);
      FUZZ_CHECK(KnownResult(command.Result));
      return consumed;
    };
    for (bool ran = true; ran;) {
      ran = false;
      for (int32_t i = 0; i < pending.Count(); ++i)
        if (pending.RunDeferred(i, runner)) ran = true;
    }
  }
  const size_t heapAfter = FuzzHeapInUse();
  FUZZ_CHECK(heapAfter <= heapBefore || heapAfter - heapBefore < size * 4 + (1u << 20));
  // Nothing outside the work folder changed.
  FUZZ_CHECK(Snapshot(folder.Root + "outside") == outsideBefore);
  std::map<std::string, std::string> beside = Snapshot(root);
  for (auto it = beside.begin(); it != beside.end();)
    it = it->first.rfind("/work", 0) == 0 || it->first.rfind("/outside", 0) == 0 ? beside.erase(it) : std::next(it);
  FUZZ_CHECK(beside.size() == 2 && beside.count("") == 1 && beside.count("/ZpxCpyNE") == 1);
  FuzzRemoveFolder(root);
  FUZZ_CHECK(Snapshot(scratch) == scratchBefore);
  return 0;
}
