#pragma once
// A reader that reads from its source and sums what passes through it with
// the CRC-32 and the FNV-1a-64 of a check record (ChecksumPair), for the
// summed sections of the installation's records.

#include <cstdint>

#include "tools/common/checksums.h"
#include "tools/uninstaller/general_read.h"

namespace uninstaller {

class TReadCalcChecksum : public TGeneralRead {
 public:
  // Without a source a read gives true. While summing, the bytes that
  // arrived are summed.
  bool Read(void* buffer, uint32_t count) override;
  // CRC-32 0, FNV-1a-64 the offset basis, summing on.
  void Reset();
  // The 12 bytes of the check record of what was summed.
  ChecksumPair Sums() const { return sums_; }

  bool Summing = true;

 private:
  ChecksumPair sums_;
};

// Reads a 12-byte check record directly from `reader` and compares it with
// `sums`.
bool ReadAndCompareChecksum(TGeneralRead& reader, const ChecksumPair& sums);

}  // namespace uninstaller
