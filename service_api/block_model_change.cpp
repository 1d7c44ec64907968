#include "service_api/block_model_change.h"

#include <QStringList>

#include "execution/block_call_stack.h"
#include "execution/calc_arrays.h"
#include "execution/dll_manager.h"
#include "execution/engine_host.h"
#include "platform/native_file_names.h"
#include "scheme/block.h"
#include "scheme/dll_function.h"
#include "scheme/live_blocks.h"
#include "scheme/load_parameters.h"

namespace {

// Load contexts while private data goes out of the old model and into the
// new one.
constexpr int32_t kLoadContextModelDataIn = 15;
constexpr int32_t kLoadContextModelDataOut = 16;

TDllFunction NativeModelReference(const QString& file, const std::string& function) {
  TDllFunction reference;
  reference.Slot(TDllFunction::NativeSlot).File.SetUnicode(file);
  reference.Slot(TDllFunction::NativeSlot).Func.SetUtf8(function);
  return reference;
}

}  // namespace

bool ModelLibraryExports(const QString& file, const std::string& function) {
  if (file.isEmpty() || function.empty()) return false;
  TDllFunction probe;
  void* module = nullptr;
  bool incompatible = false;
  void* entry = probe.Resolve(NativeModelReference(file, function), module, &incompatible, nullptr);
  const bool usable = module && entry && !incompatible;
  ReleaseModelLibrary(module);
  return usable;
}

bool ChangeBlockModelNow(TBlock* block, const QString& file, const std::string& function,
                         bool keepData) {
  if (file.isEmpty() || function.empty()) {
    block->DetachDLLFunc(true);
    CalcArrays().MarkForRebuild();
    EngineHost()->MarkCalcArraysForRebuild();
    return false;
  }
  uint8_t* saved = nullptr;
  uint32_t savedSize = 0;
  if (keepData && block->ModelFunc) {
    TLoadContextScope context(kLoadContextModelDataOut);
    saved = block->SavePrivateData(savedSize);
  }
  QStringList loadErrors;
  bool incompatible = false;
  try {
    block->SetModelFunction(file, function, true, &loadErrors, &incompatible);
    CalcArrays().MarkForRebuild();
    EngineHost()->MarkCalcArraysForRebuild();
    if (saved && block->ModelFunc) {
      TLoadContextScope context(kLoadContextModelDataIn);
      block->RestorePrivateData(saved, savedSize, nullptr, nullptr);
    }
  } catch (...) {
    delete[] saved;
    throw;
  }
  delete[] saved;
  return block->ModelFunc != nullptr;
}

TSyncBlkChangeModel::TSyncBlkChangeModel(TBlock* block, const QString& file,
                                         const std::string& function, bool keepData)
    : TSyncBlockAction(block), KeepData(keepData) {
  if (file != QStringLiteral("0") && function != "0") {
    File = file;
    Function = function;
  }
}

bool TSyncBlkChangeModel::Execute(bool) {
  if (!Block || !IsLiveBlock(Block)) return true;
  // Not while the block's model (or one inside it) is still being called:
  // its library may go with the switch.
  if (BFStack().HoldsBlockOrChild(Block)) return false;
  ChangeBlockModelNow(Block, File, Function, KeepData);
  return true;
}

bool TSyncBlkChangeModel::SameAs(const TSyncAction& other) const {
  const auto& o = static_cast<const TSyncBlkChangeModel&>(other);
  return o.Block == Block && FileNameInUpperCase(o.File) == FileNameInUpperCase(File) && o.Function == Function;
}

bool TSyncBlkChangeModel::Replaces(const TSyncAction& other) const {
  return static_cast<const TSyncBlkChangeModel&>(other).Block == Block;
}
