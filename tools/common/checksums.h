#pragma once
// The two checksums that guard every block handed between the uninstaller
// and the copiers and every file written through a copier: the CRC-32 of
// IEEE 802.3 (zlib's crc32) and the 64-bit FNV-1a hash. Both run over plain
// bytes, piece by piece, and are always used as a pair over the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>

// Fills the process-wide CRC-32 table; Crc32Update does so on first use.
void Crc32BuildTable();

// Continues `state` over the bytes (start from 0). A null pointer or a count
// of 0 leaves the state exactly as it was.
void Crc32Update(uint32_t& state, const void* bytes, size_t count);
// The CRC-32 of the bytes alone (an update of a state that starts at 0).
uint32_t Crc32Of(const void* bytes, size_t count);

inline constexpr uint64_t kFnv1a64OffsetBasis = 0xCBF29CE484222325ull;
inline constexpr uint64_t kFnv1a64Prime = 0x100000001B3ull;

// An FNV-1a-64 state: the 64-bit value as two 32-bit words, the low word
// first (its little-endian byte form on every machine this runs on).
struct TFnv1a64State {
  uint32_t Words[2] = {0, 0};

  uint64_t Value() const { return (static_cast<uint64_t>(Words[1]) << 32) | Words[0]; }
  void SetValue(uint64_t value) {
    Words[0] = static_cast<uint32_t>(value);
    Words[1] = static_cast<uint32_t>(value >> 32);
  }
};

// The hash of the bytes continued from `start`.
uint64_t Fnv1a64(const void* bytes, size_t count, uint64_t start);
// Sets the state to the offset basis.
void Fnv1a64Init(TFnv1a64State& state);
// Continues the state over the bytes; a count of 0 leaves it unchanged.
void Fnv1a64Update(const void* bytes, size_t count, TFnv1a64State& state);

// The 12-byte check record: bytes 0-3 the CRC-32, bytes 4-11 the FNV-1a-64
// (low word, then high word), all little-endian, over the same bytes. Fed
// piece by piece like its two halves.
inline constexpr size_t kChecksumPairSize = 12;

struct ChecksumPair {
  uint32_t Crc = 0;
  TFnv1a64State Fnv;

  ChecksumPair() { Fnv1a64Init(Fnv); }
  void Update(const void* bytes, size_t count) {
    Crc32Update(Crc, bytes, count);
    Fnv1a64Update(bytes, count, Fnv);
  }
  std::array<uint8_t, kChecksumPairSize> Bytes() const;
  bool operator==(const ChecksumPair& other) const {
    return Crc == other.Crc && Fnv.Value() == other.Fnv.Value();
  }

  static ChecksumPair Of(const void* bytes, size_t count) {
    ChecksumPair pair;
    pair.Update(bytes, count);
    return pair;
  }
  static ChecksumPair FromBytes(const uint8_t* bytes);
};
