#pragma once
// The working state behind the auto-compilation page of the block property
// dialogs: whether the block's model is built by a compiler module, which
// module, and the name of the model source. The chosen module decides
// which requests the page offers (option bits); every request goes to the
// module, which answers with a model name. A module is acquired only for
// the length of one request. Nothing reaches the block before ApplyToBlock.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/dll_function.h"

class TAutoCompHolder;
class TBlock;
class TStructVar;
struct TVarEditAutoConn;

// Option bits a module answers, the same values as its request codes.
enum : int32_t {
  acoTypedName = 1,  // the source name may be typed; checked by request 1
  acoBrowse = 2,
  acoCreate = 4,
  acoSaveAs = 8,
};

// Builds the variable-set object a module gets with a request for a model
// block (from the dialog's working copies). Installed by the layer that
// owns variable-set objects; without one the module gets none.
class TCompBlockVarsFactory {
 public:
  virtual ~TCompBlockVarsFactory();
  virtual void* Make(const TStructVar* vars, const std::vector<TVarEditAutoConn>* autoConns) = 0;
  virtual void Free(void* object) = 0;
};
TCompBlockVarsFactory* InstallCompBlockVarsFactory(TCompBlockVarsFactory* factory);
TCompBlockVarsFactory* CompBlockVarsFactory();

// Enabling and read-only state of the page's controls.
struct TAutoCompPropControls {
  bool Module = false;     // the module label and list
  bool Source = false;     // the source field enabled
  bool SourceReadOnly = true;
  bool Create = false;
  bool Browse = false;
  bool SaveAs = false;
  bool Setup = false;      // the setup button and the source label
  bool EditorVisible = false;
  bool Editor = false;
};

class TAutoCompPropEdit {
 public:
  // Lists the holder's usable module descriptions.
  explicit TAutoCompPropEdit(TAutoCompHolder& holder);

  // --- What the page shows ---
  QStringList ModuleNames;  // the list; an extra last item for a module without description
  int32_t Selected = -1;
  bool AutocompOn = false;
  std::string Source;            // the source name (UTF-8)
  QString SourceLabel;           // the source field's caption
  QString DefaultSourceLabel;    // set by the page, restored when a module names none

  // --- State ---
  TDllFunction ModuleRef;
  TDllFunction BlockModuleRef;
  int32_t ModuleOptions = 0;
  bool SourceEdited = false;
  bool CompileNeeded = false;
  int32_t BlockKindCode = 0;
  const TStructVar* WorkVars = nullptr;  // the host's working copies (not owned)
  const std::vector<TVarEditAutoConn>* WorkAutoConnections = nullptr;
  bool HasHostForm = false;
  std::string SourceAtLoad;

  // Fills the page from the block. `hasHostForm` tells whether an editor
  // request can close the host.
  void LoadFromBlock(TBlock* block, bool hasHostForm);
  // The module chosen in the list changed (also after loading): the module
  // is asked for its option bits and its label.
  void ModuleChanged();
  void SelectModule(int32_t index);
  // The check box was clicked; switching on with nothing chosen takes the
  // first module.
  void SetAutocompOn(bool on);
  // The user typed a new source name.
  void SourceTyped(const std::string& text);
  // Browse (2), create (4) or save-as (8): sent only when the module
  // offers it; the module's answer, 0 when not sent.
  int32_t RequestFromButton(int32_t code);
  // Sends request `code` to the module; the module's answer (0 when no
  // working module could be had). A new name from the module becomes the
  // source name.
  int32_t ExecModuleFunction(int32_t code);
  // False keeps the host open: a typed name the module refuses.
  bool Validate();
  // The module's own setup; false with the module's load-error text when
  // it has no function.
  bool RunModuleSetup(std::string& errorText);
  // On the host's OK: attach the module's model or release the block's
  // auto-compilation. CompileNeeded tells whether a model was attached.
  void ApplyToBlock(TBlock* block);

  TAutoCompPropControls Controls() const;
  bool ModuleUsable() const;

  // 1 subsystem, 2 model block, 4 input block, 8 output block, 64 bus port
  // block, 0 other kinds.
  static int32_t KindCode(int32_t kind);

 private:
  TAutoCompHolder& holder_;
};
