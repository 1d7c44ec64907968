#include "variables/array_var.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/binary_values.h"
#include "interface_texts/message_boxes.h"
#include "variables/type_letters.h"
#include "foundation/value_text_items.h"
#include "variables/value_limits.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

static_assert(sizeof(void*) == 8, "the matrix cell holds two 8-byte pointers");

namespace {

// The largest matrix block, header included: sizes stay 32-bit signed
// values, as the value forms and the service interface carry them.
constexpr int64_t MaxMatrixBlockBytes = INT32_MAX;

// Bytes of a block of rows x columns cells of `size` bytes plus the header;
// false when that does not fit the 32-bit range.
bool MatrixBlockBytes(int32_t rows, int32_t columns, int32_t size, int64_t& bytes) {
  if (rows < 0 || columns < 0 || size < 0) return false;
  int64_t cells = 0;
  int64_t total = 0;
  if (__builtin_mul_overflow(static_cast<int64_t>(rows), static_cast<int64_t>(columns), &cells))
    return false;
  if (__builtin_mul_overflow(cells, static_cast<int64_t>(size), &total)) return false;
  if (total > MaxMatrixBlockBytes - MatrixHeaderSize) return false;
  bytes = total + MatrixHeaderSize;
  return true;
}

// The bytes a matrix value of rows x columns elements takes when each
// element holds `element`'s default: the cell, the block's header and the
// elements with what they own.
int64_t MatrixValueBytes(int32_t rows, int32_t columns, TVar* element) {
  if (rows < 1 || columns < 1) return MatrixCellSize;
  const int64_t each = element ? element->DefaultValueBytes() : 0;
  return SaturatingAdd(MatrixCellSize + MatrixHeaderSize,
                       SaturatingMul(static_cast<int64_t>(rows) * columns, each));
}

int32_t LoadInt32(const unsigned char* at) {
  int32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void StoreInt32(unsigned char* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The standard C conversion of a decimal integer (leading white space, an
// optional sign, digits), saturated to 32 bits as the 32-bit original did.
int32_t CTextToInt32(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A number inside a size: converted as the C library does, then passed over
// as blanks and digits only, so that a sign leaves the scan on a character
// that no size may hold there.
const char* ReadSizeNumber(const char* p, int32_t& value) {
  value = CTextToInt32(p);
  while (*p == ' ' || (*p >= '0' && *p <= '9')) ++p;
  return p;
}

bool IsOpening(char c) { return c == '[' || c == '('; }
bool IsClosing(char c) { return c == ']' || c == ')'; }

// A size in brackets at `text` (which begins with '[' or '('): "[n]" gives
// one number, "[r,c]" two; parentheses work as brackets. `after` points past
// the closing character. False for anything else.
bool ReadBracketSize(const char* text, int32_t& first, int32_t& second, bool& single,
                     const char*& after) {
  if (!IsOpening(*text)) return false;
  const char* p = ReadSizeNumber(text + 1, first);
  if (IsClosing(*p)) {
    single = true;
    second = 0;
    after = p + 1;
    return true;
  }
  if (*p != ',') return false;
  p = ReadSizeNumber(p + 1, second);
  if (!IsClosing(*p)) return false;
  single = false;
  after = p + 1;
  return true;
}

// The rest of a size-and-fill text: blanks and tabs skipped at its start,
// white space trimmed at its end.
std::string FillText(const char* after) {
  while (IsBlank(*after)) ++after;
  std::string rest(after);
  while (!rest.empty() && IsWhite(rest.back())) rest.pop_back();
  return rest;
}

// Rows and columns of a size text: one number means one row.
void SizeFromText(int32_t first, int32_t second, bool single, int32_t& rows, int32_t& columns) {
  rows = single ? 1 : first;
  columns = single ? first : second;
  if (rows <= 0 || columns <= 0) rows = columns = 0;
}

TVar* MakeArrayVar(const std::string&, TStructHolder*, bool) { return new TArrayVar(); }

TVar* WrapInMatrix(TVar* element) {
  try {
    return new TArrayVar(element);
  } catch (...) {
    delete element;
    throw;
  }
}

}  // namespace

void RegisterArrayVarKind() {
  RegisterVarKind('M', &MakeArrayVar);
  RegisterMatrixWrapper(&WrapInMatrix);
}

// ------------------------------------------------------------ the matrix cell

unsigned char* MatrixBlockOf(const void* cell) {
  if (!cell) return nullptr;
  unsigned char* block;
  std::memcpy(&block, static_cast<const unsigned char*>(cell) + MatrixCellBlockOffset,
              sizeof block);
  return block;
}

void SetMatrixBlock(void* cell, void* block) {
  if (cell)
    std::memcpy(static_cast<unsigned char*>(cell) + MatrixCellBlockOffset, &block, sizeof block);
}

TArrayVar* MatrixOwnerOf(const void* cell) {
  if (!cell) return nullptr;
  TArrayVar* owner;
  std::memcpy(&owner, static_cast<const unsigned char*>(cell) + MatrixCellOwnerOffset,
              sizeof owner);
  return owner;
}

void SetMatrixOwner(void* cell, TArrayVar* owner) {
  if (cell)
    std::memcpy(static_cast<unsigned char*>(cell) + MatrixCellOwnerOffset, &owner, sizeof owner);
}

unsigned char* MatrixDims(const void* cell, int32_t* rows, int32_t* columns) {
  unsigned char* block = MatrixBlockOf(cell);
  if (rows) *rows = block ? LoadInt32(block) : 0;
  if (columns) *columns = block ? LoadInt32(block + 4) : 0;
  return block ? block + MatrixHeaderSize : nullptr;
}

// ---------------------------------------------------------------- TArrayVar

TArrayVar::TArrayVar() = default;

TArrayVar::TArrayVar(TVar* element) : Element(element) {}

TArrayVar::TArrayVar(const std::string& name, int32_t defRows, int32_t defColumns, TVar* element)
    : TVar(name), DefRows(defRows), DefColumns(defColumns), Element(element) {}

TArrayVar::~TArrayVar() { delete Element; }

void TArrayVar::SetElement(TVar* element) {
  if (element == Element) return;
  delete Element;
  Element = element;
}

bool TArrayVar::ResizeValue(void* cell, int32_t rows, int32_t columns) {
  if (!cell) return false;
  if (rows < 1 || columns < 1) rows = columns = 0;
  int32_t oldRows = 0;
  int32_t oldColumns = 0;
  unsigned char* oldFirst = MatrixDims(cell, &oldRows, &oldColumns);
  if (rows == oldRows && columns == oldColumns) return true;
  if (rows > 0 && !Element) return false;

  const int32_t size = Element ? Element->ValueSize() : 0;
  const bool plain = Element && Element->IsPlain();
  unsigned char* block = nullptr;
  unsigned char* first = nullptr;
  if (rows > 0) {
    int64_t bytes = 0;
    if (!MatrixBlockBytes(rows, columns, size, bytes)) return false;
    if (MatrixValueBytes(rows, columns, Element) > MaxVarValueBytes) return false;
    block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
    if (!block) {
      OutOfMemoryMsg(true);
      return false;
    }
    StoreInt32(block, rows);
    StoreInt32(block + 4, columns);
    first = block + MatrixHeaderSize;

    // New cells first, so that a failure leaves the old value as it was.
    const auto isNew = [&](int32_t i, int32_t j) { return i >= oldRows || j >= oldColumns; };
    if (plain) {
      unsigned char proto[16] = {};
      Element->InitValue(proto);
      // The new cells of a row, copied from the ones already filled (a few
      // large copies rather than one per cell).
      for (int32_t i = 0; i < rows; ++i) {
        const int32_t from = i < oldRows ? std::min(oldColumns, columns) : 0;
        const size_t count = static_cast<size_t>(columns - from);
        if (count == 0) continue;
        unsigned char* run = first + (static_cast<size_t>(i) * columns + from) * size;
        std::memcpy(run, proto, size);
        for (size_t filled = 1; filled < count;) {
          const size_t more = std::min(filled, count - filled);
          std::memcpy(run + filled * size, run, more * size);
          filled += more;
        }
      }
    } else {
      size_t initialised = 0;
      try {
        for (int32_t i = 0; i < rows; ++i)
          for (int32_t j = 0; j < columns; ++j)
            if (isNew(i, j)) {
              Element->InitValue(first + (static_cast<size_t>(i) * columns + j) * size);
              ++initialised;
            }
      } catch (...) {
        for (int32_t i = 0; i < rows && initialised > 0; ++i)
          for (int32_t j = 0; j < columns && initialised > 0; ++j)
            if (isNew(i, j)) {
              Element->ReleaseValue(first + (static_cast<size_t>(i) * columns + j) * size);
              --initialised;
            }
        std::free(block);
        throw;
      }
    }

    // Kept cells move as bytes: what they own moves with them.
    const int32_t keepRows = std::min(rows, oldRows);
    const size_t keepBytes = static_cast<size_t>(std::min(columns, oldColumns)) * size;
    for (int32_t i = 0; i < keepRows; ++i)
      std::memcpy(first + static_cast<size_t>(i) * columns * size,
                  oldFirst + static_cast<size_t>(i) * oldColumns * size, keepBytes);
  }

  if (oldFirst && !plain && Element) {
    for (int32_t i = 0; i < oldRows; ++i)
      for (int32_t j = 0; j < oldColumns; ++j)
        if (i >= rows || j >= columns)
          Element->ReleaseValue(oldFirst + (static_cast<size_t>(i) * oldColumns + j) * size);
  }
  std::free(MatrixBlockOf(cell));
  SetMatrixBlock(cell, block);
  return true;
}

unsigned char* TArrayVar::ElementCell(void* cell, int32_t row, int32_t column) {
  int32_t rows = 0;
  int32_t columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first || !Element || row < 0 || column < 0 || row >= rows || column >= columns)
    return nullptr;
  return first + (static_cast<size_t>(row) * columns + column) * Element->ValueSize();
}

// --------------------------------------------------------------------- type

std::string TArrayVar::TypeText() const { return "M" + (Element ? Element->TypeText() : "*"); }

QString TArrayVar::TypeDisplayText() const {
  return QStringLiteral("[ ]") + (Element ? Element->TypeDisplayText() : QStringLiteral("*"));
}

TVar* TArrayVar::FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) {
  if (!rest || !*rest) return this;
  mode = VarPathElement;  // the address depends on the value from here on
  if (count < 2 || !indices || !Element) return nullptr;
  int32_t first = 0, second = 0;
  bool single = false;
  const char* after = nullptr;
  if (!ReadBracketSize(rest, first, second, single, after)) return nullptr;
  if (*after == '.') ++after;
  indices[0] = single ? 0 : first;
  indices[1] = single ? first : second;
  return Element->FindByPath(after, indices + 2, mode, count - 2);
}

// ------------------------------------------------------------ value in cell

void TArrayVar::InitValue(void* cell) {
  if (!cell) return;
  SetMatrixBlock(cell, nullptr);
  SetMatrixOwner(cell, this);
  ResizeValue(cell, DefRows, DefColumns);
}

void TArrayVar::RebindValue(void* cell) {
  if (!cell) return;
  SetMatrixOwner(cell, this);
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first || !Element) return;
  const size_t size = static_cast<size_t>(Element->ValueSize());
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    Element->RebindValue(first + k * size);
}

void TArrayVar::ReleaseValue(void* cell) {
  if (!cell) return;
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first) return;
  if (Element && !Element->IsPlain()) {
    const size_t size = static_cast<size_t>(Element->ValueSize());
    for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
      Element->ReleaseValue(first + k * size);
  }
  std::free(MatrixBlockOf(cell));
  SetMatrixBlock(cell, nullptr);
}

void TArrayVar::ResetToDefault(void* cell) {
  if (!cell) return;
  ResizeValue(cell, DefRows, DefColumns);
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first || !Element) return;
  const size_t size = static_cast<size_t>(Element->ValueSize());
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    Element->ResetToDefault(first + k * size);
}

void TArrayVar::TakeValueAsDefault(void* cell) {
  if (!cell) return;
  SetMatrixOwner(cell, this);
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  DefRows = rows;
  DefColumns = columns;
  if (first && Element) Element->TakeValueAsDefault(first);
}

void* TArrayVar::CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) {
  if (remaining == 0) return cell;
  if (remaining < 2 || !indices || !cell || !Element) return nullptr;
  const int32_t i = indices[0];
  const int32_t j = indices[1];
  if (i < 0 || j < 0) return nullptr;
  int32_t rows = 0, columns = 0;
  MatrixDims(cell, &rows, &columns);
  if (i >= rows || j >= columns) {
    if (!grow || i == INT32_MAX || j == INT32_MAX) return nullptr;
    if (!ResizeValue(cell, std::max(rows, i + 1), std::max(columns, j + 1))) return nullptr;
  }
  unsigned char* element = ElementCell(cell, i, j);
  if (!element) return nullptr;
  return Element->CellAddress(indices + 2, grow, element, remaining - 2);
}

void TArrayVar::PathText(const int32_t* indices, int32_t count, std::string& out) {
  TVar::PathText(indices, count, out);
  if (count < 2 || !indices || !Element) return;
  out += '[';
  if (!OneIndex) {
    out += std::to_string(indices[0]);
    out += ',';
  }
  out += std::to_string(indices[1]);
  out += ']';
  Element->PathText(indices + 2, count - 2, out);
}

void TArrayVar::OrderValues(void*, void*, bool& greater, bool& less, TVar*) {
  greater = false;
  less = false;
}

void TArrayVar::ClearSignals(void* cell) {
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first || !Element) return;
  if (Element->IsPlain() && Element->TypeLetter() != 'S') return;  // nothing to clear
  const size_t size = static_cast<size_t>(Element->ValueSize());
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    Element->ClearSignals(first + k * size);
}

void TArrayVar::ResetOutputValue(void* cell) {
  if (IsOutput()) ResizeValue(cell, 0, 0);
}

// ------------------------------------------------------------------ default

void TArrayVar::ParseDefaultText(const std::string& text) {
  int32_t first = 0, second = 0;
  bool single = false;
  const char* after = nullptr;
  if (!ReadBracketSize(text.c_str(), first, second, single, after)) return;
  int32_t rows = 0, columns = 0;
  SizeFromText(first, second, single, rows, columns);
  const std::string fill = FillText(after);
  // The size is checked before the default is taken; the fill may give an
  // element a larger default of its own.
  if (FilledBytes(rows, columns, fill) > MaxVarValueBytes) {
    NoteValueLimitRefusal();
    return;
  }
  DefRows = rows;
  DefColumns = columns;
  if (Element) Element->ParseDefaultText(fill);
}

std::string TArrayVar::DefaultText() {
  std::string text = "[";
  if (DefRows <= 0 || DefColumns <= 0)
    text += ' ';
  else if (OneIndex && DefRows == 1)
    text += std::to_string(DefColumns);
  else
    text += std::to_string(DefRows) + "," + std::to_string(DefColumns);
  text += "] ";
  if (Element) text += Element->DefaultText();
  return text;
}

// ---------------------------------------------------------------- structure

int32_t TArrayVar::StructDepth() const { return Element ? Element->StructDepth() : 0; }
int32_t TArrayVar::Depth() const { return (Element ? Element->Depth() : 0) + 1; }

bool TArrayVar::UsesStructType(const std::string& name) {
  return Element && Element->UsesStructType(name);
}

int64_t TArrayVar::DefaultValueBytes() { return MatrixValueBytes(DefRows, DefColumns, Element); }

int64_t TArrayVar::DefaultTextBytes(const std::string& text) {
  int32_t first = 0, second = 0;
  bool single = false;
  const char* after = nullptr;
  if (!ReadBracketSize(text.c_str(), first, second, single, after)) return DefaultValueBytes();
  int32_t rows = 0, columns = 0;
  SizeFromText(first, second, single, rows, columns);
  return FilledBytes(rows, columns, FillText(after));
}

int64_t TArrayVar::ExpandedVarCount() const {
  return SaturatingAdd(1, Element ? Element->ExpandedVarCount() : 0);
}

TVar* TArrayVar::Clone() {
  try {
    std::unique_ptr<TVar> element(Element ? Element->Clone() : nullptr);
    auto clone = std::make_unique<TArrayVar>(std::string(), DefRows, DefColumns, element.release());
    clone->Name = Name;
    clone->CopyAttributes(this);
    clone->OneIndex = OneIndex;
    return clone.release();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}

bool TArrayVar::SameSignature(TVar* other) {
  if (!other || other->TypeLetter() != 'M') return false;
  auto* o = static_cast<TArrayVar*>(other);
  return Element && o->Element && OneIndex == o->OneIndex && DefRows == o->DefRows &&
         DefColumns == o->DefColumns && DirLetter == o->DirLetter && RunMark == o->RunMark &&
         Visibility == o->Visibility && MultiMark == o->MultiMark &&
         ShowRemMark == o->ShowRemMark && Element->SameSignature(o->Element);
}

bool TArrayVar::SameType(TVar* other) {
  if (!other || other->TypeLetter() != 'M') return false;
  auto* o = static_cast<TArrayVar*>(other);
  return Element && o->Element && OneIndex == o->OneIndex && Element->SameType(o->Element);
}

bool TArrayVar::SameAs(TVar* other, uint32_t mask) {
  if (!SameAttributes(other, mask)) return false;
  if (mask != 0 && !(mask & (VarSameType | VarSameDefault))) return true;
  if (other->TypeLetter() != 'M') return false;
  auto* o = static_cast<TArrayVar*>(other);
  if ((mask == 0 || (mask & VarSameType)) && OneIndex != o->OneIndex) return false;
  if ((mask == 0 || (mask & VarSameDefault)) &&
      (DefRows != o->DefRows || DefColumns != o->DefColumns))
    return false;
  if (!Element || !o->Element) return !Element && !o->Element;
  return Element->SameAs(o->Element, mask);
}

void TArrayVar::ReplaceStructType(const std::string& name, TStructVar* type) {
  if (Element) Element->ReplaceStructType(name, type);
}

void TArrayVar::RemoveStructType(const std::string& name) {
  if (Element) Element->RemoveStructType(name);
}

void TArrayVar::SetDirLetter(uint8_t letter) {
  DirLetter = letter;
  if (Element) Element->SetDirLetter(letter);
}

void TArrayVar::SetFlagByte(uint8_t value) {
  TVar::SetFlagByte(value);
  if (Element) Element->SetFlagByte(value);
}

void TArrayVar::CollectStructs(TStructHolder* holder, bool skipSelf) {
  if (Element) Element->CollectStructs(holder, skipSelf);
}

// -------------------------------------------------------------------- forms

bool TArrayVar::SaveBin(TBaseIO* stream) {
  if (!TVar::SaveBin(stream) || !IOWriteInt(stream, DefColumns) || !IOWriteInt(stream, DefRows) ||
      !IOWriteByte(stream, OneIndex ? 1 : 0))
    return false;
  // A matrix without element has no record that could be read back.
  if (!Element) {
    IOWriteByte(stream, 0);
    return false;
  }
  return IOWriteByte(stream, static_cast<uint8_t>(Element->TypeLetter())) &&
         Element->SaveBin(stream);
}

std::string TArrayVar::DescriptionText() {
  std::string text = TypeKeyword('M');
  if (Element) text += " " + Element->DescriptionText();
  return text;
}

bool TArrayVar::SetOneIndexMark() {
  OneIndex = 1;
  return true;
}

// ------------------------------------------------------------- value texts

std::string TArrayVar::FormatValuePrec(void* cell, int32_t) {
  int32_t rows = 0, columns = 0;
  if (!MatrixDims(cell, &rows, &columns)) return "[]";
  if (OneIndex && rows == 1) return "[" + std::to_string(columns) + "]";
  return "[" + std::to_string(rows) + "," + std::to_string(columns) + "]";
}

std::string TArrayVar::FormatValue(void* cell, bool) {
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first || !Element) return "{}";
  const size_t size = static_cast<size_t>(Element->ValueSize());
  const auto row = [&](int32_t i) {
    std::string text = "{";
    for (int32_t j = 0; j < columns; ++j) {
      if (j) text += ", ";
      text += Element->FormatValue(first + (static_cast<size_t>(i) * columns + j) * size, true);
    }
    return text + "}";
  };
  if (OneIndex && rows == 1) return row(0);
  std::string text = "{";
  for (int32_t i = 0; i < rows; ++i) {
    if (i) text += ", ";
    text += row(i);
  }
  return text + "}";
}

int64_t TArrayVar::FilledBytes(int32_t rows, int32_t columns, const std::string& fill) {
  if (rows < 1 || columns < 1) return MatrixCellSize;
  const int64_t each = Element ? TextValueBytes(Element, fill) : 0;
  return SaturatingAdd(MatrixCellSize + MatrixHeaderSize,
                       SaturatingMul(static_cast<int64_t>(rows) * columns, each));
}

bool TArrayVar::FitsOrTell(int32_t rows, int32_t columns) {
  if (MatrixValueBytes(rows, columns, Element) <= MaxVarValueBytes) return true;
  ValueTooLargeMsg();
  return false;
}

void TArrayVar::ParseValue(void* cell, const std::string& text) {
  if (!cell || !Element) return;
  int32_t first = 0, second = 0;
  bool single = false;
  const char* after = nullptr;
  if (!ReadBracketSize(text.c_str(), first, second, single, after)) return;
  int32_t rows = 0, columns = 0;
  SizeFromText(first, second, single, rows, columns);
  const std::string fill = FillText(after);
  // Every element takes the fill: its size counts once per element.
  if (FilledBytes(rows, columns, fill) > MaxVarValueBytes) {
    ValueTooLargeMsg();
    return;
  }
  if (!ResizeValue(cell, rows, columns)) return;
  if (fill.empty()) return;
  unsigned char* firstCell = MatrixDims(cell, &rows, &columns);
  if (!firstCell) return;
  const size_t size = static_cast<size_t>(Element->ValueSize());
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    Element->ParseValue(firstCell + k * size, fill);
}

void TArrayVar::ParseValueFull(void* cell, const std::string& text, bool) {
  if (!cell || !Element) return;
  size_t p = 0;
  while (p < text.size() && IsWhite(text[p])) ++p;
  if (p == text.size()) {
    ResizeValue(cell, 0, 0);
  } else if (text[p] == '[') {
    ParseValue(cell, text.substr(p));
  } else if (text[p] == '{') {
    ParseBraceForm(cell, text, p);
  }
}

bool TArrayVar::ParseElementItem(void* cell, int32_t row, int32_t column, const std::string& text,
                                 size_t from, size_t to, int64_t& total) {
  while (to > from && IsWhite(text[to - 1])) --to;
  if (to <= from) return true;  // an empty item leaves the cell as it is
  unsigned char* element = ElementCell(cell, row, column);
  if (!element) return true;
  if (Element->IsPlain()) {
    Element->ParseValueFull(element, text.substr(from, to - from), true);
    return true;
  }
  // Each item is bounded on its own; what they make the matrix take
  // together is counted here.
  const int64_t before = VarValueBytes(Element, element);
  Element->ParseValueFull(element, text.substr(from, to - from), true);
  total = SaturatingAdd(total, VarValueBytes(Element, element) - before);
  if (total <= MaxVarValueBytes) return true;
  Element->ResetToDefault(element);
  ValueTooLargeMsg();
  return false;
}

// The brace form: "{{1, 2}, {3, 4}}", or "{1, 2, 3}" for a one-index array.
// Cells the text does not reach keep what they held.
void TArrayVar::ParseBraceForm(void* cell, const std::string& text, size_t position) {
  const std::string_view all(text);
  size_t start = 0, end = 0;
  int32_t n = 0;
  if (!ScanValueItem(all.substr(position), start, end, n)) return;
  start += position;
  if (n == 0) {
    ResizeValue(cell, 0, 0);
    return;
  }
  size_t pos = start + 1;  // inside the outer brace

  if (OneIndex) {
    if (!FitsOrTell(1, n) || !ResizeValue(cell, 1, n)) return;
    int64_t total = VarValueBytes(this, cell);
    for (int32_t k = 0; k < n; ++k) {
      size_t s = 0, e = 0;
      int32_t c = 0;
      if (!ScanValueItem(all.substr(pos), s, e, c)) return;
      if (!ParseElementItem(cell, 0, k, text, pos + s, pos + e, total)) return;
      pos += e;
      if (pos >= text.size() || text[pos] != ',') break;
      ++pos;
    }
    return;
  }

  size_t s = 0, e = 0;
  int32_t m = 0;
  if (!ScanValueItem(all.substr(pos), s, e, m)) return;
  if (m == 0) {
    ResizeValue(cell, 0, 0);
    return;
  }
  if (!FitsOrTell(n, m) || !ResizeValue(cell, n, m)) return;
  int64_t total = VarValueBytes(this, cell);
  for (int32_t i = 0; i < n; ++i) {
    size_t rowStart = 0, rowEnd = 0;
    int32_t rowCount = 0;
    if (!ScanValueItem(all.substr(pos), rowStart, rowEnd, rowCount)) return;
    rowStart += pos;
    rowEnd += pos;
    int32_t columns = 0;
    MatrixDims(cell, nullptr, &columns);
    if (rowCount > columns) {
      if (!FitsOrTell(n, rowCount) || !ResizeValue(cell, n, rowCount)) return;
      columns = rowCount;
      total = VarValueBytes(this, cell);
    }
    if (rowStart < rowEnd && text[rowStart] == '{') {
      size_t p = rowStart + 1;
      for (int32_t j = 0; j < columns && p < rowEnd; ++j) {
        size_t is = 0, ie = 0;
        int32_t c = 0;
        if (!ScanValueItem(all.substr(p, rowEnd - p), is, ie, c)) break;
        if (!ParseElementItem(cell, i, j, text, p + is, p + ie, total)) return;
        p += ie;
        if (p >= rowEnd || text[p] != ',') break;
        ++p;
      }
    } else {
      // A bare row holds one element.
      if (!ParseElementItem(cell, i, 0, text, rowStart, rowEnd, total)) return;
    }
    pos = rowEnd;
    if (pos >= text.size() || text[pos] != ',') break;
    ++pos;
  }
}

// ----------------------------------------------------------- values in streams

bool TArrayVar::SaveValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  int32_t rows = 0, columns = 0;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  const int32_t size = Element ? Element->ValueSize() : 0;
  if (!IOWriteInt(stream, size) || !IOWriteInt(stream, rows) || !IOWriteInt(stream, columns) ||
      !IOWriteInt(stream, rows * columns))
    return false;
  if (!first) return true;
  if (Element->IsPlain()) return stream->Write(first, rows * columns * size);
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    if (!Element->SaveValueBin(first + k * size, stream)) return false;
  return true;
}

bool TArrayVar::LoadValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream || !Element) return false;
  int32_t size = 0, rows = 0, columns = 0, count = 0;
  if (!IOReadInt(stream, size) || !IOReadInt(stream, rows) || !IOReadInt(stream, columns) ||
      !IOReadInt(stream, count))
    return false;
  if (size != Element->ValueSize() || rows < 0 || columns < 0 ||
      static_cast<int64_t>(rows) * columns != count)
    return false;
  const bool plain = Element->IsPlain();
  // The stored elements must be there before anything is allocated for them.
  if (!StreamHoldsItems(stream, count, plain ? size : MinStoredValueSize(Element))) return false;
  if (!ResizeValue(cell, rows, columns)) return false;
  unsigned char* first = MatrixDims(cell, &rows, &columns);
  if (!first) return true;
  if (plain) return stream->Read(first, rows * columns * size);
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    if (!Element->LoadValueBin(first + k * size, stream)) return false;
  return true;
}

bool TArrayVar::CompareValues(void* cell, TBaseIO* stream, double tolerance) {
  if (!cell || !stream || !Element) return false;
  int32_t size = 0, rows = 0, columns = 0, count = 0;
  if (!IOReadInt(stream, size) || !IOReadInt(stream, rows) || !IOReadInt(stream, columns) ||
      !IOReadInt(stream, count))
    return false;
  int32_t ownRows = 0, ownColumns = 0;
  unsigned char* first = MatrixDims(cell, &ownRows, &ownColumns);
  if (size != Element->ValueSize() || rows != ownRows || columns != ownColumns ||
      static_cast<int64_t>(rows) * columns != count)
    return false;
  if (!first) return true;
  for (size_t k = 0, n = static_cast<size_t>(rows) * columns; k < n; ++k)
    if (!Element->CompareValues(first + k * size, stream, tolerance)) return false;
  return true;
}

// ------------------------------------------------------------------ remarks

bool TArrayVar::HasRemarkText() {
  return TVar::HasRemarkText() || (Element && Element->HasRemarkText());
}

bool TArrayVar::Translate(TVarTranslation& translation, const std::string& path) {
  const bool own = TVar::Translate(translation, path);
  const bool element = Element && Element->Translate(translation, path + "[]");
  return own || element;
}
