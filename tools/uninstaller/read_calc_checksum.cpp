#include "tools/uninstaller/read_calc_checksum.h"

#include <cstring>

namespace uninstaller {

bool TReadCalcChecksum::Read(void* buffer, uint32_t count) {
  const bool result = Source() ? Source()->Read(buffer, count) : true;
  // Only what arrived is summed: a read that fails ends the record anyway,
  // and the rest of the buffer was never filled.
  if (Summing && result) {
    const uint32_t delivered = Source() ? Source()->LastReadCount() : count;
    sums_.Update(buffer, delivered < count ? delivered : count);
  }
  return result;
}

void TReadCalcChecksum::Reset() {
  sums_ = ChecksumPair();
  Summing = true;
}

bool ReadAndCompareChecksum(TGeneralRead& reader, const ChecksumPair& sums) {
  uint8_t stored[kChecksumPairSize] = {};
  if (!reader.ReadAll(stored, kChecksumPairSize)) return false;
  const auto expected = sums.Bytes();
  return std::memcmp(stored, expected.data(), kChecksumPairSize) == 0;
}

}  // namespace uninstaller
