#pragma once
// The program as the interface texts' tools see it, for the tests: the file
// the user chooses is `file`, the scheme's auto-compiled modules are
// `modules`, and every dialog, busy mark and module asked is written down (a
// module named "throws" throws, one named "texts" exports a text). Each
// module answers from `answers`, else 1 (not supported).

#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/interface_records.h"
#include "interface_texts/interface_mod_tools.h"

class TFakeToolsHost : public TInterfaceModToolsHost {
 public:
  QString ChooseExchangeFile(bool isExport, const TIntfDialogSetup& setup) override {
    lastSetup = setup;
    dialogs.push_back(isExport);
    return file;
  }
  void BeginBusy() override { ++busy; }
  void EndBusy() override { --busy; }
  bool SchemeHasAutoCompiledModels() override { return hasModels; }
  QStringList AutoCompiledModules() override { return modules; }
  int32_t ExportImportModuleUIData(const QString& module, bool isExport, const std::string& type,
                                   TInterfaceGroups& table, int32_t, bool, const QString&,
                                   const std::string&) override {
    asked.push_back(module);
    EXPECT_EQ(busy, isExport ? 0 : 1);
    EXPECT_EQ(type, "Language");
    if (module == QLatin1String("throws")) throw std::runtime_error("module failed");
    if (isExport && module == QLatin1String("texts"))
      table.FindOrAddGroup("M")->FindOrAddObject("o")->SetTextByName("p", "model text", false);
    return answers.value(module, 1);
  }
  QString file;
  TIntfDialogSetup lastSetup;
  std::vector<bool> dialogs;
  int busy = 0;
  bool hasModels = true;
  QStringList modules;
  QStringList asked;
  QHash<QString, int32_t> answers;
};
