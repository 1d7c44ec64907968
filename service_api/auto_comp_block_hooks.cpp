// The holder's answers to what blocks ask about their auto-compiled models.

#include <QStringList>

#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "service_api/block_model_text_hooks.h"

namespace {

class TAutoCompBlockHooks : public TAutoCompHooks {
 public:
  TAutoCompModule* AcquireModule(const TDllFunction& description) override {
    return AutoCompHolder().AcquireModule(description);
  }
  void ReleaseModule(TAutoCompModule* module) override { AutoCompHolder().ReleaseModule(module); }
  bool ModuleMatches(TAutoCompModule* module, const TDllFunction& description) override {
    return module && module->Source().SameAs(description);
  }
  std::string ModuleLoadError(TAutoCompModule* module) override {
    return module ? module->LoadErrorText() : std::string();
  }
  bool ModuleWorking(TAutoCompModule* module) override { return module && module->Working(); }
  TAutoCompModel* AttachModel(TAutoCompModule* module, TBlock* block, const std::string& modelName,
                              bool flag, int32_t reason) override {
    return AttachModelReporting(module, block, modelName, block ? block->AutoCompAltText.Get() : std::string(),
                                flag, reason, nullptr);
  }
  TAutoCompModel* AttachModelReporting(TAutoCompModule* module, TBlock* block,
                                       const std::string& modelName, const std::string& altName,
                                       bool flag, int32_t reason,
                                       std::vector<std::string>* loadErrors) override {
    if (!module) return nullptr;
    // What the block writes back names the module and the names it asked for.
    if (block) {
      block->AutoCompModule = module->Source();
      block->AutoCompAltText = altName;
    }
    QStringList errors;
    TAutoCompModel* model =
        module->AttachModel(flag, modelName, loadErrors ? &errors : nullptr, reason, block, altName);
    if (loadErrors)
      for (const QString& line : errors) loadErrors->push_back(line.toStdString());
    return model;
  }
  void DetachModel(TAutoCompModule* module, TAutoCompModel* model, TBlock* block) override {
    if (module) module->DetachBlock(model, block);
  }
  std::string ModelName(TAutoCompModel* model) override {
    return model ? model->Name.Utf8() : std::string();
  }
  // The module hears of the block's saving (mode 18) and may give other
  // names to store.
  void SaveBlockNames(TAutoCompModel* model, TBlock* block, bool saveSingleBlock,
                      const std::string& targetFile, std::string& name,
                      std::string& altName) override {
    if (!model) {
      name.clear();
      altName.clear();
      return;
    }
    TModelCallGate* gate = ModelCallGate();
    const int32_t saveAction = gate ? gate->LoadContext() : 0;
    // Unless the module gives other names, the block keeps the
    // alternative name it asked for.
    if (!model->SaveBlockNames(block, name, saveSingleBlock, targetFile, altName, saveAction))
      altName = block ? block->AutoCompAltText.Get() : std::string();
  }
  TAutoCompModule* ModelModule(TAutoCompModel* model) override {
    return model ? model->Module : nullptr;
  }
  TDllFunctionPair ModelLibrary(TAutoCompModel* model) override {
    return model ? model->Compiled.CallSlot() : TDllFunctionPair();
  }
  int32_t ModuleOptions(TAutoCompModule* module) override {
    return module ? module->OptionBits() : 0;
  }
  TDllFunctionPair ModuleLibrary(TAutoCompModule* module) override {
    TDllFunctionPair pair;
    if (!module) return pair;
    pair.File.SetUtf8(module->LibraryFile());
    pair.Func.SetUtf8(module->FunctionWithOptions());
    return pair;
  }
  void NotifyBlockDeleted(TAutoCompModel* model, TBlock* block) override {
    if (model) model->NotifyBlockDestroyed(block);
  }
};

}  // namespace

bool InstallAutoCompModelHooks(bool install) {
  static TAutoCompBlockHooks hooks;
  const bool wasInstalled = InstallAutoCompHooks(install ? &hooks : nullptr) == &hooks;
  // A block read from text attaches its model (and an "autocomp" block its
  // compiler module's model) as one read from a binary file does.
  InstallBlockModelTextHooksOfModels(install);
  return wasInstalled;
}
