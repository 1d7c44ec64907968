#pragma once
// The binary form of class filter states: one subsystem's active and
// inactive states, and the states of every subsystem of a block's tree.
// A subsystem's binary body does not hold its states (files written before
// they existed must still read), so wherever a body is kept — the class
// tail of a binary scheme file, the clipboard, undo images, block copies —
// the tree's states follow it in this form (read back by
// scheme_files/class_records_form.h).
//
// One array: an int32 count, then per state the filter id, the number of
// chosen options and their ids. A subsystem: its active, then its inactive
// array. A tree: the number of subsystems, then each one's states, the
// block first, then each child subsystem's tree in child order.

#include <vector>

class TBaseIO;
class TBlock;
class TClassFilterStates;
class TMacroBlock;

bool SaveFilterStatesBin(TBaseIO* stream, const TClassFilterStates& states);

// The subsystems of the tree in the order the tree form uses; none for a
// block that is not a subsystem (or null).
std::vector<TMacroBlock*> FilterStateSubsystems(TBlock* block);

// With `deep` off only the block's own states (a tree of one subsystem).
bool SaveTreeFilterStatesBin(TBaseIO* stream, TBlock* block, bool deep = true);
// Gives the subsystems of the block's tree the states read.
void ApplyTreeFilterStates(TBlock* block, const std::vector<TClassFilterStates>& states);
// Gives the subsystems of `to`'s tree the states of those of `from`'s tree,
// in the same order (a copy made from the block's body).
void CopyTreeFilterStates(TBlock* from, TBlock* to);
