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
// a text whose number is 0 becomes "0"; any other text stays.
std::string NormaliseDefaultText(const std::string& text, char letter);

class TDoubleVar : public TPlainVar {
 public:
  TDoubleVar() = default;
  explicit TDoubleVar(const std::string& name) : TPlainVar(name) {}

  std::string DefText = "0";
  double DefValue = 0.0;

  char TypeLetter() const override { return 'D'; }
  int32_t ValueSize() const override { return 8; }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override { return DefText; }
  TVar* Clone() override;
  // The binary record's tail: the default.
  bool SaveBin(TBaseIO* stream) override;
  bool LoadBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;
  void ResetOutputValue(void* cell) override;

 protected:
  bool SameDefault(TVar* other) override;
};

class TFloatVar : public TPlainVar {
 public:
  TFloatVar() = default;
  explicit TFloatVar(const std::string& name) : TPlainVar(name) {}

  std::string DefText = "0";
  float DefValue = 0.0f;

  char TypeLetter() const override { return 'F'; }
  int32_t ValueSize() const override { return 4; }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override { return DefText; }
  TVar* Clone() override;
  // The binary record's tail: the default.
  bool SaveBin(TBaseIO* stream) override;
  bool LoadBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;

 protected:
  bool SameDefault(TVar* other) override;
};

class TIntVar : public TPlainVar {
 public:
  TIntVar() = default;
  explicit TIntVar(const std::string& name) : TPlainVar(name) {}

  int32_t DefValue = 0;

  char TypeLetter() const override { return 'I'; }
  int32_t ValueSize() const override { return 4; }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  TVar* Clone() override;
  // The binary record's tail: the default.
  bool SaveBin(TBaseIO* stream) override;
  bool LoadBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;

 protected:
  bool SameDefault(TVar* other) override;
};

class TShortVar : public TPlainVar {
 public:
  TShortVar() = default;
  explicit TShortVar(const std::string& name) : TPlainVar(name) {}

  int16_t DefValue = 0;

  char TypeLetter() const override { return 'H'; }
  int32_t ValueSize() const override { return 2; }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  TVar* Clone() override;
  // The binary record's tail: the default.
  bool SaveBin(TBaseIO* stream) override;
  bool LoadBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;

 protected:
  bool SameDefault(TVar* other) override;
};

class TCharVar : public TPlainVar {
 public:
  TCharVar() = default;
  explicit TCharVar(const std::string& name) : TPlainVar(name) {}

  int8_t DefValue = 0;

  char TypeLetter() const override { return 'C'; }
  int32_t ValueSize() const override { return 1; }
  void InitValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  TVar* Clone() override;
  // The binary record's tail: the default.
  bool SaveBin(TBaseIO* stream) override;
  bool LoadBin(TBaseIO* stream) override;
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;

 protected:
  bool SameDefault(TVar* other) override;
};

// A byte 0 or 1. The default is held in DefValue as 0 or 1.
class TLogicalVar : public TCharVar {
 public:
  TLogicalVar() = default;
  explicit TLogicalVar(const std::string& name) : TCharVar(name) {}

  char TypeLetter() const override { return 'L'; }
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  TVar* Clone() override;
  bool LoadBin(TBaseIO* stream) override;  // a stored default other than 0 reads as 1
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValue(void* cell, const std::string& text) override;
};

// A logical value that the data-copy and calculation services clear after
// use; outputs are cleared to 0 as well.
class TSignalVar : public TLogicalVar {
 public:
  TSignalVar() = default;
  explicit TSignalVar(const std::string& name) : TLogicalVar(name) {}

  char TypeLetter() const override { return 'S'; }
  TVar* Clone() override;
  void ClearSignals(void* cell) override;
  void ResetOutputValue(void* cell) override;
};
