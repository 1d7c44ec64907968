#pragma once
// The object classes, the class filters and every subsystem's filter
// states of a binary scheme, in a tail behind the scheme global
// parameters. Files written before the tail existed end before it; they
// load without classes and filters, so every object is shown.
//
// Layout: the mark "ZCLS", an int32 version (1), the classes in the
// holder's binary form (empty while classes are off), the "classfilters"
// section's text as one UTF-8 string (empty while filters are off or there
// are none), the number of subsystems, and for each subsystem of the tree
// (the root first, then each child subsystem's tree in child order) its
// active and its inactive states: an int32 count, then per state the filter
// id, the number of chosen options and their ids
// (class_filter_states_binary.h).

#include <cstdint>

class TBaseIO;
class TMacroBlock;
class TObjectClassLookup;

// Whether the scheme has anything for the tail.
bool SchemeClassTailNeeded(TMacroBlock* root);
bool SaveSchemeClassTail(TBaseIO* stream, TMacroBlock* root);
// Reads the tail. With `replace` (the whole scheme is loaded) the classes
// and filters become the scheme's and the states the subsystems'; otherwise
// the classes go into `fileClasses` when it is a class holder (an inserted
// block file's, merged by the caller) and the states are dropped, as a text
// file's are. False for a damaged tail.
bool LoadSchemeClassTail(TBaseIO* stream, TMacroBlock* root, bool replace,
                         TObjectClassLookup* fileClasses = nullptr);
