#include "shell/program_hosts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "connections/bus_end_index.h"
#include "connections/conn_class_text.h"
#include "connections/conn_change_notices.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_hosts.h"
#include "execution/engine_host.h"
#include "execution/engine_model_gate.h"
#include "execution/model_attach.h"
#include "execution/run_engine_host.h"
#include "execution/scheme_lock.h"
#include "foundation/binary_values.h"
#include "foundation/long_uid.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_line_writers.h"
#include "foundation/unique_names.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_text_services.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/dyn_var_listing.h"
#include "scheme/object_class_list.h"
#include "scheme/scheme_program_services.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "scheme/text_rect_pool.h"
#include "scheme_files/insertion_class_merge.h"
#include "scheme_files/insertion_classes.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/subsystem_print_layout.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_prop_edit.h"
#include "service_api/text_rect_hooks.h"
#include "shell/converting_value_transfer.h"
#include "shell/dyn_var_name_listing.h"
#include "shell/program_block_creation.h"
#include "shell/program_block_storage.h"
#include "shell/program_scheme_services.h"
#include "shell/program_service_window_hooks.h"
#include "shell/program_settings.h"
#include "shell/program_values_host.h"
#include "shell/var_set_comp_block_vars.h"
#include "variables/builtin_var_kinds.h"
#include "variables/value_transfer_services.h"
#include "variables/var_type_words.h"

namespace {

// The scheme's counter of long ids is the program's: a whole scheme read
// sets it, so that ids handed out afterwards never repeat the scheme's, and
// a whole scheme written carries it. The other sections (languages, global
// parameters, class filters, pictures) keep the readers and writers of
// their owners below the shell.
class TProgramSchemeFileParts : public TSchemeFileParts {
 public:
  bool LoadTransId(const char* hexText) override {
    std::string_view rest = hexText ? hexText : "";
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) return true;
    rest.remove_prefix(start);
    const std::string hex(rest.substr(0, rest.find_first_of(" \t\r\n")));
    if (!hex.empty()) LongUidFromHex(ProgramLongUidCounter(), hex);
    return true;
  }
  bool SaveTransId(TBaseIO* stream) override {
    const std::string hex = LongUidToHex(ProgramLongUidCounter());
    if (hex.empty()) return true;
    return IOWriteIndentedLine(stream, "transid " + hex, 0) && IOWriteLineBreak(stream);
  }
};

// A block's text rectangle is its simple appearance's pooled text box.
class TProgramBlockTextRectHooks : public TBlockTextRectHooks {
 public:
  bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params,
                    TTextRectLook& shape) override {
    if (!look || look->TextRect.IsEmpty()) return false;
    params = *look->TextRect.Params();
    shape.Width = look->Width;
    shape.Height = look->Height;
    shape.Translate = look->Translate;
    return true;
  }
  TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params,
                                      const TTextRectLook& shape) override {
    auto look = std::make_unique<TBlockSimpleDispParams>();
    look->TextRect.Assign(params);
    look->Width = shape.Width;
    look->Height = shape.Height;
    look->Translate = shape.Translate;
    return look.release();
  }
};

// A connection's ends changed: the connections of the subsystem with an
// end on it (a bus) bind those ends again. Only they are told: the others'
// link state and the blocks' connection lists stay as the link compilation
// left them, since the notice also comes while the links are compiled for
// a run. A connection whose answer changes the ends of the one being told
// about would send the same notice again; such a notice is dropped while
// that connection's notice is being delivered, so the exchange always ends.
// The ends on buses are found in a kept index, built again only after ends
// on buses changed: the notices of a whole compilation, and the changes of
// one bus after another, walk the subsystem at most once.
class TProgramConnChangeReceiver : public TConnChangeReceiver {
 public:
  void ConnChanged(TMacroBlock* parent, TPlainConnection* connection) override {
    Deliver(parent, connection);
  }

  void ConnsChanged(const TGatheredConnNotices& notices) override {
    for (const auto& [parent, connection] : notices)
      Deliver(parent, static_cast<TPlainConnection*>(connection));
  }

 private:
  void Deliver(TMacroBlock* parent, TPlainConnection* connection) {
    // Only a bus has ends of other connections on it: any other change
    // concerns nobody else, and the subsystem is not walked for it.
    if (!parent || !connection || connection->GetKind() != cnkBus) return;
    if (std::find(delivering_.begin(), delivering_.end(), connection) != delivering_.end())
      return;
    delivering_.push_back(connection);
    struct TPopDelivered {
      std::vector<TPlainConnection*>& list;
      ~TPopDelivered() { list.pop_back(); }
    } pop{delivering_};
    if (!parent->NoticesOn()) return;
    // One index a thread: schemes opened apart keep theirs apart.
    static thread_local TBusEndIndex index;
    const std::vector<TPlainConnection*>* found = index.ConnsOnBus(parent, connection->RuntimeId);
    if (!found) return;
    // Copied first: an answer may change ends on buses and the index with them.
    std::vector<TPlainConnection*> onIt;
    for (TPlainConnection* c : *found)
      if (c != connection && c->RefersToBus(connection->RuntimeId)) onIt.push_back(c);
    for (TPlainConnection* c : onIt) c->ConnChanged(connection, nullptr);
  }

  std::vector<TPlainConnection*> delivering_;
};


// A connection's classes in its text: written while the scheme uses
// classes, in the form blocks use; read entries are mapped through the
// classes of the file being read, unknown ones dropped.
class TProgramConnClassText : public TConnClassTextHooks {
 public:
  bool ClassesInUse() override { return SchemeProgramServices().ObjectClassesOn(); }
  std::string ToText(const TObjectClassList& classes) override { return classes.ToText(true); }
  void FromText(TTextFileStack& reader, const char*& cursor, void* classHolder,
                TObjectClassList& classes) override {
    classes.FromText(reader, cursor, static_cast<const TObjectClassLookup*>(classHolder));
  }
};

}  // namespace

void InstallProgramLogicHosts() {
  // The calculation thread, the window's painting and threads of models all
  // call into blocks; the scheme lock keeps them apart. Made once: a lock
  // in use is never replaced.
  if (!SB_Exists()) SB_Create();
  InstallInterfaceTextServices();
  RegisterBuiltInVarKinds();
  InstallConnectionKinds();
  InstallPictureLibraryHooks();
  // The binary forms of pictures, appearances, print layouts and groups:
  // binary schemes are read and written without windows too.
  InstallProgramBlockStorage();
  // The gate brings the private-data services, the delayed calls and the
  // engine's scheme hooks with it.
  InstallEngineModelGate();
  InstallModelDetachOnBlockDestroy(true);
  // The calculation's state as the run control keeps it; the main window
  // puts its own host (derived from this one) in place when it is built.
  static TRunEngineHost runEngineHost;
  if (dynamic_cast<TRunEngineHost*>(EngineHost()) == nullptr)
    InstallEngineHost(&runEngineHost);
  // Auto-compiled models and the model side of blocks in scheme texts.
  InstallAutoCompModelHooks(true);
  // The subsystems' print layouts in scheme texts, and the one undo store
  // that models, global parameters and connection edits record into.
  InstallSubsystemPrintLayoutText();
  InstallUndoStoreHosts();
  InstallProgramBlockCreation();
  // The values models read by kind, as far as they need no window; the
  // main window's host (derived from this one) stays when it is there.
  if (dynamic_cast<TProgramSettingsValueHost*>(ProgramValueHost()) == nullptr)
    InstallProgramValueHost(&ProgramSettingsValueHost());
  // The sections the program writes itself (the counter of long ids), the blocks' text
  // rectangles and the notices between connections and buses: the scheme's
  // own logic, the same with windows and without.
  static TProgramSchemeFileParts fileParts;
  static TProgramBlockTextRectHooks textRects;
  static TProgramConnChangeReceiver connChanges;
  InstallSchemeFileParts(&fileParts);
  InstallBlockTextRectHooks(&textRects);
  InstallConnChangeReceiver(&connChanges);
  InstallSchemeProgramServices(&ProgramSchemeServices());
  // The variables' own services: the dynamic variables' names, the
  // variables of compiled blocks, the converting value transfer, and the
  // object classes of connections in scheme texts and of inserted blocks.
  static TDynVarNameListing dynVars;
  static TVarSetCompBlockVars compBlockVars;
  static TConvertingValueTransfer valueTransfer;
  static TProgramConnClassText connClassText;
  static TSchemeInsertionClasses insertionClasses;
  InstallDynVarListing(&dynVars);
  InstallCompBlockVarsFactory(&compBlockVars);
  InstallVarValueTransfer(&valueTransfer);
  InstallConnClassTextHooks(&connClassText);
  InstallInsertionClassHooks(&insertionClasses);
  // The main window's hooks (derived from these) stay when it is there.
  if (dynamic_cast<TProgramServiceWindowHooks*>(ServiceWindowHooks()) == nullptr)
    InstallServiceWindowHooks(&ProgramServiceWindowHooks());
}

void SetUpProgramLogicAfterSettings() {
  // The general words and the variable types' words of the language.
  TranslateGeneralWords();
  TranslateVarTypeWords();
  // The undo store holds as many steps as the settings say, for the edits
  // that models record as much as for the user's.
  const int32_t undoSize = ProgramSettings.UndoBufferSize > 0 ? ProgramSettings.UndoBufferSize : 0;
  if (SysUndoHolder().Capacity != undoSize) SysUndoHolder().SetSize(undoSize);
  SysUndoHolder().MergeEnabled = ProgramSettings.StackUndo;
}
