/*
 * Turns doubles into text and back through std::to_chars and std::from_chars, which ignore the
 * locale. The writers format through FormatGeneral or FormatFixed, which divert infinities and
 * NaNs first; the shorter forms then drop trailing zeros. Reading goes through CTextToDouble,
 * which falls back to strtod_l under a cached "C" locale, the one piece of shared state. The angle
 * functions join both directions and keep radians as the unit outside the text.
 */
#include "foundation/double_text.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <system_error>

#include "foundation/utf_codec.h"

namespace {


// Exact decimal expansions of doubles never need more decimals than this;
// a larger request only pads zeros, so it is capped to keep a wild precision
// from asking for gigabytes.
constexpr int32_t kMaxDecimals = 1100;

bool IsPositiveInfinity(double value) {
  return std::isinf(value) && value > 0;
}

// Infinities and NaNs in the C conventions of the stored texts.
std::string NonFiniteText(double value) {
  if (std::isinf(value)) return value > 0 ? "+INF" : "-INF";
  // A NaN compares false with everything, so its sign has to come from the sign bit.
  return std::signbit(value) ? "-NAN" : "+NAN";
}

// printf("%.*lg") in the "C" locale.
std::string FormatGeneral(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char buffer[128];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                         precision);
  // to_chars writes no terminating zero, so r.ptr marks the end of the text.
  return std::string(buffer, r.ptr);
}

// printf("%.*lf") in the "C" locale.
std::string FormatFixed(double value, int32_t decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (decimals < 0) decimals = 6;  // a negative precision means "not given" to printf
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  // The largest double has 309 digits before the point; 330 also leaves room for the sign and the
  // point.
  std::string out(static_cast<size_t>(decimals) + 330, '\0');
  auto r = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed,
                         decimals);
  out.resize(static_cast<size_t>(r.ptr - out.data()));
  return out;
}

// Control characters count as blanks too. The unsigned cast keeps UTF-8 bytes from 0x80 up from
// comparing as negative and being trimmed.
std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

bool HasExponent(const std::string& s) {
  return s.find_first_of("eE") != std::string::npos;
}

// Removes trailing zeros of a fraction and then a trailing ".".
void StripFractionZeros(std::string& s) {
  // Without this test a whole number such as "100" would shrink to "1".
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

}  // namespace

std::string DoubleToTextPrec(int32_t precision, double value) {
  if (IsPositiveInfinity(value)) return "?";
  if (precision < 0) return FormatGeneral(value, 30);
  return FormatFixed(value, precision);
}

std::string StoredRealText(double value) { return FormatGeneral(value, 30); }

std::string DoubleToShortText(double value) {
  if (IsPositiveInfinity(value)) return "?";
  std::string s = TrimBlanks(FormatGeneral(value, 12));
  // Stripping must not touch an exponent: "1.5e+20" would become "1.5e+2".
  if (HasExponent(s)) return s;
  StripFractionZeros(s);
  return s;
}

std::string DoubleToTextMaxDecimals(int32_t maxDecimals, double value) {
  if (IsPositiveInfinity(value)) return "?";
  // This first text only decides the notation: 0.00001 stays "1e-05" whatever maxDecimals is,
  // while 2.5 with 3 decimals goes through "2.500" to "2.5".
  std::string s = TrimBlanks(FormatGeneral(value, 12));
  if (HasExponent(s)) return s;
  s = TrimBlanks(FormatFixed(value, maxDecimals));
  StripFractionZeros(s);
  return s;
}

// Scans backwards from the last digit: "12.345 mm" gives 3, but "1.5e10" gives 0 because the "e"
// ends the digit run.
int32_t CountDecimalsInText(const std::string& text) {
  size_t i = text.size();
  while (i > 0 && !(text[i - 1] >= '0' && text[i - 1] <= '9')) --i;
  if (i == 0) return 0;
  int32_t digits = 0;
  while (i > 0) {
    const char c = text[i - 1];
    if (c >= '0' && c <= '9') {
      ++digits;
      --i;
      continue;
    }
    return (c == '.' || c == ',') ? digits : 0;
  }
  return 0;
}

std::string FilterNumericText(const std::string& text, bool minusAllowed, bool fractionAllowed) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Stops at the separator rather than skipping it, so "12.7" gives "12" and not "127".
    if (!fractionAllowed && (c == '.' || c == ',')) break;
    if ((c >= '0' && c <= '9') || c == '.')
      out += c;
    else if (minusAllowed && c == '-')
      out += c;
    else if (c == ',')
      out += '.';
  }
  return out;
}

// Characters outside ASCII become bytes that match no test in the filter, so they vanish whole.
QString FilterNumericTextW(const QString& text, bool minusAllowed, bool fractionAllowed) {
  return Utf8ToUStr(FilterNumericText(UStrToUtf8(text), minusAllowed, fractionAllowed));
}

QString PointToText(int32_t x, int32_t y) {
  return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

QString SizeToText(int32_t width, int32_t height) {
  return QStringLiteral("%1x%2").arg(width).arg(height);
}

std::string CharToText(char c) { return std::string(1, c); }

double CTextToDouble(const char* text, const char** end) {
  if (!text) {
    if (end) *end = text;
    return 0;
  }
  // from_chars reads the same numbers as strtod in the "C" locale, only
  // without leading blanks, a "+" sign and hexadecimal texts; those and
  // values out of range go to strtod_l.
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  // from_chars accepts a minus itself, so without the sign tests "--5" would be read as a number.
  if (!hex && *digits != '-' && *digits != '+') {
    double value = 0;
    const auto r = std::from_chars(digits, digits + std::strlen(digits), value);
    if (r.ec == std::errc()) {
      if (end) *end = r.ptr;
      return negative ? -value : value;
    }
    if (r.ec == std::errc::invalid_argument) {
      // Points back to the start of the text, before any skipped blanks or sign, as strtod does.
      if (end) *end = text;
      return 0;
    }
  }
  char* stop = nullptr;
  // Starts again from the whole text, so strtod_l handles blanks and sign itself. An overflow
  // gives a signed infinity.
  const double value = strtod_l(text, &stop, CLocale());
  if (end) *end = stop;
  return value;
}

QString AngleEditText(double angle, bool degrees) {
  const std::string text =
      degrees ? FormatFixed(angle * 180.0 / std::numbers::pi, 2) : FormatFixed(angle, 6);
  return FilterNumericTextW(Utf8ToUStr(text), true, true);
}

double AngleFromEditText(const QString& text, bool degrees) {
  // The temporary UTF-8 bytes live until the end of this statement, long enough for the read. Text
  // without a number gives 0.
  const double number = CTextToDouble(text.toUtf8().constData());
  return degrees ? number * std::numbers::pi / 180.0 : number;
}
