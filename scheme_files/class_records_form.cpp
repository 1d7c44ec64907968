// The object classes' binary records read: class lists and class filter
// states.

#include "scheme_files/class_records_form.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/class_filter_states.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/object_class_list.h"

namespace {

// A count read from the stream that needs at least `minBytes` per entry.
bool StatesCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

bool ReadStatesArrayBin(TBaseIO* s, TClassFilterStatesArray& states) {
  states.Clear();
  int32_t count = 0;
  if (!IOReadInt(s, count) || !StatesCountFits(s, count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    TClassFilterState state;
    int32_t options = 0;
    if (!IOReadInt(s, state.FilterId) || !IOReadInt(s, options) || !StatesCountFits(s, options, 4))
      return false;
    for (int32_t k = 0; k < options; ++k) {
      int32_t id = 0;
      if (!IOReadInt(s, id)) return false;
      if (id != 0) state.EnsureOption(id);
    }
    states.States.push_back(std::move(state));
  }
  return true;
}

}  // namespace

bool ReadClassListBin(TObjectClassList& list, TBaseIO* stream) {
  int32_t count = 0;
  if (!IOReadInt(stream, count) || count < 0) return false;
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && int64_t(count) * 4 > left) return false;
  TObjectClassList read;
  for (int32_t i = 0; i < count; ++i) {
    int32_t cls = 0;
    if (!IOReadInt(stream, cls)) return false;
    read.Add(cls, false);
  }
  // A negative entry names no class: dropped, as the text form drops it.
  read.Compact();
  list.Assign(&read);
  return true;
}

bool ReadFilterStatesBin(TBaseIO* stream, TClassFilterStates& states) {
  return ReadStatesArrayBin(stream, states.Active) && ReadStatesArrayBin(stream, states.Inactive);
}

bool ReadTreeFilterStatesBin(TBaseIO* stream, std::vector<TClassFilterStates>& states) {
  states.clear();
  int32_t count = 0;
  // Each subsystem takes at least its two counts.
  if (!IOReadInt(stream, count) || !StatesCountFits(stream, count, 8)) return false;
  states.resize(static_cast<size_t>(count));
  for (TClassFilterStates& s : states)
    if (!ReadFilterStatesBin(stream, s)) return false;
  return true;
}

bool ReadTreeFilterStatesBin(TBaseIO* stream, TBlock* block) {
  std::vector<TClassFilterStates> states;
  if (!ReadTreeFilterStatesBin(stream, states)) return false;
  ApplyTreeFilterStates(block, states);
  return true;
}
