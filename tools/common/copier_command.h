#pragma once
// One copier command and its serialised record, the form in which the
// writer's chunks carry it. Serialize (writer) and Deserialize (copier) are
// the two halves of one codec. Record layout, little-endian, packed:
//
//   0  T (total bytes), T again
//   8  code, code again
//  16  deferred flag (1 byte)
//  17  number (writer index, process id …)
//  21  string count N, N again
//  29  N strings: length L in UTF-16 units, L again, L units (no terminator)
//      check CRC-32, check FNV-1a-64 (low, high), size high, size low
//      times flag (1 byte); when set: creation time, last-write time
//      (each FILETIME low word, high word)
//
// T = 29 + sum(8 + 2L) + 21, plus 16 with the times.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_time.h"

struct ChecksumPair;

inline constexpr uint32_t kCopierRecordFixedSize = 29 + 21;
inline constexpr uint32_t kCopierRecordTimesSize = 16;
// OPEN without an announced size carries this in both size words.
inline constexpr uint32_t kCopierNoSize = 0xFFFFFFFF;

class TSharedMemCommand {
 public:
  uint32_t Code = 0;
  bool Deferred = false;
  uint32_t Number = 0;
  std::vector<std::u16string> Strings;
  uint32_t CheckCrc = 0;
  uint32_t CheckFnv[2] = {0, 0};  // low word first
  uint32_t SizeHigh = 0;
  uint32_t SizeLow = 0;
  bool HasTimes = false;
  FILETIME CreationTime;
  FILETIME LastWriteTime;

  // The answer a copier's handler sets.
  uint32_t Result = 0;
  uint32_t SysError = 0;
  uint32_t Extra = 0xFFFFFFFF;

  // Sets string `index`; the strings below it that were not set go out as
  // empty strings.
  void SetString(size_t index, const std::u16string& text);
  // String `index`, or an empty string when the command has none there.
  const std::u16string& String(size_t index) const;

  // The check words of CLOSE.
  void SetChecksum(const ChecksumPair& pair);
  // The size words of OPEN: high word first, or kCopierNoSize in both for
  // none.
  void SetAnnouncedSize(const uint64_t* size);
  // Both times go out only when both are given.
  void SetTimes(const FILETIME* creation, const FILETIME* lastWrite);

  // The record's size T; 0 when the command cannot be held in one record
  // (its size would not fit 32 bits).
  uint64_t SerializedSize() const;
  // The record; false (and nothing) when it would exceed 32 bits.
  bool Serialize(std::vector<uint8_t>* record) const;

  // Fills the command from `count` received bytes. Every field must lie
  // inside them, both words of each pair must agree and T must not exceed
  // `count`. On failure the command holds no strings and no times.
  bool Deserialize(const uint8_t* bytes, size_t count);
};
