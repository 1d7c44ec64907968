// The selection groups of a subsystem read from its binary record.

#include "scheme_files/selection_groups_form.h"

#include <memory>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/selection_groups.h"

namespace {

// A count read from a stream: not negative and, at `bytesEach` bytes an
// entry at least, not more than the bytes left.
bool SelectionGroupCountFits(TBaseIO* stream, int32_t count, int64_t bytesEach) {
  if (count < 0) return false;
  const int64_t left = static_cast<int64_t>(stream->GetSize()) - stream->GetPosition();
  return count * bytesEach <= left;
}

}  // namespace

bool ReadSelectionGroupBin(TSelectionGroup& group, TBaseIO* stream) {
  group.Clear();
  int32_t count = 0;
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 4)) return false;
  group.BlockNames.resize(static_cast<size_t>(count));
  for (std::string& name : group.BlockNames)
    if (!IOReadUtf8(stream, name)) {
      group.BlockNames.clear();
      return false;
    }
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 4)) return false;
  group.ConnIds.resize(static_cast<size_t>(count));
  for (int32_t& id : group.ConnIds)
    if (!IOReadInt(stream, id)) {
      group.ConnIds.clear();
      return false;
    }
  return true;
}

bool ReadSelectionGroupsBin(TSelectionGroupHolder& groups, TBaseIO* stream) {
  groups.Clear();
  int32_t count = 0;
  // Every group takes at least its two counts.
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto group = std::make_unique<TSelectionGroup>();
    if (!ReadSelectionGroupBin(*group, stream)) return false;
    groups.Groups.push_back(std::move(group));
  }
  return true;
}
