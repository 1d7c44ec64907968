/*
 * Restores the scheme's object classes, class filters and their names. A class edit swaps the
 * whole holders and then walks a linked list of items, each putting one recorded list or filter
 * state back into the object with its id. The lists are filled through the Record methods during
 * the edit, one for undo and one for redo. The rename records change names only and leave the
 * objects alone.
 */
#include "editor/undo_object_class_records.h"

#include "editor/undo_store_host.h"
#include "scheme/block.h"
#include "scheme/class_visibility.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"

TUndoObjClassesEditItem::~TUndoObjClassesEditItem() {
  // Each step takes the next item out before the old one is destroyed, so that item's own
  // destructor finds an empty Next and returns at once. A long list therefore doesn't use up the
  // stack.
  std::unique_ptr<TUndoObjClassesEditItem> rest = std::move(Next);
  while (rest) rest = std::move(rest->Next);
}

namespace {

// New items go to the head, so Apply meets them in the reverse of the order they were recorded.
TUndoObjClassesEditItem& PushObjClassesItem(TUndoObjClassesItemList& list, uint32_t extId) {
  auto item = std::make_unique<TUndoObjClassesEditItem>();
  item->ExtId = static_cast<int32_t>(extId);
  item->Next = std::move(list);
  list = std::move(item);
  return *list;
}

// The configuration an item names: -1 the live state, else by index.
TConfig* ObjClassesItemConfig(TMacroBlock& subsystem, int32_t index) {
  // An index outside the present configurations gives null, and the item is then skipped.
  if (index == -1) return &subsystem.LiveLayers;
  if (index >= 0 && static_cast<size_t>(index) < subsystem.LayerConfigs.size())
    return subsystem.LayerConfigs[static_cast<size_t>(index)];
  return nullptr;
}

void PutObjClassesItemBack(TMacroBlock& root, const TUndoObjClassesEditItem& item) {
  TBlock* block = nullptr;
  TConnection* connection = nullptr;
  // The id was stored signed; the cast gives the unsigned value back, so an id of 4294967295 kept
  // as -1 still matches.
  const auto id = static_cast<uint32_t>(item.ExtId);
  // The root has no parent to give it an id, and the tree search does not
  // look at the root itself; its filters and configurations are recorded
  // too, so it is matched first.
  if (id == root.Id)
    block = &root;
  else if (!root.FindObjectById(id, true, &block, &connection))
    return;
  if (connection) {
    connection->Classes.Assign(&item.Classes);
    return;
  }
  if (!block) return;
  auto* subsystem = dynamic_cast<TMacroBlock*>(block);
  // This must be tested before ConfigIndex: a filter item keeps the default kOwnClassListIndex,
  // and would otherwise overwrite the block's own classes with its empty list.
  if (item.IsFilterPair) {
    if (subsystem) {
      subsystem->FilterStates = item.FilterStates;
      subsystem->FilterCheck.Invalidate();
    }
    return;
  }
  if (item.ConfigIndex == kOwnClassListIndex) {
    block->Classes.Assign(&item.Classes);
    return;
  }
  // What is left are configuration items, which only a subsystem can take.
  if (!subsystem) return;
  if (TConfig* config = ObjClassesItemConfig(*subsystem, item.ConfigIndex))
    (item.FirstList ? config->ShownClasses : config->CurrentClasses).Assign(&item.Classes);
}

}  // namespace

// --------------------------------------------------------- class edits

TUndoObjClassesEdit::TUndoObjClassesEdit(const TObjectClassHolder& classesBefore,
                                         const TObjectClassHolder& classesAfter,
                                         const TClassFiltersList& filtersBefore) {
  // Only the filters before are taken here. Redo assigns FiltersAfter whole, so it has to be
  // filled once the edit is done.
  ClassesBefore.Assign(classesBefore);
  ClassesAfter.Assign(classesAfter);
  FiltersBefore.Assign(filtersBefore);
}

void TUndoObjClassesEdit::AddBlockItem(TUndoObjClassesItemList& list, TBlock* block,
                                       const TObjectClassList& classes) {
  // The id must exist before it is copied into the item, as it is the only way back to the object.
  block->EnsureId();
  PushObjClassesItem(list, block->Id).Classes.Assign(&classes);
}

void TUndoObjClassesEdit::AddConnItem(TUndoObjClassesItemList& list, TConnection* connection,
                                      const TObjectClassList& classes) {
  connection->EnsureId();
  PushObjClassesItem(list, connection->Id).Classes.Assign(&classes);
}

void TUndoObjClassesEdit::AddConfigItem(TUndoObjClassesItemList& list, TMacroBlock* subsystem,
                                        int32_t configIndex, bool firstList,
                                        const TObjectClassList& classes) {
  subsystem->EnsureId();
  TUndoObjClassesEditItem& item = PushObjClassesItem(list, subsystem->Id);
  item.ConfigIndex = configIndex;
  item.FirstList = firstList;
  item.Classes.Assign(&classes);
}

void TUndoObjClassesEdit::AddFilterItem(TUndoObjClassesItemList& list, TMacroBlock* subsystem,
                                        const TClassFilterStates& states) {
  subsystem->EnsureId();
  TUndoObjClassesEditItem& item = PushObjClassesItem(list, subsystem->Id);
  item.IsFilterPair = true;
  item.FilterStates = states;
}

void TUndoObjClassesEdit::RecordBlock(TBlock* block, const TObjectClassList& before,
                                      const TObjectClassList& after) {
  AddBlockItem(ItemsBefore, block, before);
  AddBlockItem(ItemsAfter, block, after);
}

// Takes the states the subsystem has at the moment of the call, so it is called with false before
// they change and with true afterwards.
void TUndoObjClassesEdit::RecordFilters(TMacroBlock* subsystem, bool after) {
  AddFilterItem(after ? ItemsAfter : ItemsBefore, subsystem, subsystem->FilterStates);
}

void TUndoObjClassesEdit::RecordConfigClasses(TMacroBlock* subsystem, int32_t index, int32_t kind,
                                              const TObjectClassList& before,
                                              const TObjectClassList& after) {
  // Kind 1 means the shown classes; any other value goes to the configuration's CurrentClasses.
  const bool shown = kind == 1;
  AddConfigItem(ItemsBefore, subsystem, index, shown, before);
  AddConfigItem(ItemsAfter, subsystem, index, shown, after);
}

void TUndoObjClassesEdit::RecordConnection(TConnection* connection,
                                           const TObjectClassList& before,
                                           const TObjectClassList& after) {
  AddConnItem(ItemsBefore, connection, before);
  AddConnItem(ItemsAfter, connection, after);
}

void TUndoObjClassesEdit::Apply(const TObjectClassHolder& classes,
                                const TUndoObjClassesEditItem* items,
                                const TClassFiltersList& filters, bool redraw) {
  // Classes and filters are replaced even when there is no root; the items need one to search
  // from.
  SchemeClasses().Assign(classes);
  SchemeClassFilters().Assign(filters);
  TUndoStoreHost& host = UndoStoreHost();
  TMacroBlock* root = host.SchemeRoot();
  if (!root) return;
  for (const TUndoObjClassesEditItem* item = items; item; item = item->Next.get())
    PutObjClassesItemBack(*root, *item);
  // Visibility is refreshed after the last item, when classes, filters and the objects' lists
  // agree again, and also without a redraw.
  RefreshClassVisibility(root);
  if (redraw) host.RefreshAllWindows();
}

// --------------------------------------------------------------- renames

void TUndoObjClassesRename::Apply(const TObjectClassHolder& names, bool redraw) {
  SchemeClasses().ApplyNames(names);
  TUndoStoreHost& host = UndoStoreHost();
  if (redraw && host.SchemeRoot()) host.RefreshAllWindows();
}

// Option id 0 stands for the filter itself: filter 4 with options 1 and 2 gives the keys of (4,
// 0), (4, 1) and (4, 2). Clearing first drops names from an earlier save.
void TUndoClassFiltersRename::SaveNames(TClassFilterNames& names) {
  names.clear();
  for (TClassFilter& filter : SchemeClassFilters().Filters) {
    names[ClassFilterNameKey(filter.Id, 0)] = filter.Name.GetUtf8();
    for (TClassFilterOption& option : filter.Options)
      names[ClassFilterNameKey(filter.Id, option.Id)] = option.Name.GetUtf8();
  }
}

void TUndoClassFiltersRename::Apply(const TClassFilterNames& names, bool redraw) {
  // Gives null for a key that was not saved as well as for an empty name, so a filter or option
  // added since the save keeps its name.
  auto savedName = [&](int32_t filterId, int32_t optionId) -> const std::string* {
    auto it = names.find(ClassFilterNameKey(filterId, optionId));
    return it != names.end() && !it->second.empty() ? &it->second : nullptr;
  };
  // Names are matched by id, not by position, so reordered filters still get their own.
  for (TClassFilter& filter : SchemeClassFilters().Filters) {
    if (const std::string* name = savedName(filter.Id, 0)) filter.Name.SetUtf8(*name);
    for (TClassFilterOption& option : filter.Options)
      if (const std::string* name = savedName(filter.Id, option.Id)) option.Name.SetUtf8(*name);
  }
  TUndoStoreHost& host = UndoStoreHost();
  if (redraw && host.SchemeRoot()) host.RefreshAllWindows();
}
