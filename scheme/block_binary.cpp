// TBlock: the common binary body, the drawing order and the services that
// give models access to the block's variables and value memory.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/long_uid.h"
#include "foundation/message_services.h"
#include "scheme/block_geometry_limits.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_displacement.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/class_list_binary.h"
#include "scheme/default_block_name.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"
#include "scheme/notify_holder.h"
#include "scheme/picture_hooks.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "variables/struct_var.h"
#include "variables/var_service_view.h"

namespace {

constexpr uint32_t kBinKeepModelOnLoad = 0x800000;
constexpr uint32_t kBinSaveWhileSwitchedOff = 0x400;
constexpr uint8_t kBinValueImageWithType = 0x55;
constexpr uint8_t kBinValueImageNoType = 0xAA;

TInstalledSlot<TBlockStorageHooks*> gBlockStorageHooks;
TInstalledSlot<TConnectionFactory*> gConnectionFactory;

bool BinWriteDllPair(TBaseIO* s, TDllFunctionPair& pair) {
  return IOWriteDualString(s, pair.File) && IOWriteDualString(s, pair.Func);
}

bool BinReadDllPair(TBaseIO* s, TDllFunctionPair& pair) {
  return IOReadDualString(s, pair.File) && IOReadDualString(s, pair.Func);
}

bool BinWriteDll(TBaseIO* s, TDllFunction& f) { return BinWriteDllPair(s, f.Pair32) && BinWriteDllPair(s, f.Pair64); }
bool BinReadDll(TBaseIO* s, TDllFunction& f) { return BinReadDllPair(s, f.Pair32) && BinReadDllPair(s, f.Pair64); }

bool BinSameDllPair(TDllFunctionPair& a, TDllFunctionPair& b) {
  return a.File.Equals(b.File) && a.Func.Equals(b.Func);
}

// Reads `count` raw bytes that the stream must hold.
bool BinReadCountedBytes(TBaseIO* s, std::string& bytes) {
  int32_t n = 0;
  if (!IOReadInt(s, n) || n < 0) return false;
  return IOReadBytes(s, n, bytes);
}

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
TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) {
  if (gConnectionFactory == nullptr || (kind != cnkPlain && kind != cnkBus)) return nullptr;
  return gConnectionFactory->NewConnectionOfKind(subsystem, kind);
}

// --- Binary body ---

bool TBlock::SaveBinBody(TBaseIO* stream, int32_t) { return SaveBin(stream); }
bool TBlock::LoadBinBody(TBaseIO* stream, TLoadParameters& params) { return LoadBin(stream, params); }

bool TBlock::SaveBin(TBaseIO* s) {
  TBlockStorageHooks* hooks = gBlockStorageHooks;
  if (!IOWriteUtf8(s, Remark.Utf8()) || !IOWriteUtf8(s, NameUtf8()) || !IOWriteInt(s, X) ||
      !IOWriteInt(s, Y) || !IOWriteInt(s, LayerId) || !IOWriteDWord(s, Options) ||
      !binary_values_detail::WriteRaw(s, NameDx) || !binary_values_detail::WriteRaw(s, NameDy) ||
      !IOWriteInt(s, int32_t(Id)))
    return false;
  if (!LongUidSave(TransId, s)) return false;
  if (!IOWriteBool(s, VarStruct != nullptr) || (VarStruct && !VarStruct->SaveBin(s))) return false;
  if (!IOWriteBool(s, AutoConns != nullptr) || (AutoConns && !AutoConns->SaveBin(s))) return false;
  const bool picture = Picture != nullptr && hooks != nullptr;
  if (!IOWriteBool(s, picture) || (picture && !hooks->SavePicture(Picture, s))) return false;
  const bool simple = SimpleDisp != nullptr && hooks != nullptr;
  if (!IOWriteBool(s, simple) || (simple && !hooks->SaveSimpleDisp(SimpleDisp, s, this)))
    return false;
  if (!IOWriteBool(s, Displacement != nullptr)) return false;
  if (Displacement && !(IOWriteUtf8(s, Displacement->XName) && IOWriteUtf8(s, Displacement->YName)))
    return false;
  if (!SaveClassListBin(Classes, s)) return false;
  const bool autoComp = UsesAutoCompModel();
  if (!IOWriteBool(s, autoComp)) return false;
  if (autoComp) {
    TAutoCompHooks* ac = AutoCompHooks();
    const std::string modelName = ac ? ac->ModelName(AutoComp->Model) : std::string();
    TDllFunction module = AutoCompModule.Get();
    if (!BinWriteDll(s, module) || !IOWriteUtf8(s, modelName) ||
        !IOWriteUtf8(s, AutoCompAltText))
      return false;
  }
  TDllFunction model = Model;
  if (!BinWriteDll(s, model) || !IOWriteDWord(s, ModelFlags) || !IOWriteUtf8(s, SetupText) ||
      !IOWriteInt(s, BlockData.Width) || !IOWriteInt(s, BlockData.Height))
    return false;
  if (GetKind() == bkModel && VarStruct && !SaveVarValues(s, true)) return false;
  return SaveModelBinData(s);
}

bool TBlock::LoadBin(TBaseIO* s, TLoadParameters& params) {
  TModelCallGate* gate = ModelCallGate();
  const bool mayKeepModel = (BlockData.Flags & kBinKeepModelOnLoad) && ModelFunc != nullptr;
  bool ok = true;
  std::string remark, name;
  int32_t x = 0, y = 0, layer = 0, id = 0;
  uint32_t options = 0;
  int16_t dx = 0, dy = 0;
  TLongUID transId;
  bool hasVars = false;
  if (!IOReadUtf8(s, remark)) {
    Remark.Release();
    ok = false;
  } else {
    Remark.SetUtf8(remark);
    ok = IOReadUtf8(s, name) && IOReadInt(s, x) && IOReadInt(s, y) && IOReadInt(s, layer) &&
         IOReadDWord(s, options) && binary_values_detail::ReadRaw(s, dx) &&
         binary_values_detail::ReadRaw(s, dy) && IOReadInt(s, id) && LongUidLoad(transId, s) &&
         IOReadBool(s, hasVars);
    // A position no scheme can hold marks a damaged or hostile file.
    if (ok && (!BlockCoordinateFits(x) || !BlockCoordinateFits(y))) ok = false;
    if (ok) {
      X = x;
      Y = y;
      LayerId = layer;
      Options = options;
      NameDx = dx;
      NameDy = dy;
      Id = uint32_t(id);
      LongUidAssign(TransId, transId);
    }
  }
  Options &= ~uint32_t(boHiddenByModel);
  if (!params.KeepIds && CurrentLoadContext() != lcUndoRedo) {
    Id = 0;
    EnsureId();
    ClearTranslIds();
  }
  if (!ok) {
    // A child cut short before its name was read is named by its kind, as
    // the text reader names a child without one, so that it writes a name.
    if (Parent && NameUtf8().empty()) SetName(DefaultNameInParent(*this));
    return false;
  }

  // A stored name that breaks the rules of block names is cleaned as the
  // text reader cleans it; a child stored without one takes its kind's.
  std::string wanted = SanitizeBlockName(name, false);
  if (params.UseGivenName) {
    wanted = params.GivenName;
    params.UseGivenName = false;
  }
  if (Parent && wanted.empty()) {
    SetName(DefaultNameInParent(*this));
  } else if (Parent && params.MakeNameUnique) {
    SetName(std::string());
    SetName(Parent->MakeUniqueBlockName(wanted));
  } else {
    // Two children of a subsystem never share a name: a later namesake in a
    // damaged file is renamed as the text reader renames it. An undo step
    // puts back names as they were.
    if (Parent && params.UniqueNames && NameUtf8() != wanted &&
        CurrentLoadContext() != lcUndoRedo)
      Parent->ResolveNameClash(wanted, params.DupCounter, params.NumberedNames);
    SetName(wanted);
  }

  TBlockStorageHooks* hooks = gBlockStorageHooks;
  std::unique_ptr<TStructVar> vars;
  if (hasVars) {
    vars = std::make_unique<TStructVar>();
    if (!vars->LoadBin(s)) return false;
  }
  bool flag = false;
  std::unique_ptr<TNotifyHolder> holder;
  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    holder = std::make_unique<TNotifyHolder>();
    if (!holder->LoadBin(s)) return false;
    // An empty list is none, as a text reads it.
    if (holder->Count() == 0) holder.reset();
  }
  TGraphContainer* picture = nullptr;
  TBlockSimpleDispParams* simple = nullptr;
  TBlockPictureHooks* looks = BlockPictureHooks();
  auto dropLooks = [&] {
    if (picture && looks) looks->DeletePicture(picture);
    if (simple && looks) looks->DeleteSimpleDisp(simple);
  };
  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    picture = hooks ? hooks->LoadPicture(s) : nullptr;
    if (!picture) return false;
  }
  if (!IOReadBool(s, flag)) {
    dropLooks();
    return false;
  }
  if (flag) {
    // A stored simple appearance wins over a stored picture.
    if (picture && looks) looks->DeletePicture(picture);
    picture = nullptr;
    simple = hooks ? hooks->LoadSimpleDisp(s, this) : nullptr;
    if (!simple) return false;
  }
  SetVarStruct(vars.release(), holder.release(), nullptr, false);
  if (picture != Picture) {
    if (Picture && looks) looks->DeletePicture(Picture);
    Picture = picture;
  }
  if (simple != SimpleDisp) {
    if (SimpleDisp && looks) looks->DeleteSimpleDisp(SimpleDisp);
    SimpleDisp = simple;
  }

  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    if (!Displacement) Displacement = new TBlockDisplacement();
    if (!IOReadUtf8(s, Displacement->XName) || !IOReadUtf8(s, Displacement->YName)) return false;
  } else {
    delete Displacement;
    Displacement = nullptr;
  }

  bool autoComp = false;
  TDllFunction module;
  std::string modelName, altText;
  TDllFunction model;
  if (!LoadClassListBin(Classes, s) || !IOReadBool(s, autoComp)) return false;
  if (autoComp && !(BinReadDll(s, module) && IOReadUtf8(s, modelName) && IOReadUtf8(s, altText)))
    return false;
  if (!BinReadDll(s, model)) return false;

  bool attach = true;
  TDllFunctionPair held = Model->Pair32;
  if (mayKeepModel && !autoComp && BinSameDllPair(model.Pair32, held)) {
    attach = false;
  } else if (ModelFunc && gate) {
    gate->DetachModel(this);
  }
  Model = model;

  uint32_t modelFlags = 0;
  std::string setup;
  int32_t width = 0, height = 0;
  if (!IOReadDWord(s, modelFlags) || !IOReadUtf8(s, setup) || !IOReadInt(s, width) ||
      !IOReadInt(s, height) || !BlockDrawSizeFits(width) || !BlockDrawSizeFits(height))
    return false;
  ModelFlags = modelFlags;
  SetupText = setup;
  BlockData.Width = width;
  BlockData.Height = height;
  if (GetKind() == bkModel && VarStruct && !LoadVarValues(s)) return false;

  AutoCompModule = module;
  AutoCompAltText = altText;
  if (autoComp && !modelName.empty()) {
    bool changed = false;
    if (AttachAutoCompModel(false, module, modelName, altText, changed,
                            AutoCompAttachReason(CurrentLoadContext()), nullptr)) {
      attach = false;
    } else {
      const std::string func = module.Pair32.Func.GetUtf8();
      const std::string file = module.Pair32.File.GetUtf8();
      const char* const list[] = {"%FUNCTION", func.c_str(), "%MODULE", file.c_str(), nullptr};
      MessageByKey(16, "CantAttachAutocompModule",
                   u"Невозможно подключить модуль автокомпиляции:\nФункция: %FUNCTION\nФайл: %MODULE",
                   list);
    }
  } else if (AutoComp) {
    ReleaseAutoCompModule();
  }
  if (attach && gate && Model->IsDefined()) gate->AttachModel(this, Model, true);
  if (!LoadModelBinData(s, !attach)) return false;
  BindPictureVariables();
  return true;
}

// --- Model private data ---

bool TBlock::SaveModelBinData(TBaseIO* s) {
  // The engine frames the data itself when it is installed.
  if (TModelDataServices* services = ModelDataServices()) return services->SaveModelDataBin(this, s);
  TModelCallGate* gate = ModelCallGate();
  if (!gate || !ModelFunc || (ModelState == 1 && !(BlockData.Flags & kBinSaveWhileSwitchedOff)))
    return IOWriteByte(s, 0);
  // A switched-off model that asked to be saved is callable for the save.
  const uint8_t state = ModelState;
  ModelState = 2;
  std::string bytes;
  int32_t answer = 0;
  gate->BeginBinarySave(nullptr, 0);
  bool ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) && answer == 0;
  const size_t n = gate->EndBinarySave();
  if (ok && n > 0 && n <= size_t(INT32_MAX)) {
    bytes.resize(n);
    gate->BeginBinarySave(reinterpret_cast<uint8_t*>(bytes.data()), n);
    ok = CallModelInMode(ZPX_BFM_SAVEBIN, nullptr, bhlOthers, nullptr, &answer) && answer == 0;
    bytes.resize(std::min(n, gate->EndBinarySave()));
    if (!ok) bytes.clear();
  }
  std::string text;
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

bool TBlock::LoadModelBinData(TBaseIO* s, bool handToModel) {
  if (TModelDataServices* services = ModelDataServices(); services && handToModel)
    return services->LoadModelDataBin(this, s, nullptr, nullptr);
  uint8_t marker = 0;
  if (!IOReadByte(s, marker)) return false;
  TModelCallGate* gate = ModelCallGate();
  if (marker == 0) return true;
  if (marker == 'B') {
    std::string bytes;
    if (!BinReadCountedBytes(s, bytes)) return false;
    if (gate && ModelFunc)
      gate->LoadModelData(this, nullptr, reinterpret_cast<const uint8_t*>(bytes.data()),
                          bytes.size());
    return true;
  }
  if (marker != 'T') return false;
  std::string text;
  if (!BinReadCountedBytes(s, text)) return false;
  // The binary objects of the text form: key, key, kept-in-memory, bytes.
  // The model gets the text; the objects have no taker in this build.
  for (;;) {
    char tag = 0;
    if (!IOReadChar(s, tag)) return false;
    if (tag == '-') break;
    if (tag != 'X') return false;
    int32_t key1 = 0, key2 = 0;
    bool inMemory = false;
    std::string blob;
    if (!IOReadInt(s, key1) || !IOReadInt(s, key2) || !IOReadBool(s, inMemory) ||
        !BinReadCountedBytes(s, blob))
      return false;
  }
  (void)handToModel;
  if (gate && ModelFunc) gate->LoadModelData(this, &text, nullptr, 0);
  return true;
}

// --- Drawing order ---

void TBlock::PlaceAfter(TBlock* other) {
  TMacroBlock* parent = Parent;
  if (!parent) return;
  if (other) {
    if (other->Parent != parent || other == this) return;
  }
  // Unlink.
  if (Prev) Prev->Next = Next; else parent->FirstChild = Next;
  if (Next) Next->Prev = Prev; else parent->LastChild = Prev;
  Prev = Next = nullptr;
  if (other) {
    Next = other->Next;
    Prev = other;
    if (other->Next) other->Next->Prev = this; else parent->LastChild = this;
    other->Next = this;
  } else {
    Next = parent->FirstChild;
    if (Next) Next->Prev = this; else parent->LastChild = this;
    parent->FirstChild = this;
  }
  NoteBlockPlaced(this);
}

void TBlock::UpdateNameLabel() {
  if (!(Options & boNameAtOffset)) PlaceNameLabel();
}

// --- Variable services ---

TVar* TBlock::GetServiceVar(int32_t index, ZPX_VARDESCRIPTION* description) {
  if (!VarStruct) return nullptr;
  TVar* var = index == -1 ? VarStruct : VarStruct->GetField(index);
  if (var && description) var->FillDescription(description);
  return var;
}

void TBlock::ResetVarToDefault(int32_t index) {
  if (VarStruct && varValues_ && VarStruct->GetField(index))
    VarStruct->ResetFieldToDefault(index, &varValues_);
}

void TBlock::TakeVarValueAsDefault(int32_t index) {
  if (VarStruct && varValues_ && VarStruct->GetField(index))
    VarStruct->TakeFieldValueAsDefault(index, &varValues_);
}

void* TBlock::VarCellAddress(int32_t index, int32_t* size) {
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
  if (!VarStruct || !varValues_) return -1;
  if (size) {
    TVar* field = VarStruct->GetField(index);
    if (!field) return -1;
    *size = field->ValueSize();
  }
  const int32_t offset = VarStruct->FieldOffset(index);
  return offset < 0 ? 0 : offset;
}

bool TBlock::SaveVarValues(TBaseIO* s, bool withType) {
  if (!VarStruct) return false;
  if (!IOWriteByte(s, withType ? kBinValueImageWithType : kBinValueImageNoType)) return false;
  if (withType && !IOWriteCheckedUtf8(s, VarStruct->TypeText())) return false;
  return VarStruct->SaveValueBin(&varValues_, s);
}

bool TBlock::LoadVarValues(TBaseIO* s) {
  if (!VarStruct) return false;
  uint8_t marker = 0;
  if (!IOReadByte(s, marker)) return false;
  if (marker == kBinValueImageWithType) {
    std::string type;
    if (!IOReadCheckedUtf8(s, type) || type != VarStruct->TypeText()) return false;
  } else if (marker != kBinValueImageNoType) {
    return false;
  }
  return VarStruct->LoadValueBin(&varValues_, s);
}

void TBlock::ResetSignals(int32_t index) {
  try {
    if (!VarStruct || !varValues_) return;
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
    void* cell = index == -1 ? static_cast<void*>(&varValues_)
                             : VarStruct->FieldCellAddress(index, &varValues_);
    int32_t n = 0;
    void* buffer = VarValueToBuffer(var, cell, withType, n);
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
    in.Attach(const_cast<void*>(buffer), length);
    uint8_t marker = 0;
    if (!IOReadByte(&in, marker)) return false;
    if (marker == kBinValueImageWithType) {
      std::string type;
      if (!IOReadCheckedUtf8(&in, type) || type != var->TypeText()) return false;
    } else if (marker != kBinValueImageNoType) {
      return false;
    }
    return var->CompareValues(cell, &in, tolerance);
  } catch (...) {
    return false;
  }
}
