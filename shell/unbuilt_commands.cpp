#include "shell/unbuilt_commands.h"

#include <cstring>

namespace {

constexpr char16_t kLayerEditorMissing[] = u"Редактор слоев в этой версии ZPX недоступен";

constexpr TUnbuiltCommand kUnbuiltCommandTable[] = {
    {"M_Search", u"Поиск блоков в этой версии ZPX недоступен"},
    {"M_BatchProcess", u"Пакетная обработка в этой версии ZPX недоступна"},
    {"M_LayerEditor", kLayerEditorMissing},
    {"B_LayerEditor", kLayerEditorMissing},
    {"TB_LayerEditor", kLayerEditorMissing},
};

}  // namespace

std::span<const TUnbuiltCommand> UnbuiltCommands() { return kUnbuiltCommandTable; }

QString UnbuiltCommandReason(const char* name) {
  if (!name) return QString();
  for (const TUnbuiltCommand& command : kUnbuiltCommandTable)
    if (std::strcmp(command.Name, name) == 0) return QString::fromUtf16(command.Reason);
  return QString();
}
