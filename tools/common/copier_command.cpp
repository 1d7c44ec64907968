/*
 * Turns a command into a packed little-endian byte record and back. Serialize asks SerializedSize
 * for the total first, since that number opens the record, then appends each field in a fixed
 * order. Deserialize reads the same order through TRecordReader, which checks bounds at each step,
 * and fills the members from local values only once the last field has been read. The two must
 * change together: a field added to one side alone shifts all that follow it.
 */
#include "tools/common/copier_command.h"

#include "tools/common/checksums.h"

namespace {

// Low byte first whatever the host's byte order: 0x12345678 goes out as 78 56 34 12.
void AppendRecordWord(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 24));
}

// Reads fields from the front of the received bytes; a field that does not
// fit leaves the reader failed, and every later read fails too.
class TRecordReader {
 public:
  TRecordReader(const uint8_t* bytes, size_t count) : p_(bytes), left_(count) {}

  // Compares with the count left instead of adding to the pointer, so a huge size cannot wrap
  // round and seem to fit.
  bool Fits(size_t size) const { return ok_ && size <= left_; }
  bool Byte(uint8_t* v) {
    if (!Fits(1)) return Fail();
    *v = *p_;
    Skip(1);
    return true;
  }
  bool Word(uint32_t* v) {
    if (!Fits(4)) return Fail();
    *v = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8 |
         static_cast<uint32_t>(p_[2]) << 16 | static_cast<uint32_t>(p_[3]) << 24;
    Skip(4);
    return true;
  }
  // Two words that must agree.
  bool WordPair(uint32_t* v) {
    uint32_t again = 0;
    if (!Word(v) || !Word(&again)) return false;
    // Fail() returns false, so a mismatch both yields false and stops every later read.
    return *v == again || Fail();
  }
  bool Units(uint32_t count, std::u16string* text) {
    // Computed in 64 bits: a count of 0x80000000 would double to 0 in 32 bits and pass the check.
    // The text is resized only after the check, so a false length allocates nothing.
    const uint64_t bytes = 2ull * count;
    if (!Fits(bytes)) return Fail();
    text->resize(count);
    for (uint32_t i = 0; i < count; ++i)
      (*text)[i] = static_cast<char16_t>(p_[2 * i] | p_[2 * i + 1] << 8);
    Skip(bytes);
    return true;
  }
  size_t Left() const { return left_; }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }

  const uint8_t* p_;
  size_t left_;
  bool ok_ = true;
};

}  // namespace

void TSharedMemCommand::SetString(size_t index, const std::u16string& text) {
  // Setting index 2 on an empty list makes three strings, the first two empty; a higher string
  // already set is kept.
  if (Strings.size() <= index) Strings.resize(index + 1);
  Strings[index] = text;
}

const std::u16string& TSharedMemCommand::String(size_t index) const {
  // The static gives the returned reference something that outlives the call when the index is
  // past the end.
  static const std::u16string kEmpty;
  return index < Strings.size() ? Strings[index] : kEmpty;
}

void TSharedMemCommand::SetChecksum(const ChecksumPair& pair) {
  CheckCrc = pair.Crc;
  CheckFnv[0] = pair.Fnv.Words[0];
  CheckFnv[1] = pair.Fnv.Words[1];
}

// A size of 0x100000005 is split into high 1, low 5. A given size of 0 yields 0/0 and so stays
// distinct from no size.
void TSharedMemCommand::SetAnnouncedSize(const uint64_t* size) {
  SizeHigh = size ? static_cast<uint32_t>(*size >> 32) : kCopierNoSize;
  SizeLow = size ? static_cast<uint32_t>(*size) : kCopierNoSize;
}

void TSharedMemCommand::SetTimes(const FILETIME* creation, const FILETIME* lastWrite) {
  HasTimes = creation != nullptr && lastWrite != nullptr;
  CreationTime = HasTimes ? *creation : FILETIME{};
  LastWriteTime = HasTimes ? *lastWrite : FILETIME{};
}

// Starts at the fixed part and adds each string's two length words and its units: one string of 3
// units gives 50 + 8 + 6 = 64, or 80 with times. The limit is tested after each string, so the sum
// cannot run far past 32 bits. 0 can stand for failure because even an empty command takes 50
// bytes.
uint64_t TSharedMemCommand::SerializedSize() const {
  uint64_t size = kCopierRecordFixedSize + (HasTimes ? kCopierRecordTimesSize : 0);
  if (Strings.size() > 0xFFFFFFFFu) return 0;
  for (const std::u16string& s : Strings) {
    if (s.size() > 0xFFFFFFFFu) return 0;
    size += 8 + 2ull * s.size();
    if (size > 0xFFFFFFFFu) return 0;
  }
  return size;
}

bool TSharedMemCommand::Serialize(std::vector<uint8_t>* record) const {
  record->clear();
  const uint64_t total = SerializedSize();
  if (total == 0) return false;
  record->reserve(static_cast<size_t>(total));
  // The narrowing loses nothing: SerializedSize returns 0 for a total above 32 bits.
  const auto t = static_cast<uint32_t>(total);
  AppendRecordWord(*record, t);
  AppendRecordWord(*record, t);
  AppendRecordWord(*record, Code);
  AppendRecordWord(*record, Code);
  record->push_back(Deferred ? 1 : 0);
  AppendRecordWord(*record, Number);
  const auto n = static_cast<uint32_t>(Strings.size());
  AppendRecordWord(*record, n);
  AppendRecordWord(*record, n);
  for (const std::u16string& s : Strings) {
    const auto length = static_cast<uint32_t>(s.size());
    AppendRecordWord(*record, length);
    AppendRecordWord(*record, length);
    for (char16_t unit : s) {
      record->push_back(static_cast<uint8_t>(unit));
      record->push_back(static_cast<uint8_t>(unit >> 8));
    }
  }
  AppendRecordWord(*record, CheckCrc);
  AppendRecordWord(*record, CheckFnv[0]);
  AppendRecordWord(*record, CheckFnv[1]);
  AppendRecordWord(*record, SizeHigh);
  AppendRecordWord(*record, SizeLow);
  record->push_back(HasTimes ? 1 : 0);
  if (HasTimes) {
    AppendRecordWord(*record, CreationTime.dwLowDateTime);
    AppendRecordWord(*record, CreationTime.dwHighDateTime);
    AppendRecordWord(*record, LastWriteTime.dwLowDateTime);
    AppendRecordWord(*record, LastWriteTime.dwHighDateTime);
  }
  return true;
}

bool TSharedMemCommand::Deserialize(const uint8_t* bytes, size_t count) {
  // Cleared before the first check, so an early return leaves none of the previous command's
  // strings, checksum, size or times behind.
  Strings.clear();
  Code = 0;
  Deferred = false;
  CheckCrc = 0;
  CheckFnv[0] = CheckFnv[1] = 0;
  SizeHigh = SizeLow = 0;
  HasTimes = false;
  CreationTime = FILETIME{};
  LastWriteTime = FILETIME{};
  if (bytes == nullptr || count <= 16) return false;

  TRecordReader in(bytes, count);
  uint32_t total = 0;
  uint32_t code = 0;
  uint8_t deferred = 0;
  uint32_t number = 0;
  uint32_t strings = 0;
  // The announced total may be smaller than the bytes given, never larger.
  if (!in.WordPair(&total) || total > count) return false;
  if (!in.WordPair(&code) || !in.Byte(&deferred) || !in.Word(&number) || !in.WordPair(&strings))
    return false;
  // Each string takes at least its two length words: a count the bytes
  // cannot hold fails before anything is reserved for it.
  if (strings > in.Left() / 8) return false;
  // With 40 bytes left, at most 5 strings get this far.
  std::vector<std::u16string> texts(strings);
  for (std::u16string& text : texts) {
    uint32_t length = 0;
    if (!in.WordPair(&length) || !in.Units(length, &text)) return false;
  }
  // In record order: CRC, the two FNV words, size high, size low.
  uint32_t words[5];
  for (uint32_t& w : words)
    if (!in.Word(&w)) return false;
  uint8_t hasTimes = 0;
  if (!in.Byte(&hasTimes)) return false;
  uint32_t times[4] = {0, 0, 0, 0};
  if (hasTimes != 0) {
    for (uint32_t& w : times)
      if (!in.Word(&w)) return false;
  }

  Code = code;
  Deferred = deferred != 0;
  Number = number;
  Strings = std::move(texts);
  CheckCrc = words[0];
  CheckFnv[0] = words[1];
  CheckFnv[1] = words[2];
  SizeHigh = words[3];
  SizeLow = words[4];
  HasTimes = hasTimes != 0;
  CreationTime = FILETIME{times[0], times[1]};
  LastWriteTime = FILETIME{times[2], times[3]};
  return true;
}
