#pragma once
// The records of blocks and subsystems in the scheme transfer stream.

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TLocalMemIO;
class TMacroBlock;
class TProgressCount;

// One block's record (a subsystem's without its content); the text is
// composed in `scratch`. False for a kind without a record or when a write
// failed.
bool WriteTransferRecord(TBlock& block, TBaseIO* target, const std::string& path,
                              TLocalMemIO& scratch);
// The children's records, then every connection's and bus's, then every
// nested subsystem's; the path is `parentPath` for the root, else
// parentPath + ":" + name. False at the first failed record. Every block
// record advances `progress` when one is given.
bool WriteStreamRecords(TMacroBlock& subsystem, TBaseIO* stream,
                                 const std::string& parentPath, TLocalMemIO& scratch,
                                 TProgressCount* progress = nullptr);
