#pragma once
// Parts of a block or subsystem text that other libraries above the scheme
// files own: the model's private data and model description (engine) and
// the print layout. Each installs its hooks at start-up. Without them the
// readers skip those sections and the writers leave them out.

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TMacroBlock;
class TTextFileStack;
class TTranslTextList;
struct TBlockTranslation;
struct TDllLoadParams;
struct TLoadParameters;

class TBlockModelTextHooks {
 public:
  virtual ~TBlockModelTextHooks();
  // The private data sections written after the "dll" line.
  virtual bool SaveModelTextData(TBlock* block, TBaseIO* stream, int32_t level) = 0;
  // Applies the collected model description once the body is read.
  virtual void SetModelFromLoadData(TBlock* block, bool keepIds, TDllLoadParams& data,
                                    TTextFileStack& reader) = 0;
  // The block's name changed by translation.
  virtual void BlockRenamed(TBlock* block, const std::string& oldName) {}
  // The model's own texts in a translation pass, with the translation
  // context published for the service functions; true when a text changed.
  virtual bool TranslateModelTexts(TBlock* block, TTranslTextList* table, bool collect,
                                   TBlockTranslation* record) {
    return false;
  }
};

class TPrintLayoutTextHooks {
 public:
  virtual ~TPrintLayoutTextHooks();
  virtual bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream, int32_t level) = 0;
  // Reads the section whose first line ("print") is current.
  virtual void LoadPrintLayout(TMacroBlock* subsystem, TTextFileStack& reader) = 0;
};

// The installed hooks (not owned), or null.
TBlockModelTextHooks* InstallBlockModelTextHooks(TBlockModelTextHooks* hooks);
TBlockModelTextHooks* BlockModelTextHooks();
TPrintLayoutTextHooks* InstallPrintLayoutTextHooks(TPrintLayoutTextHooks* hooks);
TPrintLayoutTextHooks* PrintLayoutTextHooks();
