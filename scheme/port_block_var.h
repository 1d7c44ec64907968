#pragma once
// The variable of an input or output port block and its mirror in the
// enclosing subsystem: one home for what both port kinds do when their
// variable is set, with the direction letters mirrored.

#include <cstdint>
#include <string>

class TBlock;
class TDualString;
class TMacroBlock;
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

// A port whose variable was renamed to a free name in `subsystem` follows it
// under a block name free there. A variable read from a file keeps its name
// as written, ":", "$" and "@" included, which a block name may not hold:
// the block takes the name cleaned as a block name read from a file is, or
// the name it is written under would read back as another.
void NamePortBlockAfterVar(TBlock& block, TMacroBlock& subsystem, const std::string& varName);
