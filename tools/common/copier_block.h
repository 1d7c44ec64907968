#pragma once
// The shared block between a writer (the uninstaller, or the outside
// updater) and a copier: its header field by field, the states, command and
// result codes, and a view that reads and writes the fields. Both sides use
// this one definition.
//
// All numbers are little-endian and unaligned. The state byte passes the
// block between the two processes: each side writes every other field
// before it stores the state (release) and reads the other side's fields
// only after it has seen the state change (acquire).

#include <cstddef>
#include <cstdint>

// Header offsets.
inline constexpr uint32_t kCopierState = 0;        // 1 byte, written last by either side
inline constexpr uint32_t kCopierLastChunk = 1;    // 1 byte, writer
inline constexpr uint32_t kCopierPidValid = 2;     // 1 byte, reader (writer clears)
inline constexpr uint32_t kCopierReaderPid = 3;    // 4 bytes, reader
inline constexpr uint32_t kCopierStop = 7;         // 1 byte, writer
inline constexpr uint32_t kCopierWriterIndex = 8;  // parameter 1
inline constexpr uint32_t kCopierSequence = 12;    // parameter 2
inline constexpr uint32_t kCopierResult = 16;
inline constexpr uint32_t kCopierDetail = 20;
inline constexpr uint32_t kCopierExtra = 24;
inline constexpr uint32_t kCopierCrc32 = 28;
inline constexpr uint32_t kCopierFnv64 = 32;       // 8 bytes, low word first
inline constexpr uint32_t kCopierLength = 40;
inline constexpr uint32_t kCopierLengthCheck = 44;
inline constexpr uint32_t kCopierData = 48;
inline constexpr uint32_t kCopierHeaderSize = 48;

// The smallest block a writer makes (a smaller request gets this size).
inline constexpr uint32_t kCopierMinBlockSize = 60;
// The block the uninstaller makes unless told otherwise.
inline constexpr uint32_t kCopierDefaultBlockSize = 65536;
// A writer puts at most the block size less this into one chunk.
inline constexpr uint32_t kCopierChunkReserve = 50;
// A reader refuses command reception on a block smaller than this.
inline constexpr uint32_t kCopierReaderMinBlockSize = 56;
// Chunk counters run modulo 2^31.
inline constexpr uint32_t kCopierSequenceMask = 0x7FFFFFFF;

inline constexpr uint32_t CopierChunkCapacity(uint32_t blockSize) {
  return blockSize >= kCopierMinBlockSize ? blockSize - kCopierChunkReserve : 0;
}
inline constexpr uint32_t NextCopierSequence(uint32_t sequence) {
  return (sequence + 1) & kCopierSequenceMask;
}

enum TCopierState : uint8_t {
  csIdle = 0,
  csCommand = 1,   // first chunk of a command record
  csContinue = 2,  // a further chunk of the same record
  csData = 3,      // file data for an open target
  csReset = 4,     // drop the record under way and every open target
};

enum TCopierCommandCode : uint32_t {
  ccText = 2,
  ccMakeDir = 3,       // MD
  ccRemoveDir = 4,     // RD
  ccCopy = 5,          // COPY
  ccMove = 6,          // MOVE
  ccDelete = 7,        // DEL
  ccOpen = 8,          // OPEN
  ccClose = 9,         // CLOSE
  ccAbandon = 10,      // ABANDON
  ccSelfDelete = 11,   // SELFDEL
  ccSpawnTemp = 12,    // SPAWNTEMP
  ccCheck = 13,        // CHECK
  ccRemoveTree = 14,   // RDET
  ccShortcut = 15,     // SHORTCUT
  ccWatchProcess = 16, // WATCH
};

enum TCopierResult : uint32_t {
  crSuccess = 0,
  crReceptionRefused = 1,
  crTransferFault = 2,
  crUnknownCommand = 3,
  crMissingString = 4,
  crSystemError = 5,      // detail: the system error code
  crSizeMismatch = 6,
  crChecksumMismatch = 7,
  crWriteFailed = 8,      // detail: the system error code (0 for file times)
  crNoSuchWriter = 9,
  crNoReader = 10,        // the copier: no reader; the writer: file data missing
  crSequenceMismatch = 11,
  crNoAnswer = 12,        // set by the writer itself before a send
  crBlockTooSmall = 13,
};

// Details of crReceptionRefused and crTransferFault.
enum TCopierFaultDetail : uint32_t {
  cdNotFirstChunk = 0,
  cdTotalWordsDiffer = 1,
  cdNoMemory = 2,
  cdNotContinue = 3,
  cdChunkBeyondBlock = 4,
  cdChecksum = 5,
  cdBeyondTotal = 6,
  cdBlockTooSmall = 7,
  cdSequence = 8,
  cdUndecodable = 9,
  cdCommandLengths = 10,
  cdDataLengths = 11,
  cdUnexpectedState = 0xFFFFFF,
};

// A view of a mapped block. It owns nothing; `size` is the block's size.
class TCopierBlock {
 public:
  TCopierBlock() = default;
  TCopierBlock(void* view, uint32_t size) : base_(static_cast<uint8_t*>(view)), size_(size) {}

  bool IsValid() const { return base_ != nullptr && size_ >= kCopierHeaderSize; }
  uint8_t* Base() const { return base_; }
  uint32_t Size() const { return size_; }
  uint8_t* Data() const { return base_ + kCopierData; }

  // The state byte, with the ordering the protocol needs.
  uint8_t LoadState() const;
  void StoreState(uint8_t state) const;

  uint8_t Byte(uint32_t offset) const;
  void SetByte(uint32_t offset, uint8_t value) const;
  uint32_t Word(uint32_t offset) const;
  void SetWord(uint32_t offset, uint32_t value) const;

 private:
  uint8_t* base_ = nullptr;
  uint32_t size_ = 0;
};
