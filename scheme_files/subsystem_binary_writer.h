#pragma once
// The binary form of a subsystem written: its body (children, connections,
// subsystem data), its parts, and the selection transfer form of copy and
// paste through memory.

#include <cstdint>

class TBaseIO;
class TMacroBlock;

// The whole body: children, connections, subsystem data, window state.
bool SaveBinBody(TMacroBlock& subsystem, TBaseIO* stream, int32_t saveOption);
// The subsystem data: window and editor settings, layers, groups and the
// common block body.
bool SaveBin(TMacroBlock& subsystem, TBaseIO* stream);
// The children, each as its kind and its body; the connections, each as
// its kind and its binary form.
bool SaveBlocksBin(TMacroBlock& subsystem, TBaseIO* stream, int32_t saveOption);
bool SaveConnsBin(TMacroBlock& subsystem, TBaseIO* stream, int32_t saveOption);
// The selection transfer form of copy and paste; false when nothing is
// selected.
bool SaveSelectionToMem(TMacroBlock& subsystem, TBaseIO* stream, int32_t blockCount,
                        int32_t connCount, int32_t autoCompCount, int32_t connSaveOption,
                        bool withSnapshots, bool withGlobalData, bool withLayers,
                        bool withClasses);
