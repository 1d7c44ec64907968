#pragma once
// Engine-side entry points around a block's model binding (the attach and
// detach themselves are members of TBlock, defined in model_attach.cpp).

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/dll_function.h"

class TBlock;

// What a scheme or block file gave for a block's model: its reference and
// the model's private data (bytes, or a text, or neither).
struct TModelLoadData {
  TDllFunction Reference;
  std::vector<uint8_t> Bytes;
  bool HasText = false;
  std::string Text;
};

// Attaches the stored reference (not quiet, errors into `loadErrors`) and
// hands the private data to the model: the bytes first, then the text.
void SetModelFromLoadData(TBlock* block, const TModelLoadData& data, QStringList* loadErrors);

// From now on a block that is destroyed first detaches its model: the model
// gets its cleanup call and the library reference is given back. The
// program calls this once at start-up; `false` takes it away again. Gives
// back whether it was on, so a scope (TInstallScope) can put that back.
bool InstallModelDetachOnBlockDestroy(bool install = true);
