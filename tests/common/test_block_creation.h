#pragma once
// The block creation services of tests, fuzz targets and benchmarks. A
// block goes into its subsystem's child list and takes the subsystem's
// default layer as with the scheme model's own services; a change of bus
// ports is not told. Each user says what block a kind becomes
// (NewBlockOfKind), most of them through SchemeBlockOfKind first.

#include <cstdint>
#include <string>

#include "foundation/block_creation.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"

class TLinkingBlockCreation : public TBlockCreationServices {
 public:
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    block->LinkToParent(parent, makeUnique);
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    block->LayerId = parent->DefaultLayerId();
  }
  void BusPortsChanged(TMacroBlock*) override {}
};

// The scheme's own subsystem, input and output blocks; null for any other
// kind, which the caller makes.
inline TBlock* SchemeBlockOfKind(int32_t kind, const std::string& name, bool loading) {
  if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
  if (kind == bkInput) return new TInputBlock(nullptr, name);
  if (kind == bkOutput) return new TOutputBlock(nullptr, name);
  return nullptr;
}
