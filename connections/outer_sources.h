#pragma once
// After a paste, the model blocks outside a subsystem that feed the pasted
// port blocks (so that they can be told about the new objects).

#include <vector>

class TBlock;
class TMacroBlock;

// For every selected child of `sub`: an input port block adds the model
// blocks feeding any of its port links (through subsystems, port blocks
// and buses); a bus port block those fed through the first bus attached
// to it from outside. Each block is added once.
void CollectOuterSources(TMacroBlock* sub, std::vector<TBlock*>& blocks);
