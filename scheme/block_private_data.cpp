// TBlock: the model's private data as one buffer, the reaction to a changed
// structure type and the block's side of the compiler modules' notices.

#include <QStringList>

#include <memory>
#include <new>

#include "foundation/base_io.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/some_block_data_list.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/model_data_services.h"
#include "scheme/scheme_object_listeners.h"
#include "variables/struct_var.h"

namespace {
// With no services installed, saving yields no data, restoring a non-empty buffer fails, and a
// structure change skips the variable check.
TInstalledSlot<TModelDataServices*> gModelDataServices;
}  // namespace

TModelDataServices::~TModelDataServices() = default;
TModelDataServices* InstallModelDataServices(TModelDataServices* services) {
  return gModelDataServices.Install(services);
}
TModelDataServices* ModelDataServices() { return gModelDataServices; }

// On success the caller owns the returned array and frees it with delete[]. No services, no data,
// a refused write and an exception all give null with `size` 0.
uint8_t* TBlock::SavePrivateData(uint32_t& size) {
  size = 0;
  TModelDataServices* services = gModelDataServices;
  if (!services) return nullptr;
  try {
    // The model writes twice: once to learn the size, once into the buffer.
    TEmptyIO counter;
    if (!services->SaveModelDataBin(this, &counter)) return nullptr;
    const int32_t needed = counter.GetSize();
    if (needed <= 0) return nullptr;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(needed)]);
    if (!buffer) {
      OutOfMemoryMsg(false);
      return nullptr;
    }
    TLocalMemIO stream;
    stream.Attach(buffer.get(), needed);
    if (!services->SaveModelDataBin(this, &stream)) return nullptr;
    // The size reported is what the second write produced, not what the first counted: 120 bytes
    // counted and 100 written give size 100.
    const int32_t written = stream.GetPosition();
    if (written <= 0) return nullptr;
    size = static_cast<uint32_t>(written);
    // Ownership leaves the smart pointer only here, so each earlier return frees the buffer.
    return buffer.release();
  } catch (...) {
    size = 0;
    return nullptr;
  }
}

bool TBlock::RestorePrivateData(const uint8_t* buffer, uint32_t size, TTextFileStack* loadErrors,
                                TBlockAutoCompParams* params) {
  // Nothing saved means nothing to restore, which counts as success even without services.
  if (!buffer || size == 0) return true;
  TModelDataServices* services = gModelDataServices;
  // The stream takes its length as int32, so a larger size is refused before the cast could turn
  // it negative.
  if (!services || size > static_cast<uint32_t>(INT32_MAX)) return false;
  TLocalMemIO stream;
  // A view never grows and is only read here.
  stream.Attach(const_cast<uint8_t*>(buffer), static_cast<int32_t>(size));
  return services->LoadModelDataBin(this, &stream, loadErrors, params);
}

void TBlock::StructTypeChanged(const std::string& typeName, TStructVar* newType,
                               TTextFileStack* loadErrors, TSomeBlockDataList* savedList) {
  if (!VarStruct || !VarStruct->UsesStructType(typeName)) return;
  // Listeners are told while the old values and layout still exist.
  NotifyBlockVarLayoutChanging(this);
  const bool autoCompiled = UsesAutoCompModel();
  if (autoCompiled && savedList) {
    // The caller hands the data back once the model was rebuilt.
    TSomeBlockDataListElement* node = savedList->Push();
    // The element is added even when the model saved nothing; its data is then null and its size
    // 0.
    node->Block = this;
    uint32_t size = 0;
    node->Data.reset(SavePrivateData(size));
    node->DataSize = size;
  }
  // The old values must be released under the old layout, before the type is replaced; the new
  // ones are then built from the new layout.
  VarStruct->ReleaseValue(&varValues_);
  varValues_ = nullptr;
  VarStruct->ReplaceStructType(typeName, newType);
  VarStruct->InitValue(&varValues_);
  // BlockData holds a second pointer to the values, which would otherwise still point at the
  // released ones.
  BlockData.VarTreeData = varValues_;
  VarsChanged(nullptr);
  BindPictureVariables();
  bool quiet = false;
  if (autoCompiled) quiet = (AutoCompHooks()->ModuleOptions(AutoComp->Module) & 0x10) != 0;
  if (TModelDataServices* services = gModelDataServices)
    services->CallVarCheck(this, quiet, loadErrors);
}

bool TBlock::AutoCompCall() {
  if (!AutoComp || !AutoComp->Model || !AutoComp->Module) return false;
  TAutoCompHooks* hooks = AutoCompHooks();
  if (!hooks) return false;
  // True means the hooks were notified; a block without a compiled model or module, or a program
  // without hooks, gives false.
  hooks->NotifyBlockDeleted(AutoComp->Model, this);
  return true;
}

void TBlock::AutoCompOp(QStringList& list, const std::string& file, const std::string& function,
                        bool withFunction) {
  TAutoCompHooks* hooks = AutoCompHooks();
  TAutoCompModule* module = AutoComp ? AutoComp->Module : nullptr;
  if (!module && Model->Pair32.File.IsEmpty()) return;
  TDllFunctionPair own = Model->Pair32;
  TDllFunctionPair fromModule;
  // Without hooks this pair stays empty, and the block can then match only through its own
  // library.
  if (module && hooks) fromModule = hooks->ModuleLibrary(module);
  // An empty file name never matches, not even an empty `file`.
  const bool ownFile = !own.File.IsEmpty() && own.File.GetUtf8() == file;
  const bool moduleFile = module && !fromModule.File.IsEmpty() && fromModule.File.GetUtf8() == file;
  bool qualifies;
  if (withFunction) {
    // File and function must come from the same pair: with own a/f and module b/g, asking for a/g
    // doesn't qualify.
    qualifies = (ownFile && own.Func.GetUtf8() == function) ||
                (moduleFile && fromModule.Func.GetUtf8() == function);
  } else {
    qualifies = ownFile || moduleFile;
  }
  if (qualifies) list.append(QString::fromStdString(GetFullNameOrRoot()));
}
