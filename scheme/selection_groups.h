#pragma once
// Selection groups of a subsystem: sets of children (kept by name) and
// connections and buses (kept by runtime id) that the user bound together,
// so that selecting one member selects them all. An object may belong to
// several groups; the newest group holding it is the one that acts. A group
// goes as soon as one of its members leaves the subsystem.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheme/macro_block.h"

class TBaseIO;

class TSelectionGroup {
 public:
  TSelectionGroup() = default;
  // A group of the subsystem's selection.
  explicit TSelectionGroup(TMacroBlock* subsystem) { Capture(subsystem); }
  // The names of the selected children and the runtime ids of the selected
  // connections, in list order (replacing what the group held).
  void Capture(TMacroBlock* subsystem);
  void Clear();
  bool Empty() const { return BlockNames.empty() && ConnIds.empty(); }
  bool ContainsBlock(const std::string& name) const;
  bool ContainsConnection(int32_t id) const;
  // Every member still present gets the mark 1 (select) or 2.
  void Apply(TMacroBlock* subsystem, bool select) const;
  void RenameBlock(const std::string& oldName, const std::string& newName);
  void Assign(const TSelectionGroup& other) { *this = other; }
  std::unique_ptr<TSelectionGroup> Clone() const {
    return std::make_unique<TSelectionGroup>(*this);
  }
  // int32 block count, the names, int32 connection count, the ids.
  // (scheme_files/selection_groups_form.h reads it.)
  bool SaveBin(TBaseIO* stream) const;

  std::vector<std::string> BlockNames;
  std::vector<int32_t> ConnIds;
};

class TSelectionGroupHolder : public TSubsystemOwnedObject {
 public:
  void Clear() { Groups.clear(); }
  int32_t Count() const { return static_cast<int32_t>(Groups.size()); }
  // n = 0 clears; otherwise the first min(Count, n) groups keep their
  // places, the rest are null and the groups that do not fit go.
  void Resize(int32_t n);
  // Drops the null entries, keeping the order.
  void Compact();
  // An exact copy of `other` (null entries stay null).
  void Assign(const TSelectionGroupHolder& other);
  // A new group of the subsystem's selection, appended unless empty.
  void GroupSelection(TMacroBlock* subsystem);
  // The index of the newest group that holds the member, or -1.
  int32_t IndexOfGroupOfBlock(const std::string& name) const;
  int32_t IndexOfGroupOfConnection(int32_t id) const;
  // That group, or null.
  TSelectionGroup* FindGroupOfBlock(const std::string& name) const;
  TSelectionGroup* FindGroupOfConnection(int32_t id) const;
  // Apply of that group; nothing when there is none.
  void SelectByName(TMacroBlock* subsystem, const std::string& name, bool select) const;
  void SelectByNumber(TMacroBlock* subsystem, int32_t id, bool select) const;
  // Every group holding the member is deleted.
  void ForgetBlock(const std::string& name);
  void ForgetConnection(int32_t id);
  void RenameBlock(const std::string& oldName, const std::string& newName);
  // "Ungroup": the newest group of every selected object is dissolved (one
  // level of grouping); exactly the objects selected before stay selected.
  void UngroupSelection(TMacroBlock* subsystem);
  // "Ungroup all": every group that a selected object reaches, nested
  // groupings included, is dissolved; the selection stays.
  void UngroupAllSelected(TMacroBlock* subsystem);
  // int32 count, then every group; false at the first failure.
  bool SaveBin(TBaseIO* stream) const;

  std::vector<std::unique_ptr<TSelectionGroup>> Groups;  // oldest first
};
