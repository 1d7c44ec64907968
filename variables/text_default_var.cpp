/*
 * Lookup and cell addressing stop at the variable itself, while comparison and saving let the
 * common TVar part go first and then deal with DefText.
 */
#include "variables/text_default_var.h"

#include <memory>
#include <new>

#include "foundation/binary_values.h"
#include "foundation/message_services.h"

TVar* TTextDefaultVar::FindByPath(const char* rest, int32_t*, uint8_t&, int32_t) {
  return (!rest || !*rest) ? this : nullptr;
}

void* TTextDefaultVar::CellAddress(const int32_t*, bool, void* cell, int32_t remaining) {
  return remaining > 0 ? nullptr : cell;
}

bool TTextDefaultVar::SameAs(TVar* other, uint32_t mask) {
  if (!SameAttributes(other, mask)) return false;
  if (mask != 0 && !(mask & VarSameDefault)) return true;
  // The letters are compared before the cast, so DefText is read only from a variable with the
  // same letter.
  return other->TypeLetter() == TypeLetter() &&
         static_cast<TTextDefaultVar*>(other)->DefText == DefText;
}

bool TTextDefaultVar::SaveBin(TBaseIO* stream) {
  return TVar::SaveBin(stream) && IOWriteUtf8(stream, DefText);
}

TVar* TTextDefaultVar::CloneInto(TTextDefaultVar* (*make)()) {
  try {
    // Until release the clone is owned here, so a string copy that throws does not leak it.
    std::unique_ptr<TTextDefaultVar> clone(make());
    clone->Name = Name;
    clone->DefText = DefText;
    clone->CopyAttributes(this);
    return clone.release();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}
