// The copier's side of the shared block: a run of arbitrary block images
// (header and data as a writer left them) handed to the record assembler
// one after another, as the copier takes chunks. Every count in a header
// (lengths, the record's total) is checked against the block and the bytes
// received before any byte is read: the block is a buffer of exactly its
// size. A record the assembler completes decodes, and is written again
// into the same command; a refusal names one of the protocol's codes.
//
// Input: option byte 1: the block size (56 + the byte; bit 7 of byte 2
// makes it 40 + the low bits, below the smallest block); byte 2: bit 0
// writes the data's true checksums into each image, bit 1 makes the two
// length words agree (a writer that computes its fields but may lie about
// sizes); then block images of that size, until the input ends.

#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "tools/common/checksums.h"
#include "tools/common/copier_chunks.h"

namespace {

bool KnownRefusal(uint32_t result, uint32_t detail) {
  if (result == crReceptionRefused)
    return detail == cdTotalWordsDiffer || detail == cdSequence || detail == cdUnexpectedState;
  if (result == crTransferFault)
    return detail == cdNotContinue || detail == cdChunkBeyondBlock || detail == cdChecksum ||
           detail == cdBeyondTotal || detail == cdBlockTooSmall || detail == cdUndecodable ||
           detail == cdCommandLengths;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t sizeByte = in.Byte();
  const uint8_t options = in.Byte();
  const uint32_t blockSize = (options & 0x80) ? 40u + (sizeByte & 0x1F) : 56u + sizeByte;
  TCopierRecordAssembler reader;
  int completed = 0;
  while (in.Left() > 0) {
    const std::string image = in.Bytes(blockSize);
    std::vector<uint8_t> bytes(blockSize, 0);
    std::memcpy(bytes.data(), image.data(), image.size());
    bytes.shrink_to_fit();
    TCopierBlock block(bytes.data(), blockSize);
    if (blockSize >= kCopierHeaderSize) {
      if (options & 2) block.SetWord(kCopierLengthCheck, block.Word(kCopierLength));
      if (options & 1) {
        const uint32_t length = block.Word(kCopierLength);
        const uint32_t room = blockSize - kCopierData;
        const ChecksumPair pair = ChecksumPair::Of(block.Data(), length < room ? length : room);
        block.SetWord(kCopierCrc32, pair.Crc);
        block.SetWord(kCopierFnv64, pair.Fnv.Words[0]);
        block.SetWord(kCopierFnv64 + 4, pair.Fnv.Words[1]);
      }
    }
    const bool wasReceiving = reader.Receiving();
    switch (reader.Take(block)) {
      case TCopierTake::More:
        FUZZ_CHECK(reader.Receiving());
        break;
      case TCopierTake::Reset:
        FUZZ_CHECK(!reader.Receiving());
        break;
      case TCopierTake::Refused:
        FUZZ_CHECK(!reader.Receiving());
        FUZZ_CHECK(KnownRefusal(reader.Result(), reader.Detail()));
        FUZZ_CHECK(wasReceiving || reader.Detail() != cdNotContinue);
        break;
      case TCopierTake::Complete: {
        FUZZ_CHECK(!reader.Receiving());
        ++completed;
        std::vector<uint8_t> record;
        FUZZ_CHECK(reader.Command().Serialize(&record));
        TSharedMemCommand again;
        FUZZ_CHECK(again.Deserialize(record.data(), record.size()));
        FUZZ_CHECK(again.Strings == reader.Command().Strings);
        FUZZ_CHECK(again.Code == reader.Command().Code);
        break;
      }
    }
  }
  (void)completed;
  return 0;
}
