#pragma once
// Undo steps of the scheme's object classes and class filters:
//  - TUndoObjClassesEdit: an edit of the classes or of the filter list;
//    keeps both class holders and filter lists whole and, per object whose
//    class lists changed, the lists before and after (items made while the
//    scheme's objects are converted, found again by external id);
//  - TUndoObjClassesRename, TUndoClassFiltersRename: names given to the
//    classes, filters and filter options by a translation.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/undo_operation.h"
#include "scheme/class_edits.h"
#include "scheme/class_filter_states.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"

class TBlock;
class TConnection;
class TMacroBlock;

// ConfigIndex of an item holding an object's own class list.
inline constexpr int32_t kOwnClassListIndex = -100;

struct TUndoObjClassesEditItem {
  TUndoObjClassesEditItem() = default;
  TUndoObjClassesEditItem(const TUndoObjClassesEditItem&) = delete;
  TUndoObjClassesEditItem& operator=(const TUndoObjClassesEditItem&) = delete;
  // Unlinks the rest of the list without recursing through it.
  ~TUndoObjClassesEditItem();

  int32_t ExtId = 0;
  // kOwnClassListIndex, -1 for the subsystem's main layer configuration,
  // else the index of one of its layer configurations.
  int32_t ConfigIndex = kOwnClassListIndex;
  bool FirstList = true;  // the shown classes (else those of new objects)
  TObjectClassList Classes;
  bool IsFilterPair = false;
  TClassFilterStates FilterStates;
  std::unique_ptr<TUndoObjClassesEditItem> Next;
};

using TUndoObjClassesItemList = std::unique_ptr<TUndoObjClassesEditItem>;

class TUndoObjClassesEdit : public TUndoOperation, public TClassEditUndo {
 public:
  // `classesAfter`: the edited classes without those deleted or merged.
  TUndoObjClassesEdit(const TObjectClassHolder& classesBefore,
                      const TObjectClassHolder& classesAfter,
                      const TClassFiltersList& filtersBefore);

  // Each puts a new item at the head of the list; the object is given an
  // external id when it has none.
  static void AddBlockItem(TUndoObjClassesItemList& list, TBlock* block,
                           const TObjectClassList& classes);
  static void AddConnItem(TUndoObjClassesItemList& list, TConnection* connection,
                          const TObjectClassList& classes);
  static void AddConfigItem(TUndoObjClassesItemList& list, TMacroBlock* subsystem,
                            int32_t configIndex, bool firstList, const TObjectClassList& classes);
  static void AddFilterItem(TUndoObjClassesItemList& list, TMacroBlock* subsystem,
                            const TClassFilterStates& states);

  // The objects' class conversion reports here.
  void RecordBlock(TBlock* block, const TObjectClassList& before,
                   const TObjectClassList& after) override;
  void RecordFilters(TMacroBlock* subsystem, bool after) override;
  void RecordConfigClasses(TMacroBlock* subsystem, int32_t index, int32_t kind,
                           const TObjectClassList& before,
                           const TObjectClassList& after) override;
  void RecordConnection(TConnection* connection, const TObjectClassList& before,
                        const TObjectClassList& after) override;

  void Undo(bool redraw) override { Apply(ClassesBefore, ItemsBefore.get(), FiltersBefore, redraw); }
  void Redo(bool redraw) override { Apply(ClassesAfter, ItemsAfter.get(), FiltersAfter, redraw); }

  TObjectClassHolder ClassesBefore;
  TObjectClassHolder ClassesAfter;
  TUndoObjClassesItemList ItemsBefore;
  TUndoObjClassesItemList ItemsAfter;
  TClassFiltersList FiltersBefore;
  TClassFiltersList FiltersAfter;

 private:
  static void Apply(const TObjectClassHolder& classes, const TUndoObjClassesEditItem* items,
                    const TClassFiltersList& filters, bool redraw);
};

class TUndoObjClassesRename : public TUndoOperation {
 public:
  void SaveBefore(const TObjectClassHolder& classes) { NamesBefore.Assign(classes); }
  void SaveAfter(const TObjectClassHolder& classes) { NamesAfter.Assign(classes); }
  void Undo(bool redraw) override { Apply(NamesBefore, redraw); }
  void Redo(bool redraw) override { Apply(NamesAfter, redraw); }

  TObjectClassHolder NamesBefore;
  TObjectClassHolder NamesAfter;

 private:
  static void Apply(const TObjectClassHolder& names, bool redraw);
};

// Filter and option names by ClassFilterNameKey.
using TClassFilterNames = std::map<std::string, std::string>;

class TUndoClassFiltersRename : public TUndoOperation {
 public:
  // Every filter's name under its key, then those of its options.
  static void SaveNames(TClassFilterNames& names);
  void Undo(bool redraw) override { Apply(NamesBefore, redraw); }
  void Redo(bool redraw) override { Apply(NamesAfter, redraw); }

  TClassFilterNames NamesBefore;
  TClassFilterNames NamesAfter;

 private:
  // A name saved empty leaves the present one.
  static void Apply(const TClassFilterNames& names, bool redraw);
};
