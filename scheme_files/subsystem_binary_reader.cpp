// The binary body of a subsystem (children, connections, subsystem data,
// layers) and a selection pasted through memory, read.

#include "scheme_files/subsystem_binary_reader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/block_names.h"
#include "foundation/long_uid.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/shared_pictures.h"
#include "foundation/shell_services.h"
#include "foundation/string_pairs.h"
#include "foundation/string_pairs_lookup.h"
#include "foundation/strings_with_ids.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/default_block_name.h"
#include "scheme/macro_block.h"
#include "scheme/binary_read_records.h"
#include "scheme/model_call_gate.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/block_state.h"
#include "scheme/selection_snapshots.h"
#include "scheme/subsystem_kind.h"
#include "scheme/subsystem_nesting.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme_files/class_records_form.h"
#include "scheme_files/connection_binary_format.h"
#include "scheme_files/object_classes_form.h"
#include "scheme_files/selection_groups_form.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/subsystem_editor_form.h"
#include "scheme_files/subsystem_layers_form.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_merge.h"
#include "variables/struct_var.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/block_binary_reader.h"

namespace {

// The most pasted objects room is made for before they are read.
constexpr int32_t kPasteReserveCap = 1 << 18;

// A count read from `s` that needs at least `minBytes` per entry: false
// for a negative count or one the stream cannot hold.
bool SubBinCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

// A pasted block as the structure type merge sees it: a renamed type
// reaches the block's variables; the values survive (the layout is the
// same).
class TPastedTypeUser : public TStructTypeBlock {
 public:
  explicit TPastedTypeUser(TBlock* block) : block_(block) {}
  int32_t UsesStructType(const std::string& name, bool deep) override {
    return block_->UsesStructType(name, deep);
  }
  void StructTypeChanged(const std::string& oldName, TStructVar* type, TTextFileStack*) override {
    RenameIn(block_, oldName, type);
  }

 private:
  static void RenameIn(TBlock* block, const std::string& oldName, TStructVar* type) {
    if (block->VarStruct && block->VarStruct->UsesStructType(oldName)) {
      TStructVar* copy = block->VarStruct->CloneStruct();
      copy->ReplaceStructType(oldName, type);
      block->SetVarStruct(copy, block->AutoConns, nullptr, false);
    }
    if (TMacroBlock* subsystem = AsSubsystem(block))
      for (TBlock* c = subsystem->FirstChild; c; c = c->Next)
        RenameIn(c, oldName, type);
  }
  TBlock* block_;
};

// The temporary global data a pasted selection brings along.
TGlobalDataDirectory& PastedGlobalData() {
  static TGlobalDataDirectory* directory = new TGlobalDataDirectory;
  return *directory;
}

// Pasted objects came with the classes of the scheme they were copied
// from: the classes they use join this scheme's by name, and their class
// lists take this scheme's numbering.
void AdoptPastedClasses(TObjectClassHolder& pastedClasses, const std::vector<TBlock*>& blocks,
                        const std::vector<TConnection*>& conns) {
  pastedClasses.ClearMarks();
  for (TBlock* b : blocks) {
    if (auto* sub = AsSubsystem(b))
      sub->MarkUsedClasses(pastedClasses);
    else
      pastedClasses.MarkUsed(b->Classes);
  }
  for (TConnection* c : conns) pastedClasses.MarkUsed(c->Classes);
  SchemeClasses().ImportClasses(&pastedClasses, true);
  for (TBlock* b : blocks) {
    if (auto* sub = AsSubsystem(b))
      sub->RenumberClasses(pastedClasses);
    else
      pastedClasses.Renumber(b->Classes);
  }
  for (TConnection* c : conns) pastedClasses.Renumber(c->Classes);
}

}  // namespace

bool LoadBinBody(TMacroBlock& subsystem, TBaseIO* s, TLoadParameters& params) {
  TSubsystemReadDepth depth;
  if (depth.TooDeep()) {
    params.NestingRefused = true;
    return false;
  }
  const uint32_t notices = subsystem.EditorFlags & efNotices;
  subsystem.EditorFlags &= ~efNotices;
  const bool givenName = params.UseGivenName;
  params.UseGivenName = false;
  while (subsystem.FirstConn) delete subsystem.FirstConn;
  while (subsystem.FirstChild) delete subsystem.FirstChild;
  bool ok = LoadBlocksBin(subsystem, s, params) && LoadConnsBin(subsystem, s, params);
  params.UseGivenName = givenName;
  bool wasOpen = false;
  ok = ok && LoadBin(subsystem, s, params) && IOReadBool(s, wasOpen);
  subsystem.EditorFlags = (subsystem.EditorFlags & ~uint32_t(efNotices)) | notices;
  // The layers come after the objects: a body that ends early leaves
  // objects on layers that were never read. They go to the default layer,
  // as the text reader's do, so that nothing names a layer that is not
  // there.
  subsystem.FixUnknownLayers(subsystem.DefaultLayerId());
  if (!ok) {
    NoteFailedBinarySubsystem(params);
    return false;
  }
  // A file load compiles every subsystem's links once, deep, after the
  // whole tree is read; compiling here too would do it twice.
  if (!params.CompileLinks) subsystem.CompileAllLinks();
  subsystem.OpenAfterLoad = wasOpen;
  if (params.OpenWindows && wasOpen && !subsystem.Window) subsystem.ShowWindow();
  return true;
}

bool LoadBlocksBin(TMacroBlock& subsystem, TBaseIO* s, TLoadParameters& params) {
  const bool unique = params.MakeNameUnique;
  params.MakeNameUnique = false;
  const uint32_t notices = subsystem.EditorFlags & efNotices;
  subsystem.EditorFlags &= ~efNotices;
  bool ok = true;
  int32_t count = 0;
  // Every child takes at least its kind and a few bytes of body.
  if (!IOReadInt(s, count) || !SubBinCountFits(s, count, 8)) {
    ok = false;
    NoteFailedBinarySubsystem(params);
  } else {
    while (subsystem.FirstChild) delete subsystem.FirstChild;
    if (count > 0) {
      // A scheme file's children are read as its content.
      const int32_t context = CurrentLoadContext();
      const TLoadContextScope content(context == lcSchemeFile ? lcContent : context);
      params.DupCounter = -1;
      // The children's models are attached as they are read: each library
      // is looked up once for all of them.
      TModelAttachScope attachPass;
      for (int32_t i = 0; i < count && ok; ++i) {
        int32_t kind = 0;
        TBlock* child = nullptr;
        std::string nameBefore;
        ok = IOReadInt(s, kind) &&
             (child = CreateBlockOfKind(kind, &subsystem, nullptr, false, true)) != nullptr &&
             (nameBefore = child->NameUtf8(), LoadBinBody(*child, s, params));
        if (!ok) {
          NoteFailedBinaryChild(params, i, child, nameBefore);
          // A child cut short before its name was read still holds the name
          // of its kind it was made with, unlooked-up, which a sibling may
          // hold too.
          if (child && child->NameUtf8() == nameBefore) child->SetName(DefaultNameInParent(*child));
        }
      }
    }
    // Undo records read children without compiling links afterwards: the
    // port table and the bus-port list must not keep the deleted children.
    subsystem.RebuildPortTable();
  }
  params.MakeNameUnique = unique;
  subsystem.EditorFlags = (subsystem.EditorFlags & ~uint32_t(efNotices)) | notices;
  return ok;
}

bool LoadConnsBin(TMacroBlock& subsystem, TBaseIO* s, TLoadParameters& params) {
  const uint32_t notices = subsystem.EditorFlags & efNotices;
  subsystem.EditorFlags &= ~efNotices;
  bool ok = true;
  int32_t count = 0;
  if (!IOReadInt(s, count) || !SubBinCountFits(s, count, 1)) {
    ok = false;
    NoteFailedBinarySubsystem(params);
  } else {
    while (subsystem.FirstConn) delete subsystem.FirstConn;
    for (int32_t i = 0; i < count && ok; ++i) {
      uint8_t kind = 0;
      TConnection* c = nullptr;
      ok = IOReadByte(s, kind) && (c = NewStoredConnection(subsystem, kind, params)) != nullptr &&
           LoadBin(*c, s, 0, nullptr, params);
      if (!ok) NoteFailedBinaryConnection(params, i);
      // A connection without points is not kept, whether read in full or
      // cut short before its points: one kept would be written, then
      // dropped when that file is read.
      if (c && c->PointCount() == 0) delete c;
    }
  }
  subsystem.EditorFlags = (subsystem.EditorFlags & ~uint32_t(efNotices)) | notices;
  return ok;
}

bool LoadBin(TMacroBlock& subsystem, TBaseIO* s, TLoadParameters& params) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  if (!ReadSubsystemEditorBin(subsystem, s)) return false;
  if (hooks && !hooks->LoadPrintLayout(&subsystem, s)) return false;
  TLoadSharedPictureRef wallpaper(subsystem.Wallpaper, params.BitmapIds);
  if (!ReadSharedPicture(s, wallpaper) || !LoadLayersBin(subsystem, s)) return false;
  if (hooks) {
    if (!hooks->LoadSelectionGroups(&subsystem, s)) return false;
  } else if (!ReadSelectionGroupsBin(*subsystem.SelectionGroups(), s)) {
    return false;
  }
  return LoadPlainBlockBin(subsystem, s, params);
}

int32_t MapPastedLayer(TMacroBlock& subsystem, TStringsWithIds& table, int32_t storedId,
                       bool editableOnly, int32_t fallback) {
  TStringIdData* entry = table.ItemById(storedId);
  if (!entry) return fallback;
  if (entry->Object == &subsystem) return entry->Tag;
  int32_t mapped = fallback;
  if (TLayer* layer = subsystem.FindLayerByName(entry->Text.GetUtf8())) {
    if (!editableOnly || subsystem.IsLayerEditable(layer->Id)) mapped = layer->Id;
  } else if (!editableOnly) {
    mapped = subsystem.AddLayer(entry->Text.GetUtf8(), false, 0);
  }
  entry->Object = &subsystem;
  entry->Tag = mapped;
  return mapped;
}

bool PasteFromMem(TMacroBlock& subsystem, TBaseIO* s, int32_t option, bool restoreSnapshots,
                  bool* singleBlock, bool editableOnly, void* connRecords) {
  (void)option;
  TStructRenamesScope renames;
  try {
    const int32_t fallback = subsystem.DefaultLayerId();
    subsystem.DeselectAll();
    bool snapshots = false, autoComp = false, globalData = false, layers = false, classes = false;
    int32_t count = 0;
    if (!IOReadBool(s, snapshots) || !IOReadBool(s, autoComp) || !IOReadBool(s, globalData) ||
        !IOReadBool(s, layers) || !IOReadBool(s, classes) || !IOReadInt(s, count) ||
        !SubBinCountFits(s, count, 12))
      return false;
    if (count > 1 && singleBlock) *singleBlock = false;
    if (globalData) {
      PastedGlobalData().Clear();
      if (!PastedGlobalData().Load(s)) return false;
    }
    TStringsWithIds table;
    if (layers && !table.Load(s)) return false;
    TObjectClassHolder pastedClasses;
    if (classes && !ReadObjectClassesBin(pastedClasses, s)) return false;

    std::vector<TBlock*> pasted;
    // A stream of unknown length bounds no count: the room is capped.
    pasted.reserve(size_t(std::min(count, kPasteReserveCap)));
    subsystem.ReserveChildNames(std::min(count, kPasteReserveCap));
    std::vector<std::unique_ptr<TBlockSnapShot>> pastedStates;
    TStringPairs blockRenames;
    {
      // Each library of the pasted blocks is looked up once, and the
      // connections hear of the new blocks' variables once for all.
      THeldRenameNotices notices(&subsystem);
      TModelAttachScope attachPass;
      for (int32_t i = 0; i < count; ++i) {
        std::string stored;
        int32_t kind = 0;
        if (!IOReadUtf8(s, stored) || !IOReadInt(s, kind)) return false;
        // Made under its kind's name, unlooked-up, as a file's children are:
        // the body gives it the stored name made unique, so a unique name
        // sought here as well would only be thrown away there.
        TBlock* b = CreateBlockOfKind(kind, &subsystem, nullptr, false, true);
        if (!b) return false;
        pasted.push_back(b);
        const std::string nameBefore = b->NameUtf8();
        TLoadParameters params;
        params.MakeNameUnique = true;
        if (!LoadBinBody(*b, s, params)) {
          // Cut short before its name: the kind's name, which a sibling
          // may hold too, is made unique.
          if (b->NameUtf8() == nameBefore) b->SetName(DefaultNameInParent(*b));
          return false;
        }
        if (!ReadTreeFilterStatesBin(s, b)) return false;
        TStructHolder types;
        if (!ReadStructTypesBin(types, s)) return false;
        TPastedTypeUser user(b);
        MergeStructTypes(types, &user, false);
        b->SetSelected(1);
        b->SetLayerId(layers ? MapPastedLayer(subsystem, table, b->LayerId, editableOnly, fallback)
                             : fallback);
        // The connections read the stored name cleaned, as the block did.
        if (const std::string clean = SanitizeBlockName(stored, false); b->NameUtf8() != clean)
          blockRenames.Add(clean, b->NameUtf8());
        if (snapshots) {
          std::unique_ptr<TBlockSnapShot> snapshot;
          if (!ReadSelectionSnapshot(s, b, snapshot)) return false;
          // A subsystem's snapshot cannot be applied to a pasted subsystem.
          if (snapshot && restoreSnapshots && AsSubsystem(b)) return false;
          if (snapshot && restoreSnapshots) pastedStates.push_back(std::move(snapshot));
        }
      }
    }

    int32_t connCount = 0;
    if (!IOReadInt(s, connCount) || !SubBinCountFits(s, connCount, 5)) return false;
    std::vector<TConnection*> conns;
    conns.reserve(size_t(std::min(connCount, kPasteReserveCap)));
    TStringPairs busIds;
    for (int32_t i = 0; i < connCount; ++i) {
      int32_t storedId = 0;
      uint8_t kind = 0;
      if (!IOReadInt(s, storedId) || !IOReadByte(s, kind)) return false;
      TConnection* c = NewConnectionOfKind(&subsystem, kind);
      if (!c) return false;
      TLoadParameters params;
      // The stored layer id is mapped below: taking the default layer for
      // one this subsystem lacks would map the default's id instead.
      params.StoredLayerIds = true;
      // Unique ids: a bus pasted beside its original must not share its id.
      if (!LoadBin(*c, s, 1, connRecords, params)) return false;
      conns.push_back(c);
      // A pasted bus takes a name free among the buses already here.
      if (c->GetKind() == cnkBus) {
        const std::string name = c->BusName();
        const std::string unique = subsystem.MakeUniqueBusName(name, c->RuntimeId);
        if (unique != name) c->SetBusName(unique);
      }
      c->SetSelected(1);
      c->SetLayerId(layers ? MapPastedLayer(subsystem, table, c->LayerId, editableOnly, fallback)
                           : fallback);
      c->TakeNewIds();
      if (c->RuntimeId != storedId)
        busIds.Add(std::to_string(storedId), std::to_string(c->RuntimeId));
    }
    for (TBlock* b : pasted) b->PastedBlocksRenamed(blockRenames);
    {
      const TStringPairsLookup blockLookup(blockRenames), busLookup(busIds);
      for (TConnection* c : conns) c->PastedObjectsRenamed(blockLookup, busLookup);
    }
    if (classes) AdoptPastedClasses(pastedClasses, pasted, conns);

    // Only the pasted connections get links, unless the paste changes others.
    subsystem.CompileLinksOfAdded(pasted, conns);
    if (subsystem.Parent) subsystem.Parent->CompileAllLinks();
    for (TBlock* b : pasted) b->CallModelInMode(kModePasted, nullptr, bhlOthers, nullptr, nullptr);
    for (const auto& state : pastedStates) state->Block->LoadStateFromSnapshot(state.get());
    if (SchemeStructRenames.Pairs.Count() > 0)
      if (TStructRenameQuestions* questions = StructRenameQuestions())
        questions->ShowStructRenames(SchemeStructRenames.Pairs.KeyList,
                                     SchemeStructRenames.Pairs.ValueList);
    return true;
  } catch (...) {
    return false;
  }
}
