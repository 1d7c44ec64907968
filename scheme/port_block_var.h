#pragma once
// The variable of an input or output port block and its mirror in the
// enclosing subsystem: one home for what both port kinds do when their
// variable is set, with the direction letters mirrored.

#include <cstdint>
#include <string>

class TBlock;
class TDualString;
class TVar;

// Makes `var` (owned from now on) the port block's only variable with the
// direction letter `ownLetter`, and puts a copy of it with `mirrorLetter`
// into the parent subsystem in place of the variable the port served
// (`portName`, which takes the new name; `portRem` takes the remark).
// `keepMulti`: the replaced subsystem variable's multiple-link mark carries
// over. The block must have a parent.
void InstallPortVar(TBlock& block, TVar* var, uint8_t ownLetter, uint8_t mirrorLetter,
                    bool keepMulti, TDualString& portName, std::string& portRem);

// A port serves its subsystem under its variable's name: a variable read
// without one (a hand-edited or damaged file) takes the block's name, for a
// nameless port could be neither found in the subsystem nor released from it.
void NameUnnamedPortVar(TBlock& block, TVar& var);
