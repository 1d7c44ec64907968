// The zpxcomp functions compiler modules call back.

#include <QString>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "execution/block_call_stack.h"
#include "execution/engine_host.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "foundation/path_macros.h"
#include "foundation/sync_actions_request.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "service_api/auto_comp_sync_actions.h"
#include "service_api/autocomp_block_text.h"
#include "service_api/service_handles.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"

namespace {

std::string AceText(const char* text) { return text ? std::string(text) : std::string(); }
std::string AceText(const char16_t* text) { return text ? WideToUtf8(text) : std::string(); }

bool AceCalcRunning() {
  TEngineHost* host = EngineHost();
  return host && host->CalcIsRunning();
}

// The block a service handle designates, when it is not of the base kind.
TBlock* AceModelBlock(void* handle) {
  TBlock* block = ServiceBlock(handle);
  return block && block->GetKind() != bkPlain ? block : nullptr;
}

TAutoCompModel* AceBlockModel(TBlock* block) {
  if (!block || !block->UsesAutoCompModel()) return nullptr;
  return block->AutoComp->Model;
}

// The call concerns the block or its module right now.
bool AceBusyWith(TBlock* block) {
  if (BFStack().Count() > 0 && BFStack().CurrentBlock() == block) return true;
  TAutoCompModel* model = AceBlockModel(block);
  return model && AutoCompState().ModuleBeingCalled == model->Module;
}

// Leaves calculation mode for a compile and returns to it afterwards.
class TAceEditModeScope {
 public:
  TAceEditModeScope() {
    TEngineHost* host = EngineHost();
    left_ = host && host->CalcMode();
    if (left_) host->LeaveCalcMode();
  }
  ~TAceEditModeScope() {
    if (left_) {
      if (TAutoCompCommandHooks* hooks = AutoCompCommandHooks()) hooks->EnterCalcMode();
    }
  }
  TAceEditModeScope(const TAceEditModeScope&) = delete;
  TAceEditModeScope& operator=(const TAceEditModeScope&) = delete;

 private:
  bool left_ = false;
};

void AceInvalidateWindows() {
  if (TAutoCompCommandHooks* hooks = AutoCompCommandHooks()) hooks->InvalidateAllWindows();
}

// The test compile; fills the texts of the three results.
int32_t AceTestCompile(const std::string* format, const std::string* modelName,
                       const std::string& altName) {
  if (!format || !modelName) return 0;
  bool acquired = false;
  TAutoCompHolder& holder = AutoCompHolder();
  TAutoCompModule* module = holder.FindModuleByFormat(*format, &acquired, true);
  if (!module) return 0;
  TAutoCompCallState& state = AutoCompState();
  for (TCompText& text : state.TestTexts) text.Set(std::string());
  TCompText formatText, name, nameUC, alt;
  formatText.Set(*format);
  name.Set(*modelName);
  nameUC.Set(AutoCompUpper(*modelName));
  alt.Set(altName);
  ZPX_COMPTESTCOMPDATA data{};
  data.ModelFormatA = formatText.A();
  data.ModelFormatW = formatText.W();
  data.ModelNameA = name.A();
  data.ModelNameW = name.W();
  data.ModelNameUCA = nameUC.A();
  data.ModelNameUCW = nameUC.W();
  data.AltModelNameA = alt.A();
  data.AltModelNameW = alt.W();
  const int32_t answer = module->CallModule(ZPX_COMPM_TESTCOMPILE, &data);
  if (acquired) holder.ReleaseModule(module);
  return answer == 0 ? 1 : 0;
}

}  // namespace

bool SetBlockAutoCompModelNow(TBlock* block, const std::string& file, const std::string& function,
                              const std::string& modelName, const std::string& altName) {
  try {
    if (modelName.empty() || file.empty() || function.empty()) {
      block->ReleaseAutoCompModule();
      return true;
    }
    TDllFunction module;
    const TAutoCompModel* current = AceBlockModel(block);
    if (current && current->Module && current->Module->LibraryFile() == file &&
        current->Module->FunctionWithOptions() == function) {
      // The block's own module under another model name: the reference it
      // was made from finds the same module object again.
      module = current->Module->Source();
    } else {
      module.Pair32.File.SetUnicode(
          CollapsePathMacros(QString::fromStdString(file), false, QString(), false));
      module.Pair32.Func.SetUtf8(function);
    }
    block->AutoCompModule = module;
    block->AutoCompAltText = altName;
    bool changed = false;
    block->AttachAutoCompModel(false, module, modelName, std::string(), changed, 5, nullptr);
    if (changed) {
      block->SaveModelDataAndDetach();
      block->ReattachModel(true);
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool TSyncSetBlockACModel::Execute(bool) {
  SetBlockAutoCompModelNow(Block, File, Function, ModelName, AltName);
  return true;
}

bool TSyncOpenBlockACEditor::Execute(bool) {
  if (TAutoCompModel* model = AceBlockModel(Block)) model->OpenEditor(Block);
  return true;
}

bool TSyncOpenBlockACEditor::SameAs(const TSyncAction& other) const {
  return other.KindId() == KindId() &&
         static_cast<const TSyncOpenBlockACEditor&>(other).Block == Block;
}

// Compiles one model as zpxcompCompileModel does (also the body of the
// queued compile command).
int32_t CompileOneAutoCompModel(TAutoCompModel* model, bool rebuild) {
  if (!model || AceCalcRunning()) return 0;
  TAceEditModeScope editMode;
  TAutoCompHolder& holder = AutoCompHolder();
  holder.SetAllValid(true);
  bool needed = false;
  try {
    needed = model->Prepare(rebuild);
  } catch (...) {
    return 0;
  }
  if (rebuild) {
    model->Record.Valid = 0;
    needed = true;
  }
  if (model->Record.Valid == 0) {
    try {
      holder.Compile(false);
    } catch (...) {
      return 0;
    }
  }
  return needed ? 1 : 0;
}

extern "C" {

void zpxcompSetModelFunctionA(void* model, const char* file, const char* function) {
  try {
    if (TAutoCompModel* m = TAutoCompModel::FromHandle(model))
      m->SetModelFunction(AceText(file), AceText(function));
  } catch (...) {
  }
}

void zpxcompSetModelFunctionW(void* model, const ZPX_WCHAR* file, const ZPX_WCHAR* function) {
  const std::string f = AceText(file);
  const std::string n = AceText(function);
  zpxcompSetModelFunctionA(model, f.c_str(), n.c_str());
}

void zpxcompSetModelFunctionExA(void* model, int32_t platform, const char* file,
                                const char* function) {
  try {
    if (TAutoCompModel* m = TAutoCompModel::FromHandle(model))
      m->SetModelFunctionEx(platform, AceText(file), AceText(function));
  } catch (...) {
  }
}

void zpxcompSetModelFunctionExW(void* model, int32_t platform, const ZPX_WCHAR* file,
                                const ZPX_WCHAR* function) {
  const std::string f = AceText(file);
  const std::string n = AceText(function);
  zpxcompSetModelFunctionExA(model, platform, f.c_str(), n.c_str());
}

ZPX_COMPMODELDATA* zpxcompGetModelData(void* module, int32_t index) {
  try {
    TAutoCompModule* m = TAutoCompModule::FromHandle(module);
    TAutoCompModel* model = m ? m->GetModel(index) : nullptr;
    return model ? model->RefreshRecord() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxcompGetModelBlock(void* model, int32_t index, ZPX_BLOCKDESCRIPTION* description) {
  try {
    TAutoCompModel* m = TAutoCompModel::FromHandle(model);
    TBlock* block = m ? m->GetBlock(index) : nullptr;
    if (block && description) block->FillDescription(description);
    return block;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxcompRenameModelA(void* module, const char* oldName, const char* newName,
                            int32_t force) {
  try {
    TAutoCompModule* m = TAutoCompModule::FromHandle(module);
    return m && m->RenameModel(AceText(oldName), AceText(newName), force != 0) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompRenameModelW(void* module, const ZPX_WCHAR* oldName, const ZPX_WCHAR* newName,
                            int32_t force) {
  const std::string o = AceText(oldName);
  const std::string n = AceText(newName);
  return zpxcompRenameModelA(module, o.c_str(), n.c_str(), force);
}

ZPX_COMPMODELDATA* zpxcompGetModelDataByNameA(void* module, const char* name) {
  try {
    TAutoCompModule* m = TAutoCompModule::FromHandle(module);
    TAutoCompModel* model = m ? m->FindModel(AceText(name)) : nullptr;
    return model ? model->RefreshRecord() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

ZPX_COMPMODELDATA* zpxcompGetModelDataByNameW(void* module, const ZPX_WCHAR* name) {
  const std::string n = AceText(name);
  return zpxcompGetModelDataByNameA(module, n.c_str());
}

int32_t zpxcompCompileAll(int32_t rebuild) {
  try {
    if (AceCalcRunning()) return 0;
    TAceEditModeScope editMode;
    const bool ran = AutoCompHolder().CheckAndCompile(rebuild != 0);
    if (ran) AceInvalidateWindows();
    return ran ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompCompileModel(void* model, int32_t rebuild) {
  try {
    return CompileOneAutoCompModel(TAutoCompModel::FromHandle(model), rebuild != 0);
  } catch (...) {
    return 0;
  }
}

void zpxcompReturnModelNameA(const char* name) { AutoCompState().ReturnedName = AceText(name); }
void zpxcompReturnModelNameW(const ZPX_WCHAR* name) {
  AutoCompState().ReturnedName = AceText(name);
}
void zpxcompReturnModelNameLabelA(const char* label) {
  AutoCompState().ReturnedLabel = AceText(label);
}
void zpxcompReturnModelNameLabelW(const ZPX_WCHAR* label) {
  AutoCompState().ReturnedLabel = AceText(label);
}

void zpxcompSetAltModelNameA(void* model, const char* name) {
  try {
    if (TAutoCompModel* m = TAutoCompModel::FromHandle(model)) m->SetAltName(AceText(name));
  } catch (...) {
  }
}

void zpxcompSetAltModelNameW(void* model, const ZPX_WCHAR* name) {
  const std::string n = AceText(name);
  zpxcompSetAltModelNameA(model, n.c_str());
}

void zpxcompAttachDifferentModelA(const char* name, const char* altName) {
  TAutoCompCallState& state = AutoCompState();
  state.DifferentName = AceText(name);
  state.DifferentAlt = AceText(altName);
  state.DifferentModelRequested = true;
}

void zpxcompAttachDifferentModelW(const ZPX_WCHAR* name, const ZPX_WCHAR* altName) {
  const std::string n = AceText(name);
  const std::string a = AceText(altName);
  zpxcompAttachDifferentModelA(n.c_str(), a.c_str());
}

int32_t zpxcompSetBlockModelA(void* handle, const char* file, const char* function,
                              const char* modelName, const char* altName) {
  TBlock* block = nullptr;
  try {
    block = AceModelBlock(handle);
  } catch (...) {
    return 0;
  }
  if (!block) return 0;
  try {
    std::string library = AceText(file);
    std::string func = AceText(function);
    if (library.empty() || func.empty()) {
      library.clear();
      func.clear();
      if (TAutoCompModel* model = AceBlockModel(block)) {
        library = model->Module->LibraryFile();
        func = model->Module->FunctionWithOptions();
      }
    }
    const std::string name = AceText(modelName);
    const std::string alt = AceText(altName);
    const bool running = AceCalcRunning();
    if (running || AceBusyWith(block)) {
      SyncActions().Add(new TSyncSetBlockACModel(block, library, func, name, alt), false);
      if (block->Parent)
        SyncActions().Add(new TSyncRefreshWindow(block->Parent, nullptr, 0, 0, 0), true);
      if (!running) PostSyncActionsRequest(false);
      return 2;
    }
    return SetBlockAutoCompModelNow(block, library, func, name, alt) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompSetBlockModelW(void* block, const ZPX_WCHAR* file, const ZPX_WCHAR* function,
                              const ZPX_WCHAR* modelName, const ZPX_WCHAR* altName) {
  const std::string f = AceText(file);
  const std::string n = AceText(function);
  const std::string m = AceText(modelName);
  const std::string a = AceText(altName);
  return zpxcompSetBlockModelA(block, file ? f.c_str() : nullptr,
                               function ? n.c_str() : nullptr, m.c_str(), a.c_str());
}

ZPX_COMPMODELDATA* zpxcompGetBlockModelData(void* handle) {
  try {
    TAutoCompModel* model = AceBlockModel(AceModelBlock(handle));
    return model ? model->RefreshRecord() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxcompGetModelModuleData(void* pointer) { return pointer; }

int32_t zpxcompIsEditorOpen(void* model) {
  try {
    TAutoCompModel* m = TAutoCompModel::FromHandle(model);
    return m && m->IsEditorOpen() != 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompOpenBlockModelEditor(void* handle) {
  TBlock* block = nullptr;
  try {
    block = AceModelBlock(handle);
  } catch (...) {
    return 0;
  }
  if (!block) return 0;
  try {
    const bool running = AceCalcRunning();
    if (!running && !AceBusyWith(block)) {
      TAutoCompModel* model = AceBlockModel(block);
      if (!model) return 0;
      model->OpenEditor(block);
      return 1;
    }
    SyncActions().Add(new TSyncOpenBlockACEditor(block), true);
    if (!running) PostSyncActionsRequest(false);
    return 2;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompLibraryOperation(ZPX_COMPLIBRARYOPDATA* data) {
  try {
    return AutocompLibraryOperationState().Fill(data) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void zpxcompForceModelNextCompile(void* model, int32_t flag) {
  if (TAutoCompModel* m = TAutoCompModel::FromHandle(model)) m->ForceCompile = flag != 0;
}

void zpxcompCompileBlockModelDelayed(void* handle, int32_t rebuild) {
  try {
    TAutoCompModel* model = AceBlockModel(AceModelBlock(handle));
    if (!model) return;
    const std::string& file = model->Module->LibraryFile();
    const std::string& function = model->Module->FunctionWithOptions();
    if (file.empty() || function.empty()) return;
    if (TAutoCompCommandHooks* hooks = AutoCompCommandHooks())
      hooks->QueueCompileCommand(rebuild != 0, model->Name.Utf8(), file + "\n" + function);
  } catch (...) {
  }
}

int32_t zpxcompLinkModuleAllowed(void) {
  const TAutoCompCallState& state = AutoCompState();
  return state.ModuleBeingCalled && state.InitInProgress && state.LinkAllowed ? 1 : 0;
}

int32_t zpxcompLinkAvailableModuleA(const char* format) {
  try {
    if (!zpxcompLinkModuleAllowed()) return 0;
    return AutoCompState().ModuleBeingCalled->LinkAvailableModule(AceText(format)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompLinkAvailableModuleW(const ZPX_WCHAR* format) {
  const std::string f = AceText(format);
  return zpxcompLinkAvailableModuleA(f.c_str());
}

int32_t zpxcompTestCompileA(const char* format, const char* modelName, const char* altName,
                            char** out0, char** out1, char** out2) {
  char** outs[] = {out0, out1, out2};
  for (char** out : outs)
    if (out) *out = nullptr;
  try {
    const std::string f = AceText(format);
    const std::string m = AceText(modelName);
    const int32_t result = AceTestCompile(format ? &f : nullptr, modelName ? &m : nullptr,
                                          AceText(altName));
    TAutoCompCallState& state = AutoCompState();
    for (int i = 0; i < 3; ++i) {
      if (outs[i]) *outs[i] = AllocModelUtf8(state.TestTexts[i].Utf8(), true);
      state.TestTexts[i].Set(std::string());
    }
    return result;
  } catch (...) {
    return 0;
  }
}

int32_t zpxcompTestCompileW(const ZPX_WCHAR* format, const ZPX_WCHAR* modelName,
                            const ZPX_WCHAR* altName, ZPX_WCHAR** out0, ZPX_WCHAR** out1,
                            ZPX_WCHAR** out2) {
  ZPX_WCHAR** outs[] = {out0, out1, out2};
  for (ZPX_WCHAR** out : outs)
    if (out) *out = nullptr;
  try {
    const std::string f = AceText(format);
    const std::string m = AceText(modelName);
    const int32_t result = AceTestCompile(format ? &f : nullptr, modelName ? &m : nullptr,
                                          AceText(altName));
    TAutoCompCallState& state = AutoCompState();
    for (int i = 0; i < 3; ++i) {
      if (outs[i]) *outs[i] = AllocModelUtf16(std::u16string(state.TestTexts[i].W()), true);
      state.TestTexts[i].Set(std::string());
    }
    return result;
  } catch (...) {
    return 0;
  }
}

void zpxcompTestCompReturnStringA(int32_t number, const char* text) {
  if (number >= 0 && number <= 2) AutoCompState().TestTexts[number].Set(AceText(text));
}

void zpxcompTestCompReturnStringW(int32_t number, const ZPX_WCHAR* text) {
  if (number >= 0 && number <= 2) AutoCompState().TestTexts[number].Set(AceText(text));
}

}  // extern "C"
