#include "scheme_files/var_binary_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/struct_var.h"
#include "variables/text_default_var.h"
#include "variables/value_limits.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

// The fewest bytes one field of a stored description takes: its letter, the
// common part (two empty strings and five bytes) and a one-byte tail.
constexpr int64_t kMinStoredFieldBytes = 1 + 4 + 5 + 4 + 1;

// Stored marks are 1 for yes; anything else reads as no.
uint8_t MarkByte(uint8_t stored) { return stored == 1 ? 1 : 2; }

// A stored direction letter outside the five known ones reads as internal.
uint8_t DirLetterByte(uint8_t stored) {
  switch (stored) {
    case 'I': case 'i': case 'O': case 'o': return stored;
    default: return 0;
  }
}

// The default as the cell would hold it ('D' and 'F' keep the default text
// they store beside it).
template <class TValue, char Letter>
bool ReadPlainTail(TPlainVarOf<TValue, Letter>& var, TBaseIO* stream) {
  TValue value{};
  if (!stream || !stream->Read(&value, static_cast<int32_t>(sizeof value))) return false;
  if constexpr (std::is_floating_point_v<TValue>) {
    std::string text;
    if (!IOReadUtf8(stream, text)) return false;
    var.DefText = std::move(text);
  }
  var.DefValue = value;
  return true;
}

// `var` as the kind's class, or null. The variable is of that very class as
// a rule, which is told by a comparison; a class derived from it (as tests
// make) by a cast.
template <class TKind>
TKind* KindOf(TVar& var) {
  if (typeid(var) == typeid(TKind)) return static_cast<TKind*>(&var);
  return dynamic_cast<TKind*>(&var);
}

// The tail of a plain kind when `var` is of its class.
template <class TKind>
bool ReadPlainTailOf(TVar& var, TBaseIO* stream) {
  auto* kind = KindOf<TKind>(var);
  return kind ? ReadPlainTail(*kind, stream) : true;
}

// A logical's or signal's tail: a stored default other than 0 reads as 1.
template <class TKind>
bool ReadLogicalTailOf(TVar& var, TBaseIO* stream) {
  auto* kind = KindOf<TKind>(var);
  if (!kind) return true;
  if (!ReadPlainTail(*kind, stream)) return false;
  kind->DefValue = kind->DefValue != 0 ? 1 : 0;
  return true;
}

// A string's or run-time value's tail: the default text.
template <class TKind>
bool ReadTextDefaultTailOf(TVar& var, TBaseIO* stream) {
  TTextDefaultVar* kind = KindOf<TKind>(var);
  if (!kind) return true;
  std::string value;
  if (!IOReadUtf8(stream, value)) return false;
  kind->DefText = std::move(value);
  return true;
}

}  // namespace

bool TVarBinaryReader::Read(TVar& var) {
  // The kind's class is asked once, by its letter: a scheme holds variables
  // by the thousand.
  const char letter = var.TypeLetter();
  // The structure clears its fields before anything is read: a failed read
  // leaves it empty.
  if (letter == '{')
    if (auto* structure = KindOf<TStructVar>(var)) return ReadStructTail(*structure);
  if (!ReadCommon(var)) return false;
  switch (letter) {
    case 'M':
      if (auto* array = KindOf<TArrayVar>(var)) return ReadArrayTail(*array);
      break;
    case 'A': return ReadTextDefaultTailOf<TStringVar>(var, stream_);
    case 'V': return ReadTextDefaultTailOf<TRuntimeVar>(var, stream_);
    case 'D': return ReadPlainTailOf<TDoubleVar>(var, stream_);
    case 'F': return ReadPlainTailOf<TFloatVar>(var, stream_);
    case 'I': return ReadPlainTailOf<TIntVar>(var, stream_);
    case 'H': return ReadPlainTailOf<TShortVar>(var, stream_);
    case 'C': return ReadPlainTailOf<TCharVar>(var, stream_);
    case 'L': return ReadLogicalTailOf<TLogicalVar>(var, stream_);
    case 'S': return ReadLogicalTailOf<TSignalVar>(var, stream_);
    default:
      break;
  }
  // A kind this reader does not know stores the common part only.
  return true;
}

bool TVarBinaryReader::ReadCommon(TVar& var) {
  std::string name, rem;
  uint8_t bytes[5];
  if (!IOReadUtf8(stream_, name)) return false;
  // The five marks lie side by side: one read takes them all.
  if (!(stream_->ReadBuffered(bytes, sizeof bytes) ||
        stream_->Read(bytes, static_cast<int32_t>(sizeof bytes))))
    return false;
  if (!IOReadUtf8(stream_, rem)) return false;
  var.Name.SetUtf8(name);
  var.DirLetter = DirLetterByte(bytes[0]);
  var.RunMark = MarkByte(bytes[1]);
  var.Visibility = MarkByte(bytes[2]);
  var.MultiMark = MarkByte(bytes[3]);
  var.ShowRemMark = MarkByte(bytes[4]);
  var.SetRem(rem);
  return true;
}

// int32 default columns, int32 default rows, the one-index byte, the
// element's type letter and the element's record.
bool TVarBinaryReader::ReadArrayTail(TArrayVar& array) {
  array.SetElement(nullptr);
  int32_t columns = 0, rows = 0;
  bool oneIndex = false;
  uint8_t letter = 0;
  if (!IOReadInt(stream_, columns) || !IOReadInt(stream_, rows) ||
      !IOReadBool(stream_, oneIndex) || !IOReadByte(stream_, letter))
    return false;
  array.DefColumns = columns;
  array.DefRows = rows;
  array.OneIndex = oneIndex ? 1 : 0;
  TVarNestingGuard nesting;  // a matrix of matrices of ... read from hostile data
  if (!nesting.Ok()) return false;
  std::unique_ptr<TVar> element(
      NewVarOfType(static_cast<char>(letter), std::string(), nullptr, false));
  if (!element || !Read(*element)) return false;
  array.SetElement(element.release());
  // A stored default size is outside input: it is checked before any value
  // is made from it.
  if (array.DefaultValueBytes() > MaxVarValueBytes) {
    array.SetElement(nullptr);
    array.DefRows = array.DefColumns = 0;
    return false;
  }
  return true;
}

// The common record, the type name, the field count, then per field its
// type letter and its record.
bool TVarBinaryReader::ReadStructTail(TStructVar& structure) {
  TVarNestingGuard nesting;
  structure.SetFieldCount(0);
  structure.Relayout();
  if (!nesting.Ok()) return false;
  if (!ReadCommon(structure) || !IOReadDualString(stream_, structure.TypeName)) return false;
  int32_t count = 0;
  if (!IOReadInt(stream_, count) || !StreamHoldsItems(stream_, count, kMinStoredFieldBytes))
    return false;
  // The list grows with the fields actually read: a stream that cannot tell
  // what it holds must not make a stored count allocate (only a small first
  // room is taken at once).
  structure.BeginFieldFill(count);
  bool ok = true;
  try {
    for (int32_t i = 0; ok && i < count; ++i) {
      char letter = 0;
      if (!IOReadChar(stream_, letter)) {
        ok = false;
        break;
      }
      TVar* field = NewVarOfType(letter, std::string(), nullptr, false);
      structure.PlaceReadField(-1, field);
      ok = field && Read(*field);
    }
  } catch (...) {
    structure.EndFieldFill(false);
    throw;
  }
  structure.EndFieldFill(false);
  // Defaults read from outside input are checked before a value is made.
  return ok && structure.DefaultValueBytes() <= MaxVarValueBytes;
}
