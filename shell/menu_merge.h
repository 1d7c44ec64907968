#pragma once
// Merging a window's menu into a copy of the main menu by group index: an
// item replaces the item of its own group, or stands after the last item of
// the nearest lower group, so that the groups stay in ascending order.

#include <cstdint>
#include <vector>

struct TMenuMergePlace {
  int32_t Position = 0;  // where the merged item goes
  bool Replace = false;  // the item at Position gives way to it
};

// The place of an item of group `group` among items of `groups` (in menu
// order): the last item with the largest group index not above `group` is
// replaced when its group is the same, otherwise the item follows it; with
// no such item it comes first.
TMenuMergePlace MenuMergePlace(const std::vector<int32_t>& groups, int32_t group);

// Merges the groups of `merged`, one by one in order, into `groups`.
void MergeMenuGroups(std::vector<int32_t>& groups, const std::vector<int32_t>& merged);
