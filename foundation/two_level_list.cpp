/*
 * Moves rows between a holder's flat list and the children lists of its groups. Rows travel as
 * moved unique_ptrs, so a row keeps its address through expanding, collapsing and sorting, while
 * its position changes. Expand empties a group's children into the flat list and Collapse takes
 * the following run back; the holder's operations build on these two. A group's mark survives a
 * collapse, so CollapseAll, SortAll and ExpandMarked in that order sort the list and reopen the
 * same groups with their entries.
 */
#include "foundation/two_level_list.h"

#include <algorithm>

namespace {

using TTwoLevelItemList = std::vector<std::unique_ptr<TTwoLevelListItem>>;

void SortTwoLevelItemsByText(TTwoLevelItemList& items) {
  // std::string compares as unsigned bytes, which is the order wanted.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->Text < b->Text; });
}

}  // namespace

// Data is asked here even when its owner keeps it, so it must still be alive when the row is
// destroyed.
TTwoLevelListItem::~TTwoLevelListItem() {
  if (Data && Data->DeleteWithItem()) delete Data;
  Data = nullptr;
}

TTwoLevelListItem* TTwoLevelListItem::AddChild() {
  if (!Children) Children = std::make_unique<TTwoLevelItemList>();
  Children->push_back(std::make_unique<TTwoLevelListItem>());
  return Children->back().get();
}

int32_t TTwoLevelListItem::Expand(TTwoLevelListHolder& holder, int32_t index) {
  if (index < 0 || ChildCount() == 0) return 0;
  const int32_t n = ChildCount();
  // An index past the end is clamped to the size, which turns the insert into an append.
  const size_t at = std::min(static_cast<size_t>(index), holder.Items.size());
  holder.Items.insert(holder.Items.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_move_iterator(Children->begin()),
                      std::make_move_iterator(Children->end()));
  // The moved-from list holds only null pointers now. Dropping it makes ChildCount 0, which
  // HasInlineEntries requires of an expanded group.
  Children.reset();
  return n;
}

int32_t TTwoLevelListItem::Collapse(TTwoLevelListHolder& holder, int32_t index) {
  // This comes before the index test, so the old children are freed even when nothing is
  // collapsed.
  Children.reset();
  if (index < 0) return 0;
  // With the items G1, a, b, G2 and index 1, end stops at 3, so a and b move and G1, G2 remain. An
  // index at or past the end gives an empty run.
  int32_t end = index;
  while (end < holder.Count() && !holder.Items[static_cast<size_t>(end)]->Group) ++end;
  const int32_t n = end - index;
  if (n == 0) return 0;
  Children = std::make_unique<TTwoLevelItemList>();
  auto first = holder.Items.begin() + index;
  auto last = holder.Items.begin() + end;
  Children->insert(Children->end(), std::make_move_iterator(first), std::make_move_iterator(last));
  // The insert above changed another vector, so both iterators are still valid. The erase removes
  // the emptied pointers that the moves left behind.
  holder.Items.erase(first, last);
  return n;
}

void TTwoLevelListItem::SortChildren() {
  if (Children) SortTwoLevelItemsByText(*Children);
}

TTwoLevelListItem* TTwoLevelListHolder::At(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Items[static_cast<size_t>(index)].get();
}

TTwoLevelListItem* TTwoLevelListHolder::AddItem(int32_t* index) {
  Items.push_back(std::make_unique<TTwoLevelListItem>());
  if (index) *index = Count() - 1;
  return Items.back().get();
}

void TTwoLevelListHolder::Clear() { Items.clear(); }

bool TTwoLevelListHolder::HasInlineEntries(int32_t index) const {
  const TTwoLevelListItem* group = At(index);
  const TTwoLevelListItem* next = At(index + 1);
  return group && group->Group && group->Marked && group->ChildCount() == 0 && next &&
         !next->Group;
}

void TTwoLevelListHolder::CollapseAll() {
  // Only an expanded group owns the entries after it: entries that follow a
  // collapsed group belong to no group and stay where they are.
  for (int32_t i = 0; i < Count(); ++i) {
    // The run is gone after a collapse, so the next position already holds the following group.
    if (HasInlineEntries(i)) Items[static_cast<size_t>(i)]->Collapse(*this, i + 1);
  }
}

void TTwoLevelListHolder::ExpandMarked() {
  for (int32_t i = 0; i < Count(); ++i) {
    TTwoLevelListItem* item = Items[static_cast<size_t>(i)].get();
    // Adding the moved count skips the entries just placed: a group at 0 with three children sets
    // i to 3, and the loop goes on at 4. A group that is already expanded moves nothing and adds
    // 0.
    if (item->Group && item->Marked) i += item->Expand(*this, i + 1);
  }
}

void TTwoLevelListHolder::SortAll() {
  // The flat list is ordered by text without regard to groups, so entries stay with their group
  // only while they are among its children.
  SortTwoLevelItemsByText(Items);
  for (auto& item : Items) item->SortChildren();
}

void TTwoLevelListHolder::SetStyles(uint8_t entryStyle, uint8_t groupStyle) {
  for (auto& item : Items) {
    if (item->Group) {
      item->Style = groupStyle;
      for (int32_t c = 0; c < item->ChildCount(); ++c) item->Child(c)->Style = entryStyle;
    } else {
      item->Style = entryStyle;
    }
  }
}

void TTwoLevelListHolder::MarkById(int32_t id) {
  for (int32_t i = 0; i < Count(); ++i) {
    TTwoLevelListItem* item = Items[static_cast<size_t>(i)].get();
    // Entries of an expanded group are met here as well, since they stand in the flat list.
    if (!item->Group) {
      if (item->Id == id) {
        item->Marked = 1;
        return;
      }
      continue;
    }
    for (int32_t c = 0; c < item->ChildCount(); ++c) {
      if (item->Child(c)->Id != id) continue;
      item->Child(c)->Marked = 1;
      item->Marked = 1;
      // Expanding empties the children, so the marks are set first and the loop is left at once.
      item->Expand(*this, i + 1);
      return;
    }
  }
}

std::string TTwoLevelListHolder::GroupTexts() const {
  std::string text;
  bool first = true;
  for (const auto& item : Items) {
    if (!item->Group) continue;
    if (!first) text += '\n';
    text += item->Text;
    first = false;
  }
  return text;
}

void TTwoLevelListHolder::Delete(int32_t index) {
  TTwoLevelListItem* item = At(index);
  if (!item) return;
  // Collapsing first puts the entries under the group, so erasing the group frees them too.
  if (item->Group && HasInlineEntries(index)) item->Collapse(*this, index + 1);
  Items.erase(Items.begin() + index);
}

TTwoLevelListItem* TTwoLevelListHolder::GroupAbove(int32_t row, int32_t* index) const {
  if (index) *index = -1;
  // An empty list or a negative row starts below 0 and finds nothing.
  for (int32_t i = std::min(row, Count() - 1); i >= 0; --i) {
    if (!Items[static_cast<size_t>(i)]->Group) continue;
    if (index) *index = i;
    return Items[static_cast<size_t>(i)].get();
  }
  return nullptr;
}

TTwoLevelListItem* TTwoLevelListHolder::FindGroupById(int32_t id, int32_t* index) const {
  if (index) *index = -1;
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Items[static_cast<size_t>(i)]->Group || Items[static_cast<size_t>(i)]->Id != id) continue;
    if (index) *index = i;
    return Items[static_cast<size_t>(i)].get();
  }
  return nullptr;
}
