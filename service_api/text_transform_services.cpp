// The program's text conversions offered to models by number: C and URL
// escapes, type letters and names, names and remarks, case, trimming,
// legacy code pages and Symbol-font characters.

#include <QString>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/c_escapes.h"
#include "foundation/c_source_escapes.h"
#include "foundation/line_breaks.h"
#include "foundation/shell_services.h"
#include "foundation/symbol_font_text.h"
#include "foundation/url_encoding.h"
#include "foundation/utf_codec.h"
#include "platform/legacy_codepage.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"
#include "variables/name_and_remark.h"
#include "variables/type_letters.h"

namespace {

// Converts a text by a numbered rule and returns the result in newly allocated memory, or null for
// a number without a rule. The wide function turns its input into UTF-8, runs the UTF-8 function
// and widens the result, so most rules exist once. Kind 19 goes straight from wide text to its
// conversion, and kinds 9 and 10, which decode bytes, are refused for wide text.
std::string TransformQ(const QString& text) { return text.toStdString(); }

// The result of a kind: a malloc'd text or null.
char* TransformText(const char* text, int32_t kind) {
  // The text must not be null here; zpxProcessTextA checks that before calling.
  const std::string in(text);
  switch (kind) {
    case 0: return EscapeCString(text, false, nullptr);
    case 1: return UnescapeCString(text);
    // Only the first byte counts as the type letter; an empty text looks up letter 0.
    case 2:
      return AllocModelUtf8(TransformQ(VarTypeDisplayName(in.empty() ? 0 : in[0], false)), true);
    // A name without a type letter gives an empty text, not null, so it differs from an unknown
    // kind.
    case 3: {
      const char letter = TypeLetterFromDisplayName(QString::fromStdString(in));
      return AllocModelUtf8(letter ? std::string(1, letter) : std::string(), true);
    }
    case 6: return UrlEncode(in, false, false);
    case 7: return UrlDecode(in);
    case 8: return EscapeCString(text, true, nullptr);
    // Decoding and encoding again replaces malformed UTF-8 with the replacement character;
    // well-formed text comes back the same.
    case 9:
      return AllocModelUtf8(QString::fromUtf8(in.data(), qsizetype(in.size())).toStdString(), true);
    case 10:
      return AllocModelUtf8(
          TransformQ(DecodeLegacyText(in.data(), in.size(), LegacySchemesCodePage)), true);
    case 11: return AllocModelUtf8(TransformQ(QString::fromStdString(in).toUpper()), true);
    case 12: return AllocModelUtf8(TransformQ(QString::fromStdString(in).toLower()), true);
    case 13: return AllocModelUtf8(LinesToOneLine(in), true);
    case 14:
    case 15: return AllocModelUtf8(ProcessNameRemText(text, kind == 15), true);
    case 16: return AllocModelUtf8(TransformQ(QString::fromStdString(in).trimmed()), true);
    case 17: return AllocModelUtf8(EscapeHighCharsText(in), false);
    case 18: return QuotedHighCharsToCodes(text);
    case 19:
      return AllocModelUtf8(TransformQ(SymbolTextToUnicode(QString::fromStdString(in))), true);
    default: return nullptr;
  }
}

}  // namespace

extern "C" {

// The length is set to 0 first, so it also holds on failure. It counts bytes without the
// terminating zero.
char* zpxProcessTextA(const char* text, int32_t kind, int32_t* length) {
  if (length) *length = 0;
  if (!text) return nullptr;
  char* out = TransformText(text, kind);
  if (out && length) *length = static_cast<int32_t>(std::strlen(out));
  return out;
}

// The length counts wide units here: "é" in upper case is 1, where the UTF-8 function reports 2. A
// null text is treated as empty, except by kind 19, which answers null.
ZPX_WCHAR* zpxProcessTextW(const ZPX_WCHAR* text, int32_t kind, int32_t* length) {
  if (length) *length = 0;
  if (kind == 9 || kind == 10) return nullptr;
  ZPX_WCHAR* out = nullptr;
  if (kind == 19) {
    if (!text) return nullptr;
    out = AllocModelTextW(SymbolTextToUnicode(UStrFromChars(text)), true, nullptr);
  } else {
    const std::string utf8 = text ? WideToUtf8(text) : std::string();
    char* result = zpxProcessTextA(utf8.c_str(), kind, nullptr);
    if (!result) return nullptr;
    out = AllocModelWideOfUtf8(result);
    // The UTF-8 result is just a step on the way and is released once the wide copy exists.
    FreeModelMemory(result);
  }
  if (out && length) *length = static_cast<int32_t>(ModelTextUnits(out));
  return out;
}

}  // extern "C"
