// The main window's side of the compiler-module functions.

#include "service_api/auto_comp_commands.h"

#include <QString>

#include "foundation/installed_slot.h"
#include "service_api/auto_comp_holder.h"

namespace {
TInstalledSlot<TAutoCompCommandHooks*> gAutoCompCommandHooks;
}  // namespace

TAutoCompCommandHooks::~TAutoCompCommandHooks() = default;

TAutoCompCommandHooks* InstallAutoCompCommandHooks(TAutoCompCommandHooks* hooks) {
  return gAutoCompCommandHooks.Install(hooks);
}
TAutoCompCommandHooks* AutoCompCommandHooks() { return gAutoCompCommandHooks; }

int32_t RunAutoCompCompileCommand(bool rebuild, const std::string& modelName,
                                  const std::string& moduleText) {
  const size_t lineFeed = moduleText.find('\n');
  if (lineFeed == std::string::npos) return 0;
  TAutoCompModel* model =
      AutoCompHolder().FindModel(QString::fromStdString(moduleText.substr(0, lineFeed)),
                                 moduleText.substr(lineFeed + 1), modelName);
  return model ? CompileOneAutoCompModel(model, rebuild) : 0;
}
