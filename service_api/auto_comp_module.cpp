// A loaded compiler module: loading, the guarded call, the link and the
// module's side of its models.

#include "service_api/auto_comp_module.h"

#include <QFileInfo>

#include <algorithm>

#include "execution/block_call_stack.h"
#include "execution/dll_manager.h"
#include "execution/engine_host.h"
#include "execution/fp_state.h"
#include "execution/model_fault_guard.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/service_handles.h"
#include "platform/native_file_names.h"

namespace {

constexpr int kAcmErrorIcon = 0x10;

// The position in the table is the mode number, so names must keep their places. A null entry
// marks a number without a name, and ReportException then prints the bare number.
const char* AcmModeName(int32_t mode) {
  static const char* const kNames[] = {
      "ZPX_COMPM_INIT",         "ZPX_COMPM_CLEANUP",       "ZPX_COMPM_MODELINIT",
      "ZPX_COMPM_MODELCLEANUP", nullptr,                   "ZPX_COMPM_SETUP",
      "ZPX_COMPM_ATTACHBLOCK",  "ZPX_COMPM_DETACHBLOCK",   "ZPX_COMPM_PREPARE",
      "ZPX_COMPM_COMPILE",      "ZPX_COMPM_STRUCTCHANGE",  "ZPX_COMPM_OPENEDITOR",
      "ZPX_COMPM_CANRENMODEL",  "ZPX_COMPM_MODELRENAMED",  "ZPX_COMPM_GETOPTIONS",
      "ZPX_COMPM_EXECFUNCTION", "ZPX_COMPM_SAVESYSTEM",    "ZPX_COMPM_CANATTACHBLK",
      nullptr,                  "ZPX_COMPM_CLOSEALLWIN",   nullptr,
      "ZPX_COMPM_AFTERSAVESYSTEM", "ZPX_COMPM_BEGINPASTE", "ZPX_COMPM_ENDPASTE",
      "ZPX_COMPM_AFTERLOADSYSTEM", "ZPX_COMPM_MODELPOSTINIT", nullptr,
      "ZPX_COMPM_ISEDITOROPEN", "ZPX_COMPM_BLOCKFROMFILE", "ZPX_COMPM_BLOCKLIBRARYOP",
      "ZPX_COMPM_SAVETEMPGLOBAL", "ZPX_COMPM_EXPIMPUIDATA", "ZPX_COMPM_SETUPISOK",
      nullptr};
  if (mode < 0 || mode >= static_cast<int32_t>(sizeof kNames / sizeof kNames[0])) return nullptr;
  return kNames[mode];
}

// Items is a null-terminated list of alternating placeholder and value. The pointers are borrowed,
// so the strings behind them must outlive the call.
std::string AcmMessage(const char* key, const char16_t* defaultText, const char* const* items) {
  const std::string text = MessageServices()->Text("Messages", key, 2, defaultText);
  return ReplacePlaceholdersUtf8V(text.c_str(), items);
}

}  // namespace

// ------------------------------------------------------------ shared state

void TCompText::Set(const std::string& text) {
  // Both encodings are rebuilt together, so the A and W fields filled from one text can't
  // disagree.
  a_ = text;
  w_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

// One state serves all modules. A module's callbacks leave their answers here, so callers reset
// the fields they will read before making the call.
TAutoCompCallState& AutoCompState() {
  static TAutoCompCallState state;
  return state;
}

// The earlier value is kept rather than assumed true, so nested guards unwind correctly and an
// inner one can't re-enable linking too early.
TAutoCompLinkBlock::TAutoCompLinkBlock() : previous_(AutoCompState().LinkAllowed) {
  AutoCompState().LinkAllowed = false;
}
TAutoCompLinkBlock::~TAutoCompLinkBlock() { AutoCompState().LinkAllowed = previous_; }

// Going through QString upper-cases letters outside ASCII as well, which a bytewise conversion of
// UTF-8 would miss.
std::string AutoCompUpper(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}

// ------------------------------------------------------------ the module

TAutoCompModule::TAutoCompModule() { Record.Module = &Record; }

TAutoCompModule::~TAutoCompModule() {
  Unload();
  // The models go silently; their blocks are detached by the caller.
  models_.clear();
}

// The handle is compared with the records of the modules the holder lists and is never
// dereferenced, so an unknown or stale pointer gives null.
TAutoCompModule* TAutoCompModule::FromHandle(void* handle) {
  if (!handle) return nullptr;
  for (TAutoCompModule* module : AutoCompHolder().Modules())
    if (static_cast<void*>(&module->Record) == handle) return module;
  return nullptr;
}

// A function name may carry options after its first slash: "build/fast/x" resolves "build" and
// keeps "fast/x" as options. The suffix is cut in both slots because it is no part of the exported
// name.
bool TAutoCompModule::Load(const TDllFunction& function) {
  Unload();
  source_ = TDllFunction();
  TDllFunction bind = function;
  for (int slot = 0; slot < 2; ++slot) {
    TDllFunctionPair& pair = bind.Slot(slot);
    const std::string name = DualStringText(pair.Func).toStdString();
    const size_t slash = name.find('/');
    if (slash != std::string::npos) pair.Func.SetUtf8(name.substr(0, slash));
  }
  {
    // The options of the slot the call uses win.
    const std::string callName = DualStringText(function.CallSlot().Func).toStdString();
    const size_t slash = callName.find('/');
    options_ = slash == std::string::npos ? std::string() : callName.substr(slash + 1);
  }
  TDllFunction held;
  void* handle = nullptr;
  bool incompatible = false;
  std::string path;
  void* address = nullptr;
  // A throwing Resolve counts as a missing address. The handle may already be set by then, so it
  // is still released below.
  try {
    address = held.Resolve(bind, handle, &incompatible, &path);
  } catch (...) {
    address = nullptr;
  }
  // The names are stored before the error checks because LoadErrorText builds its messages from
  // them after a failed load.
  libraryFile_.Set(DualStringText(held.CallSlot().File).toStdString());
  libraryPath_ = QString::fromStdString(path);
  libraryPathUC_ = FileNameInUpperCase(libraryPath_);
  funcName_.Set(DualStringText(held.CallSlot().Func).toStdString());
  funcWithOptions_.Set(options_.empty() ? funcName_.Utf8() : funcName_.Utf8() + "/" + options_);
  source_ = function;
  describedAs_ = function.Describe();
  // An incompatible library is reported like one that did not load, with bit 1; a library lacking
  // the function sets bit 2. Both paths give the handle back, so library_ stays null after a
  // failure.
  if (!handle || incompatible) {
    ReleaseModelLibrary(handle);
    loadErrors_ |= 1;
    return false;
  }
  if (!address) {
    ReleaseModelLibrary(handle);
    loadErrors_ |= 2;
    return false;
  }
  library_ = handle;
  function_ = reinterpret_cast<ZPX_COMPMODULEFUNC>(address);
  // The module's own function gets INIT first, bypassing any link. Unload has cleared the old
  // link, so a link found afterwards was made during this very call.
  CallModule(ZPX_COMPM_INIT, nullptr, false);
  if (linkFunction_ && !linkInitialised_) {
    // The linked function gets its own INIT, with further linking switched off meanwhile. The flag
    // set afterwards is what entitles it to a CLEANUP in DropLink.
    TAutoCompLinkBlock noLink;
    CallModule(ZPX_COMPM_INIT, nullptr, true);
    linkInitialised_ = true;
  }
  // Asked last and through the link, so the stored bits are those of the function that will really
  // serve the calls.
  optionBits_ = CallModule(ZPX_COMPM_GETOPTIONS, nullptr, true);
  return true;
}

// CLEANUP has to run while the function pointer and its library are still held. The library is
// released only after both fields are cleared, so nothing here points into it afterwards.
void TAutoCompModule::DropLink(bool cleanup) {
  if (cleanup && linkFunction_ && linkInitialised_) CallModule(ZPX_COMPM_CLEANUP, nullptr, true);
  linkFunction_ = nullptr;
  linkInitialised_ = false;
  void* library = linkLibrary_;
  linkLibrary_ = nullptr;
  ReleaseModelLibrary(library);
  linkFile_.Set(std::string());
  linkFunc_.Set(std::string());
  linkDataFile_.Set(std::string());
}

void TAutoCompModule::Unload() {
  // The link goes first: CallModule returns 0 at once when function_ is null, so clearing that
  // earlier would silently skip the linked function's CLEANUP too.
  DropLink(true);
  if (library_ && function_) CallModule(ZPX_COMPM_CLEANUP, nullptr, false);
  function_ = nullptr;
  void* library = library_;
  library_ = nullptr;
  ReleaseModelLibrary(library);
  // Clears bits 1 and 2, so a new Load starts without the errors of the previous one.
  loadErrors_ &= ~3;
}

void TAutoCompModule::RefreshRecord(bool useLink) {
  // With a link, the file, function and data file are those of the linked module, while the
  // handle, the model count and the format stay this module's. The linked function therefore works
  // on this module's models.
  const bool linked = useLink && linkFunction_;
  Record.Module = &Record;
  const TCompText& file = linked ? linkFile_ : libraryFile_;
  const TCompText& func = linked ? linkFunc_ : funcName_;
  const TCompText& data = linked ? linkDataFile_ : DataFile;
  // These pointers are borrowed from the text members, which can change between calls. CallModule
  // therefore refills the record before each call.
  Record.DllFullPathA = file.A();
  Record.DllFullPathW = file.W();
  Record.DllFuncNameA = func.A();
  Record.DllFuncNameW = func.W();
  Record.NModelsSlot = 0;
  Record.NModels = ModelCount();
  Record.DataFileA = data.A();
  Record.DataFileW = data.W();
  Record.ModelFormatA = Format.A();
  Record.ModelFormatW = Format.W();
}

int32_t TAutoCompModule::CallModule(int32_t mode, void* data, bool useLink) {
  TAutoCompCallState& state = AutoCompState();
  state.InitInProgress = mode == ZPX_COMPM_INIT;
  // Even a linked call needs the module's own function; without it the answer is 0 and nothing is
  // called.
  if (!function_) {
    state.InitInProgress = false;
    return 0;
  }
  // A module may call back into code that calls another module. Saving the outer one here and
  // restoring it below keeps ModuleBeingCalled right for nested calls.
  TAutoCompModule* previous = state.ModuleBeingCalled;
  TFPState fp;
  TBFStack& stack = BFStack();
  stack.Push(ServiceRootSystem(), nullptr, fp);
  state.ModuleBeingCalled = this;
  RefreshRecord(useLink);
  // The same condition as in RefreshRecord, so the function called and the names in the record
  // belong together.
  const ZPX_COMPMODULEFUNC target = useLink && linkFunction_ ? linkFunction_ : function_;
  // The guard passes a single context pointer to a captureless lambda, so the arguments and the
  // result travel in this struct.
  struct TCompModuleCallArgs {
    ZPX_COMPMODULEFUNC Target;
    int32_t Mode;
    ZPX_COMPMODULEDATA* Record;
    void* Data;
    int32_t Result;
  } call{target, mode, &Record, data, 0};
  // Counted after the push, so it includes this call's entry. With 3 entries before, depth is 4;
  // if a crash leaves 6, the stack is cut to 4 and the pop brings it back to 3.
  const int32_t depth = stack.Count();
  TModelFault fault;
  const bool failed = !RunGuarded(
      [](void* context) {
        auto* args = static_cast<TCompModuleCallArgs*>(context);
        args->Result = args->Target(args->Mode, args->Record, args->Data);
      },
      &call, fault);
  const int32_t result = call.Result;
  // A crash jumped over the pops of nested calls: the module's own entry
  // is on top again.
  if (stack.Count() > depth) stack.Truncate(depth);
  stack.Pop(fp);
  state.ModuleBeingCalled = previous;
  state.InitInProgress = false;
  // The shared state is restored before the report, and the 0 matters because ReportException
  // returns when there is no engine host.
  if (failed) {
    ReportException(mode);
    return 0;
  }
  return result;
}

std::string TAutoCompModule::LoadErrorText() const {
  const std::string file = libraryFile_.Utf8();
  if (loadErrors_ & 1) {
    if (file.empty()) {
      const char* items[] = {"%s", "x86-64", "%NAME", describedAs_.c_str(), nullptr};
      return AcmMessage("NoDllForPlatform",
                        u"Не указана библиотека (DLL) для платформы %s\n(%NAME)", items);
    }
    // The path is empty when the library could not be resolved to one; the name from the reference
    // is shown instead.
    const std::string path = libraryPath_.isEmpty() ? file : libraryPath_.toStdString();
    const char* items[] = {"%s", path.c_str(), nullptr};
    // A file that exists but was refused, for instance as incompatible, is a load error; otherwise
    // the message says that it is missing.
    if (IsRegularFilePath(libraryPath_))
      return AcmMessage("DllLoadError", u"Ошибка загрузки библиотеки:\n%s", items);
    return AcmMessage("DllDoesntExist", u"Файл библиотеки не существует:\n%s", items);
  }
  if (loadErrors_ & 2) {
    const std::string path = libraryPath_.toStdString();
    const char* items[] = {"%NAME", funcName_.A(), "%s", path.c_str(), nullptr};
    return AcmMessage("DllFuncNotExported",
                      u"Функция \"%NAME\" не экспортирована в библиотеке\n%s", items);
  }
  return std::string();
}

void TAutoCompModule::ReportException(int32_t mode) {
  // Mode 9 reads "ZPX_COMPM_COMPILE (9)", while mode 4, which has no name, reads "4".
  const char* name = AcmModeName(mode);
  const std::string modeText =
      name ? std::string(name) + " (" + std::to_string(mode) + ")" : std::to_string(mode);
  const char* items[] = {"%MODE", modeText.c_str(), "%MODULE", libraryFile_.A(), "%FUNCTION",
                         funcName_.A(), nullptr};
  MessageServices()->MessageBox(
      "Messages", "AutocompModuleException",
      u"Функция модуля автокомпиляции в режиме %MODE\nвызвала неустранимую ошибку.\n"
      u"Модуль: %MODULE\nФункция: %FUNCTION",
      nullptr, kAcmErrorIcon, items);
  if (TEngineHost* host = EngineHost()) host->EndProgram(1);
}

std::string TAutoCompModule::IdentityText(bool spaced) const {
  return funcWithOptions_.Utf8() + (spaced ? " @ " : "@") + libraryFile_.Utf8();
}

bool TAutoCompModule::LinkAvailableModule(const std::string& format) {
  const std::string wanted = format.empty() ? Format.Utf8() : format;
  // The old link is cleaned up and dropped before the search, so a search that finds nothing
  // leaves the module unlinked.
  DropLink(true);
  // Acquiring a candidate can load it and run its INIT; linking stays disallowed for the whole
  // search.
  TAutoCompLinkBlock noLink;
  TAutoCompHolder& holder = AutoCompHolder();
  for (int32_t i = 0; i < holder.Count(); ++i) {
    TAvailableMethod* entry = holder.Get(i);
    if (!entry->Enabled || !entry->UsableHere || entry->FormatName != wanted) continue;
    // Skips the module's own description, which would otherwise link it to itself.
    if (entry->Function.SameAs(source_)) continue;
    TAutoCompModule* other = holder.AcquireModule(entry->Function);
    if (!other) continue;
    bool linked = false;
    // A candidate is taken when it answers SETUPISOK with a nonzero value. The first one in holder
    // order wins.
    if (other->function_ && other->CallModule(ZPX_COMPM_SETUPISOK, nullptr) != 0) {
      // The link takes its own hold on the library, because the candidate is released below and
      // may then be unloaded. The texts are copied for the same reason.
      linkLibrary_ = LoadModelLibrary(other->libraryPath_, nullptr, nullptr);
      if (linkLibrary_) {
        linkFunction_ = other->function_;
        linkFile_ = other->libraryFile_;
        linkFunc_ = other->funcName_;
        linkDataFile_ = other->DataFile;
        // Load sends the linked function its INIT once the module's own INIT has returned.
        linkInitialised_ = false;
        linked = true;
      }
    }
    holder.ReleaseModule(other);
    if (linked) return true;
  }
  return false;
}

// ------------------------------------------------------------ models

TAutoCompModel* TAutoCompModule::FindModel(const std::string& name) const {
  // Upper-cased names are compared, so "Main" and "MAIN" find the same model.
  const std::string key = AutoCompUpper(name);
  for (const auto& model : models_)
    if (model->NameUC.Utf8() == key) return model.get();
  return nullptr;
}

TAutoCompModel* TAutoCompModule::GetModel(int32_t index) const {
  return index >= 0 && index < ModelCount() ? models_[static_cast<size_t>(index)].get() : nullptr;
}

// Only addresses are compared, so a pointer to a model already deleted can be tested here; it
// gives -1.
int32_t TAutoCompModule::IndexOfModel(const TAutoCompModel* model) const {
  for (size_t i = 0; i < models_.size(); ++i)
    if (models_[i].get() == model) return static_cast<int32_t>(i);
  return -1;
}

// Destroys the model without telling the module. DetachBlock makes the module calls first, and
// pointers to the model are invalid afterwards.
void TAutoCompModule::DeleteModel(TAutoCompModel* model) {
  models_.erase(std::remove_if(models_.begin(), models_.end(),
                               [model](const auto& m) { return m.get() == model; }),
                models_.end());
}

TAutoCompModel* TAutoCompModule::AttachModel(bool partOfLoad, const std::string& modelName,
                                             QStringList* loadErrors, int32_t reason,
                                             TBlock* block, const std::string& altName) {
  // Working copies, because the module may answer with a different model, whose names replace
  // these.
  std::string name = modelName;
  std::string alt = altName;
  TCompText nameText, nameUC, altText, fileText;
  nameText.Set(name);
  nameUC.Set(AutoCompUpper(name));
  altText.Set(alt);
  // The file being read, when the block comes from one.
  fileText.Set(std::string());
  // The request points into the local texts above, which must stay unchanged until the call
  // returns.
  ZPX_COMPCANATTACHBLKDATA ask{};
  ask.ModelNameA = nameText.A();
  ask.ModelNameW = nameText.W();
  ask.ModelNameUCA = nameUC.A();
  ask.ModelNameUCW = nameUC.W();
  ask.AltModelNameA = altText.A();
  ask.AltModelNameW = altText.W();
  ask.Block = block;
  ask.AttachReason = reason;
  ask.ChangeModel = 0;
  ask.BlockFileA = loadErrors ? fileText.A() : nullptr;
  ask.BlockFileW = loadErrors ? fileText.W() : nullptr;
  ask.LoadSingleBlock = partOfLoad ? 0 : 1;
  TAutoCompCallState& state = AutoCompState();
  // Cleared so that a replacement name left by an earlier call isn't taken for an answer to this
  // one.
  state.DifferentModelRequested = false;
  const int32_t answer = CallModule(ZPX_COMPM_CANATTACHBLK, &ask);
  const bool refused = answer != 0;
  const std::string fullName = block ? block->GetFullName() : std::string();
  if (refused) {
    // During a load, refusals are collected in the list instead of interrupting with message
    // boxes. Otherwise a box is shown, except for answer 2, which refuses silently.
    if (loadErrors) {
      const char* items[] = {"%PREFIX", fullName.c_str(), "%NAME", name.c_str(), nullptr};
      loadErrors->append(QString::fromStdString(
          AcmMessage("CantAttachModel", u"%PREFIX: невозможно подключить модель \"%NAME\"", items)));
    } else if (answer != 2) {
      const char* items[] = {"%NAME", name.c_str(), "%BLOCK", fullName.c_str(), nullptr};
      MessageServices()->MessageBox("Messages", "CantAttachModel",
                                    u"Невозможно подключить модель \"%NAME\"\nк блоку %BLOCK",
                                    nullptr, kAcmErrorIcon, items);
    }
  }
  // Both signs are needed: the flag in the request and the names left in the shared state. The
  // replacement is honoured whatever the answer was.
  if (ask.ChangeModel != 0 && state.DifferentModelRequested) {
    name = state.DifferentName;
    alt = state.DifferentAlt;
  }
  TAutoCompModel* model = FindModel(name);
  const bool created = model == nullptr;
  if (created) {
    // The model is in the list before MODELINIT, so the module's record already counts it and
    // callbacks can find it.
    models_.push_back(std::make_unique<TAutoCompModel>(this, name, alt));
    model = models_.back().get();
  }
  // Added before the calls below, so the model record they receive already counts this block.
  if (block) model->AddBlock(block);
  model->RefreshRecord();
  if (created) {
    // A new model gets MODELINIT, then MODELPOSTINIT, then ATTACHBLOCK; an existing one gets just
    // the last. The record is refreshed before each call because the previous one may have changed
    // the names.
    CallModule(ZPX_COMPM_MODELINIT, model->RefreshRecord());
    ZPX_COMPMPOSTINITDATA post{};
    post.Model = model->RefreshRecord();
    post.AttachReason = reason;
    post.BlockFileA = loadErrors ? fileText.A() : nullptr;
    post.BlockFileW = loadErrors ? fileText.W() : nullptr;
    CallModule(ZPX_COMPM_MODELPOSTINIT, &post);
  }
  // A refusal skips the ATTACHBLOCK notice alone; the model is still returned with the block in
  // its list.
  if (!refused) {
    ZPX_COMPBLOCKOPDATA op{};
    op.Model = model->RefreshRecord();
    op.Block = block;
    op.AttachReason = reason;
    CallModule(ZPX_COMPM_ATTACHBLOCK, &op);
  }
  return model;
}

void TAutoCompModule::DetachBlock(TAutoCompModel* model, TBlock* block) {
  // List membership is tested before HasBlock, so a model that is already gone is never
  // dereferenced.
  if (!model || IndexOfModel(model) < 0 || !model->HasBlock(block)) return;
  ZPX_COMPBLOCKOPDATA op{};
  op.Model = model->RefreshRecord();
  op.Block = block;
  op.AttachReason = 0;
  CallModule(ZPX_COMPM_DETACHBLOCK, &op);
  // The last block is still listed while the module cleans up the model. With two blocks, only
  // DETACHBLOCK is sent and the model stays; with one, MODELCLEANUP follows and the model is
  // deleted, leaving the caller's pointer invalid.
  if (model->Blocks.size() == 1) CallModule(ZPX_COMPM_MODELCLEANUP, model->RefreshRecord());
  model->RemoveBlock(block);
  if (model->Blocks.empty()) DeleteModel(model);
}

void TAutoCompModule::DetachBlock(const std::string& modelName, TBlock* block) {
  // An unknown name gives a null model, which the other overload ignores.
  DetachBlock(FindModel(modelName), block);
}

void TAutoCompModule::CompileModels(bool rebuild) {
  std::vector<ZPX_COMPMODELDATA*> invalid;
  for (const auto& model : models_) {
    ZPX_COMPMODELDATA* record = model->RefreshRecord();
    if (record->Valid == 0) invalid.push_back(record);
  }
  ZPX_COMPILEDATA data{};
  // COMPILE is sent even when every model is valid, with a null list and a zero count. The listed
  // records belong to the models, so the models must outlive the call.
  data.InvalidModels = invalid.empty() ? nullptr : invalid.data();
  data.IMCount = static_cast<int32_t>(invalid.size());
  data.Rebuild = rebuild ? 1 : 0;
  CallModule(ZPX_COMPM_COMPILE, &data);
  // The forced state is dropped for all models, whatever the module answered.
  for (const auto& model : models_) model->ForceCompile = false;
}

int32_t TAutoCompModule::ExportImportUIData(bool exportData, const std::string& category,
                                            const std::string& modification, bool onlyNew,
                                            void* storage, const std::string& file,
                                            int32_t format) {
  TCompText cat, mod, identity, fileText;
  cat.Set(category);
  mod.Set(modification);
  identity.Set(IdentityText(false));
  fileText.Set(file);
  ZPX_COMPEXPIMPUIDATA data{};
  data.Export = exportData ? 1 : 0;
  data.CategoryA = cat.A();
  data.CategoryW = cat.W();
  data.ModificationA = mod.A();
  data.ModificationW = mod.W();
  data.OnlyNew = onlyNew ? 1 : 0;
  data.Storage = storage;
  data.ModuleStringA = identity.A();
  data.ModuleStringW = identity.W();
  data.FileA = fileText.A();
  data.FileW = fileText.W();
  data.Format = format;
  // Preset to 1, so that value is returned when the module has no function or leaves the field
  // alone. The call's own answer is ignored.
  data.Result = 1;
  CallModule(ZPX_COMPM_EXPIMPUIDATA, &data);
  return data.Result;
}
