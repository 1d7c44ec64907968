// One model of a compiler module: its record, its compiled function, its
// blocks and the checks before a compile.

#include "service_api/auto_comp_model.h"

#include <QString>

#include <algorithm>

#include "execution/dll_manager.h"
#include "foundation/message_services.h"
#include "platform/native_file_names.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_module.h"

// Keeps one model's names, compiled function and block list, and presents them to its module
// through Record. Record holds pointers into the model's own texts, so RefreshRecord runs before
// the record is handed to a call. Prepare settles whether the model must be compiled and leaves
// the answer in Record.Valid. Block moves between models go through MoveBlocksTo, which keeps the
// module informed at each step.
TAutoCompModel::TAutoCompModel(TAutoCompModule* module, const std::string& name,
                               const std::string& altName)
    : Module(module) {
  SetNames(name, altName);
  compFile_.Set(std::string());
  compFunc_.Set(std::string());
  Record.Model = this;
}

// Checks a handle by comparing addresses with the models of the listed modules, without reading
// through it. An unknown handle gives null, and so does a model whose module has left the list.
TAutoCompModel* TAutoCompModel::FromHandle(void* handle) {
  if (!handle) return nullptr;
  for (TAutoCompModule* module : AutoCompHolder().Modules()) {
    for (int32_t i = 0; i < module->ModelCount(); ++i)
      if (module->GetModel(i) == handle) return module->GetModel(i);
  }
  return nullptr;
}

// NameUC is derived from Name and must change with it, so names are set here together. The record
// sees the new texts only after RefreshRecord.
void TAutoCompModel::SetNames(const std::string& name, const std::string& altName) {
  Name.Set(name);
  NameUC.Set(AutoCompUpper(name));
  AltName.Set(altName);
}

void TAutoCompModel::SetAltName(const std::string& altName) { AltName.Set(altName); }

// Must be called again after a change of names, files or blocks: the text pointers may be
// outdated, and NBlocks is a count taken at this moment.
ZPX_COMPMODELDATA* TAutoCompModel::RefreshRecord() {
  Record.Model = this;
  Record.ModelNameA = Name.A();
  Record.ModelNameW = Name.W();
  Record.ModelNameUCA = NameUC.A();
  Record.ModelNameUCW = NameUC.W();
  Record.NBlocksSlot = 0;
  Record.NBlocks = static_cast<int32_t>(Blocks.size());
  Record.Module = Module ? &Module->Record : nullptr;
  Record.CompDllNameA = compFile_.A();
  Record.CompDllNameW = compFile_.W();
  Record.CompDllFuncA = compFunc_.A();
  Record.CompDllFuncW = compFunc_.W();
  Record.AltModelNameA = AltName.A();
  Record.AltModelNameW = AltName.W();
  return &Record;
}

void TAutoCompModel::SetModelFunctionEx(int32_t platform, const std::string& file,
                                        const std::string& function) {
  // Only slots 0 and 1 exist; any other platform leaves everything unchanged. An empty file or
  // function clears that half of the slot.
  if (platform != 0 && platform != 1) return;
  TDllFunctionPair& pair = Compiled.Slot(platform);
  pair.File = TDualString();
  pair.Func = TDualString();
  if (!file.empty()) pair.File.SetUtf8(file);
  if (!function.empty()) pair.Func.SetUtf8(function);
  // The names shown to the module come from Pair32 whichever slot was written, whereas
  // CompiledPathUC follows the slot this build calls.
  compFile_.Set(DualStringText(Compiled.Pair32.File).toStdString());
  compFunc_.Set(DualStringText(Compiled.Pair32.Func).toStdString());
  // The library this build loads for the model.
  const QString callFile = DualStringText(Compiled.CallSlot().File);
  CompiledPathUC = callFile.isEmpty() ? QString() : FileNameInUpperCase(ExpandModelLibraryPath(callFile));
  RefreshRecord();
}

void TAutoCompModel::SetModelFunction(const std::string& file, const std::string& function) {
  SetModelFunctionEx(0, file, function);
}

TBlock* TAutoCompModel::GetBlock(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(Blocks.size())
             ? Blocks[static_cast<size_t>(index)]
             : nullptr;
}

bool TAutoCompModel::HasBlock(const TBlock* block) const {
  return std::find(Blocks.begin(), Blocks.end(), block) != Blocks.end();
}

void TAutoCompModel::AddBlock(TBlock* block) {
  // Null and duplicates are ignored, so NBlocks counts each block once and one RemoveBlock is
  // enough.
  if (block && !HasBlock(block)) Blocks.push_back(block);
}

void TAutoCompModel::RemoveBlock(TBlock* block) {
  Blocks.erase(std::remove(Blocks.begin(), Blocks.end(), block), Blocks.end());
}

namespace {

// The block's attached library function is the model's compiled one.
bool AcmBlockRunsCompiled(TBlock* block, const TDllFunction& compiled) {
  // A block with no attached function never counts as running the compiled one. Files are matched
  // by the file name comparison, function names exactly.
  if (!block->ModelFunc) return false;
  const TDllFunctionPair& have = block->Model->CallSlot();
  const TDllFunctionPair& want = compiled.CallSlot();
  return SameStoredFileName(DualStringText(have.File), DualStringText(want.File)) &&
         DualStringText(have.Func) == DualStringText(want.Func);
}

}  // namespace

bool TAutoCompModel::Prepare(bool rebuild) {
  // The flag starts at 0 and the module has to raise it during PREPARE; a module that does not
  // answer thereby gets its model compiled.
  Record.Valid = 0;
  ZPX_COMPPREPAREDATA data{};
  data.Model = RefreshRecord();
  data.Rebuild = rebuild ? 1 : 0;
  if (Module) Module->CallModule(ZPX_COMPM_PREPARE, &data);
  if (!Module) return false;
  // ForceCompile overrides a module that has just declared the model valid.
  if (ForceCompile) {
    Record.Valid = 0;
    return true;
  }
  if (Record.Valid == 0) return true;
  // The model is valid, but blocks may still run another function. Those are detached and attached
  // again; if one ends up without a function, the compiled library is not usable for it and the
  // model is due after all.
  for (TBlock* block : std::vector<TBlock*>(Blocks)) {
    if (AcmBlockRunsCompiled(block, Compiled)) continue;
    try {
      block->SaveModelDataAndDetach();
    } catch (...) {
      MessageServices()->ShowText(QStringLiteral("EX: DetachDllBeforeComp"), u"PrepareToCompile",
                                  0x10);
    }
    try {
      block->ReattachModel(true);
      if (!block->ModelFunc) {
        Record.Valid = 0;
        return true;
      }
    } catch (...) {
      MessageServices()->ShowText(QStringLiteral("EX: AttachDllAfterComp"), u"PrepareToCompile",
                                  0x10);
    }
  }
  return false;
}

int32_t TAutoCompModel::OpenEditor(TBlock* block) {
  ZPX_OPENEDITORDATA data{};
  data.Model = RefreshRecord();
  data.Block = block;
  return Module ? Module->CallModule(ZPX_COMPM_OPENEDITOR, &data) : 0;
}

int32_t TAutoCompModel::IsEditorOpen() {
  ZPX_OPENEDITORDATA data{};
  data.Model = RefreshRecord();
  // A null block asks about the model as a whole, while OpenEditor names the block it is opened
  // for.
  data.Block = nullptr;
  return Module ? Module->CallModule(ZPX_COMPM_ISEDITOROPEN, &data) : 0;
}

void TAutoCompModel::NotifyBlockDestroyed(TBlock* block) {
  ZPX_COMPBLOCKDELDATA data{};
  data.Model = RefreshRecord();
  data.Block = block;
  if (Module) Module->CallModule(ZPX_COMPM_BLOCKDELETED, &data);
}

bool TAutoCompModel::SaveBlockNames(TBlock* block, std::string& name, bool saveSingleBlock,
                                    const std::string& targetFile, std::string& altName,
                                    int32_t saveAction) {
  // The current names are put out first, so the caller has usable names even when the result is
  // false.
  name = Name.Utf8();
  altName = AltName.Utf8();
  if (!Module) return false;
  TCompText target;
  target.Set(targetFile);
  ZPX_COMPSAVEBLOCKDATA data{};
  data.Model = RefreshRecord();
  data.Block = block;
  data.SaveAction = saveAction;
  data.ChangeName = 0;
  data.TargetFileA = target.A();
  data.TargetFileW = target.W();
  data.SaveSingleBlock = saveSingleBlock ? 0 : 1;
  TAutoCompCallState& state = AutoCompState();
  state.DifferentModelRequested = false;
  Module->CallModule(ZPX_COMPM_SAVEBLOCK, &data);
  // The record carries only the ChangeName flag; the replacement names are read from the shared
  // call state, so they must be taken before another call can overwrite them.
  if (data.ChangeName == 0) return false;
  name = state.DifferentName;
  altName = state.DifferentAlt;
  return true;
}

void TAutoCompModel::SaveTempGlobal(int32_t saveAction) {
  ZPX_COMPSAVETEMPGLOBALDATA data{};
  data.Model = RefreshRecord();
  data.SaveAction = saveAction;
  if (Module) Module->CallModule(ZPX_COMPM_SAVETEMPGLOBAL, &data);
}

void TAutoCompModel::MoveBlocksTo(TAutoCompModel* target) {
  // Both models must belong to the same module, since that one module receives the detach and the
  // attach. The check against `this` matters too: moving blocks onto the same model would never
  // empty the list.
  if (!target || target == this || target->Module != Module) return;
  while (!Blocks.empty()) {
    TBlock* block = Blocks.front();
    ZPX_COMPBLOCKOPDATA op{};
    op.Model = RefreshRecord();
    op.Block = block;
    op.AttachReason = 6;
    Module->CallModule(ZPX_COMPM_DETACHBLOCK, &op);
    // The cleanup call comes with the last block, while it is still listed. With two blocks, the
    // first pass sends detach and attach only; the second sends detach, cleanup, attach. A model
    // without blocks gets no cleanup call from here.
    if (Blocks.size() == 1) Module->CallModule(ZPX_COMPM_MODELCLEANUP, RefreshRecord());
    RemoveBlock(block);
    if (block->AutoComp) block->AutoComp->Model = target;
    target->AddBlock(block);
    // The target's record is refreshed after AddBlock, so the attach call already counts the moved
    // block.
    op.Model = target->RefreshRecord();
    Module->CallModule(ZPX_COMPM_ATTACHBLOCK, &op);
  }
}
