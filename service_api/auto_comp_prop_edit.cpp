/*
 * Carries a block's compiler-module settings through a dialog: LoadFromBlock copies them into
 * plain fields, edits change those fields, and ApplyToBlock attaches the model or releases the
 * block's module. A request acquires the module named by ModuleRef and releases it when its scope
 * ends. Modules answer partly by return value and partly through the shared AutoCompState(), whose
 * returned name and label are reset before a call and read after it. ModuleOptions, refreshed by
 * ModuleChanged, decides what RequestFromButton, Validate and Controls allow, so a module must be
 * loaded or selected before they are used.
 */
#include "service_api/auto_comp_prop_edit.h"

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_public_flags.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "service_api/auto_comp_state.h"
#include "service_api/zpx_model_api.h"

namespace {

TInstalledSlot<TCompBlockVarsFactory*> gCompBlockVarsFactory;

// The attach reason of a model chosen in a property dialog.
constexpr int32_t kAcpDialogAttachReason = 5;

// The module of a reference for the length of one request.
class TAcpModuleUse {
 public:
  TAcpModuleUse(TAutoCompHolder& holder, const TDllFunction& reference) : holder_(holder) {
    // An undefined reference acquires nothing, and the destructor then has nothing to release.
    if (reference.IsDefined()) module_ = holder_.AcquireModule(reference);
  }
  ~TAcpModuleUse() {
    if (module_) holder_.ReleaseModule(module_);
  }
  TAcpModuleUse(const TAcpModuleUse&) = delete;
  TAcpModuleUse& operator=(const TAcpModuleUse&) = delete;

  TAutoCompModule* Module() const { return module_; }
  // Acquired and with its function.
  TAutoCompModule* Working() const { return module_ && module_->Working() ? module_ : nullptr; }

 private:
  TAutoCompHolder& holder_;
  TAutoCompModule* module_ = nullptr;
};

}  // namespace

TCompBlockVarsFactory::~TCompBlockVarsFactory() = default;
TCompBlockVarsFactory* InstallCompBlockVarsFactory(TCompBlockVarsFactory* factory) {
  return gCompBlockVarsFactory.Install(factory);
}
TCompBlockVarsFactory* CompBlockVarsFactory() { return gCompBlockVarsFactory; }

TAutoCompPropEdit::TAutoCompPropEdit(TAutoCompHolder& holder) : holder_(holder) {
  holder_.FillNames(ModuleNames, true);
}

int32_t TAutoCompPropEdit::KindCode(int32_t kind) { return DescriptionBlockType(kind); }

void TAutoCompPropEdit::LoadFromBlock(TBlock* block, bool hasHostForm) {
  ModuleOptions = 0;
  HasHostForm = hasHostForm;
  BlockKindCode = block ? KindCode(block->GetKind()) : 0;
  holder_.FillNames(ModuleNames, true);
  if (block && block->UsesAutoCompModel()) {
    AutocompOn = true;
    TAutoCompModule* module = block->AutoComp->Module;
    BlockModuleRef = module->Source();
    int32_t index = -1;
    // The block's module is matched to a listed description so that the list can show it as
    // chosen.
    const TAvailableMethod* entry = holder_.FindByModelFunction(BlockModuleRef, &index, 2 | 4);
    if (entry && index >= 0) {
      Selected = index;
      ModuleRef = entry->Function;
    } else {
      // A module without a description gets an extra item at the end: after 3 listed names its
      // index is 3. The list is refilled on each load, so these items don't pile up.
      ModuleNames << QString::fromStdString(module->IdentityText(false));
      Selected = static_cast<int32_t>(ModuleNames.size()) - 1;
      ModuleRef = BlockModuleRef;
    }
    Source = block->AutoComp->Model->Name.Utf8();
  } else {
    AutocompOn = false;
    Selected = -1;
    BlockModuleRef = TDllFunction();
    ModuleRef = TDllFunction();
    Source.clear();
  }
  SourceAtLoad = Source;
  SourceEdited = false;
  CompileNeeded = false;
  ModuleChanged();
}

void TAutoCompPropEdit::SelectModule(int32_t index) {
  Selected = index >= 0 && index < ModuleNames.size() ? index : -1;
  ModuleChanged();
}

void TAutoCompPropEdit::ModuleChanged() {
  // Without a description the block's own reference is used, which is what the extra item from
  // LoadFromBlock relies on.
  if (const TAvailableMethod* entry = holder_.GetUsable(Selected))
    ModuleRef = entry->Function;
  else
    ModuleRef = BlockModuleRef;
  // Zeroed first, so a module that can't be loaded offers no requests.
  ModuleOptions = 0;
  TAcpModuleUse use(holder_, ModuleRef);
  if (TAutoCompModule* module = use.Working()) {
    TAutoCompCallState& state = AutoCompState();
    state.ReturnedLabel.clear();
    ModuleOptions = module->CallModule(ZPX_COMPM_GETOPTIONS, nullptr);
    SourceLabel = state.ReturnedLabel.empty() ? DefaultSourceLabel
                                              : QString::fromStdString(state.ReturnedLabel);
  }
}

void TAutoCompPropEdit::SetAutocompOn(bool on) {
  AutocompOn = on;
  if (on && Selected < 0 && !ModuleNames.isEmpty()) SelectModule(0);
}

void TAutoCompPropEdit::SourceTyped(const std::string& text) {
  Source = text;
  SourceEdited = true;
  CompileNeeded = true;
}

int32_t TAutoCompPropEdit::RequestFromButton(int32_t code) {
  // Request codes equal option bits: with options 6, codes 2 and 4 are sent, while 8 returns 0
  // without a call.
  if ((ModuleOptions & code) == 0) return 0;
  return ExecModuleFunction(code);
}

int32_t TAutoCompPropEdit::ExecModuleFunction(int32_t code) {
  TAutoCompCallState& state = AutoCompState();
  state.ReturnedLabel.clear();
  int32_t answer = 0;
  {
    TAcpModuleUse use(holder_, ModuleRef);
    if (TAutoCompModule* module = use.Working()) {
      // Seeded with the current name, so a module that leaves it alone causes no change below.
      state.ReturnedName = Source;
      const std::u16string wide = QString::fromStdString(Source).toStdU16String();
      TCompBlockVarsFactory* factory = gCompBlockVarsFactory;
      void* vars =
          BlockKindCode == 2 && factory ? factory->Make(WorkVars, WorkAutoConnections) : nullptr;
      ZPX_COMPEXECFUNCDATA record{};
      record.Function = code;
      record.ModelNameA = Source.c_str();
      record.ModelNameW = wide.c_str();
      record.BlockVars = vars;
      record.BlockType = BlockKindCode;
      answer = module->CallModule(ZPX_COMPM_EXECFUNCTION, &record);
      // A name supplied by the module needs compiling but no longer counts as typed, so Validate
      // won't submit it again.
      if (state.ReturnedName != Source) {
        Source = state.ReturnedName;
        CompileNeeded = true;
        SourceEdited = false;
      }
      // Non-null vars imply a factory, since only the factory could have made them.
      if (vars) factory->Free(vars);
    }
  }
  if (!state.ReturnedLabel.empty()) SourceLabel = QString::fromStdString(state.ReturnedLabel);
  return answer;
}

bool TAutoCompPropEdit::Validate() {
  if (!AutocompOn || !SourceEdited || (ModuleOptions & acoTypedName) == 0) return true;
  // An answer of 0 accepts the name; it is also what a module that can't be loaded gives, so that
  // doesn't hold the dialog open.
  return ExecModuleFunction(acoTypedName) == 0;
}

bool TAutoCompPropEdit::RunModuleSetup(std::string& errorText) {
  errorText.clear();
  TAcpModuleUse use(holder_, ModuleRef);
  // With no module acquired, the result is false and errorText stays empty; a load error fills it.
  if (!use.Module()) return false;
  if (!use.Working()) {
    errorText = use.Module()->LoadErrorText();
    return false;
  }
  use.Module()->CallModule(ZPX_COMPM_SETUP, nullptr);
  return true;
}

void TAutoCompPropEdit::ApplyToBlock(TBlock* block) {
  if (!block) return;
  if (AutocompOn && Selected >= 0) {
    // A model chosen here has no alternative name; the block's own is kept
    // when nothing changes.
    const std::string altText = block->AutoCompAltText;
    // Cleared before attaching, hence the copy above, which is put back if the attachment changed
    // nothing.
    block->AutoCompAltText.clear();
    bool changed = false;
    block->AttachAutoCompModel(false, ModuleRef, Source, std::string(), changed,
                               kAcpDialogAttachReason, nullptr);
    if (!changed) block->AutoCompAltText = altText;
    CompileNeeded = changed;
  } else {
    // Also reached when auto-compilation is on but no module is selected.
    block->ReleaseAutoCompModule();
  }
}

bool TAutoCompPropEdit::ModuleUsable() const {
  return AutocompOn && Selected >= 0 && Selected < ModuleNames.size() &&
         !ModuleNames[Selected].isEmpty();
}

TAutoCompPropControls TAutoCompPropEdit::Controls() const {
  TAutoCompPropControls c;
  const bool usable = ModuleUsable();
  c.Module = AutocompOn;
  c.SourceReadOnly = (ModuleOptions & acoTypedName) == 0;
  c.Source = usable;
  c.Create = usable && (ModuleOptions & acoCreate) != 0;
  c.Browse = usable && (ModuleOptions & acoBrowse) != 0;
  c.SaveAs = usable && (ModuleOptions & acoSaveAs) != 0;
  c.Setup = usable;
  c.EditorVisible = HasHostForm;
  // The editor needs a compiled state and a name that isn't just spaces.
  c.Editor = !CompileNeeded && usable && !QString::fromStdString(Source).trimmed().isEmpty();
  return c;
}
