// The word readers models call on their block's text: plain and
// dynamically allocated words, colours, fonts into arguments and into the
// font record. Every reader moves the position forward within the text (or
// leaves it), and every name it hands back is terminated within its buffer.
// A font record read writes a font text that reads back to the same record.
//
// Input: a byte choosing the reader (repeated for every call), a byte of
// lower-case and buffer-length options, then the text (up to a 0 byte),
// then the separators of the dynamic readers.

#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "service_api/zpx_model_api.h"

namespace {

// Calls `read` until the position stops moving; checks each step.
template <class TRead>
void ReadAlong(const std::string& text, TRead read) {
  int32_t position = 0;
  for (int guard = 0; guard <= static_cast<int>(text.size()) + 1; ++guard) {
    const int32_t before = position;
    read(&position);
    FUZZ_CHECK(position >= before && static_cast<size_t>(position) <= text.size());
    if (position == before) break;
  }
}

size_t WideLength(const ZPX_WCHAR* p) {
  size_t n = 0;
  while (p[n]) ++n;
  return n;
}

// The font text of a font record, as models write it.
std::string FontRecordText(const ZPX_SERVFONTPARAMS& font) {
  int32_t length = -1;
  char* text = zpxStructToFontTextA(&font, &length);
  FUZZ_CHECK(text != nullptr && length >= 0 && std::strlen(text) == size_t(length));
  std::string copy(text);
  zpxFree(text);
  return copy;
}

// A font read writes a text that reads back to a font writing the same text.
void CheckFontTextRewrite(const ZPX_SERVFONTPARAMS& font) {
  const std::string first = FontRecordText(font);
  ZPX_SERVFONTPARAMS back;
  std::memset(&back, 0x55, sizeof back);
  back.servSize = static_cast<int32_t>(sizeof back);
  int32_t position = 0;
  FUZZ_CHECK(zpxFontTextToStruct(first.c_str(), &position, &back) == 1);
  FuzzCheckRewrite(first, FontRecordText(back), "a font text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t which = in.Byte();
  const uint8_t options = in.Byte();
  const std::string text = in.Text();
  const std::string separators = in.Text();
  const char* t = text.c_str();
  const int32_t nameLength = options & 0x3F;  // 0 to 63, 0: no room at all
  switch (which % 7) {
    case 0:
      ReadAlong(text, [&](int32_t* p) {
        char kind = 0;
        const char* word = zpxGetTextWordA(t, p, &kind, options & 0x80);
        FUZZ_CHECK(word != nullptr);
        FUZZ_CHECK(kind != 0 || std::strlen(word) == 0);
      });
      break;
    case 1:
      ReadAlong(text, [&](int32_t* p) {
        char kind = 0;
        const ZPX_WCHAR* word = zpxGetTextWordW(t, p, &kind, options & 0x80);
        FUZZ_CHECK(word != nullptr);
        (void)WideLength(word);
      });
      break;
    case 2:
      ReadAlong(text, [&](int32_t* p) {
        char kind = 0;
        char* word = zpxGetTextWordDynA(t, p, &kind, separators.empty() ? nullptr : separators.c_str());
        if (word) (void)std::strlen(word);
        zpxFree(word);
      });
      break;
    case 3:
      ReadAlong(text, [&](int32_t* p) {
        char kind = 0;
        ZPX_WCHAR* word = zpxGetTextWordDynW(t, p, &kind, separators.empty() ? nullptr : separators.c_str());
        if (word) (void)WideLength(word);
        zpxFree(word);
      });
      break;
    case 4:
      ReadAlong(text, [&](int32_t* p) { (void)zpxReadColorText(t, p); });
      break;
    case 5: {
      ReadAlong(text, [&](int32_t* p) {
        char name[64];
        ZPX_WCHAR wide[64];
        std::memset(name, 'x', sizeof name);
        std::memset(wide, 'x', sizeof wide);
        int32_t height = 0, charset = 0, escapement = 0, bold = 0, italic = 0, underline = 0,
                strikeout = 0;
        uint32_t color = 0;
        int32_t q = *p;
        zpxReadFontTextA(t, p, name, nameLength, &height, &color, &charset, &escapement, &bold,
                         &italic, &underline, &strikeout);
        if (nameLength > 0) FUZZ_CHECK(std::memchr(name, 0, size_t(nameLength)) != nullptr);
        zpxReadFontTextW(t, &q, wide, nameLength, &height, &color, &charset, &escapement, &bold,
                         &italic, &underline, &strikeout);
        FUZZ_CHECK(q == *p);
        if (nameLength > 0) FUZZ_CHECK(WideLength(wide) < size_t(nameLength));
      });
      break;
    }
    default:
      ReadAlong(text, [&](int32_t* p) {
        ZPX_SERVFONTPARAMS font;
        std::memset(&font, 0x55, sizeof font);
        font.servSize = static_cast<int32_t>(sizeof font);
        FUZZ_CHECK(zpxFontTextToStruct(t, p, &font) == 1);
        FUZZ_CHECK(std::memchr(font.NameA, 0, sizeof font.NameA) != nullptr);
        FUZZ_CHECK(WideLength(font.NameW) < 256);
        CheckFontTextRewrite(font);
      });
      break;
  }
  return 0;
}
