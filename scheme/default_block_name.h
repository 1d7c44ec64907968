// The name a block read without one takes.

#pragma once

#include <string>

class TBlock;

// The default name of the block's kind, made unique among its parent's
// children. A block that holds that name already gives it up (it is left
// without a name), since a sibling may hold it too; callers name it next.
std::string DefaultNameInParent(TBlock& block);
