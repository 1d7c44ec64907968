// Block ids as other texts name them and their renumbering in a set being
// built.

#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/int_array.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_text_hooks.h"
#include "variables/struct_holder.h"

std::string TBlock::IdText() {
  // The shifts fix the byte order whatever the machine: Id 258 (0x102) gives the bytes 02 01 00
  // 00.
  EnsureId();
  // The id's bytes, lowest first, as the files have always written it.
  const uint8_t bytes[4] = {static_cast<uint8_t>(Id), static_cast<uint8_t>(Id >> 8),
                            static_cast<uint8_t>(Id >> 16), static_cast<uint8_t>(Id >> 24)};
  return BytesToHexText(bytes, 4);
}

// `used` gathers the ids met so far, so the first holder of an id keeps it and a later one gets a
// new one. With 5 already in `used`, a child with Id 5 drops to 0 and then takes the parent's
// NextObjectId. A block without a parent ends with 0.
bool TBlock::RenumberId(TIntArray& used) {
  const uint32_t old = Id;
  if (!Parent) {
    Id = 0;
  } else {
    if (Id != 0 && used.IndexOf(static_cast<int32_t>(Id)) >= 0) Id = 0;
    if (Id == 0) Id = Parent->NextObjectId();
  }
  used.Add(static_cast<int32_t>(Id));
  return Id != old;
}

bool TMacroBlock::RenumberId(TIntArray& used) {
  bool changed = TBlock::RenumberId(used);
  // The call stands first in the test so that it runs for each child, even after `changed` is
  // already true.
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->RenumberId(used)) changed = true;
  // Connections share the number space of the blocks, hence the same `used` list.
  for (TConnection* c = FirstConn; c; c = c->Next) {
    const uint32_t old = c->Id;
    if (c->Id != 0 && used.IndexOf(static_cast<int32_t>(c->Id)) >= 0) c->Id = 0;
    if (c->Id == 0) c->Id = NextObjectId();
    used.Add(static_cast<int32_t>(c->Id));
    if (c->Id != old) changed = true;
  }
  return changed;
}
