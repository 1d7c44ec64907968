#include "tools/common/checksums.h"

namespace {

// The reflected polynomial from its exponents: bit 31 - e for each e.
constexpr uint32_t CrcPolynomial() {
  constexpr int kExponents[] = {0, 1, 2, 4, 5, 7, 8, 10, 11, 12, 16, 22, 23, 26};
  uint32_t poly = 0;
  for (int e : kExponents) poly |= 1u << (31 - e);
  return poly;
}
static_assert(CrcPolynomial() == 0xEDB88320u);

void PutChecksumWord(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetChecksumWord(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Entry j: a register that starts at 0 takes the bits of j from bit 0 up;
// each step shifts it right, folding the polynomial in when bit 0 falls out,
// and adds the polynomial when the bit of j is set.
std::array<uint32_t, 256> MakeCrcTable() {
  constexpr uint32_t poly = CrcPolynomial();
  std::array<uint32_t, 256> table{};
  for (uint32_t j = 0; j < 256; ++j) {
    uint32_t r = 0;
    for (int k = 0; k < 8; ++k) {
      r = (r >> 1) ^ ((r & 1) ? poly : 0);
      if (j & (1u << k)) r ^= poly;
    }
    table[j] = r;
  }
  return table;
}

// Filled once, by whichever thread comes first; the others wait for it.
const uint32_t* CrcTable() {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  return table.data();
}

}  // namespace

void Crc32BuildTable() { CrcTable(); }

void Crc32Update(uint32_t& state, const void* bytes, size_t count) {
  if (bytes == nullptr || count == 0) return;
  const uint32_t* table = CrcTable();
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~state;
  for (size_t i = 0; i < count; ++i) crc = (crc >> 8) ^ table[(p[i] ^ crc) & 0xFF];
  state = ~crc;
}

uint32_t Crc32Of(const void* bytes, size_t count) {
  uint32_t state = 0;
  Crc32Update(state, bytes, count);
  return state;
}

uint64_t Fnv1a64(const void* bytes, size_t count, uint64_t start) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint64_t hash = start;
  for (size_t i = 0; i < count; ++i) {
    hash ^= p[i];
    hash *= kFnv1a64Prime;
  }
  return hash;
}

void Fnv1a64Init(TFnv1a64State& state) { state.SetValue(kFnv1a64OffsetBasis); }

void Fnv1a64Update(const void* bytes, size_t count, TFnv1a64State& state) {
  if (bytes == nullptr || count == 0) return;
  state.SetValue(Fnv1a64(bytes, count, state.Value()));
}

std::array<uint8_t, kChecksumPairSize> ChecksumPair::Bytes() const {
  std::array<uint8_t, kChecksumPairSize> out{};
  PutChecksumWord(out.data(), Crc);
  PutChecksumWord(out.data() + 4, Fnv.Words[0]);
  PutChecksumWord(out.data() + 8, Fnv.Words[1]);
  return out;
}

ChecksumPair ChecksumPair::FromBytes(const uint8_t* bytes) {
  ChecksumPair pair;
  pair.Crc = GetChecksumWord(bytes);
  pair.Fnv.Words[0] = GetChecksumWord(bytes + 4);
  pair.Fnv.Words[1] = GetChecksumWord(bytes + 8);
  return pair;
}
