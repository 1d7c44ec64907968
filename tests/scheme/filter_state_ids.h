#pragma once
// Class filter states made from filter ids (no options chosen) and read
// back as ids, for tests that only follow which filters are on and off.

#include <initializer_list>
#include <vector>

#include "scheme/class_filter_states.h"

inline TClassFilterStatesArray StatesOfFilterIds(std::initializer_list<int32_t> ids) {
  TClassFilterStatesArray states;
  for (int32_t id : ids) states.States.emplace_back().FilterId = id;
  return states;
}

inline std::vector<int32_t> FilterIdsOfStates(const TClassFilterStatesArray& states) {
  std::vector<int32_t> ids;
  for (const TClassFilterState& s : states.States) ids.push_back(s.FilterId);
  return ids;
}
