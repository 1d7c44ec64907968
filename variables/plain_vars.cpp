#include "variables/plain_vars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "interface_texts/message_boxes.h"
#include "variables/huge_double.h"
#include "variables/type_letters.h"

namespace {

// Cells may be unaligned: they are read and written through memcpy.
template <class T>
T Load(void* cell) {
  T value{};
  if (cell) std::memcpy(&value, cell, sizeof value);
  return value;
}

template <class T>
void Store(void* cell, T value) {
  if (cell) std::memcpy(cell, &value, sizeof value);
}

// --- Number texts ---
// Typed numbers (defaults and values of 'D', integers) follow the program's
// rules: a dot or the locale's decimal separator, integers with base
// prefixes. Stored texts written here never depend on the locale.

// The standard C conversion of a text with '.' as the decimal point.
double ParseCText(const std::string& text) { return CTextToDouble(text.c_str()); }

// A double value text: "?" is the huge double value.
double ParseDoubleValueText(const std::string& text) {
  return text == "?" ? HugeDouble : TextToDouble(text);
}

// The number of a 'D' or 'F' default text. Default texts are kept as typed
// and stored as they stand, so their number must not depend on the locale a
// scheme is opened under: ',' and '.' are both the decimal separator, "?" is
// the huge value, and otherwise the program's number rules apply.
double DefaultTextNumber(const std::string& text) {
  if (text == "?") return HugeDouble;
  // Whole numbers of up to 15 digits are exact in a double: the common
  // defaults ("0", "1") skip the copy and the general conversion.
  {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t digits = text.size() - (negative ? 1 : 0);
    if (digits >= 1 && digits <= 15) {
      int64_t whole = 0;
      size_t i = negative ? 1 : 0;
      for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        whole = whole * 10 + (text[i] - '0');
      if (i == text.size()) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
  }
  std::string dotted = text;
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  return TextToDouble(dotted);
}

// A float value text: the C conversion, and "?" the huge value, so that the
// "?" a float writes for it reads back as it.
float ParseFloatValueText(const std::string& text) {
  return text == "?" ? static_cast<float>(HugeDouble) : static_cast<float>(ParseCText(text));
}

// The short text of a double, with as many more digits as it takes for the
// text to read back as the same value.
std::string FullDoubleText(double value) {
  std::string text = DoubleToShortText(value);
  if (!std::isfinite(value) || ParseCText(text) == value) return text;
  for (int precision = 13; precision <= 17; ++precision) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                           precision);
    text.assign(buffer, r.ptr);
    if (text.find_first_of("eE") == std::string::npos && text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    if (ParseCText(text) == value) break;
  }
  return text;
}

// Truncation toward zero; NaN gives 0 and values beyond 32 bits saturate.
int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string IntText(int64_t value) { return std::to_string(value); }

// A new, empty variable of the 'C' instance's kinds: 'L' and 'S' are
// classes of their own, every other letter a plain 'C'.
TCharVar* NewCharKindVar(char letter) {
  if (letter == 'L') return new TLogicalVar();
  if (letter == 'S') return new TSignalVar();
  return new TCharVar();
}

// An integer text cut to the width of T (the low bits, two's complement).
template <class T>
T IntegerOfWidth(const std::string& text) {
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(TextToSigned(text)));
}

}  // namespace

std::string NormaliseDefaultText(const std::string& text, char letter) {
  if (letter == 'D' && text == "?") return text;
  return DefaultTextNumber(text) == 0.0 ? std::string("0") : text;
}

// ---------------------------------------------------------------- TPlainVar

std::string TPlainVar::TypeText() const { return std::string(1, TypeLetter()); }

QString TPlainVar::TypeDisplayText() const { return VarTypeDisplayName(TypeLetter(), false); }

TVar* TPlainVar::FindByPath(const char* rest, int32_t*, uint8_t&, int32_t) {
  return (!rest || !*rest) ? this : nullptr;
}

void* TPlainVar::CellAddress(const int32_t*, bool, void* cell, int32_t remaining) {
  return remaining > 0 ? nullptr : cell;
}

bool TPlainVar::SameAs(TVar* other, uint32_t mask) {
  if (!SameAttributes(other, mask)) return false;
  if (mask != 0 && !(mask & VarSameDefault)) return true;
  return other->TypeLetter() == TypeLetter() && SameDefault(other);
}

bool TPlainVar::SaveValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  return stream->Write(cell, ValueSize());
}

bool TPlainVar::LoadValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  unsigned char bytes[8];
  if (!stream->Read(bytes, ValueSize())) return false;
  std::memcpy(cell, bytes, static_cast<size_t>(ValueSize()));
  return true;
}

bool TPlainVar::CompareValues(void* cell, TBaseIO* stream, double) {
  if (!cell || !stream) return false;
  unsigned char bytes[8];
  if (!stream->Read(bytes, ValueSize())) return false;
  return std::memcmp(cell, bytes, static_cast<size_t>(ValueSize())) == 0;
}

// ------------------------------------------------------------ the plain kinds

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::InitValue(void* cell) {
  Store(cell, DefValue);
}

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::ResetToDefault(void* cell) {
  Store(cell, DefValue);
}

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::TakeValueAsDefault(void* cell) {
  if (!cell) return;
  DefValue = Load<TValue>(cell);
  if constexpr (std::is_floating_point_v<TValue>) this->DefText = DoubleToTextPrec(-1, DefValue);
}

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::ParseDefaultText(const std::string& text) {
  if constexpr (std::is_floating_point_v<TValue>) {
    if (text.empty()) return;
    // One conversion serves both: a text whose number is zero is kept as
    // "0" (the value then +0), any other text as it stands.
    const double number = DefaultTextNumber(text);
    if (number == 0.0) {
      if (this->DefText.Get() != "0") this->DefText = std::string("0");  // new variables hold "0"
      DefValue = static_cast<TValue>(0.0);
    } else {
      this->DefText = text;
      DefValue = static_cast<TValue>(number);
    }
  } else {
    DefValue = IntegerOfWidth<TValue>(text);
  }
}

template <class TValue, char Letter>
std::string TPlainVarOf<TValue, Letter>::DefaultText() {
  if constexpr (std::is_floating_point_v<TValue>) return this->DefText.Get();
  else return IntText(DefValue);
}

template <class TValue, char Letter>
TVar* TPlainVarOf<TValue, Letter>::Clone() {
  try {
    // Logical and signal variables share the 'C' instance: their letter
    // tells their class.
    std::unique_ptr<TPlainVarOf> made;
    if constexpr (Letter == 'C') made.reset(NewCharKindVar(this->TypeLetter()));
    else made = std::make_unique<TPlainVarOf>();
    TPlainVarOf* clone = made.get();
    clone->Name = this->Name;
    clone->CopyAttributes(this);
    clone->DefValue = DefValue;
    if constexpr (std::is_floating_point_v<TValue>) clone->DefText = this->DefText;
    return made.release();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}

template <class TValue, char Letter>
double TPlainVarOf<TValue, Letter>::ValueAsDouble(void* cell) {
  return Load<TValue>(cell);
}

template <class TValue, char Letter>
int32_t TPlainVarOf<TValue, Letter>::ValueAsInt(void* cell) {
  if constexpr (std::is_floating_point_v<TValue>) return TruncToInt32(Load<TValue>(cell));
  else return Load<TValue>(cell);
}

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::ValueIsTrue(void* cell) {
  return Load<TValue>(cell) != 0;
}

template <class TValue, char Letter>
std::string TPlainVarOf<TValue, Letter>::FormatValuePrec(void* cell, int32_t precision) {
  if constexpr (std::is_floating_point_v<TValue>) return DoubleToTextPrec(precision, Load<TValue>(cell));
  else return IntText(Load<TValue>(cell));
}

template <class TValue, char Letter>
std::string TPlainVarOf<TValue, Letter>::FormatValue(void* cell, bool) {
  if constexpr (Letter == 'D') return FullDoubleText(Load<double>(cell));
  else if constexpr (Letter == 'F') return DoubleToTextPrec(-1, Load<float>(cell));
  else return IntText(Load<TValue>(cell));
}

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::ParseValue(void* cell, const std::string& text) {
  if constexpr (Letter == 'D') Store(cell, ParseDoubleValueText(text));
  else if constexpr (Letter == 'F') Store(cell, ParseFloatValueText(text));
  else Store(cell, IntegerOfWidth<TValue>(text));
}

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::ParseTypedValue(void* cell, const std::string& text) {
  if constexpr (std::is_floating_point_v<TValue>) {
    if (text == "?") {
      Store(cell, static_cast<TValue>(HugeDouble));
      return true;
    }
    double number = 0;
    if constexpr (Letter == 'D') {
      if (!ReadWholeDouble(text, number)) return false;
    } else {
      if (!ReadWholeCDouble(text, number) ||
          std::fabs(number) > static_cast<double>(std::numeric_limits<TValue>::max()))
        return false;
    }
    Store(cell, static_cast<TValue>(number));
  } else {
    int64_t number = 0;
    if (!ReadWholeInteger(text, number) || number < std::numeric_limits<TValue>::min() ||
        number > std::numeric_limits<TValue>::max())
      return false;
    Store(cell, static_cast<TValue>(number));
  }
  return true;
}

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::CompareValues(void* cell, TBaseIO* stream, double tolerance) {
  if constexpr (std::is_floating_point_v<TValue>) {
    if (!cell || !stream) return false;
    TValue stored = 0;
    if (!stream->Read(&stored, sizeof stored)) return false;
    const TValue current = Load<TValue>(cell);
    if (tolerance <= 0.0) return stored == current;
    return std::fabs(static_cast<double>(stored) - current) < tolerance;
  } else {
    return TPlainVar::CompareValues(cell, stream, tolerance);
  }
}

template <class TValue, char Letter>
void TPlainVarOf<TValue, Letter>::ResetOutputValue(void* cell) {
  if constexpr (Letter == 'D') {
    if (this->IsOutput()) Store(cell, HugeDouble);
  } else {
    TPlainVar::ResetOutputValue(cell);
  }
}

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::SameDefault(TVar* other) {
  auto* same = static_cast<TPlainVarOf*>(other);
  if constexpr (std::is_floating_point_v<TValue>) return same->DefText.Get() == this->DefText.Get();
  else return same->DefValue == DefValue;
}

// The tails of the plain kinds' binary records: the default as the cell
// would hold it ('D' and 'F' add the default text they keep beside it).
namespace {

template <class T>
bool WritePlainDefault(TBaseIO* stream, T value) {
  return stream && stream->Write(&value, static_cast<int32_t>(sizeof value));
}

}  // namespace

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::SaveBin(TBaseIO* stream) {
  if (!TVar::SaveBin(stream) || !WritePlainDefault(stream, DefValue)) return false;
  if constexpr (std::is_floating_point_v<TValue>) return IOWriteUtf8(stream, this->DefText.Get());
  else return true;
}

template class TPlainVarOf<double, 'D'>;
template class TPlainVarOf<float, 'F'>;
template class TPlainVarOf<int32_t, 'I'>;
template class TPlainVarOf<int16_t, 'H'>;
template class TPlainVarOf<int8_t, 'C'>;

// -------------------------------------------------------------- TLogicalVar

// Any number other than 0 is true (not only one whose low byte is).
void TLogicalVar::ParseDefaultText(const std::string& text) {
  DefValue = TextToSigned(text) != 0 ? 1 : 0;
}
std::string TLogicalVar::DefaultText() { return IntText(static_cast<uint8_t>(DefValue)); }

double TLogicalVar::ValueAsDouble(void* cell) { return Load<uint8_t>(cell) != 0 ? 1.0 : 0.0; }
int32_t TLogicalVar::ValueAsInt(void* cell) { return Load<uint8_t>(cell) != 0 ? 1 : 0; }
std::string TLogicalVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<uint8_t>(cell)); }
std::string TLogicalVar::FormatValue(void* cell, bool) { return IntText(Load<uint8_t>(cell)); }
void TLogicalVar::ParseValue(void* cell, const std::string& text) {
  Store<uint8_t>(cell, ParseCText(text) != 0.0 ? 1 : 0);
}
bool TLogicalVar::ParseTypedValue(void* cell, const std::string& text) {
  double number = 0;
  if (!ReadWholeCDouble(text, number)) return false;
  Store<uint8_t>(cell, number != 0.0 ? 1 : 0);
  return true;
}

// --------------------------------------------------------------- TSignalVar

void TSignalVar::ClearSignals(void* cell) { Store<uint8_t>(cell, 0); }

void TSignalVar::ResetOutputValue(void* cell) {
  if (IsOutput()) Store<uint8_t>(cell, 0);
}
