#pragma once
// The variable list editor and a block's automatic connections: the
// editor's input from a block's auto-connection holder, and a new holder
// from the connections left in the editor.

#include <vector>

#include "variables/var_edit_row.h"

class TNotifyHolder;
class TVarEdit;

// The holder's pairs in order; empty for a null holder.
std::vector<TVarEditAutoConn> AutoConnsOfHolder(const TNotifyHolder* holder);

// A new holder (owned by the caller) with the editor's remaining automatic
// connections in row order; null when none is left.
TNotifyHolder* BuildNotifyHolder(const TVarEdit& edit);
TNotifyHolder* BuildNotifyHolder(const std::vector<TVarEditAutoConn>& list);
