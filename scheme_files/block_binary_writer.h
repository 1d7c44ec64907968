#pragma once
// The part of the binary form every block shares, written: name, place,
// variables, notices, picture, appearance, classes, model and its private
// data. A subsystem writes it after its own data.

class TBaseIO;
class TBlock;

// False at the first failed write.
bool SavePlainBlockBin(TBlock& block, TBaseIO* stream);
