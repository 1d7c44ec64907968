#pragma once
// A block's model private data in its binary body (the writer is the
// block's SaveModelBinData, scheme/block.h): 0 for none, 'B' with the
// model's bytes, or 'T' with its text and the binary objects of the text
// form.

class TBaseIO;
class TBlock;

// With `handToModel` and the model-data services installed, the services
// read the record and hand it to the model; otherwise it is read here and
// given to the block's model through the model-call gate, when it has one.
// False for a damaged record.
bool ReadModelDataBin(TBlock& block, TBaseIO* stream, bool handToModel);
