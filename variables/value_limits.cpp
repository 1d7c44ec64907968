/*
 * Works out how much memory a variable's value takes, so that callers can hold it against
 * MaxVarValueBytes. VarValueBytes calls itself for matrix elements, structure fields and held
 * run-time values, and its sums go through the saturating helpers, so a huge size stays huge
 * instead of wrapping negative. Refusals are counted per thread.
 */
#include "variables/value_limits.h"

#include <cstring>
#include <limits>
#include <string>

#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/struct_var.h"

namespace {
thread_local uint64_t gRefusals = 0;
}  // namespace

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<int64_t>::max();
  return sum;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::numeric_limits<int64_t>::max();
  return product;
}

int64_t HeapBlockBytes(int64_t requested) {
  if (requested <= 0) return 0;
  // 8 is the allocator's word and 15 rounds up: 24 bytes give 47 / 16 = 2 units, so 32; 25 bytes
  // give 3 units, so 48.
  const int64_t block = (SaturatingAdd(requested, 8 + 15) / 16) * 16;
  return block < 32 ? 32 : block;
}

void NoteValueLimitRefusal() { ++gRefusals; }

// The count only grows, so a caller compares the readings before and after a load on the same
// thread.
uint64_t ValueLimitRefusals() { return gRefusals; }

void ValueTooLargeMsg() {
  const std::string limit = std::to_string(MaxVarValueBytes >> 20);
  const char* list[] = {"%MAX", limit.c_str(), nullptr};
  MessageBoxByKeyFmt(48, "VarValueTooLarge",
                     u"Значение переменной слишком велико: допускается не более %MAX МБ.", list);
}

int64_t VarValueBytes(TVar* var, const void* cell) {
  if (!var || !cell) return 0;
  switch (var->TypeLetter()) {
    case 'M': {
      int32_t rows = 0, columns = 0;
      unsigned char* first = MatrixDims(cell, &rows, &columns);
      TVar* element = static_cast<TArrayVar*>(var)->Element;
      if (!first || !element) return MatrixCellSize;
      const int64_t count = static_cast<int64_t>(rows) * columns;
      const int32_t size = element->ValueSize();
      // The block already contains every element's cell; a 3 x 4 matrix of doubles adds 96 bytes
      // to the two fixed sizes.
      int64_t bytes = SaturatingAdd(MatrixCellSize + MatrixHeaderSize, SaturatingMul(count, size));
      if (element->IsPlain()) return bytes;
      // Elements that own memory are visited for what lies outside their cells, hence the
      // subtracted size. Past the limit the walk stops, so a result above MaxVarValueBytes may be
      // less than the full size.
      for (int64_t k = 0; k < count && bytes <= MaxVarValueBytes; ++k)
        bytes = SaturatingAdd(bytes, VarValueBytes(element, first + k * size) - size);
      return bytes;
    }
    case '{': {
      auto* s = static_cast<TStructVar*>(var);
      int64_t bytes = s->ValueSize();
      void* mutableCell = const_cast<void*>(cell);
      for (int32_t i = 0; i < s->FieldCount() && bytes <= MaxVarValueBytes; ++i)
        if (TVar* f = s->GetField(i))
          bytes = SaturatingAdd(bytes, VarValueBytes(f, s->FieldCellAddress(i, mutableCell)));
      return bytes;
    }
    case 'A': {
      // A null or empty text adds no block; "abc" asks for 4 bytes with its terminator and counts
      // as 32.
      const char* text = TStringVar::StringValue(cell);
      return var->ValueSize() +
             (text && *text ? HeapBlockBytes(static_cast<int64_t>(std::strlen(text)) + 1) : 0);
    }
    case 'V': {
      TVar* type = TRuntimeVar::ValueType(cell);
      void* data = TRuntimeVar::ValueData(cell);
      return SaturatingAdd(var->ValueSize(), type && data ? VarValueBytes(type, data) : 0);
    }
    default:
      return var->ValueSize();
  }
}

int64_t TextValueBytes(TVar* var, const std::string& text) {
  return var ? var->DefaultTextBytes(text) : 0;
}
