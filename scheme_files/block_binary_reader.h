#pragma once
// The part of the binary form every block shares, read into the block; the
// model is attached as it is read.

class TBaseIO;
class TBlock;
struct TLoadParameters;

// False at the first failed read.
bool LoadPlainBlockBin(TBlock& block, TBaseIO* stream, TLoadParameters& params);
