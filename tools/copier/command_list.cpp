#include "tools/copier/command_list.h"

#include <unistd.h>

#include "platform/file_system.h"
#include "tools/common/checksums.h"
#include "tools/copier/checked_file_io.h"

namespace copier {

bool SaveCommandToFile(int fd, const TSharedMemCommand& command) {
  ChecksumPair sum;
  const auto n = static_cast<uint32_t>(command.Strings.size());
  const uint32_t words[] = {command.Code,   command.Number,   command.CheckCrc, command.CheckFnv[0],
                            command.CheckFnv[1], command.SizeHigh, command.SizeLow, n, n};
  for (uint32_t w : words)
    if (!WriteCheckedWord(fd, w, &sum)) return false;
  for (const std::u16string& s : command.Strings)
    if (!WriteCheckedString(fd, s, &sum)) return false;
  return WriteCheckBlock(fd, sum);
}

bool LoadCommandFromFile(int fd, TSharedMemCommand* command) {
  ChecksumPair sum;
  uint32_t words[9];
  for (uint32_t& w : words)
    if (!ReadCheckedWord(fd, &w, &sum)) return false;
  const uint32_t n = words[7];
  if (n != words[8] || n > 0x7FFFFFFFu) return false;
  // Each string takes at least its two length words of what is left.
  long long size = 0;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (!FileDescriptorSize(fd, &size) || at < 0 || 8ll * n > size - at) return false;
  std::vector<std::u16string> strings(n);
  for (std::u16string& s : strings)
    if (!ReadCheckedString(fd, &s, &sum)) return false;
  if (!ReadAndMatchCheckBlock(fd, sum)) return false;
  command->Code = words[0];
  command->Number = words[1];
  command->CheckCrc = words[2];
  command->CheckFnv[0] = words[3];
  command->CheckFnv[1] = words[4];
  command->SizeHigh = words[5];
  command->SizeLow = words[6];
  command->Strings = std::move(strings);
  command->Deferred = false;
  command->SetTimes(nullptr, nullptr);
  return true;
}

int32_t TSharedMemCommandList::PendingCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < list_.Count(); ++i)
    if (list_.Item(i)) ++n;
  return n;
}

void TSharedMemCommandList::Add(std::unique_ptr<TSharedMemCommand> command) {
  list_.Add(command.release());
}

void TSharedMemCommandList::Clear() {
  for (int32_t i = 0; i < list_.Count(); ++i) delete Item(i);
  list_.Clear();
}

bool TSharedMemCommandList::RunDeferred(int32_t index, const TRunner& run) {
  TSharedMemCommand* command = Item(index);
  if (!command) return false;
  if (!run(*command)) return false;
  delete command;
  list_.SetItem(index, nullptr);
  return true;
}

bool TSharedMemCommandList::SaveToFile(int fd) const {
  for (int32_t i = 0; i < list_.Count(); ++i) {
    const TSharedMemCommand* command = Item(i);
    if (!command) continue;
    const uint8_t one = 1;
    if (!WriteExact(fd, &one, 1) || !SaveCommandToFile(fd, *command)) return false;
  }
  const uint8_t zero = 0;
  return WriteExact(fd, &zero, 1);
}

bool TSharedMemCommandList::LoadFromFile(int fd) {
  Clear();
  for (;;) {
    uint8_t marker = 0;
    if (!ReadExact(fd, &marker, 1)) return false;
    if (marker == 0) return true;
    auto command = std::make_unique<TSharedMemCommand>();
    if (!LoadCommandFromFile(fd, command.get())) return false;
    Add(std::move(command));
  }
}

}  // namespace copier
