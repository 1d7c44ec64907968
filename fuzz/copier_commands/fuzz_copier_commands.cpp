// The copier's command records as they arrive from a writer: any bytes,
// received in any count. Decoding reads only the bytes received (the input
// is copied into a buffer of exactly that size, so a read beyond it is
// caught), refuses what does not fit, and a record it takes is written
// again by the writer's half of the codec into a record that decodes to the
// same command and is written again byte for byte.
//
// Input: one option byte (how many of the bytes count as received, as a
// share of them), then the received bytes.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tools/common/copier_command.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

bool SameCommand(const TSharedMemCommand& a, const TSharedMemCommand& b) {
  return a.Code == b.Code && a.Deferred == b.Deferred && a.Number == b.Number &&
         a.Strings == b.Strings && a.CheckCrc == b.CheckCrc && a.CheckFnv[0] == b.CheckFnv[0] &&
         a.CheckFnv[1] == b.CheckFnv[1] && a.SizeHigh == b.SizeHigh && a.SizeLow == b.SizeLow &&
         a.HasTimes == b.HasTimes &&
         FileTimeTicks(a.CreationTime) == FileTimeTicks(b.CreationTime) &&
         FileTimeTicks(a.LastWriteTime) == FileTimeTicks(b.LastWriteTime);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t share = in.Byte();
  const std::string rest = in.Rest();
  // 255 and above: everything; otherwise that share of the bytes.
  const size_t received = share == 255 ? rest.size() : rest.size() * share / 255;
  std::vector<uint8_t> block(rest.begin(), rest.begin() + static_cast<long>(received));
  block.shrink_to_fit();

  TSharedMemCommand command;
  const bool ok = command.Deserialize(block.empty() ? nullptr : block.data(), block.size());
  if (!ok) {
    FUZZ_CHECK(command.Strings.empty());
    FUZZ_CHECK(!command.HasTimes);
    return 0;
  }
  uint32_t total = 0;
  std::memcpy(&total, block.data(), 4);
  FUZZ_CHECK(total <= block.size());

  // Every field came from the bytes received: the record of the same
  // fields is no longer than they were.
  std::vector<uint8_t> record;
  FUZZ_CHECK(command.Serialize(&record));
  FUZZ_CHECK(record.size() == command.SerializedSize());
  FUZZ_CHECK(record.size() <= block.size());
  // The fields past the two totals are those received, in the same places,
  // up to the flag bytes, which the writer writes as 0 or 1.
  FUZZ_CHECK(std::memcmp(record.data() + 8, block.data() + 8, 8) == 0);
  FUZZ_CHECK(std::memcmp(record.data() + 17, block.data() + 17, record.size() - 17 - 1 -
                                                                    (command.HasTimes ? 16 : 0)) == 0);
  if (command.HasTimes)
    FUZZ_CHECK(std::memcmp(record.data() + record.size() - 16, block.data() + record.size() - 16, 16) == 0);

  TSharedMemCommand again;
  FUZZ_CHECK(again.Deserialize(record.data(), record.size()));
  FUZZ_CHECK(SameCommand(command, again));
  std::vector<uint8_t> record2;
  FUZZ_CHECK(again.Serialize(&record2));
  FuzzCheckRewrite(Bytes(record), Bytes(record2), "command record");
  return 0;
}
