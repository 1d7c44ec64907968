/*
 * Copies a value into a cell of another type, converting on the way. CopyConvertedValue resolves a
 * run-time source, then sends matrix, structure and run-time destinations to their own routines,
 * which copy the parts through CopyValueFrom. For the other kinds the source is read once into a
 * TConvSource, and the routine for the destination's letter writes the cell. Pairs with no
 * conversion leave the destination untouched, and so does a signal that is not raised.
 */
#include "variables/value_conversion.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "variables/array_var.h"
#include "variables/huge_double.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Cells may be unaligned (model libraries place values at fixed offsets).
template <class T>
T ConvLoadCell(const void* cell) {
  T value;
  std::memcpy(&value, cell, sizeof value);
  return value;
}

template <class T>
void ConvStoreCell(void* cell, T value) {
  std::memcpy(cell, &value, sizeof value);
}

// A floating value cut toward zero into an integer of type T. Values
// outside T's range saturate and NaN gives 0: a plain cast would be
// undefined there.
template <class T>
T ConvCutTowardZero(double value) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  const double cut = std::trunc(value);
  // For int8_t, -2.7 gives -2, 300.5 gives 127 and -200 gives -128. The limits of the 8, 16 and 32
  // bit types are exact as doubles, so the comparisons are too.
  if (cut <= static_cast<double>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  if (cut >= static_cast<double>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  return static_cast<T>(cut);
}

// What a source value is, read once for every destination kind.
struct TConvSource {
  char Letter = 0;
  const char* Text = nullptr;  // 'A'; null for the empty text
  int64_t Integer = 0;         // 'C', 'L', 'H', 'I', 'S'
  double Real = 0;             // 'D', 'F'
  bool IsReal() const { return Letter == 'D' || Letter == 'F'; }
  // 'S' shares the Integer field but is left out here, because the two zeros act differently: an
  // integer 0 is written, a signal 0 keeps the destination's value.
  bool IsInteger() const {
    return Letter == 'C' || Letter == 'L' || Letter == 'H' || Letter == 'I';
  }
};

TConvSource ReadConvSource(TVar* srcVar, void* srcCell) {
  TConvSource s;
  s.Letter = srcVar->TypeLetter();
  switch (s.Letter) {
    case 'A': s.Text = TStringVar::StringValue(srcCell); break;
    case 'C':
    case 'L':
    // The byte is read as signed, so these kinds range from -128 to 127.
    case 'S': s.Integer = ConvLoadCell<int8_t>(srcCell); break;
    case 'H': s.Integer = ConvLoadCell<int16_t>(srcCell); break;
    case 'I': s.Integer = ConvLoadCell<int32_t>(srcCell); break;
    case 'D': s.Real = ConvLoadCell<double>(srcCell); break;
    case 'F': s.Real = ConvLoadCell<float>(srcCell); break;
    default: break;
  }
  return s;
}

// The integer a text gives for the integer kinds; 0 for no text.
int32_t ConvTextInteger(const char* text) { return text ? TextToSigned(text) : 0; }

// Integer destinations of width T: returns false when the value is kept.
template <class T>
bool ConvToInteger(const TConvSource& s, T& out) {
  if (s.Letter == 'A') {
    out = static_cast<T>(ConvTextInteger(s.Text));  // low bits for the narrow kinds
  } else if (s.IsReal()) {
    out = ConvCutTowardZero<T>(s.Real);
  } else if (s.IsInteger()) {
    // Unlike reals, integers wrap instead of saturating: 300 into int8_t gives 300 - 256 = 44,
    // where the real 300.0 gives 127.
    out = static_cast<T>(s.Integer);  // "low bits" of the wider kinds
  } else if (s.Letter == 'S') {
    // out is still unset here, so a caller must check the result before storing it.
    if (s.Integer == 0) return false;
    out = 1;
  } else {
    return false;
  }
  return true;
}

void ConvIntoDouble(void* cell, const TConvSource& s) {
  double out;
  if (s.Letter == 'A') {
    // Null is tested before strcmp, which needs a string. The text "?" stands for HugeDouble in
    // this conversion only; the float one has no such case.
    if (!s.Text)
      out = 0;
    else if (std::strcmp(s.Text, "?") == 0)
      out = HugeDouble;
    else
      out = TextToDouble(s.Text);
  } else if (s.IsReal()) {
    out = s.Real;
  } else if (s.IsInteger()) {
    out = static_cast<double>(s.Integer);
  } else if (s.Letter == 'S') {
    if (s.Integer == 0) return;
    out = 1.0;
  } else {
    return;
  }
  ConvStoreCell(cell, out);
}

void ConvIntoFloat(void* cell, const TConvSource& s) {
  float out;
  if (s.Letter == 'A') {
    out = s.Text ? static_cast<float>(CTextToDouble(s.Text)) : 0.0f;
  } else if (s.IsReal()) {
    out = static_cast<float>(s.Real);
  } else if (s.IsInteger()) {
    out = static_cast<float>(s.Integer);
  } else if (s.Letter == 'S') {
    if (s.Integer == 0) return;
    out = 1.0f;
  } else {
    return;
  }
  ConvStoreCell(cell, out);
}

// Always stores 0 or 1. Reals are compared without cutting, so 0.4 counts as true although it
// would become 0 in an integer; an integer 256 gives 1, not its low byte 0.
void ConvIntoLogical(void* cell, const TConvSource& s) {
  int8_t out;
  if (s.Letter == 'A')
    out = ConvTextInteger(s.Text) != 0 ? 1 : 0;
  else if (s.IsReal())
    out = s.Real != 0 ? 1 : 0;
  else if (s.IsInteger())
    out = s.Integer != 0 ? 1 : 0;
  else if (s.Letter == 'S' && s.Integer != 0)
    out = 1;
  else
    return;
  ConvStoreCell(cell, out);
}

void ConvIntoSignal(void* cell, const TConvSource& s) {
  // Conversion can raise a signal but never lower it. Only an unraised signal is held back: a
  // number 0 or an empty text raises it like any other value.
  if (s.Letter == 'S' && s.Integer == 0) return;
  if (s.Letter == 'V') return;  // an unresolved run-time value carries nothing
  ConvStoreCell<int8_t>(cell, 1);
}

void ConvIntoText(void* cell, const TConvSource& s) {
  // Room for any 64-bit integer, which takes at most 20 characters and the terminator.
  char buffer[32];
  switch (s.Letter) {
    case 'A': TStringVar::SetStringValue(cell, s.Text); return;
    case 'C':
    case 'L':
    case 'I':
      std::snprintf(buffer, sizeof buffer, "%" PRId64, s.Integer);
      break;
    case 'H': std::snprintf(buffer, sizeof buffer, "%hd", static_cast<short>(s.Integer)); break;
    case 'D':
    case 'F': {
      const std::string text = DoubleToTextPrec(-1, s.Real);
      TStringVar::SetStringValue(cell, text.c_str());
      return;
    }
    case 'S':
      if (s.Integer == 0) return;
      std::snprintf(buffer, sizeof buffer, "1");
      break;
    default: return;
  }
  TStringVar::SetStringValue(cell, buffer);
}

// Matrix into matrix.
void ConvIntoMatrix(TArrayVar* dst, void* cell, TVar* srcVar, void* srcCell) {
  // A single value is not spread over a matrix; the destination stays as it is.
  if (srcVar->TypeLetter() != 'M') return;
  auto* src = static_cast<TArrayVar*>(srcVar);
  TVar* srcElement = src->Element;
  TVar* dstElement = dst->Element;
  if (!dstElement) return;
  int32_t rows = 0, columns = 0;
  unsigned char* srcFirst = MatrixDims(srcCell, &rows, &columns);
  // A source without elements empties the destination. This comes before the signal rule below, so
  // it applies to a matrix of signals as well.
  if (!srcFirst || !srcElement) {
    dst->ResizeValue(cell, 0, 0);
    return;
  }
  const bool srcSignals = srcElement->TypeLetter() == 'S';
  const bool dstSignals = dstElement->TypeLetter() == 'S';
  if (dstSignals && !srcSignals) {
    // Signals are raised where the source has elements; the destination
    // only ever grows.
    int32_t dstRows = 0, dstColumns = 0;
    MatrixDims(cell, &dstRows, &dstColumns);
    // Each dimension takes the larger of the two: a 2 by 5 destination and a 3 by 4 source give 3
    // by 5, of which the loop raises only the 3 by 4 corner.
    const int32_t wantRows = dstRows > rows ? dstRows : rows;
    const int32_t wantColumns = dstColumns > columns ? dstColumns : columns;
    if ((wantRows != dstRows || wantColumns != dstColumns) &&
        !dst->ResizeValue(cell, wantRows, wantColumns))
      return;
    for (int32_t i = 0; i < rows; ++i)
      for (int32_t j = 0; j < columns; ++j) ConvStoreCell<int8_t>(dst->ElementCell(cell, i, j), 1);
    return;
  }
  int32_t dstRows = 0, dstColumns = 0;
  MatrixDims(cell, &dstRows, &dstColumns);
  if ((dstRows != rows || dstColumns != columns) && !dst->ResizeValue(cell, rows, columns))
    return;
  const int32_t srcSize = srcElement->ValueSize();
  // One block copy serves when both sides store elements alike. Signals are excluded because an
  // unraised one must not overwrite a raised one, and structures because the shared letter '{'
  // doesn't prove the same structure type.
  if (!srcSignals && srcElement->TypeLetter() == dstElement->TypeLetter() &&
      srcElement->IsPlain() && dstElement->IsPlain() && srcSize == dstElement->ValueSize() &&
      srcElement->TypeLetter() != '{') {
    // The header is copied along, which is harmless as the dimensions are equal by now. The size_t
    // cast comes first so that the product isn't computed in 32 bits.
    std::memcpy(MatrixBlockOf(cell), MatrixBlockOf(srcCell),
                MatrixHeaderSize + static_cast<size_t>(srcSize) * rows * columns);
    return;
  }
  // Asked for only after ResizeValue, which may have given the cell another block.
  unsigned char* dstFirst = MatrixDims(cell, nullptr, nullptr);
  const int32_t dstSize = dstElement->ValueSize();
  // The count is 64-bit: 100000 by 50000 elements would overflow an int32_t.
  for (int64_t k = 0; k < static_cast<int64_t>(rows) * columns; ++k)
    dstElement->CopyValueFrom(dstFirst + k * dstSize, srcFirst + k * srcSize, srcElement);
}

// Structure into structure of the same type.
void ConvIntoStruct(TStructVar* dst, void* cell, TVar* srcVar, void* srcCell) {
  if (srcVar->TypeLetter() != '{' || srcVar->StructTypeName() != dst->StructTypeName()) return;
  auto* src = static_cast<TStructVar*>(srcVar);
  uint8_t* to = TStructVar::ValueBlock(cell);
  uint8_t* from = TStructVar::ValueBlock(srcCell);
  // Copying a block onto itself has no effect, and memcpy must not be given overlapping ranges.
  if (!to || !from || to == from) return;
  if (dst->PlainBlock() && src->PlainBlock() && dst->BlockSize() == src->BlockSize()) {
    std::memcpy(to, from, static_cast<size_t>(dst->BlockSize()));
    return;
  }
  // Equal type names don't guarantee equal field lists, so only the fields both sides have are
  // copied, by position; further destination fields keep their values.
  const int32_t n = dst->FieldCount() < src->FieldCount() ? dst->FieldCount() : src->FieldCount();
  for (int32_t i = 0; i < n; ++i) {
    TVar* to_field = dst->GetField(i);
    TVar* from_field = src->GetField(i);
    const int32_t toAt = dst->FieldOffset(i);
    const int32_t fromAt = src->FieldOffset(i);
    if (!to_field || !from_field || toAt < 0 || fromAt < 0) continue;
    to_field->CopyValueFrom(to + toAt, from + fromAt, from_field);
  }
}

// Into a run-time value: retyped to the source's type when it differs.
void ConvIntoRuntime(TRuntimeVar* dst, void* cell, TVar* srcVar, void* srcCell) {
  TVar* held = TRuntimeVar::ValueType(cell);
  const std::string wanted = srcVar->TypeText();
  // A value already of the wanted type keeps its area and is just overwritten. Otherwise the type
  // follows the source: a held double receiving an integer becomes an integer value, with no
  // conversion to double.
  if (!held || held->TypeText() != wanted) {
    if (!SetRuntimeValueType(dst, cell, wanted)) return;
    // Read again, since the earlier pointer describes the type held before the change.
    held = TRuntimeVar::ValueType(cell);
    if (!held) return;
  }
  held->CopyValueFrom(TRuntimeVar::ValueData(cell), srcCell, srcVar);
}

}  // namespace

// Works on the caller's own variables: on success var and cell name the held value, on failure
// both are null, so neither may be used after false. Anything but 'V' passes through unchanged.
bool ResolveRuntimeValue(TVar*& var, void*& cell) {
  // A run-time value never holds another run-time value directly, but the
  // walk is bounded all the same.
  for (int depth = 0; var && var->TypeLetter() == 'V'; ++depth) {
    TVar* held = cell ? TRuntimeVar::ValueType(cell) : nullptr;
    void* data = cell ? TRuntimeVar::ValueData(cell) : nullptr;
    if (!held || !data || depth > 64) {
      var = nullptr;
      cell = nullptr;
      return false;
    }
    var = held;
    cell = data;
  }
  return var != nullptr && cell != nullptr;
}

void CopyConvertedValue(TVar* dst, void* cell, void* srcCell, TVar* srcVar) {
  if (!dst || !cell || !srcCell || !srcVar) return;
  // Only the source is resolved. A run-time destination must arrive at ConvIntoRuntime as it is,
  // or it could not be retyped.
  if (!ResolveRuntimeValue(srcVar, srcCell)) return;
  const char letter = dst->TypeLetter();
  switch (letter) {
    case 'M': ConvIntoMatrix(static_cast<TArrayVar*>(dst), cell, srcVar, srcCell); return;
    case '{': ConvIntoStruct(static_cast<TStructVar*>(dst), cell, srcVar, srcCell); return;
    case 'V': ConvIntoRuntime(static_cast<TRuntimeVar*>(dst), cell, srcVar, srcCell); return;
    default: break;
  }
  // A matrix or structure source gets this far when the destination is a plain kind. Its letter
  // matches no conversion, so the cell keeps its value, except that a signal is raised.
  const TConvSource s = ReadConvSource(srcVar, srcCell);
  switch (letter) {
    case 'D': ConvIntoDouble(cell, s); break;
    case 'F': ConvIntoFloat(cell, s); break;
    case 'I': {
      int32_t v;
      // v is set only when ConvToInteger returns true, hence the store depends on it; the two
      // narrower kinds below follow the same pattern.
      if (ConvToInteger(s, v)) ConvStoreCell(cell, v);
      break;
    }
    case 'H': {
      int16_t v;
      if (ConvToInteger(s, v)) ConvStoreCell(cell, v);
      break;
    }
    case 'C': {
      int8_t v;
      if (ConvToInteger(s, v)) ConvStoreCell(cell, v);
      break;
    }
    case 'L': ConvIntoLogical(cell, s); break;
    case 'S': ConvIntoSignal(cell, s); break;
    case 'A': ConvIntoText(cell, s); break;
    default: break;
  }
}
