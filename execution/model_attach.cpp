// TBlock: attaching a model library's function to a block and detaching it.

#include "execution/model_attach.h"

#include <algorithm>
#include <vector>

#include "execution/calc_timers.h"
#include "execution/dll_manager.h"
#include "execution/model_detach_listeners.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/scheme_object_listeners.h"
#include "model_api/zpx_model_records.h"
#include "variables/struct_var.h"

namespace {

constexpr int kAttachErrorBoxFlags = 0x10;

constexpr char16_t kCantAttachDllText[] = u"%PREFIX: Невозможно подключить %NAME";
constexpr char16_t kDllFuncNotExportedText[] =
    u"%PREFIX: Функция %s не экспортирована в %NAME";
constexpr char16_t kIncompatibleDllText[] = u"%PREFIX: несовместимая DLL: %NAME";
constexpr char16_t kBadVarsForFunctionText[] =
    u"Структура переменных блока %NAME не соответствует требованиям функции DLL. "
    u"Работа блока невозможна.";

std::vector<TModelDetachListener*>& DetachListeners() {
  static std::vector<TModelDetachListener*> listeners;
  return listeners;
}

// A load error into the list, or a box unless quiet.
void ReportAttachError(bool quiet, QStringList* loadErrors, const char* key,
                       const char16_t* defaultText, const char* const* placeholders) {
  if (loadErrors) {
    AddLoadErrorFV(loadErrors, key, defaultText, placeholders);
  } else if (!quiet) {
    MessageServices()->MessageBox("LoadErrors", key, defaultText, nullptr, kAttachErrorBoxFlags,
                                  placeholders);
  }
}

// One call of the block's model through the gate, whatever the model's
// state; false when nothing was called or the call failed.
bool CallModelForAttach(TBlock* block, int32_t mode, void* record, int32_t& answer) {
  answer = 0;
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !block->ModelFunc) return false;
  block->FillBlockData();
  TModelCall call;
  call.Block = block;
  call.Mode = mode;
  call.Record = record;
  call.CanvasKind = TModelCanvas::Base;
  // The gate keeps the floating-point state as for every model call.
  const bool ok = gate->Call(call, answer);
  if (!ok) answer = 0;
  return ok;
}

}  // namespace

TModelDetachListener::~TModelDetachListener() = default;
void TModelDetachListener::BeforeModelCleanup(TBlock*) {}
void TModelDetachListener::AfterModelCleanup(TBlock*) {}

void AddModelDetachListener(TModelDetachListener* listener) {
  auto& list = DetachListeners();
  if (listener && std::find(list.begin(), list.end(), listener) == list.end())
    list.push_back(listener);
}

void RemoveModelDetachListener(TModelDetachListener* listener) {
  auto& list = DetachListeners();
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void TBlock::AttachDLLFunc(const TDllFunction& reference, bool quiet, QStringList* loadErrors,
                           bool* incompatibleOut) {
  DetachDLLFunc(true);
  ModelFunc = nullptr;
  BlockData.BlockData = nullptr;
  ModelState = 2;
  bool incompatible = false;
  std::string libraryPath;
  // Resolved in a copy (that starts as the reference used so far, whose
  // library it compares): `reference` may be the block's own.
  TDllFunction resolved = Model;
  void* function = resolved.Resolve(reference, Module, &incompatible, &libraryPath);
  Model = resolved;
  if (incompatibleOut) *incompatibleOut = incompatible;
  const std::string fullName = GetFullName();
  const std::string functionName = DualStringText(Model->CallSlot().Func).toStdString();
  if (!function && !incompatible) {
    if (!Model->CallSlot().IsComplete()) return;  // the block simply has no model
    if (!Module) {
      const char* items[] = {"%PREFIX", fullName.c_str(), "%NAME", libraryPath.c_str(), nullptr};
      ReportAttachError(quiet, loadErrors, "CantAttachDll", kCantAttachDllText, items);
    } else {
      ReleaseModelLibrary(Module);
      Module = nullptr;
      const char* items[] = {"%PREFIX", fullName.c_str(),     "%s", functionName.c_str(),
                             "%NAME",   libraryPath.c_str(), nullptr};
      ReportAttachError(quiet, loadErrors, "DllFuncNotExported", kDllFuncNotExportedText, items);
    }
    return;
  }
  if (incompatible) {
    const char* items[] = {"%PREFIX", fullName.c_str(), "%NAME", libraryPath.c_str(), nullptr};
    ReportAttachError(quiet, loadErrors, "IncompatibleDll", kIncompatibleDllText, items);
    ModelFunc = nullptr;
    return;
  }
  ModelFunc = function;
  ModelState = 2;
  CallInit();
  CallVarCheck(quiet, loadErrors);
}

void TBlock::SetModelFunction(const QString& file, const std::string& function, bool quiet,
                              QStringList* loadErrors, bool* incompatible) {
  TDllFunction reference = Model;
  TDllFunctionPair& slot = reference.Slot(TDllFunction::NativeSlot);
  slot.File = TDualString();
  slot.Func = TDualString();
  if (!file.isEmpty()) slot.File.SetUnicode(file);
  if (!function.empty()) slot.Func.SetUtf8(function);
  AttachDLLFunc(reference, quiet, loadErrors, incompatible);
}

void TBlock::CallInit() {
  if (!ModelFunc) return;
  int32_t answer = 0;
  const bool ok = CallModelForAttach(this, ZPX_BFM_INIT, nullptr, answer);
  // A failed initialisation counts as a refusal: the block has no model
  // from now on (the library stays held until the next attach or detach).
  if (!ok || answer != 0) {
    if (ModelCallGate()) ModelFunc = nullptr;
  }
}

void TBlock::CallVarCheck(bool quiet, QStringList* loadErrors) {
  if (!ModelFunc) return;
  std::string typeText = VarStruct ? VarStruct->TypeText() : std::string();
  int32_t answer = 0;
  const bool ok = CallModelForAttach(this, ZPX_BFM_VARCHECK,
                                     const_cast<char*>(typeText.c_str()), answer);
  if (!ModelCallGate()) return;
  if (ok && answer == 2 && !quiet) {
    const std::string fullName = GetFullName();
    const char* items[] = {"%NAME", fullName.c_str(), nullptr};
    // Without a list the block's user is told in a box.
    ReportAttachError(false, loadErrors, "BadVarsForFunction", kBadVarsForFunctionText, items);
  }
  // A failed check counts as a refusal.
  const bool refused = !ok || answer != 0;
  ModelState = refused ? 1 : 2;
  if (refused) {
    BlockData.Flags |= ZPX_BLOCKFLAG_REFUSED;
  } else {
    BlockData.Flags &= ~ZPX_BLOCKFLAG_REFUSED;
  }
}

void TBlock::CallCleanup() {
  if (!ModelFunc) return;
  int32_t answer = 0;
  CallModelForAttach(this, ZPX_BFM_CLEANUP, nullptr, answer);
  BlockData.BlockData = nullptr;
}

void TBlock::DetachDLLFunc(bool rebind) {
  try {
    for (TModelDetachListener* listener : std::vector(DetachListeners()))
      listener->BeforeModelCleanup(this);
    SetAltName(nullptr, 0);
    CallCleanup();
    for (TModelDetachListener* listener : std::vector(DetachListeners()))
      listener->AfterModelCleanup(this);
    // No timer or hook of the model's may fire at a block without it (the
    // hook's code may go with the library).
    CalcTimers().DeleteOwnerTimers(this, true);
    DeleteAllBlockHooks(Hooks);
    ModelFunc = nullptr;
    void* module = Module;
    Module = nullptr;
    ReleaseModelLibrary(module);
    ModelState = 2;
    BlockData.Flags = 0;
    if (rebind && Picture) {
      if (TPictureBindingHooks* hooks = PictureBindingHooks()) hooks->BindAll(Picture, this);
    }
    ClearItems(false);
  } catch (...) {
    // The library reference is given back here too: a library kept counted
    // for good could never be rebuilt while the program runs.
    DeleteAllBlockHooks(Hooks);
    ModelFunc = nullptr;
    void* module = Module;
    Module = nullptr;
    ModelState = 2;
    ReleaseModelLibrary(module);
    const QString text = QStringLiteral("EX: TBlock::DetachDLLFunc\n") +
                         QString::fromStdString(GetFullName());
    MessageServices()->ShowText(text, u"", kAttachErrorBoxFlags);
  }
}

void SetModelFromLoadData(TBlock* block, const TModelLoadData& data, QStringList* loadErrors) {
  if (!block) return;
  block->AttachDLLFunc(data.Reference, false, loadErrors, nullptr);
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !block->ModelFunc) return;
  if (!data.Bytes.empty()) gate->LoadModelData(block, nullptr, data.Bytes.data(), data.Bytes.size());
  if (data.HasText) gate->LoadModelData(block, &data.Text, nullptr, 0);
}

namespace {

// Blocks deleted with a model attached: without this the library would stay
// counted for the rest of the run and the model would never clean up; and
// the timers of a deleted block would fire at it.
class TModelDetachOnDestroy : public TSchemeObjectListener {
 public:
  void BlockDestroying(TBlock* block) override {
    if (block->ModelFunc || block->Module) block->DetachDLLFunc(false);
    // Nor at a block that is gone.
    CalcTimers().DeleteOwnerTimers(block, true);
  }
};

}  // namespace

bool InstallModelDetachOnBlockDestroy(bool install) {
  static TModelDetachOnDestroy listener;
  static bool installed = false;
  const bool wasInstalled = installed;
  RemoveSchemeObjectListener(&listener);
  if (install) AddSchemeObjectListener(&listener);
  installed = install;
  return wasInstalled;
}
