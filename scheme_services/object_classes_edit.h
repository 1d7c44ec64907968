#pragma once
// The working copy behind the object classes editor: the scheme's classes
// with what the user did to each (kept, deleted, added, merged into another
// class). Live classes come first, in the order shown; deleted and merged
// ones follow. Nothing reaches the scheme before ApplyObjectClassesEdit,
// which brings every class list, the class filters and an optional list of
// the caller up to date in one undoable step.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/class_edits.h"

class TClassFiltersList;
class TMacroBlock;
class TObjectClassHolder;
class TObjectClassList;

enum : int32_t { kClassKept = 0, kClassDeleted = 1, kClassAdded = 2, kClassMerged = 3 };

struct TClassEditEntry {
  std::string Name;  // UTF-8
  int32_t ClassId = -1;
  uint32_t TranslId = 0;
  int32_t UseCount = 0;
  int32_t State = kClassKept;
  int32_t MergeTargetId = -1;  // the class id a merged class went into
  bool Live() const { return State != kClassDeleted && State != kClassMerged; }
};

class TObjectClassesEdit {
 public:
  // A copy of the classes with their use counts.
  explicit TObjectClassesEdit(const TObjectClassHolder& classes);

  std::vector<TClassEditEntry> Classes;

  int32_t LiveCount() const;
  // The name, and " " with `usedSuffix` for a class in use.
  std::string DisplayText(int32_t index, const std::string& usedSuffix) const;
  // Moves a live class to another place among the live classes (a place
  // past them is the last one).
  void Move(int32_t from, int32_t to);
  // The trimmed name; no check for another class of that name.
  void Rename(int32_t index, const std::string& name);
  // "<base> <n>" with the first free n from max(live count - 1, 1) on, as
  // the last live class; its index.
  int32_t Add(const std::string& baseName);
  // The classes at the indexes, and every class merged into one of them,
  // are deleted.
  void Delete(const std::vector<int32_t>& indexes);
  // The first index is the target: it takes the names ("A,B") and uses of
  // the others, which are merged into it. The target's new index.
  int32_t Merge(const std::vector<int32_t>& indexes);

  // The index a class of the old classes has after the edit (its merge
  // target's for a merged class), -1 when it is gone.
  int32_t NewIndexOfOld(const TObjectClassHolder& old, int32_t oldIndex, bool* merged) const;
  // The live classes as a holder.
  void LiveClasses(TObjectClassHolder& out) const;

 private:
  int32_t IndexOfId(int32_t classId) const;
  void SortLiveFirst();
};

// The editor's result applied to one class list against the classes before
// the edit: deleted classes dropped, merged ones replaced by their target
// (once), the rest renumbered. True when the list changed.
class TObjectClassesEditApplier : public TClassEditApplier {
 public:
  TObjectClassesEditApplier(const TObjectClassHolder& old, const TObjectClassesEdit& edit)
      : old_(old), edit_(edit) {}
  bool ApplyClassEdits(TObjectClassList& list) override;

 private:
  const TObjectClassHolder& old_;
  const TObjectClassesEdit& edit_;
};

// The filters' class references follow the edit; conditions left without a
// class are pruned, options without a condition and filters without options
// removed.
void ApplyClassEditsToFilters(TClassFiltersList& filters, const TObjectClassHolder& old,
                              const TObjectClassesEdit& edit);

// Applies the edit to the scheme (the filters, every list of the tree under
// `root`, `listToUpdate`), records one undo step when undo is on and makes
// the live classes the scheme's classes.
void ApplyObjectClassesEdit(const TObjectClassesEdit& edit, TMacroBlock* root,
                            TObjectClassList* listToUpdate);
