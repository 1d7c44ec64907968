#pragma once
// The binary form of any block, by its kind: a subsystem's by the subsystem
// reader and writer, every other block's by the block itself. Every reader
// and writer of binary schemes, block files, undo images and the clipboard
// goes through these, so that a subsystem anywhere in a tree is read and
// written whole.

#include <cstdint>

class TBaseIO;
class TBlock;
struct TLoadParameters;

// The block's full binary form (a subsystem's data and the common block
// part); false at the first failed write or read.
bool SaveBin(TBlock& block, TBaseIO* stream);
bool LoadBin(TBlock& block, TBaseIO* stream, TLoadParameters& params);
// The body a subsystem writes for a child: a subsystem's children,
// connections and data; any other block's full form. Only a subsystem uses
// the save option (it hands it on to its children and connections).
bool SaveBinBody(TBlock& block, TBaseIO* stream, int32_t saveOption);
bool LoadBinBody(TBlock& block, TBaseIO* stream, TLoadParameters& params);
