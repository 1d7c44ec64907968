/*
 * Keeps values whose type is picked at run time. A cell pairs a data block with the type variable
 * describing it, and the value operations load both pointers and pass the call to that type
 * variable, with the data block as its cell. NewValueOfType fills a cell and ReleaseValue empties
 * it; SetRuntimeValueType drives both from a type text, and LoadValueBin uses it when the stored
 * type differs from the present one. The TRuntimeVar itself adds only the default text, so the
 * value lives wholly in the cell. InitValue must run on raw memory before any other operation.
 */
#include "variables/runtime_var.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/binary_values.h"
#include "interface_texts/message_boxes.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

// The two pointers of a cell; cells may be unaligned, so they are copied.
struct TRuntimeCell {
  void* data = nullptr;
  TVar* type = nullptr;
};
// ValueSize answers 16 and the whole struct is copied to and from the cell, so any other size
// would run past the cell or leave part of it unset.
static_assert(sizeof(TRuntimeCell) == 16, "a run-time cell holds two 8-byte pointers");

TRuntimeCell LoadCell(const void* cell) {
  TRuntimeCell c;
  // A null cell reads as one without a value, so callers need to test only the two loaded
  // pointers.
  if (cell) std::memcpy(&c, cell, sizeof c);
  return c;
}

void StoreCell(void* cell, const TRuntimeCell& c) {
  if (cell) std::memcpy(cell, &c, sizeof c);
}

TVar* MakeRuntimeVar(const std::string&, TStructHolder*, bool) { return new TRuntimeVar(); }

}  // namespace

void RegisterRuntimeVarKind() { RegisterVarKind('V', &MakeRuntimeVar); }

void* TRuntimeVar::ValueData(const void* cell) { return LoadCell(cell).data; }
TVar* TRuntimeVar::ValueType(const void* cell) { return LoadCell(cell).type; }

QString TRuntimeVar::TypeDisplayText() const { return VarTypeDisplayName('V', false); }

// Overwrites the pointers without freeing anything, so it is for raw memory; a cell that already
// holds a value needs ReleaseValue, or the block and its type leak.
void TRuntimeVar::InitValue(void* cell) { StoreCell(cell, TRuntimeCell()); }

void TRuntimeVar::ReleaseValue(void* cell) {
  if (!cell) return;
  const TRuntimeCell c = LoadCell(cell);
  // The cell is emptied first and the freeing works on the copy, so the cell does not point at
  // memory being freed, and a second release finds nulls.
  StoreCell(cell, TRuntimeCell());
  // A cell with only one of the two pointers should not occur; whatever it
  // holds is freed all the same.
  if (c.type && c.data) c.type->ReleaseValue(c.data);
  // The block goes only after the type has released what the value inside it owns, and the type
  // goes last because that call needs it. Both calls accept null.
  std::free(c.data);
  delete c.type;
}

void TRuntimeVar::RebindValue(void* cell) { ReleaseValue(cell); }
void TRuntimeVar::ResetToDefault(void* cell) { ReleaseValue(cell); }

void TRuntimeVar::TakeValueAsDefault(void* cell) {
  const TRuntimeCell c = LoadCell(cell);
  if (c.data && c.type) c.type->TakeValueAsDefault(c.data);
}

void TRuntimeVar::ClearSignals(void* cell) {
  const TRuntimeCell c = LoadCell(cell);
  if (c.data && c.type) c.type->ClearSignals(c.data);
}

TVar* TRuntimeVar::Clone() {
  return CloneInto([]() -> TTextDefaultVar* { return new TRuntimeVar(); });
}

void TRuntimeVar::NewValueOfType(void* cell, TVar* type) {
  ReleaseValue(cell);
  if (!type) return;
  // The type variable is owned by this method from the call on, so without a cell to take it over
  // it is deleted here.
  if (!cell) {
    delete type;
    return;
  }
  std::unique_ptr<TVar> owned(type);
  // The default text must be in place before InitValue runs, since a type may build its first
  // value from it, as TStringVar does.
  owned->ParseDefaultText(DefText);
  const int32_t size = owned->ValueSize();
  // A size of 0 still gets one byte, because a null data pointer would read as no value.
  void* data = std::calloc(static_cast<size_t>(size > 0 ? size : 1), 1);
  if (!data) {
    OutOfMemoryMsg(true);
    return;
  }
  try {
    owned->InitValue(data);
  } catch (...) {
    // Only the type has an owner that cleans up by itself; the block must be freed by hand. The
    // cell is still empty at this point.
    std::free(data);
    throw;
  }
  TRuntimeCell c;
  c.data = data;
  c.type = owned.release();
  // The cell is written once, after every step that can fail, so it gets both pointers or neither.
  StoreCell(cell, c);
}

bool SetRuntimeValueType(TRuntimeVar* var, void* cell, const std::string& typeText) {
  if (!var) return false;
  var->ReleaseValue(cell);
  // The nesting is checked before the text is parsed, so a text that fails the check builds no
  // variable.
  if (!TypeStringNestingOk(typeText)) return false;
  size_t position = 0;
  TVar* type = VarFromTypeString(typeText, position);
  if (!type) return false;
  var->NewValueOfType(cell, type);
  return true;
}

// ----------------------------------------------------------------- values

double TRuntimeVar::ValueAsDouble(void* cell) {
  const TRuntimeCell c = LoadCell(cell);
  return c.data && c.type ? c.type->ValueAsDouble(c.data) : 0.0;
}

int32_t TRuntimeVar::ValueAsInt(void* cell) {
  const TRuntimeCell c = LoadCell(cell);
  return c.data && c.type ? c.type->ValueAsInt(c.data) : 0;
}

bool TRuntimeVar::ValueIsTrue(void* cell) {
  const TRuntimeCell c = LoadCell(cell);
  return c.data && c.type && c.type->ValueIsTrue(c.data);
}

std::string TRuntimeVar::FormatValuePrec(void* cell, int32_t precision) {
  const TRuntimeCell c = LoadCell(cell);
  return c.data && c.type ? c.type->FormatValuePrec(c.data, precision) : std::string();
}

void TRuntimeVar::ParseValue(void* cell, const std::string& text) {
  const TRuntimeCell c = LoadCell(cell);
  if (c.data && c.type) c.type->ParseValue(c.data, text);
}

std::string TRuntimeVar::FormatValue(void* cell, bool quoted) {
  const TRuntimeCell c = LoadCell(cell);
  return c.data && c.type ? c.type->FormatValue(c.data, quoted) : std::string();
}

void TRuntimeVar::ParseValueFull(void* cell, const std::string& text, bool quoted) {
  const TRuntimeCell c = LoadCell(cell);
  if (c.data && c.type) c.type->ParseValueFull(c.data, text, quoted);
}

bool TRuntimeVar::SaveValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  const TRuntimeCell c = LoadCell(cell);
  if (!c.data || !c.type) return IOWriteCheckedUtf8(stream, std::string());
  // The type text goes first because the loader must make the type variable before it can read the
  // value's bytes.
  return IOWriteCheckedUtf8(stream, c.type->TypeText()) && c.type->SaveValueBin(c.data, stream);
}

bool TRuntimeVar::LoadValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  // A run-time value may hold another one: the depth is bounded.
  TVarNestingGuard guard;
  if (!guard.Ok()) return false;
  std::string typeText;
  if (!IOReadCheckedUtf8(stream, typeText)) return false;
  if (typeText.empty()) {
    ReleaseValue(cell);
    return true;
  }
  // The value's own readers recurse once per level of its type without
  // counting themselves: those levels count here.
  TVarNestingGuard typeLevels(TypeStringNesting(typeText));
  if (!typeLevels.Ok()) return false;
  TRuntimeCell c = LoadCell(cell);
  // A value whose type text matches is read over in place, keeping its block and type variable: a
  // "D" cell loading "D" stays, while one loading "MD" is replaced.
  if (!c.data || !c.type || c.type->TypeText() != typeText) {
    try {
      if (!SetRuntimeValueType(this, cell, typeText)) return false;
    } catch (...) {
      // An exception while making the value becomes a plain failure. The old value was released
      // first, so the cell is empty then.
      return false;
    }
    // The earlier copy may point at the block and type just freed, so the cell must be read again.
    c = LoadCell(cell);
    if (!c.data || !c.type) return false;
  }
  return c.type->LoadValueBin(c.data, stream);
}

// Nothing is read, so the stream stays in front of the stored value.
bool TRuntimeVar::CompareValues(void*, TBaseIO*, double) { return false; }
