// The binary body of a subsystem (children, connections, subsystem data,
// layers) and the selection transfer form of copy, written.

#include "scheme_files/subsystem_binary_writer.h"

#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/global_data_directory.h"
#include "foundation/shared_pictures.h"
#include "foundation/shell_services.h"
#include "foundation/strings_with_ids.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/selection_snapshots.h"
#include "scheme/subsystem_kind.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/block_binary_writer.h"
#include "scheme_files/connection_binary_format.h"
#include "scheme_files/subsystem_editor_form.h"
#include "scheme_files/subsystem_layers_form.h"
#include "variables/struct_holder.h"

namespace {

// The count, then per connection its id, kind and binary form: the
// connection records of selections.
bool SubBinWriteConns(TBaseIO* s, const std::vector<TConnection*>& conns, int32_t saveOption) {
  // The count leads because the reader loops on it and checks it against the bytes left; an empty
  // selection of connections still writes a 0.
  if (!IOWriteInt(s, int32_t(conns.size()))) return false;
  // The id goes ahead of the kind because PasteFromMem reads it first: when a pasted connection
  // gets another id, say 12 for a stored 7, it keeps the pair 7 to 12 to correct references to
  // buses.
  for (TConnection* c : conns)
    if (!IOWriteInt(s, c->RuntimeId) || !IOWriteByte(s, uint8_t(c->GetKind())) ||
        !SaveBin(*c, s, saveOption))
      return false;
  return true;
}

// Counts the block itself and then, through recursion, everything nested in it. A subsystem that
// does not use such a model but holds two blocks that do gives 2.
int32_t CountAutoCompBlocks(TBlock* block) {
  int32_t n = block->UsesAutoCompModel() ? 1 : 0;
  if (TMacroBlock* subsystem = AsSubsystem(block))
    for (TBlock* c = subsystem->FirstChild; c; c = c->Next)
      n += CountAutoCompBlocks(c);
  return n;
}

}  // namespace

// The order of the four parts is the format: LoadBinBody reads them back in the same order, with
// nothing between them to resynchronise on. The first failed part stops the rest.
bool SaveBinBody(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  return SaveBlocksBin(subsystem, s, saveOption) && SaveConnsBin(subsystem, s, saveOption) &&
         SaveBin(subsystem, s) && IOWriteBool(s, SubsystemOpenMarkWritten(subsystem));
}

bool SaveBlocksBin(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  TLoadContextScope context(lcWritingChildren);
  // Must equal the number of children the loop below walks, since the reader creates exactly as
  // many.
  if (!IOWriteInt(s, subsystem.BlockCount())) return false;
  for (TBlock* child = subsystem.FirstChild; child; child = child->Next) {
    // The kind comes before the body because the reader has to create the child before it can load
    // anything into it.
    if (!IOWriteInt(s, child->GetKind()) || !SaveBinBody(*child, s, saveOption)) return false;
    MainFormServices()->StepProgress();
  }
  return true;
}

// No id is stored here, unlike in the selection form: LoadConnsBin expects a kind byte and then
// the connection's own record.
bool SaveConnsBin(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  if (!IOWriteInt(s, subsystem.ConnectionCount())) return false;
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (!IOWriteByte(s, uint8_t(c->GetKind())) || !SaveBin(*c, s, saveOption)) return false;
  return true;
}

bool SaveBin(TMacroBlock& subsystem, TBaseIO* s) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  if (!WriteSubsystemEditorBin(subsystem, s)) return false;
  // With no hooks installed the print layout is left out entirely, with no mark in its place;
  // LoadBin makes the same choice by its own hooks.
  if (hooks && !hooks->SavePrintLayout(&subsystem, s)) return false;
  if (!WriteSharedPicture(s, subsystem.Wallpaper, true) || !SaveLayersBin(subsystem, s))
    return false;
  // Hooks take over the groups when present. Otherwise a subsystem without a group store writes a
  // plain 0, so that the field is there for the reader and no store has to be made for it.
  if (hooks ? !hooks->SaveSelectionGroups(&subsystem, s)
            : !(subsystem.SelectionGroupStore ? subsystem.SelectionGroupStore->SaveBin(s)
                                              : IOWriteInt(s, 0)))
    return false;
  return SavePlainBlockBin(subsystem, s);
}

bool SaveSelectionToMem(TMacroBlock& subsystem, TBaseIO* s, int32_t blockCount, int32_t connCount,
                        int32_t autoCompCount, int32_t connSaveOption, bool withSnapshots,
                        bool withGlobalData, bool withLayers, bool withClasses) {
  // Counts from the caller are trusted only if they name something and autoCompCount is not
  // negative. With 2, 1 and 0 they are used as given; with 2, 1 and -1 all three are counted
  // afresh.
  if (blockCount + connCount <= 0 || autoCompCount < 0) {
    subsystem.CountSelected(&blockCount, &connCount, nullptr, nullptr, nullptr);
    autoCompCount = 0;
    for (TBlock* b = subsystem.FirstChild; b; b = b->Next)
      if (b->Selected == 1) autoCompCount += CountAutoCompBlocks(b);
  }
  // Tested again after the recount, so an empty selection returns before a byte is written.
  if (blockCount + connCount <= 0) return false;
  // The class lists of the objects are positions in the scheme's classes:
  // the classes go along so that another scheme can match them by name.
  withClasses = withClasses && SchemeProgramServices().ObjectClassesOn();
  // The flags tell the reader which optional parts follow, so withClasses has to be narrowed
  // before this point: a true flag without the class list would make the reader take the next part
  // for classes.
  if (!IOWriteBool(s, withSnapshots) || !IOWriteBool(s, autoCompCount > 0) ||
      !IOWriteBool(s, withGlobalData) || !IOWriteBool(s, withLayers) ||
      !IOWriteBool(s, withClasses) || !IOWriteInt(s, blockCount))
    return false;
  if (withGlobalData && !GlobalDataDirectory.Save(s)) return false;
  if (withLayers) {
    TStringsWithIds table;
    // All layers of the subsystem go along, not just those in use; MapPastedLayer finds an entry
    // by the stored id and then matches the layer by its name.
    for (TLayer* layer : subsystem.Layers) table.SetTextById(layer->Id, layer->Name.GetUtf8());
    if (!table.Save(s)) return false;
  }
  if (withClasses && !SchemeClasses().SaveBin(s)) return false;
  TLoadContextScope context(lcWritingChildren);
  for (TBlock* b = subsystem.FirstChild; b; b = b->Next) {
    // The blocks passing this test must number exactly blockCount, which is already in the stream.
    if (b->Selected != 1) continue;
    // A new holder for each block makes its record complete on its own: a type used by two
    // selected blocks is written twice.
    TStructHolder types;
    b->CollectStructs(&types);
    if (!IOWriteUtf8(s, b->NameUtf8()) || !IOWriteInt(s, b->GetKind()) || !SaveBinBody(*b, s, 0) ||
        !SaveTreeFilterStatesBin(s, b) || !types.SaveBin(s))
      return false;
    if (withSnapshots && !WriteSelectionSnapshot(s, b)) return false;
  }
  std::vector<TConnection*> conns;
  // Collected first because their count has to precede them.
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (c->Selected == 1) conns.push_back(c);
  return SubBinWriteConns(s, conns, connSaveOption);
}
