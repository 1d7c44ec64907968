// The tool-module description list and the descriptions the tool modules
// are called by.

#include "service_api/tool_module_descriptions.h"

#include "service_api/available_methods.h"
#include "service_api/tool_modules.h"

TAvailableMethodsHolder& ToolModuleHolder() {
  static TAvailableMethodsHolder holder;
  return holder;
}

bool LoadToolModuleDescriptions(const QString& standardFolder, const QString& userFolder,
                                const QString& orderFile) {
  const bool ok = ToolModuleHolder().LoadAll(standardFolder, userFolder, QStringLiteral("*.ext"),
                                             "tools", orderFile);
  // What was read is used even when a file failed on the way.
  RefreshToolModuleDescriptions();
  return ok;
}

void RefreshToolModuleDescriptions() {
  std::vector<TToolModuleDescription>& list = ToolModuleDescriptions();
  list.clear();
  const TAvailableMethodsHolder& holder = ToolModuleHolder();
  for (int32_t i = 0; i < holder.Count(); ++i) {
    const TAvailableMethod* entry = holder.Get(i);
    if (!entry->Usable()) continue;
    TToolModuleDescription description;
    description.Function = entry->Function;
    description.Title = entry->DisplayName(false).trimmed().toStdString();
    // A tool module's format name is its internal (service) name.
    description.ServiceName = entry->FormatName;
    description.DataFile = entry->DataFile().toStdString();
    list.push_back(std::move(description));
  }
}
