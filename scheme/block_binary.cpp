// TBlock: the model's private data in the binary form, the drawing order
// and the services that give models access to the block's variables and
// value memory; the storage seams of the binary forms.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "variables/struct_var.h"
#include "variables/var_service_view.h"

namespace {

// Writes a model's private data to a stream, relinks a block among its siblings, and gives access
// by index to the block's variables and their values. Private data goes to the installed services
// when there are any; otherwise the model is called between the gate's begin and end calls. The
// variable methods share VarStruct, which describes the layout, and varValues_, which holds the
// values. Value images open with a marker byte that tells a reader whether type text follows, so
// saving, loading and comparing must agree on it.
constexpr uint32_t kBinSaveWhileSwitchedOff = 0x400;
constexpr uint8_t kBinValueImageWithType = 0x55;
constexpr uint8_t kBinValueImageNoType = 0xAA;

TInstalledSlot<TBlockStorageHooks*> gBlockStorageHooks;
TInstalledSlot<TConnectionFactory*> gConnectionFactory;

}  // namespace

TBlockStorageHooks::~TBlockStorageHooks() = default;
TBlockStorageHooks* InstallBlockStorageHooks(TBlockStorageHooks* hooks) {
  return gBlockStorageHooks.Install(hooks);
}
TBlockStorageHooks* BlockStorageHooks() { return gBlockStorageHooks; }

TConnectionFactory::~TConnectionFactory() = default;
TConnectionFactory* InstallConnectionFactory(TConnectionFactory* factory) {
  return gConnectionFactory.Install(factory);
}
TConnectionFactory* ConnectionFactory() { return gConnectionFactory; }
TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) {
  // Null is returned both without a factory and for a kind other than these two, so callers must
  // handle it.
  if (gConnectionFactory == nullptr || (kind != cnkPlain && kind != cnkBus)) return nullptr;
  return gConnectionFactory->NewConnectionOfKind(subsystem, kind);
}

// --- Model private data ---

bool TBlock::SaveModelBinData(TBaseIO* s) {
  // The engine frames the data itself when it is installed.
  if (TModelDataServices* services = ModelDataServices()) return services->SaveModelDataBin(this, s);
  TModelCallGate* gate = ModelCallGate();
  // A single zero byte stands for "no data", so a reader finds a marker even when the model cannot
  // be called.
  if (!gate || !ModelFunc || (ModelState == 1 && !(BlockData.Flags & kBinSaveWhileSwitchedOff)))
    return IOWriteByte(s, 0);
  // A switched-off model that asked to be saved is callable for the save.
  const uint8_t state = ModelState;
  // State 2 is held through all the save calls below and put back before anything is written to
  // the stream.
  ModelState = 2;
  std::string bytes;
  int32_t answer = 0;
  // The first pass has no buffer and only measures; the second repeats the call with a buffer of
  // that size.
  gate->BeginBinarySave(nullptr, 0);
  bool ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) && answer == 0;
  const size_t n = gate->EndBinarySave();
  // A size above INT32_MAX would not fit the 32-bit length written before the bytes, so such data
  // falls through to the text form.
  if (ok && n > 0 && n <= size_t(INT32_MAX)) {
    bytes.resize(n);
    gate->BeginBinarySave(reinterpret_cast<uint8_t*>(bytes.data()), n);
    ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) && answer == 0;
    // The second pass may report another size: after measuring 120, a result of 100 trims to 100,
    // while 130 stays at the 120 allocated.
    bytes.resize(std::min(n, gate->EndBinarySave()));
    if (!ok) bytes.clear();
  }
  std::string text;
  // Text is asked for whenever the binary form gave nothing: a refusal, a zero or oversized
  // length, or a failed second pass.
  if (bytes.empty()) {
    gate->BeginTextSave();
    CallModelInMode(ZPX_BFM_SAVETXT, nullptr, bhlOthers, nullptr, nullptr);
    text = gate->EndTextSave();
  }
  ModelState = state;
  if (!bytes.empty())
    return IOWriteChar(s, 'B') && IOWriteInt(s, int32_t(bytes.size())) &&
           s->Write(bytes.data(), int32_t(bytes.size()));
  if (!text.empty()) return IOWriteChar(s, 'T') && IOWriteUtf8(s, text) && IOWriteChar(s, '-');
  return IOWriteByte(s, 0);
}

// --- Drawing order ---

void TBlock::PlaceAfter(TBlock* other) {
  TMacroBlock* parent = Parent;
  if (!parent) return;
  if (other) {
    // Checked before unlinking, so a refused move leaves the sibling list as it was.
    if (other->Parent != parent || other == this) return;
  }
  // Unlink.
  if (Prev) Prev->Next = Next; else parent->FirstChild = Next;
  if (Next) Next->Prev = Prev; else parent->LastChild = Prev;
  Prev = Next = nullptr;
  if (other) {
    // Read after the unlinking, so it cannot be this block even if it already stood right after
    // other. In A, B, C, placing C after A gives A, C, B.
    Next = other->Next;
    Prev = other;
    if (other->Next) other->Next->Prev = this; else parent->LastChild = this;
    other->Next = this;
  } else {
    // Without a predecessor the block becomes the first child, and also the last one if the list
    // is otherwise empty.
    Next = parent->FirstChild;
    if (Next) Next->Prev = this; else parent->LastChild = this;
    parent->FirstChild = this;
  }
  // Sent once the links are complete, so whoever is notified can walk the list.
  NoteBlockPlaced(this);
}

void TBlock::UpdateNameLabel() {
  if (!(Options & boNameAtOffset)) PlaceNameLabel();
}

// --- Variable services ---

TVar* TBlock::GetServiceVar(int32_t index, ZPX_VARDESCRIPTION* description) {
  // Index -1 selects the whole structure, other values one of its fields; the buffer methods below
  // rely on this convention.
  if (!VarStruct) return nullptr;
  TVar* var = index == -1 ? VarStruct : VarStruct->GetField(index);
  if (var && description) var->FillDescription(description);
  return var;
}

void TBlock::ResetVarToDefault(int32_t index) {
  // The field lookup serves as the index check: an unknown index is ignored without a report.
  if (VarStruct && varValues_ && VarStruct->GetField(index))
    VarStruct->ResetFieldToDefault(index, &varValues_);
}

void TBlock::TakeVarValueAsDefault(int32_t index) {
  if (VarStruct && varValues_ && VarStruct->GetField(index))
    VarStruct->TakeFieldValueAsDefault(index, &varValues_);
}

void* TBlock::VarCellAddress(int32_t index, int32_t* size) {
  // Zeroed first, so each failure return leaves a size of 0 beside the null address.
  if (size) *size = 0;
  if (!VarStruct || !varValues_) return nullptr;
  if (size) {
    TVar* field = VarStruct->GetField(index);
    if (!field) return nullptr;
    *size = field->ValueSize();
  }
  return VarStruct->FieldCellAddress(index, &varValues_);
}

int32_t TBlock::VarDataOffset(int32_t index, int32_t* size) {
  // Unlike VarCellAddress, a failure here leaves the caller's size untouched; -1 is the sign to
  // test.
  if (!VarStruct || !varValues_) return -1;
  if (size) {
    TVar* field = VarStruct->GetField(index);
    if (!field) return -1;
    *size = field->ValueSize();
  }
  const int32_t offset = VarStruct->FieldOffset(index);
  // Negative offsets from the structure are turned into 0, which keeps them apart from the -1
  // returned above.
  return offset < 0 ? 0 : offset;
}

bool TBlock::SaveVarValues(TBaseIO* s, bool withType) {
  if (!VarStruct) return false;
  if (!IOWriteByte(s, withType ? kBinValueImageWithType : kBinValueImageNoType)) return false;
  // The type text lets LoadVarValues refuse an image made for another structure.
  if (withType && !IOWriteCheckedUtf8(s, VarStruct->TypeText())) return false;
  return VarStruct->SaveValueBin(&varValues_, s);
}

bool TBlock::LoadVarValues(TBaseIO* s) {
  if (!VarStruct) return false;
  uint8_t marker = 0;
  if (!IOReadByte(s, marker)) return false;
  if (marker == kBinValueImageWithType) {
    std::string type;
    // The type must match exactly, and the check comes before LoadValueBin, so a mismatch leaves
    // the current values alone. The stream has already moved past the marker and text.
    if (!IOReadCheckedUtf8(s, type) || type != VarStruct->TypeText()) return false;
  } else if (marker != kBinValueImageNoType) {
    return false;
  }
  return VarStruct->LoadValueBin(&varValues_, s);
}

void TBlock::ResetSignals(int32_t index) {
  try {
    if (!VarStruct || !varValues_) return;
    // -1 clears the signals of the whole structure; an unknown field index does nothing, and
    // exceptions end here.
    if (index == -1) {
      VarStruct->ClearSignals(&varValues_);
    } else if (TVar* field = VarStruct->GetField(index)) {
      field->ClearSignals(VarStruct->FieldCellAddress(index, &varValues_));
    }
  } catch (...) {
  }
}

void* TBlock::VarToBuffer(int32_t index, bool withType, int32_t* size) {
  if (size) *size = 0;
  try {
    TVar* var = GetServiceVar(index, nullptr);
    if (!var || !varValues_) return nullptr;
    // For the whole structure the cell is the varValues_ pointer itself, not the memory it points
    // to; a field's cell is looked up through the structure.
    void* cell = index == -1 ? static_cast<void*>(&varValues_)
                             : VarStruct->FieldCellAddress(index, &varValues_);
    int32_t n = 0;
    void* buffer = VarValueToBuffer(var, cell, withType, n);
    // Set only after the conversion succeeded, so an exception leaves the 0 from the start.
    if (size) *size = n;
    return buffer;
  } catch (...) {
    return nullptr;
  }
}

bool TBlock::VarFromBuffer(int32_t index, const void* buffer, int32_t length) {
  try {
    TVar* var = GetServiceVar(index, nullptr);
    if (!var || !varValues_) return false;
    void* cell = index == -1 ? static_cast<void*>(&varValues_)
                             : VarStruct->FieldCellAddress(index, &varValues_);
    return VarValueFromBuffer(var, cell, buffer, length);
  } catch (...) {
    return false;
  }
}

bool TBlock::CompareVarWithBuffer(int32_t index, const void* buffer, double tolerance,
                                  int32_t length) {
  try {
    TVar* var = GetServiceVar(index, nullptr);
    if (!var || !varValues_ || !buffer || length <= 0) return false;
    void* cell = index == -1 ? static_cast<void*>(&varValues_)
                             : VarStruct->FieldCellAddress(index, &varValues_);
    TLocalMemIO in;
    // The const is cast away only to satisfy Attach; the buffer is just read from here on.
    in.Attach(const_cast<void*>(buffer), length);
    uint8_t marker = 0;
    if (!IOReadByte(&in, marker)) return false;
    if (marker == kBinValueImageWithType) {
      std::string type;
      // Compared with the selected variable's type, so an image of a single field is checked
      // against that field and not the structure.
      if (!IOReadCheckedUtf8(&in, type) || type != var->TypeText()) return false;
    } else if (marker != kBinValueImageNoType) {
      return false;
    }
    return var->CompareValues(cell, &in, tolerance);
  } catch (...) {
    return false;
  }
}
