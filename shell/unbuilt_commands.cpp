#include "shell/unbuilt_commands.h"

#include <array>
#include <cstring>

namespace {

// Every command is built now; an entry here disables one until it is.
constexpr std::array<TUnbuiltCommand, 0> kUnbuiltCommandTable{};

}  // namespace

std::span<const TUnbuiltCommand> UnbuiltCommands() { return kUnbuiltCommandTable; }

QString UnbuiltCommandReason(const char* name) {
  if (!name) return QString();
  for (const TUnbuiltCommand& command : kUnbuiltCommandTable)
    if (std::strcmp(command.Name, name) == 0) return QString::fromUtf16(command.Reason);
  return QString();
}
