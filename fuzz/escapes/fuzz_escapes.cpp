// Escaped texts as they arrive in stored string values, exchanged C strings,
// session files (percent encoding) and C sources: every decoder takes any
// bytes, and every encoder's output decodes back to what was encoded.
//
// Input: an options byte, a set of bytes to write as hexadecimal escapes
// (ended by a 0 byte), then the text.

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/c_escapes.h"
#include "foundation/c_source_escapes.h"
#include "foundation/text_keywords.h"
#include "foundation/url_encoding.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const std::string hexSet = in.Text();
  const std::string text = in.Rest();
  const std::string cText = text.substr(0, text.find('\0'));

  // Decoders of outside input.
  UnescapeTextValue(text);
  std::free(UnescapeCString(cText.c_str()));
  const std::string decoded = UnescapeCText(cText);
  FUZZ_CHECK(decoded.size() <= cText.size());
  std::free(UrlDecode(text));
  const std::string urlDecoded = UrlDecodeText(text);
  FUZZ_CHECK(urlDecoded.size() <= text.size());
  std::free(QuotedHighCharsToCodes(cText.c_str()));

  // Encoders and their decoders.
  FUZZ_CHECK(UnescapeTextValue(EscapeTextValue(text, false)) == text);
  const std::string quoted = EscapeTextValue(text, true);
  FUZZ_CHECK(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"');
  FUZZ_CHECK(UnescapeTextValue(quoted.substr(1, quoted.size() - 2)) == text);

  const bool slash = (options & 1) != 0;
  const std::string cEscaped = EscapeCText(cText, slash, (options & 2) ? hexSet.c_str() : nullptr);
  FUZZ_CHECK(UnescapeCText(cEscaped) == cText);
  if (slash) FUZZ_CHECK(cEscaped.find('/') == std::string::npos);

  const std::string url = UrlEncodeText(cText, (options & 4) != 0, (options & 8) != 0);
  for (const char c : url) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
  FUZZ_CHECK(UrlDecodeText(url) == cText);

  bool changed = false;
  const std::string high = EscapeHighCharsText(text, &changed);
  for (const char c : high) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
  FUZZ_CHECK(changed == (high != text));
  return 0;
}
