// The tool-module description list: "*.ext" descriptions in the standard
// and the user folder (header word "tools") and the order file, any bytes.
// The list handed to the tool modules holds only entries the holder read,
// and the order the holder keeps saves an order file that reads back to it.
//
// Input: the standard folder's description (up to a 0 byte), the user
// folder's description (up to a 0 byte), then the order file.

#include <QDir>

#include <string>

#include "fuzz_support.h"
#include "service_api/available_methods.h"
#include "service_api/tool_module_descriptions.h"
#include "service_api/tool_modules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  QDir(FuzzScratchFolder()).mkpath(QStringLiteral("tools_std"));
  QDir(FuzzScratchFolder()).mkpath(QStringLiteral("tools_user"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string standard = in.Text();
  const std::string user = in.Text();
  const std::string order = in.Rest();
  FuzzWriteFile(QStringLiteral("tools_std/a.ext"), standard);
  FuzzWriteFile(QStringLiteral("tools_user/b.ext"), user);
  const QString orderFile = FuzzWriteFile(QStringLiteral("tools.ord"), order);
  LoadToolModuleDescriptions(FuzzScratchFolder() + QStringLiteral("tools_std"),
                             FuzzScratchFolder() + QStringLiteral("tools_user"), orderFile);
  const std::vector<TToolModuleDescription>& list = ToolModuleDescriptions();
  FUZZ_CHECK(list.size() <= 2);
  FUZZ_CHECK(static_cast<int32_t>(list.size()) <= ToolModuleHolder().Count());

  // The order the holder keeps, saved and read back with the same
  // descriptions, saves the same order file again.
  const QString saved = FuzzScratchFolder() + QStringLiteral("tools_saved.ord");
  FUZZ_CHECK(ToolModuleHolder().SaveOrderFile(saved));
  const std::string first = FuzzReadFile(saved);
  LoadToolModuleDescriptions(FuzzScratchFolder() + QStringLiteral("tools_std"),
                             FuzzScratchFolder() + QStringLiteral("tools_user"), saved);
  FUZZ_CHECK(ToolModuleHolder().SaveOrderFile(saved));
  FuzzCheckRewrite(first, FuzzReadFile(saved), "the tool-module order file");
  return 0;
}
