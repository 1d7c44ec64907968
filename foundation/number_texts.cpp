#include "foundation/number_texts.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/double_text.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"

namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// What the C library's strtol/strtoul read from p in `base`: white space, a
// sign, "0x" for base 16, then digits. The magnitude saturates above 2^32,
// far enough for every 32-bit clamp.
struct TCInteger {
  uint64_t Magnitude = 0;
  bool Negative = false;
  const char* End = nullptr;  // p itself when there are no digits
};

TCInteger ReadCInteger(const char* p, int base) {
  TCInteger r;
  r.End = p;
  const char* s = p;
  while (IsCSpace(*s)) ++s;
  if (*s == '+' || *s == '-') r.Negative = *s++ == '-';
  if (base == 16 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && DigitValue(s[2]) < 16) s += 2;
  constexpr uint64_t kCap = uint64_t(1) << 33;
  const char* digits = s;
  for (int d; (d = DigitValue(*s)) < base; ++s) {
    r.Magnitude = r.Magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (r.Magnitude > kCap) r.Magnitude = kCap;
  }
  if (s == digits) {
    r.Magnitude = 0;
    r.Negative = false;
    return r;
  }
  r.End = s;
  return r;
}

int32_t ClampSigned(uint64_t magnitude, bool negative) {
  if (negative) return magnitude >= (uint64_t(1) << 31) ? INT32_MIN : -static_cast<int32_t>(magnitude);
  return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

// Digits of `value` in `base` (2..36), lower case, no sign or prefix.
std::string Digits(uint32_t value, int base) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, base);
  return std::string(buf, r.ptr);
}

std::string PadLeft(std::string text, int32_t width, char fill) {
  if (width > 0 && text.size() < static_cast<size_t>(width))
    text.insert(0, static_cast<size_t>(width) - text.size(), fill);
  return text;
}

const char* BasePrefix(int32_t base) {
  switch (base) {
    case 2: return "0b";
    case 8: return "0o";
    case 16: return "0x";
    default: return nullptr;
  }
}


}  // namespace

int32_t DetectNumberBase(const char* text, const char** digits, bool* negative) {
  bool neg = false;
  int32_t base = 0;
  const char* start = text;
  if (text) {
    const char* p = text;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '\t') {
      if (*p == '-') neg = true;
      ++p;
    }
    if (*p >= '1' && *p <= '9') {
      base = 10;
      start = p;
    } else {
      for (;; ++p) {
        const char c = *p;
        if (c == '0') {
          if (p[1] >= '1' && p[1] <= '9') {
            base = 8;
            start = p;
            break;
          }
          continue;
        }
        switch (c) {
          case 'b': case 'B': base = 2; break;
          case 'o': case 'O': base = 8; break;
          case 'd': case 'D': base = 10; break;
          case 'h': case 'H': case 'x': case 'X': base = 16; break;
          default: base = 0; break;
        }
        if (base) start = p + 1;
        break;
      }
    }
  }
  if (negative) *negative = neg;
  if (digits) *digits = start;
  return base;
}

uint32_t TextToUnsigned(const char* text, int32_t* base) {
  const char* digits = nullptr;
  bool negative = false;
  const int32_t b = DetectNumberBase(text, &digits, &negative);
  if (base) *base = b;
  if (b == 0 || negative) return 0;
  const TCInteger r = ReadCInteger(digits, b);
  if (r.Magnitude > UINT32_MAX) return UINT32_MAX;
  const auto m = static_cast<uint32_t>(r.Magnitude);
  return r.Negative ? 0u - m : m;  // a sign behind the prefix, as strtoul reads it
}

int32_t TextToSigned(const char* text, int32_t* base) {
  const char* digits = nullptr;
  bool negative = false;
  const int32_t b = DetectNumberBase(text, &digits, &negative);
  if (base) *base = b;
  if (b == 0) return 0;
  const TCInteger r = ReadCInteger(digits, b);
  // The sign is applied before clamping, so "-2147483648" is the smallest
  // value rather than the negated largest one.
  return ClampSigned(r.Magnitude, negative != r.Negative);
}

std::string UnsignedToText(uint32_t value, int32_t base, int32_t width) {
  if (base == 0 || base == 10) return PadLeft(Digits(value, 10), width, ' ');
  if (base < 2 || base > 36) return {};
  if (const char* prefix = BasePrefix(base)) return prefix + PadLeft(Digits(value, base), width, '0');
  return Digits(value, base);
}

std::string SignedToText(int32_t value, int32_t base, int32_t width) {
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  if (base == 0 || base == 10)
    return PadLeft((negative ? "-" : "") + Digits(magnitude, 10), width, ' ');
  if (base < 2 || base > 36) return {};
  if (const char* prefix = BasePrefix(base))
    return (negative ? "-" : "") + (prefix + PadLeft(Digits(magnitude, base), width, '0'));
  // Other bases: the magnitude's digits, with a sign so that no value is lost.
  return (negative ? "-" : "") + Digits(magnitude, base);
}

// Whether the text holds only what the C conversion reads in any locale:
// then no locale's decimal separator can be in it.
static bool LocaleFreeNumberText(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  return true;
}

namespace {

// The locale SetTypedNumberLocale named; null: the default one.
const QLocale* gTypedNumberLocale = nullptr;

// TextToDoubleLocale; *whole tells whether the number was the whole text.
double ReadLocaleDouble(const std::string& text, bool* whole) {
  // The locale is asked only when the text may hold its separator: making
  // a QLocale for every number read from a file costs more than the read.
  if (!StdAtof && !LocaleFreeNumberText(text)) {
    QLocale locale = gTypedNumberLocale ? *gTypedNumberLocale : QLocale();
    const QString separator = locale.decimalPoint();
    if (separator != QStringLiteral(".")) {
      // Made at the first call that gets here and kept for the program's life.
      static const std::string separatorText = UStrToUtf8(separator);
      if (!separatorText.empty() && text.find(separatorText) != std::string::npos) {
        locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(Utf8ToUStr(text), &ok);
        if (whole) *whole = ok;
        return ok ? value : 0.0;
      }
    }
  }
  const char* end = nullptr;
  const double value = CTextToDouble(text.c_str(), &end);
  if (whole) *whole = end && end != text.c_str() && *end == '\0';
  return value;
}

// The text TextToDouble reads: "Ю" and "ю" as '.', blanks and tabs gone.
std::string TypedDoubleText(const char* text) {
  std::string t;
  t.reserve(std::strlen(text));
  for (const char* p = text; *p; ++p) {
    // "Ю" is D0 AE and "ю" D1 8E in UTF-8: the key that types '.' on the
    // Russian layout.
    if ((p[0] == '\xD0' && p[1] == '\xAE') || (p[0] == '\xD1' && p[1] == '\x8E')) {
      t += '.';
      ++p;
    } else if (*p != ' ' && *p != '\t') {
      t += *p;
    }
  }
  return t;
}

}  // namespace

void SetTypedNumberLocale(const QLocale* locale) { gTypedNumberLocale = locale; }

void UseInterfaceNumberLocale() {
  static const QLocale interface(QLocale::Russian, QLocale::Russia);
  SetTypedNumberLocale(&interface);
}

double TextToDoubleLocale(const std::string& text) { return ReadLocaleDouble(text, nullptr); }

double TextToDouble(const char* text) {
  if (!text) return 0.0;
  return ReadLocaleDouble(TypedDoubleText(text), nullptr);
}

bool ReadWholeDouble(const std::string& text, double& value) {
  bool whole = false;
  const double read = ReadLocaleDouble(TypedDoubleText(text.c_str()), &whole);
  if (!whole || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool ReadWholeCDouble(const std::string& text, double& value) {
  const char* begin = text.c_str();
  const char* end = nullptr;
  const double read = CTextToDouble(begin, &end);
  if (!end || end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool ReadWholeInteger(const std::string& text, int64_t& value) {
  const char* digits = nullptr;
  bool negative = false;
  const int32_t base = DetectNumberBase(text.c_str(), &digits, &negative);
  const char* p = digits;
  uint64_t magnitude = 0;
  if (base == 0) {
    // Nothing but zeros after the signs and blanks ("0", "-0", "00") is 0;
    // anything else is no integer.
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '\t') ++p;
    if (*p != '0') return false;
    while (*p == '0') ++p;
  } else {
    constexpr uint64_t kCap = uint64_t(1) << 40;  // far beyond every 32-bit range
    const char* first = p;
    for (int d; (d = DigitValue(*p)) < base; ++p)
      magnitude = std::min(kCap, magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d));
    if (p == first) return false;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}
