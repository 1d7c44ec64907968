#include "variables/plain_vars.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/double_text.h"
#include "foundation/shell_services.h"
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
// ParseDoubleText and ParseSignedText follow the program's rules for typed
// numbers (a dot or the locale's decimal separator; integers with base
// prefixes). They stand in for the foundation's TextToDouble and TextToSigned
// until those are available, and are the only places to switch over.

// TextToDouble: 'Ю'/'ю' as '.', blanks and tabs removed, then the locale's
// decimal separator accepted as well as '.'; no number gives 0.
double ParseDoubleText(const std::string& source) {
  std::string text;
  text.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    if (c == ' ' || c == '\t') continue;
    if (i + 1 < source.size() && ((c == 0xD0 && static_cast<unsigned char>(source[i + 1]) == 0xAE) ||
                                  (c == 0xD1 && static_cast<unsigned char>(source[i + 1]) == 0x8E))) {
      text += '.';  // Ю or ю: the decimal point key of a Cyrillic keyboard
      ++i;
      continue;
    }
    text += static_cast<char>(c);
  }
  const char* separator = std::localeconv()->decimal_point;
  if (!StdAtof && separator && *separator && std::strcmp(separator, ".") != 0) {
    const size_t at = text.find(separator);
    if (at != std::string::npos) {
      // The whole text must be one number in the locale's form; else 0.
      std::string dotted = text;
      for (size_t p = at; p != std::string::npos; p = dotted.find(separator, p + 1))
        dotted.replace(p, std::strlen(separator), ".");
      const char* end = nullptr;
      const double value = CTextToDouble(dotted.c_str(), &end);
      if (dotted.empty() || end != dotted.c_str() + dotted.size()) return 0.0;
      return value;
    }
  }
  return CTextToDouble(text.c_str());
}

// TextToSigned: blanks, tabs and signs skipped (any '-' makes the value
// negative); base from the prefixes 0b, 0o, 0d, 0x, 0h (either case, also
// without the 0) or a leading 0 for octal; digits up to the first other
// character. No digits of a base give 0. The magnitude saturates at the
// 32-bit maximum, as the 32-bit conversion of stored files did.
int32_t ParseSignedText(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  while (i < text.size() && (text[i] == '-' || text[i] == '+' || text[i] == ' ' || text[i] == '\t')) {
    if (text[i] == '-') negative = true;
    ++i;
  }
  int base = 0;
  if (i < text.size() && text[i] >= '1' && text[i] <= '9') {
    base = 10;
  } else {
    while (i < text.size()) {
      const char c = text[i];
      if (c == '0') {
        if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
          base = 8;
          break;
        }
        ++i;
        continue;
      }
      switch (c) {
        case 'b': case 'B': base = 2; break;
        case 'o': case 'O': base = 8; break;
        case 'd': case 'D': base = 10; break;
        case 'h': case 'H': case 'x': case 'X': base = 16; break;
        default: base = 0; break;
      }
      if (base) ++i;
      break;
    }
  }
  if (base == 0) return 0;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
    else break;
    if (digit >= base) break;
    magnitude = magnitude * base + digit;
    if (magnitude > INT32_MAX) magnitude = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The standard C conversion of a text with '.' as the decimal point.
double ParseCText(const std::string& text) { return CTextToDouble(text.c_str()); }

// A double value text: "?" is the huge double value.
double ParseDoubleValueText(const std::string& text) {
  return text == "?" ? HugeDouble : ParseDoubleText(text);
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

// A new object of the source's class with its name, attributes and remark;
// `copyDefault` then copies the kind's default.
template <class T, class F>
TVar* CloneAs(T* source, F copyDefault) {
  try {
    auto clone = std::make_unique<T>();
    clone->Name = source->Name;
    clone->CopyAttributes(source);
    copyDefault(*clone);
    return clone.release();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}

}  // namespace

std::string NormaliseDefaultText(const std::string& text, char letter) {
  if (letter == 'D' && text == "?") return text;
  const double number = text == "?" ? HugeDouble : ParseDoubleText(text);
  return number == 0.0 ? std::string("0") : text;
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

// --------------------------------------------------------------- TDoubleVar

void TDoubleVar::InitValue(void* cell) { Store(cell, DefValue); }
void TDoubleVar::ResetToDefault(void* cell) { Store(cell, DefValue); }

void TDoubleVar::TakeValueAsDefault(void* cell) {
  if (!cell) return;
  DefValue = Load<double>(cell);
  DefText = DoubleToTextPrec(-1, DefValue);
}

void TDoubleVar::ParseDefaultText(const std::string& text) {
  if (text.empty()) return;
  DefText = NormaliseDefaultText(text, 'D');
  DefValue = ParseDoubleValueText(DefText);
}

TVar* TDoubleVar::Clone() {
  return CloneAs(this, [this](TDoubleVar& c) {
    c.DefText = DefText;
    c.DefValue = DefValue;
  });
}

double TDoubleVar::ValueAsDouble(void* cell) { return Load<double>(cell); }
int32_t TDoubleVar::ValueAsInt(void* cell) { return TruncToInt32(Load<double>(cell)); }
bool TDoubleVar::ValueIsTrue(void* cell) { return Load<double>(cell) != 0.0; }

std::string TDoubleVar::FormatValuePrec(void* cell, int32_t precision) {
  return DoubleToTextPrec(precision, Load<double>(cell));
}

std::string TDoubleVar::FormatValue(void* cell, bool) { return FullDoubleText(Load<double>(cell)); }

void TDoubleVar::ParseValue(void* cell, const std::string& text) {
  Store(cell, ParseDoubleValueText(text));
}

bool TDoubleVar::CompareValues(void* cell, TBaseIO* stream, double tolerance) {
  if (!cell || !stream) return false;
  double stored = 0.0;
  if (!stream->Read(&stored, sizeof stored)) return false;
  const double current = Load<double>(cell);
  if (tolerance <= 0.0) return stored == current;
  return std::fabs(stored - current) < tolerance;
}

void TDoubleVar::ResetOutputValue(void* cell) {
  if (IsOutput()) Store(cell, HugeDouble);
}

bool TDoubleVar::SameDefault(TVar* other) {
  return static_cast<TDoubleVar*>(other)->DefText == DefText;
}

// ---------------------------------------------------------------- TFloatVar

void TFloatVar::InitValue(void* cell) { Store(cell, DefValue); }
void TFloatVar::ResetToDefault(void* cell) { Store(cell, DefValue); }

void TFloatVar::TakeValueAsDefault(void* cell) {
  if (!cell) return;
  DefValue = Load<float>(cell);
  DefText = DoubleToTextPrec(-1, DefValue);
}

void TFloatVar::ParseDefaultText(const std::string& text) {
  if (text.empty()) return;
  DefText = NormaliseDefaultText(text, 'F');
  DefValue = ParseFloatValueText(DefText);
}

TVar* TFloatVar::Clone() {
  return CloneAs(this, [this](TFloatVar& c) {
    c.DefText = DefText;
    c.DefValue = DefValue;
  });
}

double TFloatVar::ValueAsDouble(void* cell) { return Load<float>(cell); }
int32_t TFloatVar::ValueAsInt(void* cell) { return TruncToInt32(Load<float>(cell)); }
bool TFloatVar::ValueIsTrue(void* cell) { return Load<float>(cell) != 0.0f; }

std::string TFloatVar::FormatValuePrec(void* cell, int32_t precision) {
  return DoubleToTextPrec(precision, Load<float>(cell));
}

std::string TFloatVar::FormatValue(void* cell, bool) {
  return DoubleToTextPrec(-1, Load<float>(cell));
}

void TFloatVar::ParseValue(void* cell, const std::string& text) {
  Store(cell, ParseFloatValueText(text));
}

bool TFloatVar::CompareValues(void* cell, TBaseIO* stream, double tolerance) {
  if (!cell || !stream) return false;
  float stored = 0.0f;
  if (!stream->Read(&stored, sizeof stored)) return false;
  const float current = Load<float>(cell);
  if (tolerance <= 0.0) return stored == current;
  return std::fabs(static_cast<double>(stored) - current) < tolerance;
}

bool TFloatVar::SameDefault(TVar* other) {
  return static_cast<TFloatVar*>(other)->DefText == DefText;
}

// ------------------------------------------------------------------ TIntVar

void TIntVar::InitValue(void* cell) { Store(cell, DefValue); }
void TIntVar::ResetToDefault(void* cell) { Store(cell, DefValue); }
void TIntVar::TakeValueAsDefault(void* cell) {
  if (cell) DefValue = Load<int32_t>(cell);
}
void TIntVar::ParseDefaultText(const std::string& text) { DefValue = ParseSignedText(text); }
std::string TIntVar::DefaultText() { return IntText(DefValue); }

TVar* TIntVar::Clone() {
  return CloneAs(this, [this](TIntVar& c) { c.DefValue = DefValue; });
}

double TIntVar::ValueAsDouble(void* cell) { return Load<int32_t>(cell); }
int32_t TIntVar::ValueAsInt(void* cell) { return Load<int32_t>(cell); }
bool TIntVar::ValueIsTrue(void* cell) { return Load<int32_t>(cell) != 0; }
std::string TIntVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<int32_t>(cell)); }
std::string TIntVar::FormatValue(void* cell, bool) { return IntText(Load<int32_t>(cell)); }
void TIntVar::ParseValue(void* cell, const std::string& text) { Store(cell, ParseSignedText(text)); }

bool TIntVar::SameDefault(TVar* other) { return static_cast<TIntVar*>(other)->DefValue == DefValue; }

// ---------------------------------------------------------------- TShortVar

void TShortVar::InitValue(void* cell) { Store(cell, DefValue); }
void TShortVar::ResetToDefault(void* cell) { Store(cell, DefValue); }
void TShortVar::TakeValueAsDefault(void* cell) {
  if (cell) DefValue = Load<int16_t>(cell);
}
void TShortVar::ParseDefaultText(const std::string& text) {
  DefValue = static_cast<int16_t>(static_cast<uint16_t>(ParseSignedText(text)));
}
std::string TShortVar::DefaultText() { return IntText(DefValue); }

TVar* TShortVar::Clone() {
  return CloneAs(this, [this](TShortVar& c) { c.DefValue = DefValue; });
}

double TShortVar::ValueAsDouble(void* cell) { return Load<int16_t>(cell); }
int32_t TShortVar::ValueAsInt(void* cell) { return Load<int16_t>(cell); }
bool TShortVar::ValueIsTrue(void* cell) { return Load<int16_t>(cell) != 0; }
std::string TShortVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<int16_t>(cell)); }
std::string TShortVar::FormatValue(void* cell, bool) { return IntText(Load<int16_t>(cell)); }
void TShortVar::ParseValue(void* cell, const std::string& text) {
  Store(cell, static_cast<int16_t>(static_cast<uint16_t>(ParseSignedText(text))));
}

bool TShortVar::SameDefault(TVar* other) {
  return static_cast<TShortVar*>(other)->DefValue == DefValue;
}

// ----------------------------------------------------------------- TCharVar

void TCharVar::InitValue(void* cell) { Store(cell, DefValue); }
void TCharVar::ResetToDefault(void* cell) { Store(cell, DefValue); }
void TCharVar::TakeValueAsDefault(void* cell) {
  if (cell) DefValue = Load<int8_t>(cell);
}
void TCharVar::ParseDefaultText(const std::string& text) {
  DefValue = static_cast<int8_t>(static_cast<uint8_t>(ParseSignedText(text)));
}
std::string TCharVar::DefaultText() { return IntText(DefValue); }

TVar* TCharVar::Clone() {
  return CloneAs(this, [this](TCharVar& c) { c.DefValue = DefValue; });
}

double TCharVar::ValueAsDouble(void* cell) { return Load<int8_t>(cell); }
int32_t TCharVar::ValueAsInt(void* cell) { return Load<int8_t>(cell); }
bool TCharVar::ValueIsTrue(void* cell) { return Load<int8_t>(cell) != 0; }
std::string TCharVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<int8_t>(cell)); }
std::string TCharVar::FormatValue(void* cell, bool) { return IntText(Load<int8_t>(cell)); }
void TCharVar::ParseValue(void* cell, const std::string& text) {
  Store(cell, static_cast<int8_t>(static_cast<uint8_t>(ParseSignedText(text))));
}

bool TCharVar::SameDefault(TVar* other) { return static_cast<TCharVar*>(other)->DefValue == DefValue; }

// -------------------------------------------------------------- TLogicalVar

void TLogicalVar::ParseDefaultText(const std::string& text) {
  DefValue = (ParseSignedText(text) & 0xFF) != 0 ? 1 : 0;
}
std::string TLogicalVar::DefaultText() { return IntText(static_cast<uint8_t>(DefValue)); }

TVar* TLogicalVar::Clone() {
  return CloneAs(this, [this](TLogicalVar& c) { c.DefValue = DefValue; });
}

double TLogicalVar::ValueAsDouble(void* cell) { return Load<uint8_t>(cell) != 0 ? 1.0 : 0.0; }
int32_t TLogicalVar::ValueAsInt(void* cell) { return Load<uint8_t>(cell) != 0 ? 1 : 0; }
std::string TLogicalVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<uint8_t>(cell)); }
std::string TLogicalVar::FormatValue(void* cell, bool) { return IntText(Load<uint8_t>(cell)); }
void TLogicalVar::ParseValue(void* cell, const std::string& text) {
  Store<uint8_t>(cell, ParseCText(text) != 0.0 ? 1 : 0);
}

// --------------------------------------------------------------- TSignalVar

TVar* TSignalVar::Clone() {
  return CloneAs(this, [this](TSignalVar& c) { c.DefValue = DefValue; });
}

void TSignalVar::ClearSignals(void* cell) { Store<uint8_t>(cell, 0); }

void TSignalVar::ResetOutputValue(void* cell) {
  if (IsOutput()) Store<uint8_t>(cell, 0);
}
