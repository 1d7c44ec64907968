// Service functions over block variables: handles and descriptions, flags
// and default values, the place of values in the data area, value buffers
// and the scheme's structure types. Every failure is silent.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var_service_view.h"

namespace {

std::string VarServiceText(const char* text) { return text ? std::string(text) : std::string(); }
std::string VarServiceText(const ZPX_WCHAR* text) { return text ? WideToUtf8(text) : std::string(); }

bool VarServiceTreeHolds(TVar* tree, const void* handle) {
  if (!tree) return false;
  if (tree == handle) return true;
  if (tree->TypeLetter() == 'M')
    return VarServiceTreeHolds(static_cast<TArrayVar*>(tree)->Element, handle);
  if (tree->TypeLetter() == '{') {
    auto* structure = static_cast<TStructVar*>(tree);
    for (int32_t i = 0; i < structure->FieldCount(); ++i)
      if (VarServiceTreeHolds(structure->GetField(i), handle)) return true;
  }
  return false;
}

// A variable of a live block or of the scheme's structure types.
TVar* VarServiceHandle(const void* handle) {
  if (!handle) return nullptr;
  if (TVar* var = ServiceVar(handle)) return var;
  for (int32_t i = 0; i < SchemeStructTypes.Count(); ++i)
    if (VarServiceTreeHolds(SchemeStructTypes.TypeAt(i), handle))
      return static_cast<TVar*>(const_cast<void*>(handle));
  return nullptr;
}

TVar* VarServiceDescribe(TVar* var, ZPX_VARDESCRIPTION* description) {
  if (var && description) var->FillDescription(description);
  return var;
}

// A top-level variable of a block with a data area.
TVar* VarServiceField(TBlock* block, int32_t index) {
  if (!block || !block->VarStruct || index < 0) return nullptr;
  return block->VarStruct->GetField(index);
}

int32_t VarServiceSetDefault(void* handle, int32_t index, const std::string& text) {
  try {
    TBlock* block = ServiceBlock(handle);
    TVar* var = VarServiceField(block, index);
    if (!var) return 0;
    var->ParseDefaultText(text);
    block->ResetVarToDefault(index);
    return 1;
  } catch (...) {
    return 0;
  }
}

bool VarServiceDefaultText(void* handle, int32_t index, std::string& text) {
  try {
    TVar* var = VarServiceField(ServiceBlock(handle), index);
    if (!var) return false;
    text = var->DefaultText();
    return true;
  } catch (...) {
    return false;
  }
}

TVar* VarServiceStructType(const std::string& name) {
  return SchemeStructTypes.FindByName(name);
}

TVar* VarServiceFindInBlock(void* handle, const std::string& name, bool path) {
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block || !block->VarStruct) return nullptr;
    if (path) return block->FindVarByName(name);
    return block->VarStruct->FindFieldByChars(name.c_str());
  } catch (...) {
    return nullptr;
  }
}

int32_t VarServiceIndexInBlock(void* handle, const std::string& name,
                               ZPX_VARDESCRIPTION* description, int32_t* offset) {
  if (offset) *offset = 0;
  try {
    TBlock* block = ServiceBlock(handle);
    if (!block || !block->VarStruct) return -1;
    const int32_t index = block->VarStruct->IndexOfField(name);
    if (index < 0) return -1;
    VarServiceDescribe(block->VarStruct->GetField(index), description);
    if (offset) {
      const int32_t at = block->VarDataOffset(index, nullptr);
      *offset = at < 0 ? 0 : at;
    }
    return index;
  } catch (...) {
    return -1;
  }
}

int32_t VarServiceUses(void* handle, const std::string& name) {
  try {
    TVar* var = VarServiceHandle(handle);
    return var && var->UsesStructType(name) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

extern "C" {

void* zpxGetBlockVar(void* block, int32_t index, ZPX_VARDESCRIPTION* description) {
  try {
    TBlock* owner = ServiceBlockOrCaller(block);
    return owner ? owner->GetServiceVar(index, description) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxSetBlockVarFlags(void* block, int32_t index, int32_t mask, int32_t flags) {
  TBlock* owner = ServiceBlockOrCaller(block);
  TVar* var = owner ? owner->GetServiceVar(index, nullptr) : nullptr;
  if (!var) return 0;
  const uint8_t before = var->FlagsByte() & (VarFlagInput | VarFlagOutput);
  var->SetFlagsByMask(static_cast<uint8_t>(flags), static_cast<uint8_t>(mask));
  const uint8_t after = var->FlagsByte() & (VarFlagInput | VarFlagOutput);
  // Connections at the block bind again, as after a rename of the block.
  if (before != after && owner->Parent)
    owner->Parent->NotifyChildRenamed(owner->NameUtf8(), owner, nullptr, nullptr);
  return 1;
}

// No text is no default: a null text changes nothing (an empty one is a
// default of its own).
int32_t zpxSetBlockVarDefValueStrA(void* block, int32_t index, const char* text) {
  if (!text) return 0;
  return VarServiceSetDefault(block, index, VarServiceText(text));
}

int32_t zpxSetBlockVarDefValueStrW(void* block, int32_t index, const ZPX_WCHAR* text) {
  if (!text) return 0;
  return VarServiceSetDefault(block, index, VarServiceText(text));
}

int32_t zpxSetBlockVarDefValueByCur(void* block, int32_t index) {
  try {
    TBlock* owner = ServiceBlock(block);
    if (!VarServiceField(owner, index) || !owner->VarValues()) return 0;
    owner->TakeVarValueAsDefault(index);
    return 1;
  } catch (...) {
    return 0;
  }
}

char* zpxGetBlockVarDefValueStrA(void* block, int32_t index, int32_t* length) {
  if (length) *length = 0;
  std::string text;
  if (!VarServiceDefaultText(block, index, text)) return nullptr;
  return AllocModelUtf8(text, false, length);
}

ZPX_WCHAR* zpxGetBlockVarDefValueStrW(void* block, int32_t index, int32_t* length) {
  if (length) *length = 0;
  std::string text;
  if (!VarServiceDefaultText(block, index, text)) return nullptr;
  return AllocModelUtf16OfUtf8(text, false, length);
}

void* zpxGetBlockVarBase(void* block, int32_t index, int32_t* size) {
  if (size) *size = 0;
  TBlock* owner = ServiceBlock(block);
  if (!owner || !VarServiceField(owner, index)) return nullptr;
  return owner->VarCellAddress(index, size);
}

int32_t zpxGetBlockVarOffset(void* block, int32_t index, int32_t* size) {
  TBlock* owner = ServiceBlock(block);
  if (!owner) return -1;
  if (!VarServiceField(owner, index)) {
    if (!owner->VarStruct || !owner->VarValues()) return -1;
    if (size) {
      *size = 0;
      return -1;
    }
    return 0;
  }
  return owner->VarDataOffset(index, size);
}

void* zpxBlockVarToMem(void* block, int32_t index, int32_t withType, int32_t* size) {
  if (size) *size = 0;
  TBlock* owner = ServiceBlockOrCaller(block);
  return owner ? owner->VarToBuffer(index, withType != 0, size) : nullptr;
}

void* zpxVarToMem(void* var, void* value, int32_t withType, int32_t* size) {
  if (size) *size = 0;
  TVar* target = VarServiceHandle(var);
  if (!target || !value) return nullptr;
  int32_t n = 0;
  void* buffer = VarValueToBuffer(target, value, withType != 0, n);
  if (buffer && size) *size = n;
  return buffer;
}

int32_t zpxBlockVarFromMem(void* block, int32_t index, const void* buffer, int32_t length) {
  TBlock* owner = ServiceBlockOrCaller(block);
  if (!owner || !buffer || length <= 0) return 0;
  return owner->VarFromBuffer(index, buffer, length) ? 1 : 0;
}

int32_t zpxVarFromMem(void* var, void* value, const void* buffer, int32_t length) {
  TVar* target = VarServiceHandle(var);
  if (!target || !value || !buffer || length <= 0) return 0;
  try {
    return VarValueFromBuffer(target, value, buffer, length) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void zpxResetAllBlockSignals(void* block, int32_t index) {
  if (TBlock* owner = ServiceBlockOrCaller(block)) owner->ResetSignals(index);
}

}  // extern "C"

namespace {

// The two options are the low and the high 32 bits of the comparison's
// tolerance, a double (the way a double argument travels in two stack
// words): 0, 0 compares exactly.
double BlockVarCompareTolerance(int32_t option1, int32_t option2) {
  const uint64_t bits = uint64_t(uint32_t(option1)) | (uint64_t(uint32_t(option2)) << 32);
  double tolerance = 0;
  std::memcpy(&tolerance, &bits, sizeof tolerance);
  // A pattern that is no usable tolerance compares exactly.
  return std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0;
}

}  // namespace

extern "C" {

int32_t zpxBlockVarCompareMem(void* block, int32_t index, const void* buffer, int32_t length,
                              int32_t option1, int32_t option2) {
  TBlock* owner = ServiceBlockOrCaller(block);
  if (!owner || !buffer || length <= 0) return 0;
  try {
    return owner->CompareVarWithBuffer(index, buffer, BlockVarCompareTolerance(option1, option2),
                                       length)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

void* zpxFindStructVarA(const char* name, ZPX_VARDESCRIPTION* description) {
  return VarServiceDescribe(VarServiceStructType(VarServiceText(name)), description);
}

void* zpxFindStructVarW(const ZPX_WCHAR* name, ZPX_VARDESCRIPTION* description) {
  return VarServiceDescribe(VarServiceStructType(VarServiceText(name)), description);
}

void* zpxGetStructVar(int32_t number, ZPX_VARDESCRIPTION* description) {
  if (number < 0 || number >= SchemeStructTypes.Count()) return nullptr;
  return VarServiceDescribe(SchemeStructTypes.TypeAt(number), description);
}

void* zpxGetVarField(void* var, int32_t index, ZPX_VARDESCRIPTION* description) {
  try {
    TVar* target = VarServiceHandle(var);
    if (!target) return nullptr;
    if (target->TypeLetter() == 'M')
      return VarServiceDescribe(static_cast<TArrayVar*>(target)->Element, description);
    if (target->TypeLetter() == '{')
      return VarServiceDescribe(static_cast<TStructVar*>(target)->GetField(index), description);
    return nullptr;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxVarUsesStructTypeA(void* var, const char* name) {
  return VarServiceUses(var, VarServiceText(name));
}

int32_t zpxVarUsesStructTypeW(void* var, const ZPX_WCHAR* name) {
  return VarServiceUses(var, VarServiceText(name));
}

void* zpxFindBlockVarA(void* block, const char* name, int32_t path,
                       ZPX_VARDESCRIPTION* description) {
  return VarServiceDescribe(VarServiceFindInBlock(block, VarServiceText(name), path != 0),
                            description);
}

void* zpxFindBlockVarW(void* block, const ZPX_WCHAR* name, int32_t path,
                       ZPX_VARDESCRIPTION* description) {
  return VarServiceDescribe(VarServiceFindInBlock(block, VarServiceText(name), path != 0),
                            description);
}

int32_t zpxFindBlockVarIndexA(void* block, const char* name, ZPX_VARDESCRIPTION* description,
                              int32_t* offset) {
  return VarServiceIndexInBlock(block, VarServiceText(name), description, offset);
}

int32_t zpxFindBlockVarIndexW(void* block, const ZPX_WCHAR* name,
                              ZPX_VARDESCRIPTION* description, int32_t* offset) {
  return VarServiceIndexInBlock(block, VarServiceText(name), description, offset);
}

}  // extern "C"
