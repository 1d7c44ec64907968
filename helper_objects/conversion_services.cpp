// Conversions and small text utilities for model libraries, in the program's
// own conventions: variable names, the no-value double, number texts,
// file masks, UTF-8/UTF-16, environment variables and bit flags. Every text
// returned is allocated for the library and freed with zpxFree.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "helper_objects/model_file_mask.h"
#include "helper_objects/helper_object.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"
#include "variables/name_and_remark.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"

namespace {

// Accepts ASCII letters, digits and underscores, with no digit in first place: "a1" passes and
// "1a" fails. A maxLength below 1 sets no limit. Bytes of non-ASCII UTF-8 characters match neither
// range and fail.
bool IsCIdentifierOfLength(const std::string& text, int32_t maxLength) {
  if (text.empty()) return false;
  if (maxLength >= 1 && text.size() > size_t(maxLength)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// With withRemark the text is split first and only the name part is judged, so the remark counts
// neither for the characters nor for maxLength. Without it the whole text must be an identifier.
int32_t ValidVarNameWithRemark(const char* text, int32_t maxLength, bool withRemark) {
  if (!withRemark) return text && IsCIdentifierOfLength(text, maxLength) ? 1 : 0;
  if (!text) return 0;
  std::string name, remark;
  SplitNameAndRem(text, name, remark);
  return IsCIdentifierOfLength(name, maxLength) ? 1 : 0;
}

// The text behind a leading double quote.
const char* NumberTextStart(const char* text) { return *text == '"' ? text + 1 : text; }

// The no-value double is written as "?", which zpxAtoDA reads back as the same value. A negative
// precision asks for the short form instead of a set precision.
std::string DoubleAsModelText(double value, int32_t precision) {
  if (value == HUGE_VAL) return "?";
  return precision < 0 ? DoubleToShortText(value) : DoubleToTextPrec(precision, value);
}

// The list of variable types a type chooser offers, by the flag bits.
std::string VarTypeChoiceLines(int32_t flags, const char* structName) {
  // The order of this table, not the order of the bits, is the order of the lines: flags 0x60
  // gives the line for 'D' (0x40) before the one for 'I' (0x20).
  static const struct {
    int32_t Bit;
    char Letter;
  } kTypeLines[] = {{0x40, 'D'},  {0x20, 'I'},  {0x80, 'C'},   {0x100, 'H'}, {0x200, 'F'},
                    {0x400, 'L'}, {0x800, 'S'}, {0x1000, 'A'}, {0x8, 'V'}};
  QStringList lines;
  for (const auto& line : kTypeLines)
    if (flags & line.Bit) lines.append(VarTypeDisplayName(line.Letter, false));
  if (flags & 0x2) lines.append(VarTypeChooserTexts[0]);
  if (flags & 0x4) lines.append(VarTypeChooserTexts[1]);
  // Structure types come last, after the two chooser texts; a null structName is passed on as the
  // empty name.
  if (flags & 0x1) SchemeStructTypes.ListTypesNotUsing(lines, structName ? structName : "");
  return UnicodeStrToUtf8(lines.join(QStringLiteral("\r\n")).trimmed());
}

// Checks one character per round and stops with success at a NUL byte or at the end. The lead byte
// gives the number of continuation bytes and the first code bits, and each further byte adds six
// bits: E2 82 AC goes 0x2, 0x82, 0x20AC. Lead bytes C0 and C1 are refused at once, since they
// could only start overlong forms.
bool IsWellFormedUtf8(const unsigned char* p, size_t length) {
  size_t i = 0;
  while (i < length && p[i] != 0) {
    const unsigned char c = p[i];
    size_t extra;
    uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // Tested before the continuation bytes are read, so the loop stays inside the buffer: E2 as
    // the first of two bytes gives 2 - 0 <= 2 and fails.
    if (length - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i + k] & 0x3F);
    }
    // Refuses codes written with more bytes than they need, such as E0 80 80 for 0, codes above
    // 0x10FFFF and the UTF-16 surrogates.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

// Null for a null or empty name, a missing variable or an empty value.
bool ReadEnvironmentValue(const QString& name, QString& value) {
  if (name.isEmpty()) return false;
  const QByteArray key = name.toLocal8Bit();
  if (!qEnvironmentVariableIsSet(key.constData())) return false;
  value = qEnvironmentVariable(key.constData());
  return !value.isEmpty();
}

// A null value removes the variable, while an empty text is set as such. A name with '=' is
// refused because that character separates name and value in the environment.
bool WriteEnvironmentValue(const QString& name, const QString* value) {
  if (name.isEmpty() || name.contains(u'=')) return false;
  const QByteArray key = name.toLocal8Bit();
  return value ? qputenv(key.constData(), value->toLocal8Bit()) : qunsetenv(key.constData());
}

}  // namespace

extern "C" {

int32_t zpxIsValidVarNameA(const char* text, int32_t maxLength) {
  return ValidVarNameWithRemark(text, maxLength, false);
}

int32_t zpxIsValidVarNameW(const ZPX_WCHAR* text, int32_t maxLength) {
  try {
    return ValidVarNameWithRemark(WStrToUtf8(text).c_str(), maxLength, false);
  } catch (...) {
    return 0;
  }
}

int32_t zpxIsValidVarNameRemA(const char* text, int32_t maxLength, int32_t withRemark) {
  try {
    return ValidVarNameWithRemark(text, maxLength, withRemark != 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxIsValidVarNameRemW(const ZPX_WCHAR* text, int32_t maxLength, int32_t withRemark) {
  try {
    return ValidVarNameWithRemark(WStrToUtf8(text).c_str(), maxLength, withRemark != 0);
  } catch (...) {
    return 0;
  }
}

// HUGE_VAL is positive infinity for IEEE doubles, so a plain == comparison recognises it, and
// negative infinity does not count as the no-value double.
int32_t zpxGetHugeDouble(double* value) {
  if (!value) return 0;
  *value = HUGE_VAL;
  return 1;
}

// A pointer cannot be proven readable here: only null is taken as missing.
int32_t zpxIsHugeDoubleSafe(const double* value) {
  return !value || *value == HUGE_VAL ? 1 : 0;
}

char* zpxListVarTypesA(int32_t flags, const char* structName) {
  try {
    // The second argument is the null-when-empty switch, as zpxUTF16toUTF8 uses it: when no flag
    // yields a line the result is null, not an empty text.
    return AllocModelUtf8(VarTypeChoiceLines(flags, structName), true);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxListVarTypesW(int32_t flags, const ZPX_WCHAR* structName) {
  try {
    return AllocModelUtf16OfUtf8(VarTypeChoiceLines(flags, WStrToUtf8(structName).c_str()), true);
  } catch (...) {
    return nullptr;
  }
}

// The base that was recognised goes to *base, and 0 there means that no number was found. As the
// result is 0 in that case too, only *base tells it from a real zero. For null text the function
// returns before it writes *base.
int32_t zpxAtoIA(const char* text, int32_t* base) {
  if (!text) return 0;
  int32_t found = 0;
  const int32_t value = TextToSigned(NumberTextStart(text), &found);
  if (base) *base = found;
  return found == 0 ? 0 : value;
}

int32_t zpxAtoIW(const ZPX_WCHAR* text, int32_t* base) {
  try {
    return zpxAtoIA(WStrToUtf8(text).c_str(), base);
  } catch (...) {
    return 0;
  }
}

char* zpxItoAA(int32_t value, int32_t base, int32_t width) {
  try {
    return AllocModelUtf8(SignedToText(value, base, width), true);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxItoAW(int32_t value, int32_t base, int32_t width) {
  try {
    return AllocModelUtf16OfUtf8(SignedToText(value, base, width), true);
  } catch (...) {
    return nullptr;
  }
}

// The unsigned counterpart of zpxAtoIA, with the same rules for *base, null text and a leading
// quote.
uint32_t zpxAtoDwA(const char* text, int32_t* base) {
  if (!text) return 0;
  int32_t found = 0;
  const uint32_t value = TextToUnsigned(NumberTextStart(text), &found);
  if (base) *base = found;
  return found == 0 ? 0 : value;
}

uint32_t zpxAtoDwW(const ZPX_WCHAR* text, int32_t* base) {
  try {
    return zpxAtoDwA(WStrToUtf8(text).c_str(), base);
  } catch (...) {
    return 0;
  }
}

char* zpxDwtoAA(uint32_t value, int32_t base, int32_t width) {
  try {
    return AllocModelUtf8(UnsignedToText(value, base, width), true);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxDwtoAW(uint32_t value, int32_t base, int32_t width) {
  try {
    return AllocModelUtf16OfUtf8(UnsignedToText(value, base, width), true);
  } catch (...) {
    return nullptr;
  }
}

// Null text is read like empty text. A '?' in first place, or right behind a leading quote, gives
// the no-value double whatever follows it. If the conversion throws, *value keeps what it held.
void zpxAtoDA(const char* text, double* value) {
  if (!value) return;
  try {
    const char* start = NumberTextStart(text ? text : "");
    *value = *start == '?' ? HUGE_VAL : TextToDouble(start);
  } catch (...) {
  }
}

void zpxAtoDW(const ZPX_WCHAR* text, double* value) {
  try {
    zpxAtoDA(WStrToUtf8(text).c_str(), value);
  } catch (...) {
  }
}

// The length is set to 0 before the conversion, so a caller that gets null back after a failure
// also finds a length of 0.
char* zpxDtoAA(double value, int32_t precision, int32_t* length) {
  if (length) *length = 0;
  try {
    return AllocModelUtf8(DoubleAsModelText(value, precision), true, length);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxDtoAW(double value, int32_t precision, int32_t* length) {
  if (length) *length = 0;
  try {
    return AllocModelUtf16OfUtf8(DoubleAsModelText(value, precision), true, length);
  } catch (...) {
    return nullptr;
  }
}

// A missing name or mask counts as no match, not as an empty text.
int32_t zpxMatchesMaskA(const char* name, const char* mask, int32_t upperCase) {
  if (!name || !mask) return 0;
  try {
    return MatchesFileMask(name, mask, upperCase != 0) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxMatchesMaskW(const ZPX_WCHAR* name, const ZPX_WCHAR* mask, int32_t upperCase) {
  if (!name || !mask) return 0;
  try {
    return MatchesFileMask(WStrToUtf8(name), WStrToUtf8(mask), upperCase != 0) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

char* zpxUTF16toUTF8(const ZPX_WCHAR* text, int32_t nullWhenEmpty) {
  try {
    return AllocModelUtf8(WStrToUtf8(text), nullWhenEmpty != 0);
  } catch (...) {
    return nullptr;
  }
}

// Null text is treated as empty, so nullWhenEmpty alone decides whether the caller gets null or an
// allocated empty text.
ZPX_WCHAR* zpxUTF8toUTF16(const char* text, int32_t nullWhenEmpty) {
  try {
    return AllocModelUtf16OfUtf8(text ? std::string(text) : std::string(), nullWhenEmpty != 0);
  } catch (...) {
    return nullptr;
  }
}

// Null covers a missing variable, an empty one and a failure alike; the caller cannot tell them
// apart.
ZPX_WCHAR* zpxGetEnvironmentVariableW(const ZPX_WCHAR* name) {
  if (!name) return nullptr;
  try {
    QString value;
    if (!ReadEnvironmentValue(UStrFromChars(name), value)) return nullptr;
    return AllocModelTextW(value, true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

char* zpxGetEnvironmentVariableA(const char* name) {
  try {
    QString value;
    if (!ReadEnvironmentValue(Utf8BufToUnicode(name ? name : ""), value)) return nullptr;
    return AllocModelTextA(value, true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

// Returns the old value only when wantOldValue asks for it, and null when there was none or it was
// empty. The result does not tell whether the new value was set. Unlike the A form, a null value
// deletes the variable here.
ZPX_WCHAR* zpxSetEnvironmentVariableW(const ZPX_WCHAR* name, const ZPX_WCHAR* value,
                                      int32_t wantOldValue) {
  if (!name) return nullptr;
  try {
    const QString key = UStrFromChars(name);
    ZPX_WCHAR* old = nullptr;
    QString oldValue;
    // The old value has to be read and copied before the write below replaces it.
    if (wantOldValue && ReadEnvironmentValue(key, oldValue))
      old = AllocModelTextW(oldValue, true, nullptr);
    const QString newValue = value ? UStrFromChars(value) : QString();
    WriteEnvironmentValue(key, value ? &newValue : nullptr);
    return old;
  } catch (...) {
    return nullptr;
  }
}

char* zpxSetEnvironmentVariableA(const char* name, const char* value, int32_t wantOldValue) {
  if (!name) return nullptr;
  try {
    const QString key = Utf8BufToUnicode(name);
    char* old = nullptr;
    QString oldValue;
    if (wantOldValue && ReadEnvironmentValue(key, oldValue))
      old = AllocModelTextA(oldValue, true, nullptr);
    // A null value is taken as the empty text here, so it sets no delete.
    const QString newValue = Utf8BufToUnicode(value ? value : "");
    WriteEnvironmentValue(key, &newValue);
    return old;
  } catch (...) {
    return nullptr;
  }
}

// An empty buffer counts as UTF-8. A leading byte order mark settles the answer at once, without a
// look at the bytes behind it; otherwise the check runs up to the first NUL or the given length.
int32_t zpxIsUTF8Text(const void* bytes, int32_t length) {
  if (!bytes) return 0;
  if (length <= 0) return 1;
  const auto* p = static_cast<const unsigned char*>(bytes);
  if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return 1;
  return IsWellFormedUtf8(p, size_t(length)) ? 1 : 0;
}

// One common bit is enough: value 5 with bits 3 gives 1, because both contain bit 1.
int32_t zpxGetFlag(uint32_t value, uint32_t bits) { return (value & bits) != 0 ? 1 : 0; }

// Changes only the given bits: value 5 with bits 3 becomes 7 when setting and 4 when clearing.
uint32_t zpxSetFlag(uint32_t value, uint32_t bits, int32_t flag) {
  return flag ? (value | bits) : (value & ~bits);
}

void zpxSetFlagP(uint32_t* value, uint32_t bits, int32_t flag) {
  if (value) *value = zpxSetFlag(*value, bits, flag);
}

}  // extern "C"
