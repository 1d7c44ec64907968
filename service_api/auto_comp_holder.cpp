// The compiler-module holder: acquiring and releasing modules, finding them
// by format, compiling the scheme's models, renaming models, and the
// notices every loaded module hears.

#include "service_api/auto_comp_holder.h"

#include <QCoreApplication>

#include <algorithm>

#include "execution/calc_loop.h"
#include "execution/dll_manager.h"
#include "execution/engine_host.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "platform/native_file_names.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "service_api/service_handles.h"

namespace {

// Keeps a counted list of loaded compiler modules and drives them through mode-numbered calls.
// CheckAndCompile asks the models through PrepareAll whether they need a rebuild; Compile then
// detaches blocks from the libraries concerned, lets the modules compile and attaches the blocks
// again. Record.Valid carries the verdict between these steps, with 0 marking a model as due. A
// module unloaded while still counted moves from modules_ to gone_, and ReleaseModule serves both
// lists. Notices run over a copy of the list, so a change to it during a call does not upset the
// loop.
constexpr int kAchErrorIcon = 0x10;
constexpr int32_t kAchMaxClosingMessages = 10000;

void AchShowStepException(const char* step) {
  MessageServices()->ShowText(QStringLiteral("EX: ") + QString::fromLatin1(step),
                              u"TAutoCompHolder::Compile", kAchErrorIcon);
}

// Walks depth first: a block is visited before the blocks inside it. Next is read after the visit,
// so a visitor may detach a block from its library but must not delete it or unlink it from its
// system.
void AchForEachBlock(TMacroBlock* system, const std::function<void(TBlock*)>& visit) {
  if (!system) return;
  for (TBlock* block = system->FirstChild; block; block = block->Next) {
    visit(block);
    if (auto* inner = dynamic_cast<TMacroBlock*>(block)) AchForEachBlock(inner, visit);
  }
}

void AchDetachForCompile(TBlock* block) { block->SaveModelDataAndDetach(); }

// A null handle never matches, so a block with no library loaded is left alone.
bool AchLibraryIsMarked(void* handle, const std::vector<void*>& marked) {
  return handle && std::find(marked.begin(), marked.end(), handle) != marked.end();
}

}  // namespace

TAutoCompHolder::TAutoCompHolder() = default;

TAutoCompHolder::~TAutoCompHolder() {
  FreeAllModules();
  // FreeAllModules has just moved the still counted modules here; they are deleted now whatever
  // their count, so no holder may release one afterwards.
  for (TAutoCompModule* module : gone_) delete module;
  gone_.clear();
}

TAutoCompHolder& AutoCompHolder() {
  static TAutoCompHolder* holder = new TAutoCompHolder();
  return *holder;
}

bool TAutoCompHolder::OwnsModule(const TAutoCompModule* module) const {
  return module && std::find(modules_.begin(), modules_.end(), module) != modules_.end();
}

bool TAutoCompHolder::OwnsModel(const TAutoCompModel* model) const {
  if (!model || !OwnsModule(model->Module)) return false;
  return model->Module->IndexOfModel(model) >= 0;
}

// Gives the caller one count on the module, to be returned through ReleaseModule. A second request
// for the same function raises the count from 1 to 2 and loads nothing.
TAutoCompModule* TAutoCompHolder::AcquireModule(const TDllFunction& function) {
  for (TAutoCompModule* module : modules_) {
    if (module->Source().SameAs(function)) {
      ++module->RefCount;
      return module;
    }
  }
  auto* module = new TAutoCompModule();
  // The data file and format come from the matching description and are set before Load. Without a
  // description both keep their initial values.
  if (TAvailableMethod* entry = FindByModelFunction(function, nullptr, 2)) {
    module->DataFile.Set(entry->DataFile().toStdString());
    module->Format.Set(entry->FormatName);
  }
  module->RefCount = 1;
  // Listed before Load runs, so a lookup made while the module is loading already finds it instead
  // of creating a second one.
  modules_.push_back(module);
  module->Load(function);
  return module;
}

void TAutoCompHolder::ReleaseModule(TAutoCompModule* module) {
  // Every module object is made here and stays in one of the two lists
  // until it is deleted: a pointer found in neither is not read.
  for (std::vector<TAutoCompModule*>* list : {&modules_, &gone_}) {
    auto it = std::find(list->begin(), list->end(), module);
    if (it == list->end()) continue;
    // With two holders the first release takes the count from 2 to 1 and stops here; the second
    // reaches 0 and deletes the object.
    if (--module->RefCount > 0) return;
    list->erase(it);
    delete module;
    return;
  }
}

TAutoCompModule* TAutoCompHolder::FindModuleByFormat(const std::string& format, bool* acquired,
                                                     bool requireByFormat) {
  if (acquired) *acquired = false;
  if (format.empty()) return nullptr;
  // A module found in this pass gets no extra count and `acquired` stays false, so the caller must
  // not release it.
  for (TAutoCompModule* module : modules_) {
    if (module->Format.Utf8() != format) continue;
    if (requireByFormat && !(module->OptionBits() & ZPX_COMPOPT_BYFORMAT)) continue;
    return module;
  }
  TAutoCompLinkBlock noLink;
  for (int32_t i = 0; i < Count(); ++i) {
    TAvailableMethod* entry = Get(i);
    if (!entry->Enabled || !entry->UsableHere || entry->FormatName != format) continue;
    TAutoCompModule* module = AcquireModule(entry->Function);
    if (!module) continue;
    // A loaded module that the first pass refused for this option can come back through its
    // description. Its count then goes, say, from 2 to 3 and back to 2, so the refusal leaves it
    // as it was.
    if (requireByFormat && !(module->OptionBits() & ZPX_COMPOPT_BYFORMAT)) {
      ReleaseModule(module);
      continue;
    }
    // The count taken by AcquireModule passes to the caller here. A module that answers 0 is
    // released below and the search goes on with the next description.
    if (module->CallModule(ZPX_COMPM_SETUPISOK, nullptr) != 0) {
      if (acquired) *acquired = true;
      return module;
    }
    ReleaseModule(module);
  }
  return nullptr;
}

TAutoCompModel* TAutoCompHolder::FindModel(const QString& file,
                                           const std::string& functionWithOptions,
                                           const std::string& modelName) const {
  // Module paths are kept in upper case, so the requested file is expanded and converted the same
  // way before comparing.
  const QString path = FileNameInUpperCase(ExpandModelLibraryPath(file));
  for (TAutoCompModule* module : modules_) {
    // The first module matching both library and function decides the result: if it lacks the
    // model, null is returned without looking further.
    if (module->LibraryPathUC() == path && module->FunctionWithOptions() == functionWithOptions)
      return module->FindModel(modelName);
  }
  return nullptr;
}

void TAutoCompHolder::ListModules(QStringList* names,
                                  std::vector<TAutoCompModule*>* modules) const {
  if (names) names->clear();
  if (modules) modules->clear();
  for (TAutoCompModule* module : modules_) {
    // Both outputs are optional and are filled in the same order, so names[i] belongs to
    // modules[i]. A module without a description is listed under its identity text.
    if (names) {
      const TAvailableMethod* entry = FindByModelFunction(module->Source(), nullptr, 2);
      *names << (entry ? entry->DisplayName(false)
                       : QString::fromStdString(module->IdentityText(false)));
    }
    if (modules) modules->push_back(module);
  }
}

void TAutoCompHolder::SetAllValid(bool valid) {
  for (TAutoCompModule* module : modules_)
    for (int32_t i = 0; i < module->ModelCount(); ++i) module->GetModel(i)->Record.Valid = valid;
}

bool TAutoCompHolder::PrepareAll(bool rebuild) {
  bool needed = false;
  // The loop does not stop at the first model that needs compiling, because Prepare also sets
  // Record.Valid and Compile reads that flag for each model.
  for (TAutoCompModule* module : std::vector<TAutoCompModule*>(modules_)) {
    for (int32_t i = 0; i < module->ModelCount(); ++i)
      if (module->GetModel(i)->Prepare(rebuild)) needed = true;
  }
  return needed;
}

void TAutoCompHolder::Compile(bool rebuild) {
  TEngineHost* host = EngineHost();
  TMacroBlock* root = ServiceRootSystem();
  if (modules_.empty() || !root || (host && host->CalcIsRunning())) return;
  TModalWait modal;
  // Each step has its own try block: a failure is shown and the procedure goes on, so blocks
  // detached earlier still reach the reattach step at the end.
  try {
    FreeCalcArrays();
  } catch (...) {
    AchShowStepException("DeleteDllBlockArray");
  }
  TDLLManager& manager = DLLManager();
  // Marks are shared state of the library manager, so old ones are cleared first; otherwise a
  // library marked earlier would be treated as one to rebuild.
  manager.SetAllMarks(false);
  try {
    for (TAutoCompModule* module : modules_) {
      for (int32_t i = 0; i < module->ModelCount(); ++i) {
        TAutoCompModel* model = module->GetModel(i);
        // Only models with Valid equal to 0 give up their library and blocks. The block list is
        // copied below so that a change to it while detaching cannot break the loop.
        if (model->Record.Valid != 0) continue;
        const QString file = DualStringText(model->Compiled.CallSlot().File);
        if (!file.isEmpty()) manager.SetMark(TDLLManager::KeyOf(ExpandModelLibraryPath(file)), true);
        for (TBlock* block : std::vector<TBlock*>(model->Blocks)) AchDetachForCompile(block);
      }
    }
  } catch (...) {
    AchShowStepException("UnloadInvalidBlockDlls");
  }
  bool wholeScheme = false;
  // Handles still reported after the models' own blocks were detached mean that other users hold
  // those libraries. The whole scheme is then searched, nested systems included, and each block
  // using one of them is detached.
  std::vector<void*> marked = manager.MarkedHandles();
  if (!marked.empty()) {
    wholeScheme = true;
    try {
      AchForEachBlock(root, [&marked](TBlock* block) {
        if (AchLibraryIsMarked(block->Module, marked)) AchDetachForCompile(block);
      });
    } catch (...) {
      AchShowStepException("UnloadDLLsBeforeComp");
    }
    // Asked again because the detaching above may have freed the libraries. Whatever is left is
    // held by something this procedure did not detach, and the compile is then skipped.
    marked = manager.MarkedHandles();
  }
  if (marked.empty()) {
    try {
      for (TAutoCompModule* module : std::vector<TAutoCompModule*>(modules_))
        module->CompileModels(rebuild);
    } catch (...) {
      AchShowStepException("Compile");
    }
  } else {
    QStringList names = manager.MarkedNames().split(u'\n', Qt::SkipEmptyParts);
    for (QString& name : names) name = name.trimmed();
    const std::string list = names.join(u'\n').toStdString();
    // The list holds placeholder and value pairs closed by a null pointer. `list` must outlive the
    // message call, since the array points into its text.
    const char* items[] = {"%s", list.c_str(), nullptr};
    MessageServices()->MessageBox(
        "Messages", "CantCompileUsedDll",
        u"Следующие DLL не могут быть скомпилированы, т.к. они используются не только в "
        u"автокомпилируемых блоках:\n%s",
        nullptr, kAchErrorIcon, items);
  }
  // Reattaching mirrors the detaching: once the whole scheme was searched, any block in it may
  // have lost its function. Otherwise only blocks listed by models can be affected. This also runs
  // when the compile was refused.
  if (wholeScheme) {
    try {
      AchForEachBlock(root, [](TBlock* block) { block->ReattachModel(true); });
    } catch (...) {
      AchShowStepException("LoadUnloadedDLLsAfterComp");
    }
  } else {
    try {
      for (TAutoCompModule* module : modules_)
        for (int32_t i = 0; i < module->ModelCount(); ++i)
          for (TBlock* block : std::vector<TBlock*>(module->GetModel(i)->Blocks))
            block->ReattachModel(true);
    } catch (...) {
      AchShowStepException("ReloadBlockDlls");
    }
  }
  manager.SetAllMarks(false);
}

bool TAutoCompHolder::CheckAndCompile(bool rebuild) {
  // PrepareAll runs even for a full rebuild, so the modules hear the request. Its verdicts are
  // then overridden with 0, which makes Compile detach the blocks of every model.
  const bool needed = PrepareAll(rebuild);
  if (rebuild) {
    SetAllValid(false);
  } else if (!needed) {
    return false;
  }
  Compile(rebuild);
  return true;
}

void TAutoCompHolder::Broadcast(int32_t mode, void* data) {
  // Ownership is checked again before each call: if the first module's handler causes the second
  // to be released, the copy still holds that pointer but the check skips it.
  for (TAutoCompModule* module : std::vector<TAutoCompModule*>(modules_))
    if (OwnsModule(module)) module->CallModule(mode, data);
}

void TAutoCompHolder::NotifyStructChange(const std::string& oldName, const std::string& newName) {
  TCompText oldText, newText;
  oldText.Set(oldName);
  newText.Set(newName);
  // The record only points into oldText and newText, so both must live until Broadcast returns.
  ZPX_COMPSTRUCTCHGDATA data{};
  data.OldStructTypeA = oldText.A();
  data.OldStructTypeW = oldText.W();
  data.NewStructTypeA = newText.A();
  data.NewStructTypeW = newText.W();
  // Equal names send 0, meaning that the structure changed under the same name; "A" to "B" sends
  // 1.
  data.Renamed = oldName != newName ? 1 : 0;
  Broadcast(ZPX_COMPM_STRUCTCHANGE, &data);
}

void TAutoCompHolder::NotifySave(bool before, const std::string& fileName,
                                 const std::string* oldFileName) {
  TCompText file, old;
  file.Set(fileName);
  old.Set(oldFileName ? *oldFileName : std::string());
  ZPX_COMPSAVESYSTEMDATA data{};
  data.FileNameA = file.A();
  data.FileNameW = file.W();
  // A missing old name reaches the modules as null pointers, which differs from an old name that
  // is given but empty.
  data.OldFileNameA = oldFileName ? old.A() : nullptr;
  data.OldFileNameW = oldFileName ? old.W() : nullptr;
  Broadcast(before ? ZPX_COMPM_SAVESYSTEM : ZPX_COMPM_AFTERSAVESYSTEM, &data);
}

void TAutoCompHolder::NotifyPaste(bool begin) {
  Broadcast(begin ? ZPX_COMPM_BEGINPASTE : ZPX_COMPM_ENDPASTE, nullptr);
}

void TAutoCompHolder::NotifyBlockFromFile(TBlock* block) {
  if (!block) return;
  ZPX_COMPBLOCKFROMFILEDATA data{};
  data.Block = block;
  const bool subsystem = dynamic_cast<TMacroBlock*>(block) != nullptr;
  for (TAutoCompModule* module : std::vector<TAutoCompModule*>(modules_)) {
    // A subsystem is reported to every module, since the blocks inside it are not checked one by
    // one. A plain block goes only to modules with a model that lists it.
    bool concerned = subsystem;
    for (int32_t i = 0; !concerned && i < module->ModelCount(); ++i)
      concerned = module->GetModel(i)->HasBlock(block);
    if (concerned) module->CallModule(ZPX_COMPM_BLOCKFROMFILE, &data);
  }
}

void TAutoCompHolder::NotifyAfterLoad() { Broadcast(ZPX_COMPM_AFTERLOADSYSTEM, nullptr); }

void TAutoCompHolder::BroadcastMode20() { Broadcast(ZPX_COMPM_MODECHANGE, nullptr); }

void TAutoCompHolder::CloseAllWindows(const std::function<void()>& processMessages) {
  int32_t total = 0;
  for (;;) {
    int32_t open = 0;
    for (TAutoCompModule* module : std::vector<TAutoCompModule*>(modules_))
      open += module->CallModule(ZPX_COMPM_CLOSEALLWIN, nullptr);
    if (open <= 0) return;
    // Messages are processed once per open window before asking again. If modules keep reporting 3
    // windows, the total grows 3, 6, 9 and the loop gives up at 10002, after 3334 rounds.
    for (int32_t i = 0; i < open; ++i) {
      if (processMessages) {
        processMessages();
      } else {
        QCoreApplication::processEvents();
      }
    }
    total += open;
    if (total >= kAchMaxClosingMessages) return;
  }
}

void TAutoCompHolder::FreeAllModules() {
  // Each module leaves the list before it goes, so that lookups during its
  // cleanup never reach it.
  while (!modules_.empty()) {
    TAutoCompModule* module = modules_.front();
    modules_.erase(modules_.begin());
    // An uncounted module is deleted at once. A counted one is unloaded but its object waits in
    // gone_, where the last ReleaseModule finds and deletes it.
    if (module->RefCount <= 0) {
      delete module;
      continue;
    }
    module->Unload();
    gone_.push_back(module);
  }
}

// ------------------------------------------------------------ renaming

bool TAutoCompModule::RenameModel(const std::string& oldName, const std::string& newName,
                                  bool force) {
  TAutoCompModel* model = FindModel(oldName);
  if (!model) return false;
  TAutoCompModel* other = FindModel(newName);
  // Both names can find the same model; that is no collision, and the rename goes on without
  // `force`.
  if (other == model) other = nullptr;
  if (other && !force) return false;
  TCompText oldText, newText;
  // The old name is copied because SetNames overwrites the model's own text, while the
  // MODELRENAMED call still has to pass it.
  oldText.Set(model->Name.Utf8());
  newText.Set(newName);
  ZPX_COMPMODELRENAMEDATA data{};
  data.Model = model->RefreshRecord();
  data.OldModelNameA = oldText.A();
  data.OldModelNameW = oldText.W();
  data.NewModelNameA = newText.A();
  data.NewModelNameW = newText.W();
  // Consent is preset, so a module that leaves the field untouched allows the rename. The question
  // comes before any block is detached, and a refusal therefore changes nothing in the scheme.
  data.AllowRename = 1;
  CallModule(ZPX_COMPM_CANRENMODEL, &data);
  if (data.AllowRename == 0) return false;
  for (TBlock* block : std::vector<TBlock*>(model->Blocks)) AchDetachForCompile(block);
  if (other) {
    for (TBlock* block : std::vector<TBlock*>(other->Blocks)) AchDetachForCompile(block);
    // The model holding the wanted name gives its blocks to the renamed one before it is deleted,
    // so none of them is left pointing at a deleted model.
    other->MoveBlocksTo(model);
    DeleteModel(other);
  }
  model->SetNames(newName, model->AltName.Utf8());
  // The record is filled again because the name texts it points to were just replaced and the
  // block count may have grown.
  data.Model = model->RefreshRecord();
  data.AllowRename = 1;
  CallModule(ZPX_COMPM_MODELRENAMED, &data);
  // The module's other models are declared valid so that the Compile below leaves them alone.
  // Prepare then sets this model's flag anew.
  for (int32_t i = 0; i < ModelCount(); ++i) GetModel(i)->Record.Valid = 1;
  if (model->Prepare(false)) AutoCompHolder().Compile(false);
  // Done here as well because Compile runs only when Prepare asks for it, and it returns early
  // while a calculation is running.
  for (TBlock* block : std::vector<TBlock*>(model->Blocks)) block->ReattachModel(true);
  return true;
}
