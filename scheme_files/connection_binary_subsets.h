#pragma once
// The binary records of some of a subsystem's connections that undo images
// keep beside a bus or a block: the count, then per connection its runtime
// id, its kind and its binary form. They are read back over the
// connections that still hold those ids.

#include <cstdint>
#include <string>

class TBaseIO;
class TMacroBlock;
struct TLoadParameters;

// The connections of two points or more attached to the bus; nothing at
// all (not even a count) when none is.
bool SaveSelectedConnsBin(TMacroBlock& subsystem, TBaseIO* stream, int32_t busId,
                               int32_t saveOption);
// The connections of two points or more attached to the named block; a
// count of 0 when none is.
bool SaveConnsByTestBin(TMacroBlock& subsystem, TBaseIO* stream,
                                 const std::string& blockName, int32_t saveOption);
// Reads each record into the connection with its id; false at the first
// record whose connection is missing, of another kind or unreadable.
bool LoadConnsOverBin(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params);
