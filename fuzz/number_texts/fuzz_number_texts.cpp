// Number texts as they come from stored files, settings and typed fields:
// integers in any of the four notations, reals typed with a dot or with the
// user's decimal comma, the C library's strtod rule and the atoi rule. What
// the writers make of a value read must read back as that value.
//
// Input: an options byte (reals in the locale or not, a width), the text.

#include <QLocale>

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/double_text.h"
#include "foundation/leading_decimal.h"
#include "foundation/number_texts.h"
#include "foundation/shell_services.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // A locale whose decimal separator is ",", as many users have.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const std::string text = in.Rest();
  const char* chars = text.c_str();  // readers of C texts stop at a 0 byte
  StdAtof = (options & 1) != 0;
  const int32_t width = (options >> 1) % 40;

  const char* digits = nullptr;
  bool negative = false;
  const int32_t base = DetectNumberBase(chars, &digits, &negative);
  FUZZ_CHECK(base == 0 || base == 2 || base == 8 || base == 10 || base == 16);
  FUZZ_CHECK(digits >= chars && digits <= chars + std::strlen(chars));

  int32_t unsignedBase = 0;
  const uint32_t u = TextToUnsigned(chars, &unsignedBase);
  FUZZ_CHECK(unsignedBase == base);
  const int32_t s = TextToSigned(chars);
  for (const int32_t b : {0, 2, 8, 10, 16}) {
    FUZZ_CHECK(TextToUnsigned(UnsignedToText(u, b, width)) == u);
    FUZZ_CHECK(TextToSigned(SignedToText(s, b, width)) == s);
  }
  UnsignedToText(u, options % 40, width);
  SignedToText(s, options % 40, width);

  LeadingDecimalInt32(std::string_view(text));
  LeadingDecimalInt32(QStringView(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));

  const double d = TextToDouble(chars);
  TextToDoubleLocale(text);
  const char* end = nullptr;
  const double c = CTextToDouble(chars, &end);
  FUZZ_CHECK(end >= chars && end <= chars + std::strlen(chars));
  for (const double value : {d, c}) {
    // The longest form keeps every digit a double has.
    if (std::isfinite(value)) {
      FUZZ_CHECK(CTextToDouble(DoubleToTextPrec(-1, value).c_str()) == value);
    }
    DoubleToShortText(value);
    DoubleToTextMaxDecimals(width, value);
    DoubleToTextPrec(width % 20, value);
  }
  CountDecimalsInText(text);
  FilterNumericText(text, (options & 2) != 0, (options & 4) != 0);
  return 0;
}
