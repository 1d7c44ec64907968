// The blocks of the network fuzz targets: a model block standing for a
// scheme's network block, and block calls that check that every call names
// one of the blocks the target made (and, where a target sets it, a
// connection id no greater than the highest it made).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "fuzz_support.h"
#include "network/net_block_calls.h"
#include "scheme/block.h"

class TFuzzNetBlock : public TBlock {
 public:
  explicit TFuzzNetBlock(const char* name = "B") : TBlock(nullptr, name) {}
  int32_t GetKind() const override { return bkModel; }
};

class TFuzzNetBlockCalls : public TNetBlockCalls {
 public:
  TFuzzNetBlockCalls(std::initializer_list<TBlock*> blocks, int32_t maxConnId = -1)
      : Blocks(blocks), MaxConnId(maxConnId) {}
  const TInstallScope<TNetBlockCalls*> Installed{InstallNetBlockCalls, this};
  TFuzzNetBlockCalls(const TFuzzNetBlockCalls&) = delete;
  TFuzzNetBlockCalls& operator=(const TFuzzNetBlockCalls&) = delete;

  void Connect(TBlock* block, const TNetLinkNotice& link, bool, bool) override {
    Check(block, link);
  }
  void DataReceived(TBlock* block, const TNetLinkNotice& link, uint64_t, uint64_t,
                    const void* bytes, int32_t size, const std::string&, int32_t) override {
    Check(block, link);
    FUZZ_CHECK(size >= 0 && (size == 0 || bytes != nullptr));
  }
  void Error(TBlock* block, const TNetLinkNotice& link, uint64_t, uint64_t, int32_t) override {
    Check(block, link);
  }
  void Accept(TBlock* block, const TNetLinkNotice& link, int32_t) override { Check(block, link); }

 private:
  void Check(TBlock* block, const TNetLinkNotice& link) const {
    FUZZ_CHECK(std::find(Blocks.begin(), Blocks.end(), block) != Blocks.end());
    if (MaxConnId >= 0) FUZZ_CHECK(link.ConnId >= 0 && link.ConnId <= MaxConnId);
  }

  std::vector<TBlock*> Blocks;
  int32_t MaxConnId;
};
