/*
 * Shows a variable to outside callers as flag bits, a description record or separate parameters,
 * and carries single values through byte buffers. FlagsByte packs the marks and SetFlagsByMask
 * changes just the masked ones; FillDescription and GetParams add the one-index bit, which
 * FlagsByte leaves out. VarValueToBuffer runs the same writer twice, once to count and once to
 * store, and VarValueFromBuffer checks the marker and any type text before it loads the value.
 */
#include "variables/var_service_view.h"

#include <cstdlib>
#include <new>
#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Both passes of VarValueToBuffer go through here, so the counted size and the stored layout come
// from the same sequence of writes.
bool WriteBuffer(TBaseIO* io, TVar* var, void* cell, bool withType, const std::string& type) {
  if (!IOWriteByte(io, withType ? VarBufferWithType : VarBufferValueOnly)) return false;
  if (withType && !IOWriteCheckedUtf8(io, type)) return false;
  return var->SaveValueBin(cell, io);
}

}  // namespace

// ------------------------------------------------------------ TVar members

void TVar::CollectStructs(TStructHolder*, bool) {}

void TVar::FillDescription(ZPX_VARDESCRIPTION* record) {
  // The caller sets servSize beforehand; a record too short to include Rank is left untouched.
  if (!record ||
      !ServStructHasField(record->servSize, offsetof(ZPX_VARDESCRIPTION, Rank), sizeof(int32_t)))
    return;
  record->Type = static_cast<unsigned char>(TypeLetter());
  int32_t flags = FlagsByte();
  if (TypeLetter() == 'M' && IndexCount() == 1) flags |= VarFlagOneIndex;
  record->Flags = flags;
  record->NameA = Name.Utf8Chars();
  record->NameW = Name.WideChars();
  record->StructTypeA = nullptr;
  record->StructTypeW = nullptr;
  record->StructFields = 0;
  record->DataSize = ValueSize();
  record->Var = this;
  record->Rank = Depth();
  // The remarks have a size check of their own, so a caller with a shorter record gets the fields
  // above and nothing is written past its end.
  if (ServRecordHolds(record->servSize, offsetof(ZPX_VARDESCRIPTION, RemarkW))) {
    record->RemarkA = RemUtf8();
    record->RemarkW = RemWide();
  }
}

// The case of DirLetter carries the menu mark. An 'I' variable with RunMark 1 and Visibility 1
// gives 0x01 + 0x08 + 0x04 + 0x10 = 0x1D. A mark counts as set at the value 1 alone.
uint8_t TVar::FlagsByte() const {
  uint8_t flags = 0;
  switch (DirLetter) {
    case 'I': flags = VarFlagInput | VarFlagMenu; break;
    case 'O': flags = VarFlagOutput | VarFlagMenu; break;
    case 'i': flags = VarFlagInput; break;
    case 'o': flags = VarFlagOutput; break;
    default: break;
  }
  if (RunMark == 1) flags |= VarFlagRun;
  if (Visibility == 1) flags |= VarFlagShown;
  if (MultiMark == 1 && IsInput()) flags |= VarFlagMulti;
  if (ShowRemMark == 1) flags |= VarFlagShowRem;
  return flags;
}

// Bits outside the mask keep their state. The direction is settled first, keeping the letter's
// case, because the menu and multi steps below work on the new direction: 'I' with flags 0x02
// becomes 'O' under mask 0x03 and 'o' under mask 0x0B. If both direction bits are set, input wins.
// Marks are stored as 1 for set and 2 for cleared.
void TVar::SetFlagsByMask(uint8_t flags, uint8_t mask) {
  if (mask & (VarFlagInput | VarFlagOutput)) {
    const bool upper = IsUpperDirLetter(DirLetter);
    if (flags & VarFlagInput)
      DirLetter = upper ? 'I' : 'i';
    else if (flags & VarFlagOutput)
      DirLetter = upper ? 'O' : 'o';
    else
      DirLetter = 0;
  }
  if (mask & VarFlagRun) SetFlagByte((flags & VarFlagRun) ? 1 : 2);
  if (mask & VarFlagMenu)
    DirLetter = (flags & VarFlagMenu) ? ToUpperLetter(DirLetter) : ToLowerLetter(DirLetter);
  if (mask & VarFlagShown) Visibility = (flags & VarFlagShown) ? 1 : 2;
  if (mask & VarFlagShowRem) ShowRemMark = (flags & VarFlagShowRem) ? 1 : 2;
  if (mask & VarFlagMulti) MultiMark = (IsInput() && (flags & VarFlagMulti)) ? 1 : 2;
  if ((mask & VarFlagOneIndex) && TypeLetter() == 'M')
    static_cast<TArrayVar*>(this)->OneIndex = (flags & VarFlagOneIndex) ? 1 : 0;
}

void TVar::GetParams(const char** nameA, const char16_t** nameW, const char** remarkA,
                     const char16_t** remarkW, const char** structTypeA,
                     const char16_t** structTypeW, uint8_t* flags, char* letter,
                     int32_t* matrixDepth) {
  if (nameA) *nameA = Name.Utf8Chars();
  if (nameW) *nameW = Name.WideChars();
  if (remarkA) *remarkA = RemUtf8();
  if (remarkW) *remarkW = RemWide();
  // The innermost element under all matrix levels.
  TVar* inner = this;
  int32_t depth = 0;
  while (inner->TypeLetter() == 'M') {
    TVar* element = static_cast<TArrayVar*>(inner)->Element;
    // An array without an element ends the walk uncounted, so the letter reported is then 'M'.
    // Otherwise a matrix of matrices of structures gives depth 2 and '{'.
    if (!element) break;
    inner = element;
    ++depth;
  }
  if (structTypeA || structTypeW) {
    auto* s = inner->TypeLetter() == '{' ? static_cast<TStructVar*>(inner) : nullptr;
    // Types other than structures get an empty text, not null.
    if (structTypeA) *structTypeA = s ? s->TypeName.Utf8Chars() : "";
    if (structTypeW) *structTypeW = s ? s->TypeName.WideChars() : u"";
  }
  if (flags) {
    uint8_t f = FlagsByte();
    // The one-index bit describes the outermost array, while the letter below describes the
    // innermost element.
    if (TypeLetter() == 'M' && IndexCount() == 1) f |= VarFlagOneIndex;
    *flags = f;
  }
  if (letter) *letter = inner->TypeLetter();
  if (matrixDepth) *matrixDepth = depth;
}

// ------------------------------------------------------------ value buffers

void* VarValueToBuffer(TVar* var, void* cell, bool withType, int32_t& size) {
  size = 0;
  if (!var || !cell) return nullptr;
  const std::string type = withType ? var->TypeText() : std::string();
  // The dry run finds the exact size, so a value that cannot be written fails before memory is
  // allocated.
  TEmptyIO counter;
  if (!WriteBuffer(&counter, var, cell, withType, type)) return nullptr;
  const int32_t total = counter.GetPosition();
  if (total <= 0) return nullptr;
  void* buffer = std::malloc(static_cast<size_t>(total));
  if (!buffer) {
    OutOfMemoryMsg(false);
    return nullptr;
  }
  TLocalMemIO memory;
  memory.Attach(buffer, total);
  // The second pass must end exactly at the counted size, otherwise the buffer is freed and not
  // handed out half filled.
  const bool written = WriteBuffer(&memory, var, cell, withType, type) &&
                       memory.GetPosition() == total;
  // Detached before the buffer is freed or passed to the caller, so the stream keeps no pointer to
  // it.
  memory.Attach(nullptr, 0);
  if (!written) {
    std::free(buffer);
    return nullptr;
  }
  size = total;
  return buffer;
}

// A buffer without type text gives nothing to compare, so the caller must pass a variable of the
// type the value was saved from.
bool VarValueFromBuffer(TVar* var, void* cell, const void* buffer, int32_t length) {
  if (!var || !cell || !buffer || length <= 0) return false;
  TLocalMemIO memory;
  // Attach takes a writable pointer; this function only reads through it.
  memory.Attach(const_cast<void*>(buffer), length);
  uint8_t marker = 0;
  bool ok = IOReadByte(&memory, marker);
  if (ok && marker == VarBufferWithType) {
    std::string type;
    ok = IOReadCheckedUtf8(&memory, type) && type == var->TypeText();
  } else if (ok && marker != VarBufferValueOnly) {
    ok = false;
  }
  // `ok` carries each earlier refusal, so the load is not started after a bad marker or a
  // differing type.
  ok = ok && var->LoadValueBin(cell, &memory);
  memory.Attach(nullptr, 0);
  return ok;
}
