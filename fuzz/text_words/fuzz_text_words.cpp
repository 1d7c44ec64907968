// Words of the plain texts models and scheme files hand over, and long
// identifiers as they arrive in streams and hexadecimal texts. Every word
// read moves the cursor on until the end of the text; an identifier read
// back from its own forms is the same.
//
// Input: a mode byte, then the bytes (a text, a stream or a hex text).

#include <string>

#include "foundation/dual_string.h"
#include "foundation/local_mem_io.h"
#include "foundation/long_uid.h"
#include "foundation/text_words.h"
#include "fuzz_support.h"

namespace {

void FuzzWordsOf(const std::string& text, bool lowerCase) {
  const char* cursor = text.c_str();
  for (size_t guard = 0; guard <= text.size() + 1; ++guard) {
    const char* next = cursor;
    TDualString word;
    const char kind = ReadTextWord(cursor, &next, lowerCase, word);
    if (kind == 0) return;
    FUZZ_CHECK(next > cursor);
    cursor = next;
  }
  FUZZ_CHECK(false && "the word reader did not reach the end");
}

void FuzzLongUid(std::string bytes) {
  TLocalMemIO io;
  io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TLongUID uid;
  if (LongUidLoad(uid, &io)) {
    TLongUID back;
    LongUidFromHex(back, LongUidToHex(uid));
    FUZZ_CHECK(LongUidToHex(back) == LongUidToHex(uid));
  }
  TLongUID fromText;
  LongUidFromHex(fromText, bytes);
  FUZZ_CHECK(LongUidLength(fromText) <= kLongUidMaxLength);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string bytes = in.Rest();
  if (mode & 1) {
    FuzzLongUid(bytes);
  } else {
    FuzzWordsOf(bytes.substr(0, bytes.find('\0')), (mode & 2) != 0);
    FirstWord(bytes);
  }
  return 0;
}
