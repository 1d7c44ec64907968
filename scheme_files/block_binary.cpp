/*
 * Sends a block to the reader or writer that fits its kind, asking AsSubsystem each time. For a
 * subsystem the full form and the body are two different calls; any other block has a single form,
 * so both pairs of entry points lead to the same functions for it.
 */
#include "scheme_files/block_binary.h"

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/block_binary_reader.h"
#include "scheme_files/block_binary_writer.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"

namespace {

// A block other than a subsystem: the common part, then what its kind does
// once its form is read.
bool LoadPlainBlock(TBlock& block, TBaseIO* stream, TLoadParameters& params) {
  if (!LoadPlainBlockBin(block, stream, params)) return false;
  // Runs only after the whole form was read, so the kind's own step never sees a block cut short.
  block.BinaryBodyRead(params);
  return true;
}

}  // namespace

bool SaveBin(TBlock& block, TBaseIO* stream) {
  if (auto* subsystem = AsSubsystem(&block)) return SaveBin(*subsystem, stream);
  return SavePlainBlockBin(block, stream);
}

bool LoadBin(TBlock& block, TBaseIO* stream, TLoadParameters& params) {
  if (auto* subsystem = AsSubsystem(&block))
    return LoadBin(*subsystem, stream, params);
  return LoadPlainBlock(block, stream, params);
}

bool SaveBinBody(TBlock& block, TBaseIO* stream, int32_t saveOption) {
  if (auto* subsystem = AsSubsystem(&block))
    return SaveBinBody(*subsystem, stream, saveOption);
  // The save option has no use here: a plain block is written in full whatever its value.
  return SavePlainBlockBin(block, stream);
}

bool LoadBinBody(TBlock& block, TBaseIO* stream, TLoadParameters& params) {
  if (auto* subsystem = AsSubsystem(&block))
    return LoadBinBody(*subsystem, stream, params);
  return LoadPlainBlock(block, stream, params);
}
