#pragma once
// One model of a compiler module, shared by every block that names it: its
// names, the library function the module compiled it into, and its blocks.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/dll_function.h"
#include "service_api/auto_comp_state.h"
#include "service_api/zpx_model_api.h"

class TAutoCompModule;
class TBlock;

class TAutoCompModel {
 public:
  TAutoCompModel(TAutoCompModule* module, const std::string& name, const std::string& altName);
  TAutoCompModel(const TAutoCompModel&) = delete;
  TAutoCompModel& operator=(const TAutoCompModel&) = delete;

  // The model behind a handle a module passes back, or null.
  static TAutoCompModel* FromHandle(void* handle);

  // The record with its texts, block count and module filled in.
  ZPX_COMPMODELDATA* RefreshRecord();
  void SetNames(const std::string& name, const std::string& altName);
  void SetAltName(const std::string& altName);
  void SetModelFunction(const std::string& file, const std::string& function);
  void SetModelFunctionEx(int32_t platform, const std::string& file, const std::string& function);
  // True when the model needs compiling.
  bool Prepare(bool rebuild);
  int32_t OpenEditor(TBlock* block);
  int32_t IsEditorOpen();
  void NotifyBlockDestroyed(TBlock* block);
  // The names to store for the block; true when the module gave others.
  bool SaveBlockNames(TBlock* block, std::string& name, bool saveSingleBlock,
                      const std::string& targetFile, std::string& altName, int32_t saveAction);
  void SaveTempGlobal(int32_t saveAction);
  void MoveBlocksTo(TAutoCompModel* target);
  TBlock* GetBlock(int32_t index) const;
  bool HasBlock(const TBlock* block) const;
  void AddBlock(TBlock* block);
  void RemoveBlock(TBlock* block);

  TAutoCompModule* Module;
  ZPX_COMPMODELDATA Record{};
  TCompText Name;
  TCompText NameUC;
  TCompText AltName;
  TDllFunction Compiled;
  QString CompiledPathUC;  // the compiled library, expanded and upper-cased
  bool ForceCompile = false;
  std::vector<TBlock*> Blocks;

 private:
  TCompText compFile_;
  TCompText compFunc_;
};
