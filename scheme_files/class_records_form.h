#pragma once
// The object classes' binary records read (their writers are
// scheme/class_list_binary.h and scheme/class_filter_states_binary.h, which
// describe the forms): a class list, the class filter states of one
// subsystem, and those of every subsystem of a block's tree.

#include <vector>

class TBaseIO;
class TBlock;
class TClassFilterStates;
class TObjectClassList;

// The list is replaced only on success; a count the stream cannot hold
// fails before anything is allocated.
bool ReadClassListBin(TObjectClassList& list, TBaseIO* stream);
bool ReadFilterStatesBin(TBaseIO* stream, TClassFilterStates& states);
// Reads a tree form into `states` without applying it.
bool ReadTreeFilterStatesBin(TBaseIO* stream, std::vector<TClassFilterStates>& states);
// Reads a tree form and gives each subsystem of the block's tree, in the
// same order, its states (subsystems past the stored ones keep theirs);
// their pass flags are worked out again. False for damaged data.
bool ReadTreeFilterStatesBin(TBaseIO* stream, TBlock* block);
