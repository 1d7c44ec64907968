#pragma once
// The engine's services around a model's private data that a block uses
// when it keeps the data across a change of its variables: the stream form
// of the data (a marker byte, the size and the model's bytes of the binary
// save mode) and the model's check of a changed variable structure. The
// engine installs them; without them a block has no private data to keep.

#include <cstdint>

class TBaseIO;
class TBlock;
class TTextFileStack;
struct TBlockAutoCompParams;

class TModelDataServices {
 public:
  virtual ~TModelDataServices();
  // Writes the block's private-data block to `io`; false when the model
  // failed or refused, or the stream took less than all of it.
  virtual bool SaveModelDataBin(TBlock* block, TBaseIO* io) = 0;
  // Reads one such block from `io` and hands it to the model (with
  // auto-compile parameters they keep the bytes instead).
  virtual bool LoadModelDataBin(TBlock* block, TBaseIO* io, TTextFileStack* loadErrors,
                                TBlockAutoCompParams* params) = 0;
  // The model checks its variables; a refusal goes to `loadErrors` unless
  // `quiet`.
  virtual void CallVarCheck(TBlock* block, bool quiet, TTextFileStack* loadErrors) = 0;
};

// The installed services (not owned), or null.
TModelDataServices* InstallModelDataServices(TModelDataServices* services);
TModelDataServices* ModelDataServices();
