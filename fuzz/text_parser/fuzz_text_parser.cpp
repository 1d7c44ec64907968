// The text parser of model libraries over texts that models take from files
// and users: keywords (one per line of the first part) and a text read word
// by word in both encodings, as integers and as doubles. Every read ends,
// the parser never reads past the text, and the memory a parser holds
// stays proportional to what it was given.
//
// Input: a flag byte (bit 0: keywords without case, bit 1: look up), the
// keywords up to a 0 byte, then the text.

#include <cstring>
#include <string>
#include <vector>

#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// Reads words until the end of the text; each word but the end moves on.
void ReadToTheEnd(void* parser, const std::string& text, bool lookUp) {
  const size_t limit = text.size() + 2;
  for (size_t reads = 0;; ++reads) {
    FUZZ_CHECK(reads <= limit);
    const char* word = nullptr;
    const char* rest = nullptr;
    char kind = 1;
    const int32_t id = zpxSTRGetWordA(parser, &word, &rest, &kind, lookUp);
    FUZZ_CHECK(word && rest);
    FUZZ_CHECK(rest >= text.c_str() && rest <= text.c_str() + text.size());
    if (kind == 0) {
      FUZZ_CHECK(id == -3 && *word == 0);
      break;
    }
    FUZZ_CHECK(id != -3);
  }
  FUZZ_CHECK(zpxSTRGetWordA(parser, nullptr, nullptr, nullptr, lookUp) == -3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const std::string keywordText = in.Text();
  // The parser reads the caller's text in place: it must stay put.
  const std::string text = in.Rest();
  const bool lookUp = (flags & 2) != 0;

  const size_t heapBefore = FuzzHeapInUse();
  void* parser = zpxSTRCreateTextReader(flags & 1);
  FUZZ_CHECK(parser);
  std::vector<std::string> keywords;
  size_t start = 0;
  while (start <= keywordText.size()) {
    size_t end = keywordText.find('\n', start);
    if (end == std::string::npos) end = keywordText.size();
    keywords.push_back(keywordText.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = 0; i < keywords.size(); ++i) {
    const int32_t id = zpxSTRAddKeywordA(parser, keywords[i].c_str(), int32_t(i));
    FUZZ_CHECK(keywords[i].empty() ? id == -1 : (id >= 0 && id <= int32_t(i)));
  }
  zpxSetObjectStrA(parser, 4, 0, text.c_str());
  const std::string inPlace(text.c_str());  // up to the first 0 byte
  ReadToTheEnd(parser, text, lookUp);
  // A parser keeps its keywords and the word last read: memory in
  // proportion to the input, whatever the input holds.
  const size_t heapAfter = FuzzHeapInUse();
  if (heapBefore && heapAfter > heapBefore)
    FUZZ_CHECK(heapAfter - heapBefore <= 48 * size + 16 * 1024);

  // Numbers: each call reads at least one word or stops at the end.
  zpxSetObjectStrA(parser, 4, 0, text.c_str());
  for (size_t i = 0; i <= inPlace.size() + 1; ++i) zpxGetObjectInt(parser, 7, int32_t(i & 1));
  zpxSetObjectStrA(parser, 4, 0, text.c_str());
  for (size_t i = 0; i <= inPlace.size() + 1; ++i) zpxGetObjectDouble(parser, 8, int32_t(i & 1));

  // The UTF-16 road reads its own copy.
  const QString wide = Utf8StrToUnicode(inPlace);
  zpxSetObjectStrW(parser, 4, 0, UStrChars(wide));
  for (size_t reads = 0;; ++reads) {
    FUZZ_CHECK(reads <= size_t(wide.size()) * 3 + 2);
    const ZPX_WCHAR* word = nullptr;
    const ZPX_WCHAR* rest = nullptr;
    ZPX_WCHAR kind = 1;
    if (zpxSTRGetWordW(parser, &word, &rest, &kind, lookUp) == -3 && kind == 0) break;
    FUZZ_CHECK(word && rest);
  }
  zpxDeleteObject(parser);
  FUZZ_CHECK(HelperObjects().Find(parser) == nullptr);
  return 0;
}
