// TBlock: the model's private data kept across a change of the model.

#include <algorithm>
#include <memory>

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_refresh.h"
#include "scheme/model_call_gate.h"

namespace {
constexpr int32_t kModelDataSaveContext = 12;
constexpr int32_t kModelDataLoadContext = 11;
// When this bit is set in BlockData.Flags, a ModelState of 1 does not prevent saving or restoring.
constexpr uint32_t kSaveWhileSwitchedOff = 0x400;
}  // namespace

// Turns the gate's load context into an attach reason: 1 and 3 both give 1, 5 gives 2, and a
// context not listed gives 0. It is used when the caller of AttachAutoCompModel passes reason 0.
int32_t AutoCompAttachReason(int32_t loadContext) {
  switch (loadContext) {
    case 1:
    case 3:
      return 1;
    case 5:
      return 2;
    case 7:
      return 3;
    case 9:
      return 4;
    case 15:
      return 7;
    default:
      return 0;
  }
}

// Asks the model for its data as text first and as binary only if neither text nor blobs came
// back, then keeps the result in AutoComp. True means that this call stored something.
bool TBlock::SaveModelDataForReattach() {
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !ModelFunc) return false;
  if (ModelState == 1 && !(BlockData.Flags & kSaveWhileSwitchedOff)) return false;
  // Data still waiting to be restored is not overwritten. The result is false although data
  // exists, so a caller that needs to know must test acpSavedData.
  if (AutoComp && (AutoComp->Flags & acpSavedData)) return false;
  // The calls below must reach a switched-off model when it asked for that.
  const uint8_t state = ModelState;
  // Changed only for the calls below; no path returns before the old state is put back.
  ModelState = 2;
  gate->SetLoadContext(kModelDataSaveContext);
  bool saved = false;
  gate->BeginTextSave();
  const bool textOk = CallModelInMode(ZPX_BFM_SAVETXT, nullptr, bhlOthers, nullptr, nullptr);
  std::string text = gate->EndTextSave();
  std::vector<TBlockDataBlob> blobs = gate->TakeTextSaveBlobs();
  const bool textSaved = !text.empty() || !blobs.empty();
  if (textOk) {
    std::vector<uint8_t> bytes;
    bool ok = true;
    if (!textSaved) {
      // The first pass has no buffer and only measures. If it reports 40 bytes, the second pass
      // gets a buffer of 40; should it then write 32, the buffer is cut to 32.
      gate->BeginBinarySave(nullptr, 0);
      int32_t answer = 0;
      ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) && answer == 0;
      const size_t n = gate->EndBinarySave();
      if (ok && n > 0) {
        bytes.resize(n);
        gate->BeginBinarySave(bytes.data(), n);
        ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) &&
             answer == 0;
        const size_t written = gate->EndBinarySave();
        if (!ok) bytes.clear();
        if (ok && written < n) bytes.resize(written);
      }
    }
    // An empty result is not stored, so acpSavedData implies that there was something to save.
    if (ok && (textSaved || !bytes.empty())) {
      if (!AutoComp) {
        AutoComp = new TBlockAutoCompParams();
        // Marks an object created only to carry the data, which RestoreModelDataAfterReattach
        // deletes afterwards.
        AutoComp->Flags |= acpDataOnly;
      }
      AutoComp->Flags |= acpSavedData;
      if (textSaved) {
        AutoComp->HasText = true;
        AutoComp->Text = std::move(text);
        AutoComp->Blobs = std::move(blobs);
        // 0 makes the restore use kModelDataLoadContext.
        AutoComp->LoadCode = 0;
        AutoComp->Bytes.clear();
      } else {
        AutoComp->HasText = false;
        AutoComp->Bytes = std::move(bytes);
      }
      saved = true;
    }
  }
  ModelState = state;
  gate->SetLoadContext(0);
  return saved;
}

// Hands the kept data to the newly attached model and then drops it. If one of the early checks
// fails, the data stays for a later attempt.
void TBlock::RestoreModelDataAfterReattach() {
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !ModelFunc || !AutoComp) return;
  if (ModelState == 1 && !(BlockData.Flags & kSaveWhileSwitchedOff)) return;
  if (AutoComp->Flags & acpSavedData) {
    gate->SetLoadContext(AutoComp->LoadCode ? AutoComp->LoadCode : kModelDataLoadContext);
    if (AutoComp->HasText) {
      gate->LoadModelText(this, AutoComp->Text, AutoComp->Blobs);
    } else {
      gate->LoadModelData(this, nullptr, AutoComp->Bytes.data(), AutoComp->Bytes.size());
    }
    gate->SetLoadContext(0);
  }
  if (AutoComp->Flags & acpDataOnly) {
    delete AutoComp;
    AutoComp = nullptr;
    return;
  }
  // The block still needs this object for its module and model, so only the saved data is removed.
  AutoComp->Flags &= ~acpSavedData;
  AutoComp->Bytes.clear();
  AutoComp->Text.clear();
  AutoComp->Blobs.clear();
  AutoComp->HasText = false;
}

void TBlock::SaveModelDataAndDetach() {
  // Has to come before detaching, since saving needs ModelFunc. The model is detached even when
  // nothing was saved.
  SaveModelDataForReattach();
  if (TModelCallGate* gate = ModelCallGate()) gate->DetachModel(this);
}

void TBlock::ReleaseModelCallState() {
  ClearItems(true);
  if (side_) {
    delete side_->RefreshTimers;
    side_->RefreshTimers = nullptr;
  }
  ReleaseAutoCompModule();
}

namespace {
TInstalledSlot<TAutoCompHooks*> gAutoCompHooks;
}  // namespace

TAutoCompHooks::~TAutoCompHooks() = default;
void TAutoCompHooks::SaveBlockNames(TAutoCompModel* model, TBlock* block, bool, const std::string&,
                                    std::string& name, std::string& altName) {
  name = ModelName(model);
  altName = block ? block->AutoCompAltText.Get() : std::string();
}
TAutoCompHooks* InstallAutoCompHooks(TAutoCompHooks* hooks) {
  return gAutoCompHooks.Install(hooks);
}
TAutoCompHooks* AutoCompHooks() { return gAutoCompHooks; }

void TBlock::ReattachModel(bool outFlag) {
  if (ModelFunc) return;
  TModelCallGate* gate = ModelCallGate();
  if (!gate) return;
  TDllFunction reference;
  if (UsesAutoCompModel()) {
    reference.Pair32 = gAutoCompHooks->ModelLibrary(AutoComp->Model);
  } else {
    reference = Model;
  }
  gate->AttachModel(this, reference, outFlag);
  // Comes after the attach because restoring does nothing while ModelFunc is null.
  RestoreModelDataAfterReattach();
}

// True only if the hooks are installed and still name the stored module as the model's own.
// Callers therefore use the hooks without another null check after a true result.
bool TBlock::UsesAutoCompModel() {
  return AutoComp && AutoComp->Model && AutoComp->Module && gAutoCompHooks &&
         gAutoCompHooks->ModelModule(AutoComp->Model) == AutoComp->Module;
}

bool TBlock::UsesWorkingAutoCompModel() {
  return UsesAutoCompModel() && gAutoCompHooks->ModuleWorking(AutoComp->Module);
}

void TBlock::CollectCompModels(std::vector<TAutoCompModel*>& list) {
  if (!UsesAutoCompModel()) return;
  // Blocks that share a model add it to the list once.
  if (std::find(list.begin(), list.end(), AutoComp->Model) == list.end())
    list.push_back(AutoComp->Model);
}

// Detaches the model before giving up its module, then deletes AutoComp together with any saved
// data in it. Data that must survive has to be moved out first.
void TBlock::ReleaseAutoCompModule() {
  if (!AutoComp) return;
  if (AutoComp->Module && AutoComp->Model && gAutoCompHooks) {
    gAutoCompHooks->DetachModel(AutoComp->Module, AutoComp->Model, this);
    gAutoCompHooks->ReleaseModule(AutoComp->Module);
  }
  delete AutoComp;
  AutoComp = nullptr;
}

// Switches the block to the named model of a module. If it already uses that one, it returns true
// with `changed` false; otherwise the old module is released before the new one is acquired.
bool TBlock::AttachAutoCompModel(bool flag, const TDllFunction& moduleDescription,
                                 const std::string& modelName, const std::string&,
                                 bool& changed, int32_t reason,
                                 std::vector<std::string>* loadErrors) {
  TAutoCompHooks* hooks = gAutoCompHooks;
  changed = false;
  std::unique_ptr<TBlockAutoCompParams> carried;
  if (AutoComp) {
    const bool uses = UsesAutoCompModel();
    if (uses && hooks->ModuleMatches(AutoComp->Module, moduleDescription) &&
        hooks->ModelName(AutoComp->Model) == modelName)
      return true;
    // Only reason 5 without the flag carries the model's data over to its successor.
    if (uses && reason == 5 && !flag) {
      SaveModelDataForReattach();
      if (AutoComp && (AutoComp->Flags & acpSavedData)) {
        carried = std::make_unique<TBlockAutoCompParams>();
        // Only this bit is taken. With acpDataOnly copied too, the restore at the end would delete
        // the new AutoComp along with its module and model.
        carried->Flags = AutoComp->Flags & acpSavedData;
        carried->LoadCode = AutoComp->LoadCode;
        carried->HasText = AutoComp->HasText;
        carried->Text = std::move(AutoComp->Text);
        carried->Blobs = std::move(AutoComp->Blobs);
        carried->Bytes = std::move(AutoComp->Bytes);
        AutoComp->Flags &= ~acpSavedData;
        AutoComp->HasText = false;
      }
    }
    ReleaseAutoCompModule();
  }
  // Set before the checks below, because the old module is already released even if they fail.
  changed = true;
  if (!hooks || !moduleDescription.IsDefined()) return false;
  AutoComp = new TBlockAutoCompParams();
  TAutoCompModule* module = hooks->AcquireModule(moduleDescription);
  if (!module) {
    delete AutoComp;
    AutoComp = nullptr;
    return false;
  }
  const std::string error = hooks->ModuleLoadError(module);
  // A load error is reported but does not stop the attach; only a missing module does.
  if (!error.empty() && loadErrors) loadErrors->push_back(error);
  AutoComp->Module = module;
  if (TModelCallGate* gate = ModelCallGate()) gate->DetachModel(this);
  // For example, load context 7 becomes reason 3. Without a gate the context counts as 0 and the
  // reason stays 0.
  if (reason == 0) {
    TModelCallGate* gate = ModelCallGate();
    reason = AutoCompAttachReason(gate ? gate->LoadContext() : 0);
  }
  AutoComp->Model =
      hooks->AttachModelReporting(module, this, modelName, AutoCompAltText, flag, reason, loadErrors);
  if (carried) {
    AutoComp->Flags |= carried->Flags;
    AutoComp->LoadCode = carried->LoadCode;
    AutoComp->HasText = carried->HasText;
    AutoComp->Text = std::move(carried->Text);
    AutoComp->Blobs = std::move(carried->Blobs);
    AutoComp->Bytes = std::move(carried->Bytes);
    // Must follow the attach, which gives the data a model to go to.
    RestoreModelDataAfterReattach();
  }
  return true;
}
