#include "tools/common/copier_chunks.h"

#include <algorithm>
#include <cstring>

#include "tools/common/checksums.h"

bool WriteCopierChunk(const TCopierBlock& block, const void* data, uint32_t length, uint8_t state,
                      bool last, uint32_t writerIndex, uint32_t sequence) {
  if (!block.IsValid() || length > CopierChunkCapacity(block.Size())) return false;
  if (length != 0 && data == nullptr) return false;
  block.SetWord(kCopierResult, 0);
  block.SetWord(kCopierDetail, 0);
  block.SetWord(kCopierWriterIndex, writerIndex);
  block.SetWord(kCopierSequence, sequence);
  block.SetWord(kCopierLength, length);
  block.SetWord(kCopierLengthCheck, length);
  if (length != 0) std::memcpy(block.Data(), data, length);
  block.SetByte(kCopierLastChunk, last ? 1 : 0);
  TFnv1a64State fnv;
  Fnv1a64Init(fnv);
  Fnv1a64Update(data, length, fnv);
  block.SetWord(kCopierCrc32, Crc32Of(data, length));
  block.SetWord(kCopierFnv64, fnv.Words[0]);
  block.SetWord(kCopierFnv64 + 4, fnv.Words[1]);
  block.StoreState(state);
  return true;
}

void TCopierRecordAssembler::Clear() {
  receiving_ = false;
  total_ = 0;
  expectedSequence_ = 0;
  chunks_ = 0;
  record_.clear();
  record_.shrink_to_fit();
}

TCopierTake TCopierRecordAssembler::Refuse(uint32_t result, uint32_t detail) {
  Clear();
  result_ = result;
  detail_ = detail;
  return TCopierTake::Refused;
}

TCopierTake TCopierRecordAssembler::Take(const TCopierBlock& block) {
  result_ = 0;
  detail_ = 0;
  if (!block.IsValid() || block.Size() < kCopierReaderMinBlockSize)
    return Refuse(crTransferFault, cdBlockTooSmall);
  const uint8_t state = block.LoadState();
  if (state == csReset) {
    Clear();
    return TCopierTake::Reset;
  }
  if (!receiving_) {
    if (state != csCommand) return Refuse(crReceptionRefused, cdUnexpectedState);
    const uint32_t total = block.Word(kCopierData);
    if (block.Word(kCopierData + 4) != total) return Refuse(crReceptionRefused, cdTotalWordsDiffer);
    receiving_ = true;
    total_ = total;
    expectedSequence_ = 0;
    chunks_ = 0;
    record_.clear();
    // Room grows with the bytes that really arrive, never with what the
    // first words announce.
    record_.reserve(std::min<uint32_t>(total, block.Size()));
  } else if (state != csContinue) {
    // Also a state-1 chunk in the middle of a record: it is not continued.
    return Refuse(crTransferFault, cdNotContinue);
  }

  const bool last = block.Byte(kCopierLastChunk) != 0;
  if (block.Word(kCopierSequence) != expectedSequence_) return Refuse(crReceptionRefused, cdSequence);
  expectedSequence_ = NextCopierSequence(expectedSequence_);
  const uint32_t length = block.Word(kCopierLength);
  if (block.Word(kCopierLengthCheck) != length) return Refuse(crTransferFault, cdCommandLengths);
  if (length > block.Size() - kCopierData) return Refuse(crTransferFault, cdChunkBeyondBlock);
  const ChecksumPair pair = ChecksumPair::Of(block.Data(), length);
  if (pair.Crc != block.Word(kCopierCrc32) || pair.Fnv.Words[0] != block.Word(kCopierFnv64) ||
      pair.Fnv.Words[1] != block.Word(kCopierFnv64 + 4))
    return Refuse(crTransferFault, cdChecksum);
  if (length > total_ - record_.size()) return Refuse(crTransferFault, cdBeyondTotal);
  record_.insert(record_.end(), block.Data(), block.Data() + length);
  ++chunks_;
  if (!last) return TCopierTake::More;

  // A last chunk before all announced bytes arrived leaves nothing sound
  // to decode.
  if (record_.size() != total_) return Refuse(crTransferFault, cdUndecodable);
  if (!command_.Deserialize(record_.data(), record_.size()))
    return Refuse(crTransferFault, cdUndecodable);
  Clear();
  return TCopierTake::Complete;
}
