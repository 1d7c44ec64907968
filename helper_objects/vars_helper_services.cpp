// The service functions of the variable-set editor object. A handle is
// taken only when the live-object registry knows it as a variable set;
// blocks and connections are looked up among the live objects of the
// scheme. The W functions convert their texts and do the A functions' work.

#include <QString>

#include <string>

#include "execution/engine_host.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/var_set_editor_windows.h"
#include "helper_objects/vars_helper.h"
#include "scheme/block.h"
#include "scheme/notify_holder.h"
#include "service_api/model_dialog_thread.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Ids of the UTF-16 texts the W functions hand out, kept apart from the
// ids of the string properties.
constexpr int32_t kVarSetFoundTargetW = -1000;

TVarsHelper* LiveVarSet(void* handle) { return HelperObjectAs<TVarsHelper>(handle, hocVarSet); }

std::string VarSetText(const char* text) { return text ? std::string(text) : std::string(); }

void SetVarSetCode(int32_t* out, int32_t code) {
  if (out) *out = code;
}

int32_t ExecuteVarSetEditorHere(void* set, int32_t varList, int32_t option, int32_t mode,
                                const char* caption, const TVarSetNameChecks& checks) {
  TVarsHelper* vs = LiveVarSet(set);
  if (!vs) return 0;
  vs->EnsureStructure();
  TVarSetEditorWindows* windows = VarSetEditorWindows();
  const int32_t editorMode = mode < 0 ? 5 : mode;
  bool confirmed = false;
  if (windows) {
    if (varList) {
      vs->Structure->TypeName.SetUtf8(std::string());
      confirmed = windows->EditVarList(*vs, option, editorMode, caption, checks);
    } else {
      confirmed = windows->EditStructType(*vs, option, editorMode, caption, checks);
    }
  }
  if (!vs->AutoConns) vs->AutoConns = std::make_unique<TNotifyHolder>();
  return confirmed ? 1 : 0;
}

int32_t ExecuteVarSetEditor(void* set, int32_t varList, int32_t option, int32_t mode,
                            const char* caption, const TVarSetNameChecks& checks) {
  // The editors are windows of the main thread (model_dialog_thread.h).
  int32_t result = 0;
  RunModelDialogOnMainThread([&] {
    result = ExecuteVarSetEditorHere(set, varList, option, mode, caption, checks);
  });
  return result;
}

}  // namespace

extern "C" {

void* zpxVSCreateEditor(void) {
  try {
    return LinkNewHelperObject(new TVarsHelper());
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxVSCompare(void* set1, void* set2, int32_t flags) {
  try {
    TVarsHelper* a = LiveVarSet(set1);
    TVarsHelper* b = LiveVarSet(set2);
    return a && b && a->Compare(*b, flags) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSInstallStruct(void* set, int32_t* error) {
  int32_t code = vsrNoStructure;
  int32_t result = 0;
  try {
    if (TVarsHelper* vs = LiveVarSet(set)) result = vs->InstallStruct(code) ? 1 : 0;
  } catch (...) {
    result = 0;
  }
  SetVarSetCode(error, code);
  return result;
}

int32_t zpxVSAddVarA(void* set, int32_t index, const char* name, char typeLetter,
                     const char* structName, int32_t flags, int32_t arrayDepth,
                     const char* defaultValue) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->AddVar(index, name, typeLetter, VarSetText(structName), flags, arrayDepth,
                           defaultValue)
              : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarW(void* set, int32_t index, const ZPX_WCHAR* name, char typeLetter,
                     const ZPX_WCHAR* structName, int32_t flags, int32_t arrayDepth,
                     const ZPX_WCHAR* defaultValue) {
  if (!name) return -1;
  try {
    const std::string n = WStrToUtf8(name);
    const std::string s = WStrToUtf8(structName);
    const std::string d = WStrToUtf8(defaultValue);
    return zpxVSAddVarA(set, index, n.c_str(), typeLetter, s.c_str(), flags, arrayDepth,
                        defaultValue ? d.c_str() : nullptr);
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarByTypeTextA(void* set, int32_t index, const char* name, const char* typeText,
                               int32_t flags, const char* defaultValue) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->AddVarByTypeText(index, name, VarSetText(typeText), flags, defaultValue) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarByTypeTextW(void* set, int32_t index, const ZPX_WCHAR* name,
                               const ZPX_WCHAR* typeText, int32_t flags,
                               const ZPX_WCHAR* defaultValue) {
  if (!name) return -1;
  try {
    const std::string n = WStrToUtf8(name);
    const std::string t = WStrToUtf8(typeText);
    const std::string d = WStrToUtf8(defaultValue);
    return zpxVSAddVarByTypeTextA(set, index, n.c_str(), t.c_str(), flags,
                                  defaultValue ? d.c_str() : nullptr);
  } catch (...) {
    return -1;
  }
}

void zpxVSCreateFromBlock(void* set, void* block, int32_t withAutoConns) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TBlock* b = ServiceBlockOrCaller(block);
    if (!vs || !b) return;
    vs->SetStructAndNotify(b->VarStruct, withAutoConns ? b->AutoConns : nullptr);
  } catch (...) {
  }
}

void zpxVSCreateFromConnA(void* set, void* connection, const char* varName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TConnection* c = ServiceConnection(connection);
    if (vs && c) vs->SetFromConn(c, varName);
  } catch (...) {
  }
}

void zpxVSCreateFromConnW(void* set, void* connection, const ZPX_WCHAR* varName) {
  try {
    const std::string n = WStrToUtf8(varName);
    zpxVSCreateFromConnA(set, connection, varName ? n.c_str() : nullptr);
  } catch (...) {
  }
}

int32_t zpxVSApplyToBlock(void* set, void* block, int32_t* error) {
  int32_t code = vsrNoStructure;
  int32_t result = 0;
  try {
    TBlock* b = ServiceBlockOrCaller(block);
    TVarsHelper* vs = LiveVarSet(set);
    if (!b)
      code = vsrNoBlock;
    else if (vs)
      result = vs->ApplyToBlock(b, code) ? 1 : 0;
    else if (b->GetKind() != bkModel && b->GetKind() != bkInput && b->GetKind() != bkOutput)
      code = vsrNoBlock;
  } catch (...) {
    result = 0;
  }
  SetVarSetCode(error, code);
  return result;
}

int32_t zpxVSApplyVarRenames(void* set, void* block) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TBlock* b = ServiceBlockOrCaller(block);
    if (vs && b) b->VarsChanged(&vs->VarRenames);
  } catch (...) {
  }
  return 0;
}

int32_t zpxVSAddAutoConnA(void* set, const char* varName, const char* target) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->AddAutoConn(VarSetText(varName), VarSetText(target)) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddAutoConnW(void* set, const ZPX_WCHAR* varName, const ZPX_WCHAR* target) {
  try {
    return zpxVSAddAutoConnA(set, WStrToUtf8(varName).c_str(), WStrToUtf8(target).c_str());
  } catch (...) {
    return -1;
  }
}

const char* zpxVSFindAutoConnA(void* set, const char* varName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->FindAutoConn(VarSetText(varName)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxVSFindAutoConnW(void* set, const ZPX_WCHAR* varName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    if (!vs) return nullptr;
    const char* target = vs->FindAutoConn(WStrToUtf8(varName));
    if (!target) return nullptr;
    return vs->ReturnedTexts().Store(kVarSetFoundTargetW, 0, QString::fromUtf8(target));
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxVSAddTypeRenameA(void* set, const char* oldName, const char* newName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->TypeRenames.AddRename(VarSetText(oldName), VarSetText(newName)) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddTypeRenameW(void* set, const ZPX_WCHAR* oldName, const ZPX_WCHAR* newName) {
  try {
    return zpxVSAddTypeRenameA(set, WStrToUtf8(oldName).c_str(), WStrToUtf8(newName).c_str());
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarRenameA(void* set, const char* oldName, const char* newName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->VarRenames.AddRename(VarSetText(oldName), VarSetText(newName)) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarRenameW(void* set, const ZPX_WCHAR* oldName, const ZPX_WCHAR* newName) {
  try {
    return zpxVSAddVarRenameA(set, WStrToUtf8(oldName).c_str(), WStrToUtf8(newName).c_str());
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSGetVarDescription(void* set, int32_t index, ZPX_VARDESCRIPTION* description) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    if (!var) return 0;
    if (description) var->FillDescription(description);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSGetVarParamsA(void* set, int32_t index, const char** name, char* typeLetter,
                           const char** structName, int32_t* flags, int32_t* arrayDepth,
                           const char** remark) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    if (!var) return 0;
    uint8_t flagsByte = 0;
    var->GetParams(name, nullptr, remark, nullptr, structName, nullptr, &flagsByte, typeLetter,
                   arrayDepth);
    if (flags) *flags = flagsByte;
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSGetVarParamsW(void* set, int32_t index, const ZPX_WCHAR** name, char* typeLetter,
                           const ZPX_WCHAR** structName, int32_t* flags, int32_t* arrayDepth,
                           const ZPX_WCHAR** remark) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    if (!var) return 0;
    uint8_t flagsByte = 0;
    var->GetParams(nullptr, name, nullptr, remark, nullptr, structName, &flagsByte, typeLetter,
                   arrayDepth);
    if (flags) *flags = flagsByte;
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSSetVarFlags(void* set, int32_t index, int32_t mask, int32_t flags) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    if (!var) return 0;
    var->SetFlagsByMask(static_cast<uint8_t>(flags), static_cast<uint8_t>(mask));
    return 1;
  } catch (...) {
    return 0;
  }
}

char* zpxVSGetVarDefValueStrA(void* set, int32_t index, int32_t* length) {
  if (length) *length = 0;
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    return var ? AllocModelUtf8(var->DefaultText(), false, length) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxVSGetVarDefValueStrW(void* set, int32_t index, int32_t* length) {
  if (length) *length = 0;
  try {
    TVarsHelper* vs = LiveVarSet(set);
    TVar* var = vs ? vs->VarAt(index) : nullptr;
    return var ? AllocModelUtf16OfUtf8(var->DefaultText(), false, length) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxVSUsesStructTypeA(void* set, const char* typeName) {
  try {
    TVarsHelper* vs = LiveVarSet(set);
    if (!vs || !typeName || !vs->Structure) return 0;
    return vs->Structure->UsesStructType(typeName) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSUsesStructTypeW(void* set, const ZPX_WCHAR* typeName) {
  if (!typeName) return 0;
  try {
    return zpxVSUsesStructTypeA(set, WStrToUtf8(typeName).c_str());
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSExecuteEditorA(void* set, int32_t varList, int32_t option, int32_t mode,
                            const char* caption) {
  try {
    return ExecuteVarSetEditor(set, varList, option, mode, caption, TVarSetNameChecks{});
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSExecuteEditorW(void* set, int32_t varList, int32_t option, int32_t mode,
                            const ZPX_WCHAR* caption) {
  try {
    const std::string c = WStrToUtf8(caption);
    return ExecuteVarSetEditor(set, varList, option, mode, caption ? c.c_str() : nullptr,
                               TVarSetNameChecks{});
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSExecuteEditorExA(void* set, int32_t varList, int32_t option, int32_t mode,
                              const char* caption, ZPX_VSNAMECHECKA varNameCheck,
                              ZPX_VSNAMECHECKA typeNameCheck) {
  try {
    TVarSetNameChecks checks;
    checks.VarName8 = varNameCheck;
    checks.TypeName8 = typeNameCheck;
    return ExecuteVarSetEditor(set, varList, option, mode, caption, checks);
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSExecuteEditorExW(void* set, int32_t varList, int32_t option, int32_t mode,
                              const ZPX_WCHAR* caption, ZPX_VSNAMECHECKW varNameCheck,
                              ZPX_VSNAMECHECKW typeNameCheck) {
  try {
    TVarSetNameChecks checks;
    checks.VarName16 = varNameCheck;
    checks.TypeName16 = typeNameCheck;
    const std::string c = WStrToUtf8(caption);
    return ExecuteVarSetEditor(set, varList, option, mode, caption ? c.c_str() : nullptr, checks);
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSAddVarByDescrA(void* set, int32_t index, const char* description) {
  if (!description) return -1;
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs ? vs->AddVarByDescr(index, description) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSAddVarByDescrW(void* set, int32_t index, const ZPX_WCHAR* description) {
  if (!description) return -1;
  try {
    return zpxVSAddVarByDescrA(set, index, WStrToUtf8(description).c_str());
  } catch (...) {
    return -1;
  }
}

int32_t zpxVSCreateByDescrA(void* set, const char* description) {
  if (!description) return 0;
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs && vs->CreateByDescr(description) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSCreateByDescrW(void* set, const ZPX_WCHAR* description) {
  if (!description) return 0;
  try {
    return zpxVSCreateByDescrA(set, WStrToUtf8(description).c_str());
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSCreateAutoConnsByDescrA(void* set, const char* description) {
  if (!description) return 0;
  try {
    TVarsHelper* vs = LiveVarSet(set);
    return vs && vs->CreateAutoConnsByDescr(description) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxVSCreateAutoConnsByDescrW(void* set, const ZPX_WCHAR* description) {
  if (!description) return 0;
  try {
    return zpxVSCreateAutoConnsByDescrA(set, WStrToUtf8(description).c_str());
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
