/*
 * Implements a variable made of other variables: an owned list of fields and the layout that packs
 * their values into one block of memory. A value cell holds just the pointer to that block, and
 * field i has its own cell at block + offsets_[i]. Relayout must follow a change of the list
 * before values are touched, and a block made under one layout must not be read under another. A
 * bulk fill runs BeginFieldFill, PlaceReadField and EndFieldFill in that order and lays out once,
 * at the end. Values, paths and texts are handled by passing the work to the fields, so nesting
 * recurses.
 */
#include "variables/struct_var.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "foundation/lower_word.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/string_pairs.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/value_area_pool.h"
#include "variables/value_limits.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_service_records.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"
#include "variables/var_paths.h"
#include "variables/var_type_descriptions.h"

static_assert(sizeof(void*) <= 8, "a structure cell holds one pointer in 8 bytes");

namespace {

// Copied as bytes because a cell may lie at any address: Relayout packs the fields without
// padding, so a nested structure's pointer can be unaligned.
void SetValueBlock(void* cell, uint8_t* block) { std::memcpy(cell, &block, sizeof block); }

// Takes the UTF-8 form when it is held and converts otherwise; the string itself is left as it
// was.
std::string Utf8Of(const TDualString& s) {
  if (s.State() & TDualString::StateUtf8) return s.RawUtf8();
  return UStrToUtf8(s.RawUnicode());
}

QString UnicodeOf(const TDualString& s) {
  if (s.State() & TDualString::StateUnicode) return s.RawUnicode();
  return Utf8ToUStr(s.RawUtf8());
}

// A negative indent is handed down unchanged. Adding one would turn -1 into 0 and give the inner
// lines a different kind of indent from the outer ones.
int32_t FieldIndent(int32_t indent) { return indent < 0 ? indent : indent + 1; }

// The factory's makers.
TVar* MakeStructVar(const std::string& typeName, TStructHolder* holder, bool makeMissing) {
  if (typeName.empty()) return new TStructVar();
  TStructHolder* types = holder ? holder : &SchemeStructTypes;
  if (TStructVar* copy = types->CloneOfType(typeName)) return copy;
  // A type name that is not found gives either an empty structure that still carries the name, or
  // null when the caller wants to know that it is missing.
  return makeMissing ? new TStructVar(std::string(), typeName, 0) : nullptr;
}

TVar* BuildStructVar(std::vector<TVar*>& fields) {
  std::unique_ptr<TStructVar> s;
  try {
    s = std::make_unique<TStructVar>();
  } catch (...) {
    // The fields belong to this function from the call on, even when it fails. The list is emptied
    // in both cases so that the caller cannot delete them a second time.
    for (TVar* f : fields) delete f;
    fields.clear();
    throw;
  }
  s->SetFieldCount(static_cast<int32_t>(fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) s->ReplaceField(static_cast<int32_t>(i), fields[i]);
  fields.clear();
  s->Relayout();
  return s.release();
}

// Where double quotes open a quoted string while a piece is scanned: value
// texts quote strings anywhere; default texts quote a piece as a whole (a
// quote right after "{" or "," and blanks), so that older defaults holding
// a lone quote inside still read as they did.
enum class TQuotes { None, AtPieceStart, Anywhere };

// The separator (',' or '}' outside brackets and quoted strings) that ends
// the piece beginning at `pos`; npos when the text ends first.
size_t ScanPieceEnd(const std::string& text, size_t pos, TQuotes quotes) {
  const size_t n = text.size();
  // In `1,(2,3),4}` a scan from 0 stops at 1, one from 2 stops at 7 because the comma at 4 lies at
  // depth 1, and one from 8 stops at the closing brace at 9.
  int32_t depth = 0;
  bool atStart = true;  // only blanks since the piece or a nested item began
  while (pos < n) {
    const char c = text[pos];
    if (c == '"' && (quotes == TQuotes::Anywhere || (quotes == TQuotes::AtPieceStart && atStart))) {
      // A backslash escapes the character after it.
      ++pos;
      while (pos < n && text[pos] != '"') pos += text[pos] == '\\' ? 2 : 1;
      // An unclosed quote swallows the rest, so there is no separator to find. A backslash as the
      // last character steps one past the end, which is why the test is not for equality.
      if (pos >= n) return std::string::npos;
      ++pos;
      atStart = false;
      continue;
    }
    // Tested before the depth changes, so a '}' at depth 0 ends the piece while a deeper one only
    // closes its bracket. A stray closing bracket at depth 0 is passed over and never makes the
    // depth negative.
    if (depth == 0 && (c == ',' || c == '}')) return pos;
    if (c == '(' || c == '[' || c == '{')
      ++depth;
    else if ((c == ')' || c == ']' || c == '}') && depth > 0)
      --depth;
    // Set again after '{' and ',' inside brackets as well, so that the quoted items of a nested
    // structure's default are recognised and their commas do not count.
    atStart = c == '{' || c == ',' || (atStart && (c == ' ' || c == '\t'));
    ++pos;
  }
  return std::string::npos;
}

// A field's default text that the split of the structure's default gives
// back unchanged, so it may stand there without quotes.
bool DefaultPieceReadsBack(const std::string& piece) {
  // The reader skips leading blanks and takes a leading quote for the start of a quoted piece, so
  // neither would come back.
  if (!piece.empty() && (piece[0] == ' ' || piece[0] == '\t' || piece[0] == '"')) return false;
  // The added brace plays the part of the end of the structure, and the scan has to stop exactly
  // on it. `(1,5)` stops at 5, its length; `1,5` stops at 1, and `(1` finds no end, so both need
  // quotes.
  return ScanPieceEnd(piece + '}', 0, TQuotes::AtPieceStart) == piece.size();
}

// A field name held only as UTF-16 compared with a UTF-8 text. Kept out of
// line: the conversion's temporaries would otherwise make every lookup save
// and restore registers it does not need.
__attribute__((noinline, cold)) bool StructFieldWideNameIs(const TVar* field,
                                                          std::string_view name) {
  return field->NameUtf8() == name;
}

std::string QuotedDefaultPiece(const std::string& piece) {
  std::string out = "\"";
  for (char c : piece) {
    // Escaping both characters keeps the scan from ending early and lets UnquotedDefaultPiece
    // restore the text: `a"b` is written as `"a\"b"`.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// A piece that is one quoted string (blanks after it allowed) loses its
// quotes and escapes; any other piece stays as it is (older files).
std::string UnquotedDefaultPiece(const std::string& piece) {
  if (piece.empty() || piece[0] != '"') return piece;
  std::string inner;
  size_t pos = 1;
  while (pos < piece.size() && piece[pos] != '"') {
    if (piece[pos] == '\\' && pos + 1 < piece.size()) ++pos;
    inner += piece[pos++];
  }
  if (pos >= piece.size()) return piece;
  for (size_t rest = pos + 1; rest < piece.size(); ++rest)
    if (piece[rest] != ' ' && piece[rest] != '\t') return piece;
  return inner;
}

}  // namespace

void RegisterStructVarKind() {
  // The letter '{' stands for this class. The comparisons below test it before they cast a TVar to
  // TStructVar, so no other kind may use it.
  RegisterVarKind('{', &MakeStructVar);
  RegisterStructBuilder(&BuildStructVar);
}

// ------------------------------------------------------------ construction

TStructVar::TStructVar() = default;

TStructVar::TStructVar(const std::string& name, const std::string& typeName, int32_t fieldCount)
    : TVar(name) {
  TypeName.SetUtf8(typeName);
  SetFieldCount(fieldCount);
}

TStructVar::~TStructVar() { ClearFields(); }

// Leaves the block size, the plain mark and the variable count as they were; a caller that goes on
// using the structure has to set them, by SetFieldCount or Relayout.
void TStructVar::ClearFields() {
  for (TVar* f : fields_) delete f;
  fields_.clear();
  offsets_.clear();
}

// Deletes the present fields and leaves `count` empty slots, which take no bytes. A negative count
// is taken as 0. The variable count starts at 1 for the structure itself.
void TStructVar::SetFieldCount(int32_t count) {
  ClearFields();
  if (count < 0) count = 0;
  fields_.assign(static_cast<size_t>(count), nullptr);
  offsets_.assign(static_cast<size_t>(count), 0);
  blockSize_ = 0;
  plainBlock_ = 1;
  expandedVars_ = 1;
}

// Places the values one behind the other. Fields of 8 bytes, a null slot, then 4 and 16 bytes get
// the offsets 0, -1, 8 and 12 and a block of 28 bytes. Existing value blocks are not converted.
void TStructVar::Relayout() {
  offsets_.assign(fields_.size(), -1);
  int64_t size = 0;
  uint8_t plain = 1;
  int64_t expanded = 1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TVar* f = fields_[i];
    if (!f) continue;
    expanded = SaturatingAdd(expanded, f->ExpandedVarCount());
    offsets_[i] = static_cast<int32_t>(size);
    size += f->ValueSize();
    // The sum is kept in 64 bits and tested after each field, so that an overflow is noticed
    // before the next offset is narrowed to 32 bits.
    if (size > std::numeric_limits<int32_t>::max()) OutOfMemoryMsg(true);
    // One such field is enough to make the whole block not plain; an 'S' field counts even when it
    // calls itself plain.
    if (!f->IsPlain() || f->TypeLetter() == 'S') plain = 0;
  }
  blockSize_ = static_cast<int32_t>(size);
  plainBlock_ = plain;
  expandedVars_ = expanded;
}

void TStructVar::KeepFieldNameUnique(TVar* field) const {
  // The name is looked up in place: only a clash makes a text.
  field->Name.EnsureUtf8();
  // The field must not be in the list yet, or it would clash with itself and be renamed.
  if (IndexOfField(field->Name.RawUtf8()) < 0) return;
  const std::string name = field->Name.RawUtf8();
  std::string unique = UniqueFieldName(name);
  if (unique != name) field->Name.SetUtf8(unique);
}

void TStructVar::AppendField(TVar* field) {
  if (field) KeepFieldNameUnique(field);
  fields_.push_back(field);
  Relayout();
}

// An index outside the list, such as -1, means the end. The list takes ownership of the field, and
// a null field makes an empty slot.
void TStructVar::InsertField(int32_t index, TVar* field) {
  if (index < 0 || index >= FieldCount()) {
    AppendField(field);
    return;
  }
  if (field) KeepFieldNameUnique(field);
  fields_.insert(fields_.begin() + index, field);
  Relayout();
}

void TStructVar::PlaceFieldWithoutLayout(int32_t index, TVar* field) {
  if (fields_.capacity() == 0) {
    // Room for a block's service signals and a few variables at once, so
    // that a list read field by field does not grow step by step; the
    // offsets, which the layout fills, get the same room.
    constexpr size_t kFirstRoom = 8;
    fields_.reserve(kFirstRoom);
    offsets_.reserve(kFirstRoom);
  }
  if (index < 0 || index >= FieldCount())
    fields_.push_back(field);
  else
    fields_.insert(fields_.begin() + index, field);
  // The offsets fall behind the list here until Relayout runs, but the variable count is kept
  // current, so it can be asked while a list is still being read.
  if (field) expandedVars_ = SaturatingAdd(expandedVars_, field->ExpandedVarCount());
}

namespace {

// A block's list usually takes its final length when its two signals go in
// front (a list read from a file): the room kept for more is given back, a
// few dozen bytes per block of a large scheme.
template <class TList>
void FitStructListRoom(TList& list) {
  // A fresh block of the exact size: a block shrunk in place may keep its
  // old room.
  if (list.capacity() > list.size()) list = TList(list.begin(), list.end());
}

}  // namespace

void TStructVar::BeginFieldFill(int32_t expected) {
  // The fields held before are deleted.
  SetFieldCount(0);  // also the layout of the empty list
  readingList_ = true;
  if (expected <= 0) return;
  constexpr int32_t kFirstRoom = 8;
  // A larger expected count still reserves only 8 places, so a wrong count costs little; the list
  // grows as fields really arrive.
  const auto room = static_cast<size_t>(std::min(expected, kFirstRoom));
  fields_.reserve(room);
  offsets_.reserve(room);
}

void TStructVar::PlaceReadField(int32_t index, TVar* field) {
  // Between BeginFieldFill and EndFieldFill a name is taken as read, without the clash check, and
  // nothing is laid out. At other times this is a full insert with both.
  if (readingList_)
    PlaceFieldWithoutLayout(index, field);
  else
    InsertField(index, field);
}

void TStructVar::EndFieldFill(bool fitRoom) {
  readingList_ = false;
  // Runs after the flag is cleared and before the room is fitted, so that both lists have their
  // final length when they are copied to exact size.
  Relayout();
  if (!fitRoom) return;
  FitStructListRoom(fields_);
  FitStructListRoom(offsets_);
}

void TStructVar::InsertTwoFieldsInFront(TVar* first, TVar* second) {
  const size_t kept = fields_.size();
  // Only a list laid out since its last change can have its offsets shifted.
  const bool laidOut = offsets_.size() == kept && !readingList_;
  if (first) KeepFieldNameUnique(first);
  // Both slots open at once, so the old fields shift a single time. They are null while the second
  // name is checked, and the lookup skips null slots.
  fields_.insert(fields_.begin(), 2, nullptr);
  fields_[0] = first;
  if (second) KeepFieldNameUnique(second);  // checked against `first` too
  fields_[1] = second;
  if (!laidOut) {
    for (TVar* f : {first, second})
      if (f) expandedVars_ = SaturatingAdd(expandedVars_, f->ExpandedVarCount());
    // During a fill only the count is brought up to date, and EndFieldFill does the layout.
    // Outside a fill, offsets that do not match the list are rebuilt from scratch.
    if (!readingList_) {
      Relayout();
      FitStructListRoom(fields_);
      FitStructListRoom(offsets_);
    }
    return;
  }
  int64_t added = 0;
  int32_t front[2] = {-1, -1};
  // Starts from the marks of the old list, whose fields need not be asked again: two more fields
  // can clear the plain mark but never set it.
  uint8_t plain = plainBlock_;
  int64_t expanded = expandedVars_;
  for (int i = 0; i < 2; ++i) {
    TVar* f = fields_[static_cast<size_t>(i)];
    if (!f) continue;
    expanded = SaturatingAdd(expanded, f->ExpandedVarCount());
    front[i] = static_cast<int32_t>(added);
    added += f->ValueSize();
    if (!f->IsPlain() || f->TypeLetter() == 'S') plain = 0;
  }
  // Tested before an old offset is touched. None of them is larger than the old block size, so
  // this one test covers every shifted offset.
  if (int64_t{blockSize_} + added > std::numeric_limits<int32_t>::max()) OutOfMemoryMsg(true);
  // Two fields of 8 bytes in front of the offsets 0 and 8 give 0, 8, 16 and 24, and a block of 16
  // bytes grows to 32. Null slots stay at -1.
  for (size_t i = 0; i < kept; ++i) {
    int32_t& offset = offsets_[i];
    offset = fields_[i + 2] ? static_cast<int32_t>(offset + added) : -1;
  }
  offsets_.insert(offsets_.begin(), front, front + 2);
  blockSize_ = static_cast<int32_t>(blockSize_ + added);
  plainBlock_ = plain;
  expandedVars_ = expanded;
  FitStructListRoom(fields_);
  FitStructListRoom(offsets_);
}

void TStructVar::DeleteField(int32_t index) {
  if (index < 0 || index >= FieldCount()) return;
  delete fields_[static_cast<size_t>(index)];
  fields_.erase(fields_.begin() + index);
  Relayout();
}

// A name that is not found gives -1, which DeleteField ignores.
void TStructVar::DeleteFieldByName(const std::string& name) { DeleteField(IndexOfField(name)); }

void TStructVar::ReplaceField(int32_t index, TVar* field) {
  // Out of range the field is not taken over and stays the caller's to delete.
  if (index < 0 || index >= FieldCount()) return;
  TVar*& entry = fields_[static_cast<size_t>(index)];
  // Passing the field already in the slot is allowed: it is kept, and the call just lays out again
  // after the field itself has changed. The name is not checked for a clash here.
  if (entry != field) delete entry;
  entry = field;
  Relayout();
}

void TStructVar::MoveField(int32_t from, int32_t to) {
  if (from < 0 || from >= FieldCount() || to < 0) return;
  if (to >= FieldCount()) to = FieldCount() - 1;
  if (from == to) return;
  TVar* moved = fields_[static_cast<size_t>(from)];
  fields_.erase(fields_.begin() + from);
  // `to` is the index after the move: in A B C D moving 0 to 2 gives B C A D.
  fields_.insert(fields_.begin() + to, moved);
  Relayout();
}

void TStructVar::MoveFieldByName(const std::string& targetName, const std::string& movedName) {
  if (targetName == movedName) return;
  const int32_t from = IndexOfField(movedName);
  if (from < 0) return;
  // An empty target name means the front. Otherwise the field takes the target's index: in A B C,
  // A moved to C gives B C A, and C moved to A gives C A B.
  const int32_t to = targetName.empty() ? 0 : IndexOfField(targetName);
  if (to < 0) return;
  MoveField(from, to);
}

void TStructVar::ReorderFields(const QStringList& names) {
  const int32_t n = std::min(FieldCount(), static_cast<int32_t>(names.size()));
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = IndexOfField(UStrToUtf8(names[i]));
    // Swapping keeps every field even when a name is unknown; that place then keeps what it has.
    // For A B C and the names C A B the first step gives C B A, the second C A B.
    if (j >= 0 && j != i) std::swap(fields_[size_t(i)], fields_[size_t(j)]);
  }
  Relayout();
}

TVar* TStructVar::GetField(int32_t index) const {
  if (index < 0 || index >= FieldCount()) return nullptr;
  return fields_[static_cast<size_t>(index)];
}

// Null slots are skipped but still count in the index. With equal names the first field is found,
// and -1 means none.
int32_t TStructVar::IndexOfField(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const TVar* field = fields_[i];
    if (!field) continue;
    // The stored UTF-8 name is compared in place (no copy per field); the
    // length and the first byte rule out most fields without a call.
    bool same;
    if (field->Name.State() & TDualString::StateUtf8) {
      const std::string& raw = field->Name.RawUtf8();
      same = raw.size() == name.size() && (name.empty() || raw[0] == name[0]) &&
             (name.size() <= 1 || std::memcmp(raw.data(), name.data(), name.size()) == 0);
    } else {
      same = StructFieldWideNameIs(field, name);
    }
    if (same) return static_cast<int32_t>(i);
  }
  return -1;
}

// A null name is looked up as an empty one.
TVar* TStructVar::FindFieldByChars(const char* name) const {
  return GetField(IndexOfField(name ? std::string_view(name) : std::string_view()));
}

// Null slots are left out, so a position in this list equals a field index only when the structure
// has none.
void TStructVar::FieldNames(QStringList& names) const {
  names.clear();
  for (TVar* f : fields_)
    if (f) names.append(f->NameUnicode());
}

std::string TStructVar::FieldRem(int32_t index) const {
  TVar* f = GetField(index);
  return f ? f->GetRem() : std::string();
}

void TStructVar::SetFieldRem(int32_t index, const char* text) {
  TVar* f = GetField(index);
  if (f) f->SetRem(text ? std::string(text) : std::string());
}

bool TStructVar::StartsWithTwoSignals() const {
  return FieldCount() >= 2 && fields_[0] && fields_[1] && fields_[0]->TypeLetter() == 'S' &&
         fields_[1]->TypeLetter() == 'S';
}

std::string TStructVar::UniqueFieldName(const std::string& wanted) const {
  if (IndexOfField(wanted) < 0) return wanted;  // the common case: no clash
  std::string base;
  SplitTrailingNumber(wanted, base);
  bool conflict = false;
  int64_t highest = -1;
  for (TVar* f : fields_) {
    if (!f) continue;
    const std::string name = f->NameUtf8();
    if (name == wanted) conflict = true;
    std::string fieldBase;
    const int32_t number = SplitTrailingNumber(name, fieldBase);
    if (fieldBase == base) highest = std::max<int64_t>(highest, number);
  }
  if (!conflict) return wanted;
  // With the fields x1 and x7, a second x1 becomes x8: the number goes past the highest one in use
  // on the same base, so gaps are not filled. The first duplicate of a plain x becomes x1. The sum
  // is done in 64 bits, so the largest 32-bit number does not overflow.
  return base + std::to_string(std::max<int64_t>(highest, 0) + 1);
}

TStructVar* TStructVar::CloneStruct() {
  try {
    auto copy = std::make_unique<TStructVar>(NameUtf8(), Utf8Of(TypeName), 0);
    copy->fields_.reserve(fields_.size());
    for (TVar* f : fields_) {
      // The copy is held here until the list has it, so an exception in between frees it. A null
      // slot is copied as a null slot, which keeps the indices equal.
      std::unique_ptr<TVar> c(f ? f->Clone() : nullptr);
      copy->fields_.push_back(c.get());
      c.release();
    }
    copy->CopyAttributes(this);
    copy->Relayout();
    return copy.release();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}

int32_t TStructVar::FieldOffset(int32_t index) const {
  // Bounded by the offsets and not by the fields, because the offsets are the shorter list while a
  // fill is under way.
  if (index < 0 || index >= static_cast<int32_t>(offsets_.size())) return -1;
  return fields_[static_cast<size_t>(index)] ? offsets_[static_cast<size_t>(index)] : -1;
}

uint8_t* TStructVar::ValueBlock(const void* cell) {
  if (!cell) return nullptr;
  uint8_t* block = nullptr;
  // Copied as bytes for the same reason as in SetValueBlock. Null means that the cell has no value
  // block, either not made yet or for a structure without fields.
  std::memcpy(&block, cell, sizeof block);
  return block;
}

// ------------------------------------------------------------------ paths

void TStructVar::ResolvePath(const std::string& pathText, TVarConnector& connector) {
  if (pathText.empty()) {
    connector.FreePath();
    connector.Target = nullptr;
    return;
  }
  // A bare name, as at most connection ends, names a top-level field: it
  // is looked up at once, with the same result the path walk gives. (The
  // text ends at a zero, as the walk reads it.)
  size_t bareLength = 0;
  bool bare = true;
  for (const char c : pathText) {
    if (c == '\0') break;
    if (c == '.' || c == '(' || c == '[') {
      bare = false;
      break;
    }
    ++bareLength;
  }
  if (bare && bareLength > 0) {
    connector.Mode = 1;
    // The cached address belongs to the old path and would otherwise be returned for the new one.
    connector.ClearCache();
    const int32_t index = IndexOfField(std::string_view(pathText.data(), bareLength));
    TVar* field = GetField(index);
    connector.SetPathLength(field ? 1 : 0);  // frees the old path first
    // Besides an unknown field this catches a path that could not be allocated. Both leave the
    // connector without path and target, as an empty text does.
    if (!field || !connector.Path()) {
      connector.FreePath();
      connector.Target = nullptr;
      return;
    }
    connector.Path()[0] = index;
    connector.Target = field;
    return;
  }
  const int32_t n = PathElementCount(pathText);
  connector.SetPathLength(n);  // frees the old path first
  connector.Mode = 1;
  connector.ClearCache();
  if (n > 0 && !connector.Path()) {  // no memory for the path
    connector.Target = nullptr;
    return;
  }
  // Every index a resolution writes is 0 or more; what stays -1 was not
  // needed (a path that ends in '.'), so it is not kept.
  std::fill(connector.Path(), connector.Path() + n, -1);
  // Each level writes its index and passes the rest on; Mode goes by reference, so a level further
  // down can change it.
  connector.Target = FindByPath(pathText.c_str(), connector.Path(), connector.Mode, n);
  if (!connector.Target) {
    connector.FreePath();
    return;
  }
  int32_t used = 0;
  while (used < n && connector.Path()[used] >= 0) ++used;
  // The shortened length lets CellAddress stop at the last element found instead of looking up the
  // index -1.
  connector.PathLength = used;
}

void* TStructVar::ValuePtrByConnector(TVarConnector& connector, void* cell, bool grow) {
  if (connector.Mode == 1) {
    // The address is reused only for the same root cell. Whoever moves or frees the memory behind
    // it under an unchanged root cell has to clear the cache first. In other modes it is worked
    // out on each call.
    if (cell && cell == connector.CachedRootCell && connector.CachedAddress)
      return connector.CachedAddress;
    void* address = CellAddress(connector.Path(), grow, cell, connector.PathLength);
    // A failed lookup is not remembered, so a later call tries again once the value exists.
    if (address) {
      connector.CachedRootCell = cell;
      connector.CachedAddress = address;
    }
    return address;
  }
  return CellAddress(connector.Path(), grow, cell, connector.PathLength);
}

TVar* TStructVar::FieldByConnector(const TVarConnector& connector) const {
  if (!connector.Path() || connector.PathLength < 1) return nullptr;
  // The first index gives the top-level field that the path enters, not the connector's final
  // target.
  return GetField(connector.Path()[0]);
}

void TStructVar::PathTextFrom(const int32_t* indices, int32_t count, bool noDot,
                              std::string& out) {
  TVar::PathText(indices, count, out);
  if (count <= 0 || !indices) return;
  TVar* f = GetField(indices[0]);
  if (!f) return;
  if (!noDot) out += '.';
  // Each level consumes one index and adds its own part of the text, with a dot before it unless
  // the caller asked for none.
  f->PathText(indices + 1, count - 1, out);
}

void TStructVar::PathText(const int32_t* indices, int32_t count, std::string& out) {
  PathTextFrom(indices, count, false, out);
}

TVar* TStructVar::FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) {
  // Nothing left of the path means that this structure is itself the target.
  if (!rest || !*rest) return this;
  if (count <= 0 || !indices) return nullptr;
  // The head is compared in place: connections resolve a path per end while
  // a scheme loads, so no copy of head or tail is made.
  const char* at = rest;
  while (*at && *at != '.' && *at != '(' && *at != '[') ++at;
  if (!*at) at = nullptr;
  const std::string_view head = at ? std::string_view(rest, size_t(at - rest)) : std::string_view(rest);
  // The dot is dropped, but a bracket stays for the field to read: "a.b" splits into "a" and "b",
  // "m(2)" into "m" and "(2)".
  const char* tail = !at ? "" : (*at == '.' ? at + 1 : at);
  const int32_t index = IndexOfField(head);
  if (index < 0) return nullptr;
  TVar* f = fields_[static_cast<size_t>(index)];  // found, so present
  indices[0] = index;
  return f->FindByPath(tail, indices + 1, mode, count - 1);
}

void* TStructVar::CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) {
  // With no indices left the cell itself is the answer. Otherwise this level follows the pointer
  // in the cell, adds the field's offset and lets the field go on with one index less; `grow` is
  // passed down untouched.
  if (remaining <= 0) return cell;
  if (!indices || !cell) return nullptr;
  TVar* f = GetField(indices[0]);
  uint8_t* block = ValueBlock(cell);
  if (!f || !block) return nullptr;
  return f->CellAddress(indices + 1, grow, block + offsets_[size_t(indices[0])], remaining - 1);
}

// ----------------------------------------------------------------- values

void* TStructVar::FieldCellAddress(int32_t index, void* cell) const {
  TVar* f = GetField(index);
  uint8_t* block = ValueBlock(cell);
  // Null covers a bad index, an empty slot and a value without a block, so the two methods below
  // then do nothing.
  if (!f || !block) return nullptr;
  return block + offsets_[static_cast<size_t>(index)];
}

void TStructVar::ResetFieldToDefault(int32_t index, void* cell) {
  if (void* fieldCell = FieldCellAddress(index, cell)) GetField(index)->ResetToDefault(fieldCell);
}

void TStructVar::TakeFieldValueAsDefault(int32_t index, void* cell) {
  if (void* fieldCell = FieldCellAddress(index, cell))
    GetField(index)->TakeValueAsDefault(fieldCell);
}

void TStructVar::InitValue(void* cell) {
  // The cell is overwritten without looking at its content, so a value already there must be
  // released first or its block is lost.
  if (!cell) return;
  if (fields_.empty()) {
    SetValueBlock(cell, nullptr);
    return;
  }
  // At least one byte is asked for, so that a structure of empty slots still gets a block and null
  // keeps meaning that there is none.
  uint8_t* block = NewValueArea(static_cast<size_t>(std::max(blockSize_, 1)));
  if (!block) OutOfMemoryMsg(true);
  SetValueBlock(cell, block);
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i]) fields_[i]->InitValue(block + offsets_[i]);
}

// Calls one operation on each field's cell; the member pointer reaches the override of the field's
// own class. A cell without a block is passed over, so the callers need no test.
void TStructVar::ForEachFieldValue(void* cell, void (TVar::*op)(void*)) {
  uint8_t* block = ValueBlock(cell);
  if (!block) return;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i]) (fields_[i]->*op)(block + offsets_[i]);
}

void TStructVar::RebindValue(void* cell) { ForEachFieldValue(cell, &TVar::RebindValue); }

void TStructVar::ReleaseValue(void* cell) {
  uint8_t* block = ValueBlock(cell);
  if (!block) return;
  // The fields go first because their cells lie inside the block. The null stored at the end makes
  // a second release do nothing.
  ForEachFieldValue(cell, &TVar::ReleaseValue);
  FreeValueArea(block);
  SetValueBlock(cell, nullptr);
}

void TStructVar::ResetToDefault(void* cell) { ForEachFieldValue(cell, &TVar::ResetToDefault); }

void TStructVar::TakeValueAsDefault(void* cell) { ForEachFieldValue(cell, &TVar::TakeValueAsDefault); }

void TStructVar::ClearSignals(void* cell) { ForEachFieldValue(cell, &TVar::ClearSignals); }

void TStructVar::OrderValues(void*, void*, bool& greater, bool& less, TVar*) {
  // Structures have no order, so neither flag is ever set, even for different values.
  greater = false;
  less = false;
}

// ------------------------------------------------------------ value texts

std::string TStructVar::FormatValuePrec(void* cell, int32_t) {
  uint8_t* block = ValueBlock(cell);
  if (!block) return "{}";
  std::string text = "{";
  bool first = true;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (!fields_[i]) continue;
    if (!first) text += ',';
    first = false;
    // The caller's precision is not passed on: each field gets -1.
    text += fields_[i]->FormatValuePrec(block + offsets_[i], -1);
  }
  return text + "}";
}

std::string TStructVar::FormatValue(void* cell, bool) {
  uint8_t* block = ValueBlock(cell);
  if (!block) return "{}";
  std::string text = "{";
  bool first = true;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (!fields_[i]) continue;
    if (!first) text += ", ";
    first = false;
    // Fields are always asked with true, whatever flag this call was given, so a nested structure
    // writes its parts the same way as the outer one.
    text += fields_[i]->FormatValue(block + offsets_[i], true);
  }
  return text + "}";
}

// Fields with the defaults `1,5` and `7` give `{"1,5", 7}`; without the quotes the split would
// find three pieces for two fields.
std::string TStructVar::DefaultText() {
  std::string text = "{";
  bool first = true;
  for (TVar* f : fields_) {
    if (!f) continue;
    if (!first) text += ", ";
    first = false;
    // Quoted where the plain split would not give the piece back (a ',' in a
    // number or a string, an unbalanced bracket, a leading blank or quote).
    const std::string piece = f->DefaultText();
    text += DefaultPieceReadsBack(piece) ? piece : QuotedDefaultPiece(piece);
  }
  return text + "}";
}

void TStructVar::ParseValue(void* cell, const std::string& text) {
  ParsePieces(cell, text, TPieceUse::Value);
}

void TStructVar::ParseValueFull(void* cell, const std::string& text, bool) {
  ParsePieces(cell, text, TPieceUse::ValueFull);
}

void TStructVar::ParseDefaultText(const std::string& text) {
  // Only a matrix field's size can make a default larger: a text that may
  // hold one is measured before it is taken.
  if (text.find_first_of("[(") != std::string::npos && DefaultTextBytes(text) > MaxVarValueBytes) {
    // Refused as a whole before a field has been touched, so the old defaults stay.
    NoteValueLimitRefusal();
    return;
  }
  ParsePieces(nullptr, text, TPieceUse::Default);
}

int64_t TStructVar::DefaultTextBytes(const std::string& text) {
  // ParsePieces ignores a text that does not start with a brace, so the defaults in force are what
  // gets measured.
  if (text.empty() || text[0] != '{') return DefaultValueBytes();
  // The pieces as ParsePieces hands them out; fields the text does not
  // reach keep their defaults.
  int64_t bytes = ValueSize();
  size_t pos = 1;
  bool reached = true;
  for (TVar* f : fields_) {
    // The scan must split exactly as ParsePieces does, or the measured size would belong to other
    // pieces. Once no separator is found, the remaining fields count with their present defaults.
    size_t end = reached ? ScanPieceEnd(text, pos, TQuotes::AtPieceStart) : std::string::npos;
    reached = end != std::string::npos;
    if (!f) {
      if (reached) pos = end + 1;
      continue;
    }
    if (!reached) {
      bytes = SaturatingAdd(bytes, f->DefaultValueBytes());
      continue;
    }
    size_t first = pos;
    while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
    bytes = SaturatingAdd(bytes, f->DefaultTextBytes(UnquotedDefaultPiece(text.substr(first, end - first))));
    pos = end + 1;
  }
  return bytes;
}

int64_t TStructVar::DefaultValueBytes() {
  int64_t bytes = ValueSize();
  // Saturating sums stay at the largest number instead of wrapping to a small one that would pass
  // the limit.
  for (TVar* f : fields_)
    if (f) bytes = SaturatingAdd(bytes, f->DefaultValueBytes());
  return bytes;
}


// Splits "{piece, piece, ...}" at the commas outside brackets and hands
// piece i to field i. The blanks that the value texts put after each comma
// are not part of a piece: a quoted string or a nested structure must begin
// at the piece's first character to be read as one.
void TStructVar::ParsePieces(void* cell, const std::string& text, TPieceUse use) {
  if (text.empty() || text[0] != '{') return;
  uint8_t* block = nullptr;
  // Defaults are kept by the fields themselves, so that use needs no block and the cell may be
  // null; both value uses stop without one.
  if (use != TPieceUse::Default) {
    block = ValueBlock(cell);
    if (!block) return;
  }
  const TQuotes quotes = use == TPieceUse::ValueFull ? TQuotes::Anywhere
                         : use == TPieceUse::Default ? TQuotes::AtPieceStart
                                                     : TQuotes::None;
  int64_t total = -1;  // the value's bytes, once a field that owns memory is read
  size_t pos = 1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const size_t start = pos;
    pos = ScanPieceEnd(text, start, quotes);
    // A text that ends early is no error: the fields before this point keep what they have read,
    // the others stay as they were.
    if (pos == std::string::npos) return;
    size_t first = start;
    while (first < pos && (text[first] == ' ' || text[first] == '\t')) ++first;
    const std::string piece = text.substr(first, pos - first);
    ++pos;  // past the separator
    TVar* f = fields_[i];
    if (!f) continue;
    // Each field's value is bounded on its own; what they take together is
    // counted here.
    const bool counted = use != TPieceUse::Default && !f->IsPlain();
    // Measured once, when the first field that is not plain comes up, so structures of plain
    // fields skip the cost.
    if (counted && total < 0) total = VarValueBytes(this, cell);
    const int64_t before = counted ? VarValueBytes(f, block + offsets_[i]) : 0;
    try {
      switch (use) {
        case TPieceUse::Value: f->ParseValue(block + offsets_[i], piece); break;
        case TPieceUse::ValueFull: f->ParseValueFull(block + offsets_[i], piece, true); break;
        case TPieceUse::Default: f->ParseDefaultText(UnquotedDefaultPiece(piece)); break;
      }
      if (counted) {
        // Swaps the field's old share for its new one: with a total of 100, a field growing from
        // 20 to 50 gives 130. When that passes the limit, this field goes back to its default and
        // reading stops; earlier fields keep their new values.
        total = SaturatingAdd(total, VarValueBytes(f, block + offsets_[i]) - before);
        if (total > MaxVarValueBytes) {
          f->ResetToDefault(block + offsets_[i]);
          ValueTooLargeMsg();
          return;
        }
      }
    } catch (const TOutOfMemoryError&) {
      throw;
    } catch (...) {
      // A piece that a field cannot read does not stop the others. For defaults the field is then
      // given an empty text; running out of memory is the one failure passed on to the caller.
      if (use == TPieceUse::Default) {
        try {
          f->ParseDefaultText(std::string());
        } catch (const TOutOfMemoryError&) {
          throw;
        } catch (...) {
        }
      }
    }
  }
}

// ---------------------------------------------------------- type questions

std::string TStructVar::TypeText() const {
  // The structure's own type name is not part of the text, so types of different names can give
  // equal texts. MergeStructTypes uses this to tell whether two definitions under one name differ.
  std::string text = "{";
  for (TVar* f : fields_)
    if (f) text += f->TypeText();
  return text + "}";
}

std::string TStructVar::StructTypeName() const { return Utf8Of(TypeName); }

QString TStructVar::TypeDisplayText() const { return UnicodeOf(TypeName); }

// A structure without nested ones has depth 1, and one that holds such a structure has 2.
int32_t TStructVar::StructDepth() const {
  int32_t deepest = 0;
  for (TVar* f : fields_)
    if (f) deepest = std::max(deepest, f->StructDepth());
  return deepest + 1;
}

int32_t TStructVar::Depth() const {
  int32_t deepest = 0;
  for (TVar* f : fields_)
    if (f) deepest = std::max(deepest, f->Depth());
  return deepest + 1;
}

bool TStructVar::UsesStructType(const std::string& name) {
  if (Utf8Of(TypeName) == name) return true;
  for (TVar* f : fields_)
    if (f && f->UsesStructType(name)) return true;
  return false;
}

bool TStructVar::SameSignature(TVar* other) {
  if (!other || other->TypeLetter() != '{') return false;
  auto* o = static_cast<TStructVar*>(other);
  // Compares the marks and the type name without looking at the fields; SameTypeAs below goes
  // through them and ignores the marks.
  return DirLetter == o->DirLetter && RunMark == o->RunMark && Visibility == o->Visibility &&
         MultiMark == o->MultiMark && ShowRemMark == o->ShowRemMark &&
         Utf8Of(TypeName) == Utf8Of(o->TypeName);
}

bool TStructVar::SameTypeAs(TVar* other) {
  if (!other || other->TypeLetter() != '{') return false;
  auto* o = static_cast<TStructVar*>(other);
  if (Utf8Of(TypeName) != Utf8Of(o->TypeName) || FieldCount() != o->FieldCount()) return false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TVar* a = fields_[i];
    TVar* b = o->fields_[i];
    // A null slot matches only a null slot at the same index, here and in the comparisons below.
    if (!a || !b) {
      if (a != b) return false;
      continue;
    }
    if (!a->SameType(b)) return false;
  }
  return true;
}

bool TStructVar::SameAs(TVar* other, uint32_t mask) {
  if (!SameAttributes(other, mask)) return false;
  // A mask of 0 asks for everything. A mask with neither the type nor the default bit is settled
  // by the attributes alone, so the fields are not visited.
  if (mask != 0 && !(mask & (VarSameType | VarSameDefault))) return true;
  if (other->TypeLetter() != '{') return false;
  auto* o = static_cast<TStructVar*>(other);
  if (FieldCount() != o->FieldCount()) return false;
  if ((mask == 0 || (mask & VarSameType)) && Utf8Of(TypeName) != Utf8Of(o->TypeName))
    return false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TVar* a = fields_[i];
    TVar* b = o->fields_[i];
    if (!a || !b) {
      if (a != b) return false;
      continue;
    }
    if (!a->SameAs(b, mask)) return false;
  }
  return true;
}

bool TStructVar::SameLayout(TStructVar* other) {
  if (!other || FieldCount() != other->FieldCount()) return false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TVar* a = fields_[i];
    TVar* b = other->fields_[i];
    if (!a || !b) {
      if (a != b) return false;
      continue;
    }
    // The type names of the two structures themselves do not matter here, which lets differently
    // named types count as the same layout.
    if (!a->SameSignature(b)) return false;
  }
  return true;
}

bool TStructVar::SameShape(TStructVar* other) {
  if (!other || FieldCount() != other->FieldCount() || TypeText() != other->TypeText())
    return false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TVar* a = fields_[i];
    TVar* b = other->fields_[i];
    if (!a || !b) {
      if (a != b) return false;
      continue;
    }
    // Needed besides the type text because two structures of equal types may still name their
    // fields differently.
    if (a->NameUtf8() != b->NameUtf8()) return false;
  }
  return true;
}

// Gives this structure the fields of `type` when its own type name matches, and otherwise searches
// the fields. Value blocks made with the old fields do not fit afterwards.
void TStructVar::ReplaceStructType(const std::string& name, TStructVar* type) {
  if (Utf8Of(TypeName) == name) {
    if (!type) return;
    // Copies first: the new type may be this structure or lie inside it.
    std::vector<std::unique_ptr<TVar>> copies;
    copies.reserve(type->fields_.size());
    for (TVar* f : type->fields_) copies.emplace_back(f ? f->Clone() : nullptr);
    // The name is copied too, since ClearFields may delete the object that `type` points to. From
    // there on `type` must not be used.
    const std::string newName = Utf8Of(type->TypeName);
    ClearFields();
    TypeName.SetUtf8(newName);
    fields_.reserve(copies.size());
    for (auto& c : copies) fields_.push_back(c.release());
    for (TVar* f : fields_) {
      if (!f) continue;
      // The copies take the direction and run mark of this variable in place of those stored in
      // the definition.
      f->SetDirLetter(DirLetter);
      f->SetFlagByte(RunMark);
    }
  } else {
    for (TVar* f : fields_)
      if (f) f->ReplaceStructType(name, type);
  }
  Relayout();
}

void TStructVar::RemoveStructType(const std::string& name) {
  bool removed = false;
  // Runs backwards so that an erase does not shift fields still to be visited. Only direct fields
  // are tested; a nested structure keeps its own.
  for (size_t i = fields_.size(); i-- > 0;) {
    TVar* f = fields_[i];
    if (f && f->TypeLetter() == '{' && f->StructTypeName() == name) {
      delete f;
      fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (removed) Relayout();
}

void TStructVar::SetDirLetter(uint8_t letter) {
  DirLetter = letter;
  for (TVar* f : fields_)
    if (f) f->SetDirLetter(letter);
}

void TStructVar::SetFlagByte(uint8_t value) {
  TVar::SetFlagByte(value);
  for (TVar* f : fields_)
    if (f) f->SetFlagByte(value);
}

void TStructVar::CollectStructs(TStructHolder* holder, bool skipSelf) {
  if (!holder) return;
  if (!skipSelf && !TypeName.IsEmpty()) {
    const std::string name = Utf8Of(TypeName);
    // A type is added before the types nested in it and only once per name. The fields are visited
    // even when it was already there, and skipSelf holds for this level alone.
    if (!name.empty() && holder->IndexOfType(name) < 0) holder->AddCopy(this);
  }
  for (TVar* f : fields_)
    if (f) f->CollectStructs(holder, false);
}

void TStructVar::FillDescription(ZPX_VARDESCRIPTION* record) {
  TVar::FillDescription(record);
  // The caller states the size of its record; a record too short to hold Rank gets only the part
  // filled by TVar.
  if (!record ||
      !ServStructHasField(record->servSize, offsetof(ZPX_VARDESCRIPTION, Rank), sizeof(int32_t)))
    return;
  record->StructTypeA = TypeName.Utf8Chars();
  record->StructTypeW = TypeName.WideChars();
  record->StructFields = FieldCount();
}

bool TStructVar::HasRemarkText() {
  if (TVar::HasRemarkText()) return true;
  for (TVar* f : fields_)
    if (f && f->HasRemarkText()) return true;
  return false;
}

bool TStructVar::Translate(TVarTranslation& translation, const std::string& path) {
  bool changed = TVar::Translate(translation, path);
  for (TVar* f : fields_)
    if (f && f->Translate(translation, path + "." + f->NameUtf8())) changed = true;
  return changed;
}

// ------------------------------------------------------------ binary forms

bool TStructVar::SaveBin(TBaseIO* stream) {
  if (!TVar::SaveBin(stream) || !IOWriteDualString(stream, TypeName) ||
      !IOWriteInt(stream, FieldCount()))
    return false;
  for (TVar* f : fields_) {
    // The count is already written, so a null slot cannot be skipped and fails the save. The
    // letter precedes each field so that a reader knows which kind to make.
    if (!f || !IOWriteChar(stream, f->TypeLetter()) || !f->SaveBin(stream)) return false;
  }
  return true;
}

bool TStructVar::SaveValueBin(void* cell, TBaseIO* stream) {
  // Size and count go in front so that LoadValueBin and CompareValues can tell whether the value
  // fits their layout. A structure without fields writes just these two.
  if (!cell || !IOWriteInt(stream, blockSize_) || !IOWriteInt(stream, FieldCount())) return false;
  if (fields_.empty()) return true;
  uint8_t* block = ValueBlock(cell);
  if (!block) return false;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (!fields_[i] || !fields_[i]->SaveValueBin(block + offsets_[i], stream)) return false;
  return true;
}

bool TStructVar::LoadValueBin(void* cell, TBaseIO* stream) {
  int32_t size = 0, count = 0;
  if (!cell || !IOReadInt(stream, size) || !IOReadInt(stream, count)) return false;
  // Refused before any field has changed. A failure further down leaves the fields already loaded
  // with their new values.
  if (size != blockSize_ || count != FieldCount()) return false;
  if (fields_.empty()) return true;
  uint8_t* block = ValueBlock(cell);
  if (!block) return false;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (!fields_[i] || !fields_[i]->LoadValueBin(block + offsets_[i], stream)) return false;
  return true;
}

bool TStructVar::CompareValues(void* cell, TBaseIO* stream, double tolerance) {
  int32_t size = 0, count = 0;
  if (!cell || !IOReadInt(stream, size) || !IOReadInt(stream, count)) return false;
  // False means a different layout, a different value or a failed read alike. The comparison ends
  // at the first of these, which leaves the stream in the middle of the value.
  if (size != blockSize_ || count != FieldCount()) return false;
  if (fields_.empty()) return true;
  uint8_t* block = ValueBlock(cell);
  if (!block) return false;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (!fields_[i] || !fields_[i]->CompareValues(block + offsets_[i], stream, tolerance))
      return false;
  return true;
}

// -------------------------------------------------------------- text forms

std::string TStructVar::DescriptionText() {
  std::string text = Kw_struct;
  text += ' ';
  const std::string name = Utf8Of(TypeName);
  if (!name.empty()) {
    text += Kw_type;
    text += ' ';
    text += EscapeTextValue(name, true);
  }
  return text;
}

bool TStructVar::SaveText(TBaseIO* stream, int32_t indent, int32_t depth) {
  // Depth 0 leaves the structure to the one-line form of TVar. With depth 1 the fields get their
  // own lines, and a structure among them is written in the one-line form.
  if (depth <= 0) return TVar::SaveText(stream, indent, 0);
  if (!IOWriteIndentedLine(stream, TextLineHead(), indent)) return false;
  return SaveFieldLines(stream, FieldIndent(indent), depth - 1, std::nullopt, -2);
}

bool TStructVar::SaveFieldsText(TBaseIO* stream, int32_t indent, const std::string& keyword,
                                std::optional<int32_t> blockId) {
  // An empty list writes nothing at all, not even the keyword.
  if (fields_.empty()) return true;
  if (!IOWriteIndentedLine(stream, keyword, indent)) return false;
  return SaveFieldLines(stream, FieldIndent(indent), 0, blockId, blockId ? 2 : -2);
}

// "begin" at `indent`, the fields one level deeper with `fieldDepth`, "end".
bool TStructVar::SaveFieldLines(TBaseIO* stream, int32_t indent, int32_t fieldDepth,
                                std::optional<int32_t> blockId, int32_t errorCode) {
  if (!IOWriteIndentedLine(stream, Kw_begin, indent)) return false;
  const int32_t inner = FieldIndent(indent);
  for (TVar* f : fields_) {
    if (!f) continue;
    try {
      if (!f->SaveText(stream, inner, fieldDepth)) return false;
    } catch (...) {
      BlockSaveExceptionMsg(blockId, errorCode);
      IOWriteErrorMark(stream);
      // After an exception the remaining fields are dropped, but the closing line is still
      // written, so begin and end stay paired. An ordinary write failure returns at once without
      // it.
      break;
    }
  }
  return IOWriteIndentedLine(stream, Kw_end, indent);
}

