#pragma once
// The selection groups of a subsystem read from its binary record (the
// writers are the groups' SaveBin, scheme/selection_groups.h).

class TBaseIO;
class TSelectionGroup;
class TSelectionGroupHolder;

// One group: int32 block count, the names, int32 connection count, the
// ids. Clears it first; counts beyond the bytes left fail before anything
// is made.
bool ReadSelectionGroupBin(TSelectionGroup& group, TBaseIO* stream);
// An int32 count, then every group; false at the first failure (the groups
// read so far stay).
bool ReadSelectionGroupsBin(TSelectionGroupHolder& groups, TBaseIO* stream);
