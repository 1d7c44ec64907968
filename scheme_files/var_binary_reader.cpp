#include "scheme_files/var_binary_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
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

}  // namespace

bool TVarBinaryReader::Read(TVar& var) {
  // The structure clears its fields before anything is read: a failed read
  // leaves it empty.
  if (auto* structure = dynamic_cast<TStructVar*>(&var)) return ReadStructTail(*structure);
  if (!ReadCommon(var)) return false;
  if (auto* array = dynamic_cast<TArrayVar*>(&var)) return ReadArrayTail(*array);
  if (auto* text = dynamic_cast<TTextDefaultVar*>(&var)) {
    std::string value;
    if (!IOReadUtf8(stream_, value)) return false;
    text->DefText = std::move(value);
    return true;
  }
  if (auto* d = dynamic_cast<TDoubleVar*>(&var)) return ReadPlainTail(*d, stream_);
  if (auto* f = dynamic_cast<TFloatVar*>(&var)) return ReadPlainTail(*f, stream_);
  if (auto* i = dynamic_cast<TIntVar*>(&var)) return ReadPlainTail(*i, stream_);
  if (auto* h = dynamic_cast<TShortVar*>(&var)) return ReadPlainTail(*h, stream_);
  if (auto* c = dynamic_cast<TCharVar*>(&var)) {
    if (!ReadPlainTail(*c, stream_)) return false;
    // Logicals and signals: a stored default other than 0 reads as 1.
    if (dynamic_cast<TLogicalVar*>(c)) c->DefValue = c->DefValue != 0 ? 1 : 0;
    return true;
  }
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
  // what it holds must not make a stored count allocate.
  structure.BeginFieldFill();
  bool ok = true;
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
  structure.EndFieldFill(true);
  // Defaults read from outside input are checked before a value is made.
  return ok && structure.DefaultValueBytes() <= MaxVarValueBytes;
}
