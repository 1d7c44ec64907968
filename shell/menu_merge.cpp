/*
 * Places merged groups one at a time, each against the list as the earlier ones left it.
 */
#include "shell/menu_merge.h"

#include <cstddef>

TMenuMergePlace MenuMergePlace(const std::vector<int32_t>& groups, int32_t group) {
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(groups.size()); ++i) {
    const int32_t g = groups[static_cast<size_t>(i)];
    // The >= moves on to the last of equal groups: in {1, 3, 3, 5}, group 3 replaces index 2 and
    // group 4 is inserted at 3.
    if (g <= group && (found < 0 || g >= groups[static_cast<size_t>(found)])) found = i;
  }
  if (found < 0) return {0, false};
  if (groups[static_cast<size_t>(found)] == group) return {found, true};
  return {found + 1, false};
}

void MergeMenuGroups(std::vector<int32_t>& groups, const std::vector<int32_t>& merged) {
  for (int32_t group : merged) {
    const TMenuMergePlace place = MenuMergePlace(groups, group);
    if (place.Replace)
      groups[static_cast<size_t>(place.Position)] = group;
    else
      groups.insert(groups.begin() + place.Position, group);
  }
}
