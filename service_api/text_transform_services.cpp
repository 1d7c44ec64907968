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

char* TransformCopy(const std::string& text) { return AllocModelUtf8(text, true); }

ZPX_WCHAR* TransformWideCopy(const QString& text) { return AllocModelTextW(text, true, nullptr); }

std::string TransformQ(const QString& text) { return text.toStdString(); }

// The result of a kind: a malloc'd text or null.
char* TransformText(const char* text, int32_t kind) {
  const std::string in(text);
  switch (kind) {
    case 0: return EscapeCString(text, false, nullptr);
    case 1: return UnescapeCString(text);
    case 2: return TransformCopy(TransformQ(VarTypeDisplayName(in.empty() ? 0 : in[0], false)));
    case 3: {
      const char letter = TypeLetterFromDisplayName(QString::fromStdString(in));
      return TransformCopy(letter ? std::string(1, letter) : std::string());
    }
    case 6: return UrlEncode(in, false, false);
    case 7: return UrlDecode(in);
    case 8: return EscapeCString(text, true, nullptr);
    case 9: return TransformCopy(QString::fromUtf8(in.data(), qsizetype(in.size())).toStdString());
    case 10:
      return TransformCopy(TransformQ(DecodeLegacyText(in.data(), in.size(), LegacySchemesCodePage)));
    case 11: return TransformCopy(TransformQ(QString::fromStdString(in).toUpper()));
    case 12: return TransformCopy(TransformQ(QString::fromStdString(in).toLower()));
    case 13: return TransformCopy(LinesToOneLine(in));
    case 14:
    case 15: {
      std::string name, remark;
      SplitNameAndRem(in, name, remark);
      return TransformCopy(kind == 14 ? name : remark);
    }
    case 16: return TransformCopy(TransformQ(QString::fromStdString(in).trimmed()));
    case 17: {
      const std::string out = EscapeHighCharsText(in);
      auto* copy = static_cast<char*>(std::malloc(out.size() + 1));
      if (copy) std::memcpy(copy, out.c_str(), out.size() + 1);
      return copy;
    }
    case 18: return QuotedHighCharsToCodes(text);
    case 19: return TransformCopy(TransformQ(SymbolTextToUnicode(QString::fromStdString(in))));
    default: return nullptr;
  }
}

size_t TransformWideLength(const ZPX_WCHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

extern "C" {

char* zpxProcessTextA(const char* text, int32_t kind, int32_t* length) {
  if (length) *length = 0;
  if (!text) return nullptr;
  char* out = TransformText(text, kind);
  if (out && length) *length = static_cast<int32_t>(std::strlen(out));
  return out;
}

ZPX_WCHAR* zpxProcessTextW(const ZPX_WCHAR* text, int32_t kind, int32_t* length) {
  if (length) *length = 0;
  if (kind == 9 || kind == 10) return nullptr;
  ZPX_WCHAR* out = nullptr;
  if (kind == 19) {
    if (!text) return nullptr;
    out = TransformWideCopy(SymbolTextToUnicode(UStrFromChars(text)));
  } else {
    const std::string utf8 = text ? WideToUtf8(text) : std::string();
    char* result = zpxProcessTextA(utf8.c_str(), kind, nullptr);
    if (!result) return nullptr;
    out = Utf8ToWideAlloc(result, [](size_t count, size_t unit) { return std::malloc(count * unit); });
    std::free(result);
  }
  if (out && length) *length = static_cast<int32_t>(TransformWideLength(out));
  return out;
}

}  // extern "C"
