#pragma once
// The page "Инструменты интерфейса" (InterfaceToolsTab) of the settings
// dialog: a thin widget over TInterfaceModTools. It copies its controls into
// the tools' values before every handler and shows the values back after
// it; file dialogs and the busy cursor are its own, the scheme's models come
// from an optional host the shell installs.

#include <QWidget>

#include <vector>

#include "interface_texts/interface_mod_tools.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TInterfaceToolsTab : public QWidget, private TInterfaceModToolsHost {
 public:
  explicit TInterfaceToolsTab(QWidget* parent = nullptr);
  ~TInterfaceToolsTab() override;

  // The scheme's auto-compiled models (null: the scheme has none).
  void SetModelsHost(TInterfaceModToolsHost* models) { models_ = models; }
  TInterfaceModTools& Tools() { return tools_; }

  // Rebuilds the data list for the chosen source: the ".dat" files of the
  // program's "Description" folder, or the scheme's modules.
  // The data list from the data kind: the compiler modules, or the
  // description files of the program's "Description" folder tree.
  void FillInterfaceDataList();
  // Shows or hides the controls that create a new interface description
  // (its name, what it has of its own, the dividing line and the button).
  void ShowCreateInterfaceControls(bool show);

 private:
  QString ChooseExchangeFile(bool isExport, const TIntfDialogSetup& setup) override;
  void BeginBusy() override;
  void EndBusy() override;
  bool SchemeHasAutoCompiledModels() override;
  QStringList AutoCompiledModules() override;
  int32_t ExportImportModuleUIData(const QString& module, bool isExport, const std::string& type,
                                   TInterfaceGroups& table, int32_t format, bool newOnly,
                                   const QString& file, const std::string& mod) override;

  void PullValues();
  void PushValues();
  void TypesChange();
  void FileChange();
  void Run(void (TInterfaceModTools::*handler)());
  void RunExchange(bool isExport);

  TInterfaceModTools tools_;
  TInterfaceModToolsHost* models_ = nullptr;
  QComboBox* types_;
  QComboBox* mods_;
  QComboBox* dataType_;
  QComboBox* dataFile_;
  QCheckBox* onlyNew_;
  QCheckBox* join_;
  QLineEdit* modName_;
  QCheckBox* ownPanelLib_;
  QCheckBox* ownTemplates_;
  QCheckBox* ownDocs_;
  QCheckBox* ownStruct_;
  QCheckBox* ownStyles_;
  QCheckBox* ownTools_;
  QCheckBox* ownAutocomp_;
  QCheckBox* ownSamples_;
  std::vector<QWidget*> createControls_;
};
