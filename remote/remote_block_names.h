#pragma once
// Blocks named by a controlling program: the names of the subsystems from
// the root down, each followed by ':', then the block's own name (a
// leading ':' is allowed); the empty name is the root.

#include <string>

class TBlock;
class TMacroBlock;

// Null for an unknown name or a path through a block that is no subsystem.
TBlock* RemoteBlockByFullName(TMacroBlock* root, const std::string& name);
