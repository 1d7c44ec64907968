#include "service_api/auto_comp_ui_data_host.h"

#include <vector>

#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_module.h"
#include "service_api/service_handles.h"

QString TAutoCompUIDataHost::ChooseExchangeFile(bool, const TIntfDialogSetup&) { return {}; }

bool TAutoCompUIDataHost::SchemeHasAutoCompiledModels() {
  TMacroBlock* root = ServiceRootSystem();
  return root && root->HasAutoCompModels();
}

QStringList TAutoCompUIDataHost::AutoCompiledModules() {
  QStringList names;
  AutoCompHolder().ListModules(&names, nullptr);
  return names;
}

int32_t TAutoCompUIDataHost::ExportImportModuleUIData(const QString& module, bool isExport,
                                                      const std::string& type,
                                                      TInterfaceGroups& table, int32_t format,
                                                      bool newOnly, const QString& file,
                                                      const std::string& mod) {
  QStringList names;
  std::vector<TAutoCompModule*> modules;
  AutoCompHolder().ListModules(&names, &modules);
  const qsizetype index = names.indexOf(module);
  if (index < 0 || static_cast<size_t>(index) >= modules.size()) return 1;
  return modules[static_cast<size_t>(index)]->ExportImportUIData(
      isExport, type, mod, newOnly, &table, file.toStdString(), format);
}

TAutoCompUIDataHost& AutoCompUIDataHost() {
  static TAutoCompUIDataHost host;
  return host;
}
