// TBlock: the model's private data kept across a change of the model.

#include <new>

#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_refresh.h"
#include "scheme/model_call_gate.h"

namespace {
constexpr int32_t kModelDataSaveContext = 12;
constexpr int32_t kModelDataLoadContext = 11;
constexpr uint32_t kSaveWhileSwitchedOff = 0x400;
}  // namespace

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

bool TBlock::SaveModelDataForReattach() {
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !ModelFunc) return false;
  if (ModelState == 1 && !(BlockData.Flags & kSaveWhileSwitchedOff)) return false;
  if (AutoComp && (AutoComp->Flags & acpSavedData)) return false;
  // The calls below must reach a switched-off model when it asked for that.
  const uint8_t state = ModelState;
  ModelState = 2;
  gate->SetLoadContext(kModelDataSaveContext);
  bool saved = false;
  gate->BeginTextSave();
  const bool textOk = CallModelInMode(ZPX_BFM_SAVETXT, nullptr, bhlOthers, nullptr, nullptr);
  std::string text = gate->EndTextSave();
  if (textOk) {
    std::vector<uint8_t> bytes;
    bool ok = true;
    if (text.empty()) {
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
    if (ok && (!text.empty() || !bytes.empty())) {
      if (!AutoComp) {
        AutoComp = new TBlockAutoCompParams();
        AutoComp->Flags |= acpDataOnly;
      }
      AutoComp->Flags |= acpSavedData;
      if (!text.empty()) {
        AutoComp->HasText = true;
        AutoComp->Text = std::move(text);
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

void TBlock::RestoreModelDataAfterReattach() {
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !ModelFunc || !AutoComp) return;
  if (ModelState == 1 && !(BlockData.Flags & kSaveWhileSwitchedOff)) return;
  if (AutoComp->Flags & acpSavedData) {
    gate->SetLoadContext(AutoComp->LoadCode ? AutoComp->LoadCode : kModelDataLoadContext);
    if (AutoComp->HasText) {
      gate->LoadModelData(this, &AutoComp->Text, nullptr, 0);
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
  AutoComp->Flags &= ~acpSavedData;
  AutoComp->Bytes.clear();
  AutoComp->Text.clear();
  AutoComp->HasText = false;
}

void TBlock::SaveModelDataAndDetach() {
  SaveModelDataForReattach();
  if (TModelCallGate* gate = ModelCallGate()) gate->DetachModel(this);
}

void TBlock::ReleaseModelCallState() {
  ClearItems(true);
  delete RefreshTimers;
  RefreshTimers = nullptr;
  delete AutoComp;
  AutoComp = nullptr;
}
