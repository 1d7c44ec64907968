#pragma once
// The binary form of a subsystem read into it: its body (children,
// connections, subsystem data), its parts, and a selection pasted through
// memory.

#include <cstdint>

class TBaseIO;
class TMacroBlock;
class TStringsWithIds;
struct TLoadParameters;

// The whole body, replacing the subsystem's children and connections.
bool LoadBinBody(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params);
// The subsystem data: window and editor settings, layers, groups and the
// common block body.
bool LoadBin(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params);
bool LoadBlocksBin(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params);
bool LoadConnsBin(TMacroBlock& subsystem, TBaseIO* stream, TLoadParameters& params);
// Reads a selection into the subsystem; any failure or exception gives
// false. `singleBlock` (optional) is cleared when more than one block came.
bool PasteFromMem(TMacroBlock& subsystem, TBaseIO* stream, int32_t option, bool restoreSnapshots,
                  bool* singleBlock, bool editableOnly, void* connRecords);
// The subsystem's layer for a pasted object's stored layer id.
int32_t MapPastedLayer(TMacroBlock& subsystem, TStringsWithIds& table, int32_t storedId,
                       bool editableOnly, int32_t fallback);
