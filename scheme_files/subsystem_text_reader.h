#pragma once
// The text form of a subsystem read into it.

#include <cstdint>

class TMacroBlock;
class TTextFileStack;
struct TLoadParameters;

// Reads the subsystem whose head keyword ("system") is the current line's
// first word (the cursor stands after it): the block part, the layers,
// class filters, editor and print sections and the content, replacing the
// subsystem's children and connections. False only when the text ended
// early.
bool ReadSubsystemText(TMacroBlock& subsystem, TTextFileStack& reader, const char*& cursor,
                       TLoadParameters& params);
