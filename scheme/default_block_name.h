// The name a block read without one takes.

#pragma once

#include <string>

class TBlock;

// The default name of the block's kind, made unique among its parent's
// children (the block itself may hold it already).
std::string DefaultNameInParent(TBlock& block);
