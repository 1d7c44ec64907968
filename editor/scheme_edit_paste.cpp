// Pasting clipboard items into a subsystem (TSchemeEditCommands).

#include "scheme_files/pasted_ends_rebinding.h"
#include "editor/insertion_class_snapshot.h"
#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "foundation/global_data_directory.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/selected_objects.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/program_value_host.h"

namespace {

constexpr int32_t kManualInsertPaste = 5;

// The children and connections a subsystem had before a paste: a read
// puts its objects at the ends of the lists, so whatever follows the last
// child and the last connection of before came with the paste. The
// scheme's classes too, since pasted objects may bring classes of their
// own.
class TPasteBaseline {
 public:
  explicit TPasteBaseline(TMacroBlock* system)
      : lastBlock_(system->LastChild), lastConn_(system->LastConn) {
    classes_.Assign(SchemeClasses());
  }
  // Removes every object the paste added, also one a failed read left
  // half made, and the classes it brought.
  void RemoveAdded(TMacroBlock* system) const {
    SchemeClasses().Assign(classes_);
    system->DeselectAll();
    for (TBlock* b = FirstAdded(system->FirstChild, lastBlock_); b; b = b->Next) b->SetSelected(1);
    for (TConnection* c = FirstAdded(system->FirstConn, lastConn_); c; c = c->Next)
      c->SetSelected(1);
    system->DeleteSelectedFast();
    system->DeselectAll();
  }

 private:
  // The object after `last` in the list starting at `first`; the whole
  // list when there was none before. A list that lost `last` meanwhile
  // keeps nothing of before that can be told apart: nothing is taken then.
  template <class TObject>
  static TObject* FirstAdded(TObject* first, const TObject* last) {
    if (!last) return first;
    for (TObject* o = first; o; o = o->Next)
      if (o == last) return o->Next;
    return nullptr;
  }

  const TBlock* lastBlock_;
  const TConnection* lastConn_;
  TObjectClassHolder classes_;
};

// The paste flag is set while the objects are read; a model or compiler
// module may clear it to cancel. It is cleared again however the read ends.
class TPasteFlagHold {
 public:
  TPasteFlagHold() { SetServicePasteFlag(1); }
  ~TPasteFlagHold() { SetServicePasteFlag(0); }
  TPasteFlagHold(const TPasteFlagHold&) = delete;
  TPasteFlagHold& operator=(const TPasteFlagHold&) = delete;
};

}  // namespace

TPasteOutcome TSchemeEditCommands::PasteItems(
    const QByteArray& data, std::string* source, bool* singleBlock,
    const std::function<void(const std::string&)>& place) {
  if (source) source->clear();
  if (singleBlock) *singleBlock = true;
  if (!system_ || !host_.EditMode()) return TPasteOutcome::Refused;
  // Pasted objects may bring classes the scheme has not got yet.
  const TInsertionClassSnapshot classesBefore;
  GlobalDataDirectory.Clear();
  const TPasteBaseline baseline(system_);
  TConnPointPasteAuxList ends;
  std::string id;
  bool single = true;
  bool ok = false;
  bool cancelled = false;
  {
    TPasteFlagHold flag;
    BeginCompilerModulePaste();
    try {
      ok = PasteItemsData(system_, data, true, &id, ends.Records(), &single);
    } catch (...) {
      ok = false;
    }
    EndCompilerModulePaste();
    cancelled = ServicePasteFlag() == 0;
  }
  if (!ok || cancelled) {
    ends.Clear();
    baseline.RemoveAdded(system_);
    GlobalDataDirectory.Clear();
    if (!ok) {
      ClipboardErrorMsg();
      return TPasteOutcome::ReadFailed;
    }
    host_.UpdateMainControls();
    return TPasteOutcome::Cancelled;
  }
  if (source) *source = id;
  if (singleBlock) *singleBlock = single;
  if (place) place(id);
  RebindPastedEnds(system_, id, ends);
  // The classes come before the undo step, so that redo brings the objects
  // back as the paste left them.
  ObjectClassesOfNewBlock(nullptr);
  if (SysUndoHolder().Enabled()) UndoMerge(classesBefore.Classes());
  host_.CompileModelsIfNeeded();
  Modified(ckObjectsAdded);
  host_.RefreshLayerWindow();
  GlobalDataDirectory.Clear();
  return TPasteOutcome::Pasted;
}

void TSchemeEditCommands::NotifyPastedBlocks(bool single) {
  if (!system_) return;
  // The pasted blocks are the selected ones, found from the end of the
  // list where they went.
  for (TBlock* b : SelectedBlocksOf(*system_)) b->CallManualInsert(kManualInsertPaste, single);
}

bool TSchemeEditCommands::LibraryBlocksToInsert(const QByteArray& data, QStringList* paths,
                                                bool* wholeLibraries) {
  bool cut = false, folders = false;
  int32_t count = 0;
  QStringList list;
  const bool ok = LibraryBlocksInfo(data, &list, &cut, &folders, &count);
  if (wholeLibraries) *wholeLibraries = ok && folders;
  if (paths) *paths = ok && !folders ? list : QStringList();
  return ok && !folders;
}

int32_t TSchemeEditCommands::NextPasteRepeat(int32_t count, const std::string& lastSource,
                                             const std::string& source,
                                             const std::string& ownId) {
  return source == lastSource || source == ownId ? count + 1 : 0;
}
