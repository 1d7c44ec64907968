#include "variables/plain_vars.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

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
  const double number = text == "?" ? HugeDouble : TextToDouble(text);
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
void TIntVar::ParseDefaultText(const std::string& text) { DefValue = TextToSigned(text); }
std::string TIntVar::DefaultText() { return IntText(DefValue); }

TVar* TIntVar::Clone() {
  return CloneAs(this, [this](TIntVar& c) { c.DefValue = DefValue; });
}

double TIntVar::ValueAsDouble(void* cell) { return Load<int32_t>(cell); }
int32_t TIntVar::ValueAsInt(void* cell) { return Load<int32_t>(cell); }
bool TIntVar::ValueIsTrue(void* cell) { return Load<int32_t>(cell) != 0; }
std::string TIntVar::FormatValuePrec(void* cell, int32_t) { return IntText(Load<int32_t>(cell)); }
std::string TIntVar::FormatValue(void* cell, bool) { return IntText(Load<int32_t>(cell)); }
void TIntVar::ParseValue(void* cell, const std::string& text) { Store(cell, TextToSigned(text)); }

bool TIntVar::SameDefault(TVar* other) { return static_cast<TIntVar*>(other)->DefValue == DefValue; }

// ---------------------------------------------------------------- TShortVar

void TShortVar::InitValue(void* cell) { Store(cell, DefValue); }
void TShortVar::ResetToDefault(void* cell) { Store(cell, DefValue); }
void TShortVar::TakeValueAsDefault(void* cell) {
  if (cell) DefValue = Load<int16_t>(cell);
}
void TShortVar::ParseDefaultText(const std::string& text) {
  DefValue = static_cast<int16_t>(static_cast<uint16_t>(TextToSigned(text)));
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
  Store(cell, static_cast<int16_t>(static_cast<uint16_t>(TextToSigned(text))));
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
  DefValue = static_cast<int8_t>(static_cast<uint8_t>(TextToSigned(text)));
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
  Store(cell, static_cast<int8_t>(static_cast<uint8_t>(TextToSigned(text))));
}

bool TCharVar::SameDefault(TVar* other) { return static_cast<TCharVar*>(other)->DefValue == DefValue; }

// -------------------------------------------------------------- TLogicalVar

void TLogicalVar::ParseDefaultText(const std::string& text) {
  DefValue = (TextToSigned(text) & 0xFF) != 0 ? 1 : 0;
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
