#pragma once
// The scheme's compiler modules as the settings dialog's interface tools see
// them: whether the scheme has auto-compiled models, the modules' names for
// the data list, and a module's own export or import of its interface texts.

#include "interface_texts/interface_mod_tools.h"

class TAutoCompUIDataHost : public TInterfaceModToolsHost {
 public:
  // The tools page runs its own file dialogs.
  QString ChooseExchangeFile(bool isExport, const TIntfDialogSetup& setup) override;
  // The root subsystem or a block of its tree has an auto-compiled model.
  bool SchemeHasAutoCompiledModels() override;
  // The loaded modules' names, in the holder's order.
  QStringList AutoCompiledModules() override;
  // The module of that name is asked with the groups table as its storage;
  // 1 (not supported) when no loaded module has the name.
  int32_t ExportImportModuleUIData(const QString& module, bool isExport, const std::string& type,
                                   TInterfaceGroups& table, int32_t format, bool newOnly,
                                   const QString& file, const std::string& mod) override;
};

// The program's one instance.
TAutoCompUIDataHost& AutoCompUIDataHost();
