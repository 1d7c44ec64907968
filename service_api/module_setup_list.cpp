// The module setup form's working lists.

#include "service_api/module_setup_list.h"

#include <QString>
#include <utility>

// The list works on copies split by the Hidden flag, and the selection is an index into the
// visible ones only. Edits and moves act on the selected entry and do nothing without a selection.
// The source vector is held by reference, so it must outlive the list, and it changes only in
// Apply.
std::string TModuleSetupEntry::DisplayName() const {
  if (!OtherName.empty()) return OtherName;
  if (!Title.empty()) return Title;
  const TDllFunctionPair& pair = Function.CallSlot();
  return DualStringText(pair.Func).toStdString() + " @ " + DualStringText(pair.File).toStdString();
}

bool ModuleUsableHere(const TDllFunction& function) {
  return function.Slot(TDllFunction::NativeSlot).IsComplete();
}

TModuleSetupList::TModuleSetupList(std::vector<TModuleSetupEntry>& source, int32_t kind,
                                   bool hasProperties)
    : source_(source), kind_(kind), hasProperties_(hasProperties) {
  for (const TModuleSetupEntry& entry : source) (entry.Hidden ? Hidden : Visible).push_back(entry);
  selected_ = Visible.empty() ? -1 : 0;
}

void TModuleSetupList::Select(int32_t index) {
  // An index out of range clears the selection instead of keeping the old one.
  selected_ = index >= 0 && index < Count() ? index : -1;
}

const TModuleSetupEntry* TModuleSetupList::SelectedEntry() const {
  return selected_ >= 0 ? &Visible[size_t(selected_)] : nullptr;
}

void TModuleSetupList::SetSelectedEnabled(bool enabled) {
  if (selected_ >= 0) Visible[size_t(selected_)].Enabled = enabled;
}

void TModuleSetupList::SetSelectedOtherName(const std::string& name) {
  if (selected_ >= 0) Visible[size_t(selected_)].OtherName = name;
}

bool TModuleSetupList::MoveUp() {
  if (!CanMoveUp()) return false;
  std::swap(Visible[size_t(selected_)], Visible[size_t(selected_ - 1)]);
  // The index follows the entry, so repeated calls carry the same entry further.
  --selected_;
  return true;
}

bool TModuleSetupList::MoveDown() {
  if (!CanMoveDown()) return false;
  std::swap(Visible[size_t(selected_)], Visible[size_t(selected_ + 1)]);
  ++selected_;
  return true;
}

bool TModuleSetupList::MoveSelectedTo(int32_t target) {
  if (selected_ < 0) return false;
  // Any target out of range, not just -1, means the last place.
  if (target < 0 || target >= Count()) target = Count() - 1;
  if (target == selected_) return false;
  TModuleSetupEntry moved = std::move(Visible[size_t(selected_)]);
  Visible.erase(Visible.begin() + selected_);
  // The target is the index in the finished list, since the entry is removed first. With A, B, C,
  // D, moving A to 2 leaves B, C, D and then gives B, C, A, D.
  Visible.insert(Visible.begin() + target, std::move(moved));
  selected_ = target;
  return true;
}

bool TModuleSetupList::CanShowProperties() const {
  const TModuleSetupEntry* entry = SelectedEntry();
  return entry && entry->Usable && hasProperties_;
}

void TModuleSetupList::Apply() {
  source_.clear();
  // Both lists are copied, not moved, so the form's lists stay usable after Apply. Hidden entries
  // end up last even if they stood between visible ones.
  source_.insert(source_.end(), Visible.begin(), Visible.end());
  source_.insert(source_.end(), Hidden.begin(), Hidden.end());
}
