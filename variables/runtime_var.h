#pragma once
// TRuntimeVar (type letter 'V'): a value whose type is chosen while the
// scheme runs (a number, string, matrix or structure). The 16-byte cell (a
// layout model libraries share) holds two pointers: at offset 0 the value's
// data block, at offset 8 its type variable; both null means no value. The
// type variable (any kind, made from a type-letter string) describes the
// data block, which is one cell of that type of the type's ValueSize bytes.
// The cell owns both; they are made together by NewValueOfType and freed
// together by ReleaseValue.

#include <cstdint>
#include <string>

#include "variables/text_default_var.h"

// DefText (TTextDefaultVar) is handed to the type variable of each new value.
class TRuntimeVar : public TTextDefaultVar {
 public:
  TRuntimeVar() = default;
  explicit TRuntimeVar(const std::string& name) : TTextDefaultVar(name) {}

  char TypeLetter() const override { return 'V'; }
  int32_t ValueSize() const override { return 16; }
  QString TypeDisplayText() const override;

  void InitValue(void* cell) override;  // no value
  // A rebound, released or reset cell holds no value.
  void RebindValue(void* cell) override;
  void ReleaseValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  // The value's own type variable takes it as its default.
  void TakeValueAsDefault(void* cell) override;
  void ClearSignals(void* cell) override;  // inside the value
  TVar* Clone() override;

  // The value's own operations when the cell holds a value; otherwise 0, an
  // empty text or no change.
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  void ParseValue(void* cell, const std::string& text) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValueFull(void* cell, const std::string& text, bool quoted) override;
  // Value form: the type's type-letter string as a checked string (empty
  // for no value), then the value in its type's own form.
  bool SaveValueBin(void* cell, TBaseIO* stream) override;
  bool LoadValueBin(void* cell, TBaseIO* stream) override;
  // Always false: a value of run-time type never equals a stored one.
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;

  // Releases the cell's value; then, with a type variable, makes a new value
  // of that type: the type takes this variable's default text, the cell
  // takes the type over and gets a data block the type initialises. Running
  // out of memory is fatal (the message, then the out-of-memory exception);
  // the type variable is then deleted and the cell left empty.
  void NewValueOfType(void* cell, TVar* type);

  // The data block and the type variable of the cell (null when none).
  static void* ValueData(const void* cell);
  static TVar* ValueType(const void* cell);
};

// Makes a value of the type that a type-letter string describes ("D", "MD",
// "{ID}" …) in the cell of `var`; false, with the cell's old value released,
// when the text gives no variable.
bool SetRuntimeValueType(TRuntimeVar* var, void* cell, const std::string& typeText);

// Registers the run-time kind with the variable factory (letter 'V');
// called once at start-up.
void RegisterRuntimeVarKind();
