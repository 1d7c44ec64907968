#include "shell/unbuilt_commands.h"

#include <cstring>

namespace {

constexpr TUnbuiltCommand kUnbuiltCommandTable[] = {
    {"M_BatchProcess", u"Пакетная обработка в этой версии ZPX недоступна"},
};

}  // namespace

std::span<const TUnbuiltCommand> UnbuiltCommands() { return kUnbuiltCommandTable; }

QString UnbuiltCommandReason(const char* name) {
  if (!name) return QString();
  for (const TUnbuiltCommand& command : kUnbuiltCommandTable)
    if (std::strcmp(command.Name, name) == 0) return QString::fromUtf16(command.Reason);
  return QString();
}
