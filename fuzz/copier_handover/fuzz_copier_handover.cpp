// The copier's hand-over data file, as a copier reads it at start-up: the
// deferred commands, then the target writers' records. Any bytes. The file
// is a memory file of exactly the input's bytes; every count is checked
// against what is left of it before anything is reserved. Writer records
// are read without reopening their targets (nothing on disk is touched).
// A file that loads is written again, read back, and written byte for byte
// alike.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz_support.h"
#include "tools/copier/command_list.h"
#include "tools/copier/file_writer.h"

namespace {

int MemoryFile(const std::string& bytes) {
  const int fd = memfd_create("handover", MFD_CLOEXEC);
  if (fd < 0) FuzzFail("memfd_create");
  if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    FuzzFail("write");
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string FileBytes(int fd) {
  std::string bytes;
  lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// The commands of a list, written.
std::string CommandBytes(const copier::TSharedMemCommandList& list) {
  const int fd = MemoryFile(std::string());
  FUZZ_CHECK(list.SaveToFile(fd));
  std::string bytes = FileBytes(fd);
  close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const int fd = MemoryFile(input);
  copier::TSharedMemCommandList commands;
  copier::TFileWritersList writers;
  const bool commandsRead = commands.LoadFromFile(fd);
  if (commandsRead) writers.LoadFromFile(fd, false);
  close(fd);
  if (!commandsRead) {
    FUZZ_CHECK(commands.PendingCount() <= commands.Count());
    return 0;
  }
  const std::string first = CommandBytes(commands);
  const int again = MemoryFile(first);
  copier::TSharedMemCommandList reread;
  FUZZ_CHECK(reread.LoadFromFile(again));
  close(again);
  FUZZ_CHECK(reread.Count() == commands.Count());
  FuzzCheckRewrite(first, CommandBytes(reread), "hand-over commands");
  // Writers read without their files hold none.
  for (int32_t i = 0; i < writers.SlotCount(); ++i)
    if (writers.Writer(static_cast<uint32_t>(i))) FUZZ_CHECK(!writers.Writer(static_cast<uint32_t>(i))->HasFile());
  return 0;
}
