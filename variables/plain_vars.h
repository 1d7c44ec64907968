#pragma once
// The plain variable kinds: values that are a fixed run of bytes in the block
// data area. 'D' double, 'F' float, 'I' int32, 'H' int16, 'C' signed 8-bit,
// 'L' logical and 'S' signal (bytes 0 or 1). The object holds the default;
// the value is in the cell the caller passes.
//
// Doubles and floats keep their default as the text the user typed (after
// normalisation, the text the scheme text format writes) and as the number
// InitValue copies.

#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/interned_string.h"
#include "variables/var.h"

class TPlainVar : public TVar {
 public:
  using TVar::TVar;

  std::string TypeText() const override;
  bool IsPlain() const override { return true; }
  QString TypeDisplayText() const override;
  TVar* FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) override;
  void ReleaseValue(void* cell) override {}
  void* CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) override;
  void ClearSignals(void* cell) override {}
  int32_t StructDepth() const override { return 0; }
  int32_t Depth() const override { return 0; }
  bool SameAs(TVar* other, uint32_t mask) override;
  void ParseValueFull(void* cell, const std::string& text, bool quoted) override {
    ParseValue(cell, text);
  }
  // The cell's bytes as they are.
  bool SaveValueBin(void* cell, TBaseIO* stream) override;
  bool LoadValueBin(void* cell, TBaseIO* stream) override;
  // Byte for byte; the tolerance is not used.
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;

 protected:
  // The other variable is of the same kind: is its default the same?
  virtual bool SameDefault(TVar* other) = 0;
};

// The normalised default text of a 'D' or 'F' variable: "?" stays for 'D';
// a text whose number is 0 becomes "0"; any other text stays. The number of
// a default text reads ',' and '.' alike as the decimal separator, whatever
// the locale, and "?" as the huge value.
std::string NormaliseDefaultText(const std::string& text, char letter);

// The floating kinds also keep their default as text, shared among the
// variables with the same text (most hold "0" or another short number).
class TPlainTextDefaultVar : public TPlainVar {
 public:
  TPlainTextDefaultVar() = default;
  explicit TPlainTextDefaultVar(const std::string& name) : TPlainVar(name) {}

  TInternedString DefText{std::string("0")};

  std::string DefaultText() override { return DefText.Get(); }
};

// One declaration for the plain kinds: `TValue` is the C type of the cell
// and of the default, `Letter` the kind. The members are defined, and the
// kinds instantiated, in plain_vars.cpp.
template <class TValue, char Letter>
class TPlainVarOf
    : public std::conditional_t<std::is_floating_point_v<TValue>, TPlainTextDefaultVar, TPlainVar> {
  using TBase =
      std::conditional_t<std::is_floating_point_v<TValue>, TPlainTextDefaultVar, TPlainVar>;

 public:
  TPlainVarOf() = default;
  explicit TPlainVarOf(const std::string& name) : TBase(name) {}

  TValue DefValue = 0;

  char TypeLetter() const override { return Letter; }
  int32_t ValueSize() const override { return static_cast<int32_t>(sizeof(TValue)); }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  // 'D', 'F': an empty text leaves the default; otherwise the normalised
  // text and its number (see NormaliseDefaultText). Integers: TextToSigned
  // cut to the width; 'L' and 'S': 1 for any number other than 0.
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  TVar* Clone() override;
  // The binary record's tail: the default ('D' and 'F' add their text).
  bool SaveBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;  // truncated toward zero
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;
  // 'D': "?" or a number by TextToDouble's rules; 'F': "?" or a number by
  // the C conversion within the float's range; integers: TextToSigned's
  // notation within the signed range of the width.
  bool ParseTypedValue(void* cell, const std::string& text) override;
  // 'D', 'F': within the tolerance when it is above 0; others byte for byte.
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;
  // 'D' outputs start a run with the huge value.
  void ResetOutputValue(void* cell) override;

 protected:
  bool SameDefault(TVar* other) override;
};

extern template class TPlainVarOf<double, 'D'>;
extern template class TPlainVarOf<float, 'F'>;
extern template class TPlainVarOf<int32_t, 'I'>;
extern template class TPlainVarOf<int16_t, 'H'>;
extern template class TPlainVarOf<int8_t, 'C'>;

using TDoubleVar = TPlainVarOf<double, 'D'>;
using TFloatVar = TPlainVarOf<float, 'F'>;
using TIntVar = TPlainVarOf<int32_t, 'I'>;
using TShortVar = TPlainVarOf<int16_t, 'H'>;
using TCharVar = TPlainVarOf<int8_t, 'C'>;

// A byte 0 or 1. The default is held in DefValue as 0 or 1.
class TLogicalVar : public TCharVar {
 public:
  TLogicalVar() = default;
  explicit TLogicalVar(const std::string& name) : TCharVar(name) {}

  char TypeLetter() const override { return 'L'; }
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;
  // A number by the C conversion: 1 unless it is 0.
  bool ParseTypedValue(void* cell, const std::string& text) override;
};

// A logical value that the data-copy and calculation services clear after
// use; outputs are cleared to 0 as well.
class TSignalVar : public TLogicalVar {
 public:
  TSignalVar() = default;
  explicit TSignalVar(const std::string& name) : TLogicalVar(name) {}

  char TypeLetter() const override { return 'S'; }
  void ClearSignals(void* cell) override;
  void ResetOutputValue(void* cell) override;
};
