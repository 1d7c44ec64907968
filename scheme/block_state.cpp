// TBlock: taking and applying state snapshots, and the state buffer of one
// block.

#include "scheme/block_state.h"

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "variables/struct_var.h"

namespace {

TLocalMemIO* gStateSaveStream = nullptr;
TBaseIO* gStateLoadSource = nullptr;

bool BlockHasVariables(const TBlock& block) {
  return block.VarStruct && block.VarStruct->FieldCount() > 0 && block.VarValues();
}

std::string BlockTypeText(const TBlock& block) {
  return BlockHasVariables(block) ? block.VarStruct->TypeText() : std::string();
}

bool WriteSizedBytes(TBaseIO* stream, const std::vector<uint8_t>& bytes) {
  if (!IOWriteInt(stream, static_cast<int32_t>(bytes.size()))) return false;
  return bytes.empty() || stream->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool ReadSizedBytes(TBaseIO* stream, std::vector<uint8_t>& bytes) {
  int32_t size = 0;
  if (!IOReadInt(stream, size) || size < 0) return false;
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && size > left) return false;
  bytes.resize(static_cast<size_t>(size));
  return size == 0 || stream->Read(bytes.data(), size);
}

// Restores the previous save target or load source when a call ends.
class TStateStreamScope {
 public:
  TStateStreamScope(TLocalMemIO* save, TBaseIO* load)
      : oldSave_(gStateSaveStream), oldLoad_(gStateLoadSource) {
    if (save) gStateSaveStream = save;
    if (load) gStateLoadSource = load;
  }
  ~TStateStreamScope() {
    gStateSaveStream = oldSave_;
    gStateLoadSource = oldLoad_;
  }
  TStateStreamScope(const TStateStreamScope&) = delete;
  TStateStreamScope& operator=(const TStateStreamScope&) = delete;

 private:
  TLocalMemIO* oldSave_;
  TBaseIO* oldLoad_;
};

}  // namespace

TLocalMemIO* StateSaveStream() { return gStateSaveStream; }
void SetStateSaveStream(TLocalMemIO* stream) { gStateSaveStream = stream; }
TBaseIO* StateLoadSource() { return gStateLoadSource; }

bool TBlockSnapShot::Save(TBaseIO* stream) const {
  return IOWriteUtf8(stream, TypeText) && WriteSizedBytes(stream, Values) &&
         WriteSizedBytes(stream, Private);
}

bool TBlockSnapShot::Load(TBaseIO* stream) {
  return IOReadUtf8(stream, TypeText) && ReadSizedBytes(stream, Values) &&
         ReadSizedBytes(stream, Private);
}

TBlockSnapShots::~TBlockSnapShots() {
  while (First) {
    TBlockSnapShot* next = First->Next;
    delete First;
    First = next;
  }
}

void TBlock::CallSaveState(TSnapShotSaveAux& context) {
  if (context.Continue == 0 || !context.List) return;
  if (context.Filter && context.Filter(this, &context.Continue) == 0) return;
  auto* snapshot = new TBlockSnapShot(this);
  context.List->Push(snapshot);
  if (BlockHasVariables(*this)) {
    // The values in their binary form: strings, matrices and nested
    // structures are copied, never shared with the live block.
    snapshot->TypeText = BlockTypeText(*this);
    TLocalMemIO values;
    values.Create(0, TLocalMemIO::AdaptiveStep);
    uint8_t* area = VarValues();
    if (VarStruct->SaveValueBin(&area, &values)) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(values.Buffer());
      snapshot->Values.assign(bytes, bytes + values.GetPosition());
    }
  }
  TLocalMemIO* stream = gStateSaveStream;
  if (CanCallModel() && stream) {
    stream->Seek(0);
    CallModelInMode(ZPX_BFM_SAVESTATE, nullptr, bhlOthers, nullptr, nullptr);
    // Whatever the model wrote counts, also after a failed call.
    const int32_t n = stream->GetPosition();
    if (n > 0) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(stream->Buffer());
      snapshot->Private.assign(bytes, bytes + n);
    }
  }
}

void TBlock::LoadStateFromSnapshot(TBlockSnapShot* snapshot) {
  if (!snapshot) return;
  if (BlockHasVariables(*this) && !snapshot->Values.empty() &&
      snapshot->TypeText == BlockTypeText(*this)) {
    // Read into a scratch value first so that damaged bytes change nothing.
    TLocalMemIO check;
    check.Attach(snapshot->Values.data(), static_cast<int32_t>(snapshot->Values.size()));
    uint8_t* scratch = nullptr;
    VarStruct->InitValue(&scratch);
    const bool good = VarStruct->LoadValueBin(&scratch, &check);
    VarStruct->ReleaseValue(&scratch);
    if (good) {
      TLocalMemIO values;
      values.Attach(snapshot->Values.data(), static_cast<int32_t>(snapshot->Values.size()));
      uint8_t* area = VarValues();
      VarStruct->LoadValueBin(&area, &values);
    }
  }
  if (snapshot->Private.empty() || !CanCallModel()) return;
  TLocalMemIO source;
  source.Attach(snapshot->Private.data(), static_cast<int32_t>(snapshot->Private.size()));
  TStateStreamScope scope(nullptr, &source);
  CallModelInMode(ZPX_BFM_LOADSTATE, nullptr, bhlOthers, nullptr, nullptr);
}

bool TBlock::StateToStream(TBaseIO* stream) {
  const std::string typeText = BlockTypeText(*this);
  TBlockSnapShots list;
  TSnapShotSaveAux context;
  context.List = &list;
  TLocalMemIO state;
  state.Create(0, TLocalMemIO::AdaptiveStep);
  {
    TStateStreamScope scope(&state, nullptr);
    CallSaveState(context);
  }
  if (!IOWriteUtf8(stream, typeText)) return false;
  if (!IOWriteBool(stream, list.First != nullptr)) return false;
  return !list.First || list.First->Save(stream);
}

bool TBlock::StateFromStream(TBaseIO* stream) {
  std::string typeText;
  if (!IOReadUtf8(stream, typeText)) return false;
  if (BlockHasVariables(*this) && typeText != BlockTypeText(*this)) return false;
  bool follows = false;
  if (!IOReadBool(stream, follows)) return false;
  if (!follows) return true;
  TBlockSnapShot snapshot(this);
  if (!snapshot.Load(stream)) return false;
  LoadStateFromSnapshot(&snapshot);
  return true;
}

std::vector<uint8_t> BlockStateToBuffer(TBlock* block) {
  std::vector<uint8_t> buffer;
  if (!block) return buffer;
  TEmptyIO measure;
  if (!block->StateToStream(&measure)) return buffer;
  const int32_t size = measure.GetPosition();
  if (size <= 0) return buffer;
  buffer.resize(static_cast<size_t>(size));
  TLocalMemIO target;
  target.Attach(buffer.data(), size);
  // A model that writes more the second time does not fit: failure.
  if (!block->StateToStream(&target) || target.GetPosition() != size) buffer.clear();
  return buffer;
}

bool BlockStateFromBuffer(TBlock* block, const void* buffer, int32_t size) {
  if (!block || !buffer || size <= 0) return false;
  TLocalMemIO source;
  source.Attach(const_cast<void*>(buffer), size);
  return block->StateFromStream(&source);
}
