#pragma once
// What a block asks of the compiler modules that build auto-compiled models.
// The module code installs these hooks; with none installed no block can
// be attached to an auto-compiled model.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/dll_function.h"

class TAutoCompModule;
class TAutoCompModel;
class TBlock;

class TAutoCompHooks {
 public:
  virtual ~TAutoCompHooks();
  // The module the description names, with one more reference (null when
  // it cannot be had).
  virtual TAutoCompModule* AcquireModule(const TDllFunction& description) = 0;
  // Drops one reference of the module.
  virtual void ReleaseModule(TAutoCompModule* module) = 0;
  // The module is the one the description names.
  virtual bool ModuleMatches(TAutoCompModule* module, const TDllFunction& description) = 0;
  // Why the module's library entry was not bound; empty when it was.
  virtual std::string ModuleLoadError(TAutoCompModule* module) = 0;
  // Library and entry function were both found.
  virtual bool ModuleWorking(TAutoCompModule* module) = 0;
  // Attaches the block to the named model; null when that failed (the
  // module reports it).
  virtual TAutoCompModel* AttachModel(TAutoCompModule* module, TBlock* block,
                                      const std::string& modelName, bool flag,
                                      int32_t reason) = 0;
  // As AttachModel, with the alternative name; a refusal or a module
  // without function is reported into `loadErrors` when given.
  virtual TAutoCompModel* AttachModelReporting(TAutoCompModule* module, TBlock* block,
                                               const std::string& modelName,
                                               const std::string& altName, bool flag,
                                               int32_t reason,
                                               std::vector<std::string>* loadErrors) {
    return AttachModel(module, block, modelName, flag, reason);
  }
  virtual void DetachModel(TAutoCompModule* module, TAutoCompModel* model, TBlock* block) = 0;
  virtual std::string ModelName(TAutoCompModel* model) = 0;
  // The model name and alternative name stored for a block that is
  // written to a file (the module may ask for other ones); by default the
  // model's name and the block's alternative text.
  virtual void SaveBlockNames(TAutoCompModel* model, TBlock* block, bool saveSingleBlock,
                              const std::string& targetFile, std::string& name,
                              std::string& altName);
  virtual TAutoCompModule* ModelModule(TAutoCompModel* model) = 0;
  // The library file and function the model is built into.
  virtual TDllFunctionPair ModelLibrary(TAutoCompModel* model) = 0;
  // The module's option bits (bit 0x10: stay quiet about refusals).
  virtual int32_t ModuleOptions(TAutoCompModule* module) { return 0; }
  // The library file and function of the module itself.
  virtual TDllFunctionPair ModuleLibrary(TAutoCompModule* module) { return TDllFunctionPair(); }
  // Tells the module that a block attached to the model goes away.
  virtual void NotifyBlockDeleted(TAutoCompModel* model, TBlock* block) {}
};

TAutoCompHooks* InstallAutoCompHooks(TAutoCompHooks* hooks);
TAutoCompHooks* AutoCompHooks();
