#include "scheme_files/block_binary.h"

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"

bool SaveBin(TBlock& block, TBaseIO* stream) {
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(&block)) return SaveBin(*subsystem, stream);
  return block.SaveBin(stream);
}

bool LoadBin(TBlock& block, TBaseIO* stream, TLoadParameters& params) {
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(&block))
    return LoadBin(*subsystem, stream, params);
  return block.LoadBin(stream, params);
}

bool SaveBinBody(TBlock& block, TBaseIO* stream, int32_t saveOption) {
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(&block))
    return SaveBinBody(*subsystem, stream, saveOption);
  return block.SaveBin(stream);
}

bool LoadBinBody(TBlock& block, TBaseIO* stream, TLoadParameters& params) {
  if (auto* subsystem = dynamic_cast<TMacroBlock*>(&block))
    return LoadBinBody(*subsystem, stream, params);
  return block.LoadBin(stream, params);
}
