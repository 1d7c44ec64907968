#pragma once
// Parts of a block or subsystem text that other libraries own: the picture
// and the simple appearance (picture library), the model's private data
// and model description (engine) and the print layout (editor). Each installs its hooks at
// start-up. Without them the readers skip those sections and the writers
// leave them out.

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TGraphContainer;
class TBlockSimpleDispParams;
class TMacroBlock;
class TTextFileStack;
class TTranslTextList;
struct TBlockTranslation;
struct TDllLoadParams;
struct TLoadParameters;

class TBlockLookTextHooks {
 public:
  virtual ~TBlockLookTextHooks();
  // The "layout" section of a simple appearance for the named block.
  virtual bool SaveSimpleDispText(TBlockSimpleDispParams* params, TBaseIO* stream, int32_t level,
                                  const std::string& blockName) = 0;
  // Reads the section whose first line ("layout") is current; `ok` false
  // stops the block body. Null when nothing was made.
  virtual TBlockSimpleDispParams* LoadSimpleDispText(TTextFileStack& reader,
                                                     const std::string& blockName, bool& ok) = 0;
  // The picture's own text form.
  virtual bool SavePictureText(TGraphContainer* picture, TBaseIO* stream, int32_t level) = 0;
  virtual TGraphContainer* LoadPictureText(TTextFileStack& reader, const char*& cursor,
                                           const std::string& prefix, void* pictures,
                                           bool& ok) = 0;
  // The "bitmaps" section of the pooled bitmaps the picture uses; false
  // when a write failed. Writes nothing when it uses none.
  virtual bool SavePictureBitmapsText(TGraphContainer* picture, TBaseIO* stream) = 0;

  // Translation: the appearance's text and whether it is marked for
  // translation (false when it has none); a copy of the appearance with
  // another text; the picture's own texts.
  virtual bool SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                              bool& translatable) {
    return false;
  }
  virtual TBlockSimpleDispParams* SimpleDispWithText(TBlockSimpleDispParams* params,
                                                     const std::string& text) {
    return nullptr;
  }
  virtual void TranslatePicture(TBlock* block, TGraphContainer* picture, TTranslTextList* table,
                                bool collect, TBlockTranslation* record, bool& changed) {}

  // The pictures a text scheme shares among its blocks: whether they are
  // shared at all, a new empty set, a block's picture added to it (the
  // block keeps it; an equal picture's index comes back; -1 when the
  // picture writes nothing), the "pictures" section of the set, the
  // section read after its "pictures" line into a new set (false when the
  // text ended first), and a set freed.
  virtual bool SharesPictures() const { return false; }
  virtual void* NewPictureSet() { return nullptr; }
  virtual int32_t AddToPictureSet(void* set, TGraphContainer* picture) { return -1; }
  virtual bool SavePictureSet(void* set, TBaseIO* stream, int32_t level) { return true; }
  virtual bool LoadPictureSet(TTextFileStack& reader, void*& set) {
    set = nullptr;
    return false;
  }
  virtual void FreePictureSet(void* set) {}
};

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
TBlockLookTextHooks* InstallBlockLookTextHooks(TBlockLookTextHooks* hooks);
TBlockLookTextHooks* BlockLookTextHooks();
TBlockModelTextHooks* InstallBlockModelTextHooks(TBlockModelTextHooks* hooks);
TBlockModelTextHooks* BlockModelTextHooks();
TPrintLayoutTextHooks* InstallPrintLayoutTextHooks(TPrintLayoutTextHooks* hooks);
TPrintLayoutTextHooks* PrintLayoutTextHooks();
