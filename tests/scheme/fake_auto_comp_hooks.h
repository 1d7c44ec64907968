#pragma once
// Automatic compilation for the tests: one module (a tag), whose models are
// their names. Attaching hands out the fixed model "m" (Model()), or with
// NamedModels a new model of the name asked for, or with NoModels none; each
// attach's reason is written down, and the module's references, the
// detaches and the blocks deleted with model "m" are counted. The module
// matches a description of ModuleFile (any while it is empty) and works
// unless it has a LoadError. Installed for the fake's life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"

class TFakeAutoCompHooks : public TAutoCompHooks {
 public:
  TAutoCompModule* AcquireModule(const TDllFunction&) override {
    ++References;
    return Module();
  }
  void ReleaseModule(TAutoCompModule*) override { --References; }
  bool ModuleMatches(TAutoCompModule*, const TDllFunction& d) override {
    TDualString file = d.Pair32.File;
    return ModuleFile.empty() || std::string(file.Utf8Chars()) == ModuleFile;
  }
  std::string ModuleLoadError(TAutoCompModule*) override { return LoadError; }
  bool ModuleWorking(TAutoCompModule*) override { return LoadError.empty(); }
  TAutoCompModel* AttachModel(TAutoCompModule*, TBlock*, const std::string& name, bool,
                              int32_t reason) override {
    Reasons.push_back(reason);
    if (NoModels) return nullptr;
    if (!NamedModels) return Model();
    models_.push_back(std::make_unique<std::string>(name));
    return reinterpret_cast<TAutoCompModel*>(models_.back().get());
  }
  void DetachModel(TAutoCompModule*, TAutoCompModel*, TBlock*) override { ++Detaches; }
  std::string ModelName(TAutoCompModel* model) override {
    return *reinterpret_cast<std::string*>(model);
  }
  TAutoCompModule* ModelModule(TAutoCompModel*) override { return Module(); }
  TDllFunctionPair ModelLibrary(TAutoCompModel*) override { return TDllFunctionPair(); }
  int32_t ModuleOptions(TAutoCompModule*) override { return Options; }
  TDllFunctionPair ModuleLibrary(TAutoCompModule*) override { return Library; }
  void NotifyBlockDeleted(TAutoCompModel* model, TBlock* block) override {
    if (model == Model()) Deleted.push_back(block->NameUtf8());
  }

  TAutoCompModule* Module() { return reinterpret_cast<TAutoCompModule*>(&moduleTag_); }
  TAutoCompModel* Model() { return reinterpret_cast<TAutoCompModel*>(&fixedModel_); }
  // Gives the block the module and model "m" (what a successful attach
  // leaves).
  void Attach(TBlock& block) {
    block.AutoComp = new TBlockAutoCompParams();
    block.AutoComp->Module = Module();
    block.AutoComp->Model = Model();
  }

  bool NamedModels = false;
  bool NoModels = false;
  std::string ModuleFile;
  std::string LoadError;
  int32_t Options = 0;
  TDllFunctionPair Library;
  int References = 0;
  int Detaches = 0;
  std::vector<int32_t> Reasons;
  std::vector<std::string> Deleted;

 private:
  int moduleTag_ = 0;
  std::string fixedModel_ = "m";
  std::vector<std::unique_ptr<std::string>> models_;
  TInstallScope<TAutoCompHooks*> installed_{InstallAutoCompHooks, this};
};
