// A block's model from its text: the library function or the compiler
// module's model, and the private data handed to the model.

#include "service_api/block_model_text_hooks.h"

#include <QStringList>

#include <string>
#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/private_data_framing.h"
#include "foundation/block_data_text.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_text_hooks.h"
#include "service_api/model_text_translation.h"
#include "service_api/program_value_host.h"

namespace {

// The BLOB items the reader collected, in the order of the text (the
// collector keeps the newest first).
std::vector<TBlockDataBlob> BmtCollectedBlobs(TBlockDataTextSave& store) {
  std::vector<TBlockDataBlob> blobs;
  for (TBlockDataTextSaveBLOB* blob = store.FirstBlob; blob; blob = blob->Next) {
    TBlockDataBlob item;
    item.Key1 = blob->Key1;
    item.Key2 = blob->Key2;
    item.InMemory = blob->InMemory;
    if (blob->Size > 0 && blob->StartRead()) {
      item.Bytes.resize(size_t(blob->Size));
      if (!blob->Read(item.Bytes.data(), blob->Size)) item.Bytes.clear();
      blob->EndRead();
    }
    blobs.insert(blobs.begin(), std::move(item));
  }
  return blobs;
}

// An auto-compiled model is usually not built yet when its block is read:
// its data waits in the block's auto-compile parameters and is handed over
// when the compiled function is attached.
void BmtKeepForReattach(TBlock* block, TDllLoadParams& data) {
  TBlockAutoCompParams* params = block->AutoComp;
  if (data.DataSize > 0 && data.Data) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.Data.get());
    params->Bytes.assign(bytes, bytes + data.DataSize);
    params->Flags |= acpSavedData;
  }
  if (data.HasText) {
    params->HasText = true;
    params->Text = data.Text;
    params->Blobs = BmtCollectedBlobs(data.Blobs);
    params->LoadCode = data.LoadContext;
    params->Flags |= acpSavedData;
  }
}

// While a model is set up from the text, the models read the flag its
// reader was opened with; afterwards the value before it again.
class TBmtSetupLoadFlag {
 public:
  explicit TBmtSetupLoadFlag(const TTextFileStack& reader) : before_(ModelSetupLoadFlag()) {
    SetModelSetupLoadFlag(reader.AnsiFlag() ? 1 : 0);
  }
  ~TBmtSetupLoadFlag() { SetModelSetupLoadFlag(before_); }
  TBmtSetupLoadFlag(const TBmtSetupLoadFlag&) = delete;
  TBmtSetupLoadFlag& operator=(const TBmtSetupLoadFlag&) = delete;

 private:
  int32_t before_;
};

class TModelsBlockTextHooks : public TBlockModelTextHooks {
 public:
  bool SaveModelTextData(TBlock* block, TBaseIO* stream, int32_t level) override {
    return SaveDataText(block, stream, level);
  }

  void SetModelFromLoadData(TBlock* block, bool, TDllLoadParams& data,
                            TTextFileStack& reader) override {
    TBmtSetupLoadFlag setupFlag(reader);
    if (data.HasDll) {
      block->Model = data.Model;
    }
    bool attach = true;
    if (data.HasAutoComp && !data.ModelName.empty()) {
      block->AutoCompModule = data.CompilerModule;
      block->AutoCompAltText = data.AltText;
      bool changed = false;
      std::vector<std::string> errors;
      const bool attached = block->AttachAutoCompModel(
          false, data.CompilerModule, data.ModelName, data.AltText, changed,
          AutoCompAttachReason(CurrentLoadContext()), &errors);
      for (const std::string& error : errors) reader.AddError(error);
      if (attached) {
        attach = false;
      } else {
        const TDllFunctionPair& pair = data.CompilerModule.CallSlot();
        const std::string func = DualStringText(pair.Func).toStdString();
        const std::string file = DualStringText(pair.File).toStdString();
        reader.ErrorF("CantAttachAutocompModule",
                      u"Невозможно подключить модуль автокомпиляции:\nФункция: "
                      u"%FUNCTION\nФайл: %MODULE",
                      "%FUNCTION", func.c_str(), "%MODULE", file.c_str());
      }
    } else if (block->AutoComp) {
      block->ReleaseAutoCompModule();
    }
    if (attach && block->Model->IsDefined()) {
      QStringList errors;
      block->AttachDLLFunc(block->Model, false, &errors, nullptr);
      for (const QString& error : errors) reader.AddError(error.toStdString());
    }
    if (!attach && !block->ModelFunc && block->AutoComp) {
      BmtKeepForReattach(block, data);
      return;
    }
    if (!block->ModelFunc) return;
    const std::vector<TBlockDataBlob> blobs = BmtCollectedBlobs(data.Blobs);
    LoadDataText(block, data.HasText != 0, data.Text, &blobs, &reader,
                 reinterpret_cast<const uint8_t*>(data.Data.get()),
                 data.DataSize > 0 ? size_t(data.DataSize) : 0);
  }

  // A name a translation gave is told to the model as any rename is.
  void BlockRenamed(TBlock* block, const std::string& oldName) override {
    BlockCallRename(block, oldName);
  }

  bool TranslateModelTexts(TBlock* block, TTranslTextList* table, bool collect,
                           TBlockTranslation* record) override {
    return TranslateModelTextsOfBlock(block, table, collect, record);
  }
};

}  // namespace

bool InstallBlockModelTextHooksOfModels(bool install) {
  static TModelsBlockTextHooks hooks;
  return InstallBlockModelTextHooks(install ? &hooks : nullptr) == &hooks;
}
