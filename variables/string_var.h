#pragma once
// TStringVar (type letter 'A'): a text of any length whose value lives
// outside the value area. The 8-byte cell (a layout model libraries share)
// holds a pointer to a malloc'ed, NUL-terminated UTF-8 buffer that the cell
// owns, or null for the empty text; an empty text is never stored as an
// empty buffer.

#include <cstdint>
#include <string>

#include "variables/text_default_var.h"

// Text kind of a string variable's default in the translation table.
inline constexpr int32_t VarStringDefaultTextKind = -13;

// DefText (TTextDefaultVar) is the text a new or reset value starts with.
class TStringVar : public TTextDefaultVar {
 public:
  TStringVar() = default;
  explicit TStringVar(const std::string& name) : TTextDefaultVar(name) {}

  char TypeLetter() const override { return 'A'; }
  int32_t ValueSize() const override { return 8; }
  QString TypeDisplayText() const override;

  void InitValue(void* cell) override;
  void ReleaseValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void ClearSignals(void*) override {}

  // Each value holds its own copy of the default text.
  int64_t DefaultValueBytes() override;
  int64_t DefaultTextBytes(const std::string& text) override;
  TVar* Clone() override;

  // Numbers from the text: "?…" is the huge double value.
  double ValueAsDouble(void* cell) override;
  int32_t ValueAsInt(void* cell) override;
  bool ValueIsTrue(void* cell) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;  // the text
  void ParseValue(void* cell, const std::string& text) override;
  // Quoted: in double quotes with C escapes.
  std::string FormatValue(void* cell, bool quoted) override;
  // Quoted: a text in double quotes loses them and its C escapes; any other
  // text is taken as it is.
  void ParseValueFull(void* cell, const std::string& text, bool quoted) override;
  // Value form: int32 length twice, then the bytes.
  bool SaveValueBin(void* cell, TBaseIO* stream) override;
  bool LoadValueBin(void* cell, TBaseIO* stream) override;
  // Exact bytes; the tolerance is not used.
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;

  bool HasRemarkText() override;  // the default text is not empty
  // The remark, then the default text when it holds a letter.
  bool Translate(TVarTranslation& translation, const std::string& path) override;

  // The cell's text; null for an empty value or a null cell.
  static const char* StringValue(const void* cell);
  // Frees the old buffer; a null or empty text leaves the cell null, any
  // other text goes into a new buffer of exactly its length + 1. The text may
  // point into the old buffer. When memory runs out the out-of-memory message
  // is shown and the cell is left null.
  static void SetStringValue(void* cell, const char* text);
  // Null counts as empty on both sides.
  static bool StringValueEquals(const void* cell, const char* text);
  // Byte-wise over unsigned bytes, null counting as empty: -1, 0 or 1.
  static int32_t CompareStringValues(const void* cell, const char* text);
};

// Registers the string kind with the variable factory (letter 'A'); called
// once at start-up.
void RegisterStringVarKind();
