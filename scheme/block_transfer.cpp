// Block ids as other texts name them, their renumbering in a set being
// built, and the record of one block in the scheme transfer stream.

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

namespace {

// Transfer record kind codes by block kind.
uint8_t TransferKindCode(TBlock& block) {
  switch (block.GetKind()) {
    case bkModel: return 16;
    case bkSubsystem: return block.Parent ? 17 : 21;
    case bkInput: return 18;
    case bkOutput: return 19;
    case bkBusPort: return 20;
    default: return 0;
  }
}

}  // namespace

std::string TBlock::IdText() {
  EnsureId();
  // The id's bytes, lowest first, as the files have always written it.
  const uint8_t bytes[4] = {static_cast<uint8_t>(Id), static_cast<uint8_t>(Id >> 8),
                            static_cast<uint8_t>(Id >> 16), static_cast<uint8_t>(Id >> 24)};
  return BytesToHexText(bytes, 4);
}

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
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (child->RenumberId(used)) changed = true;
  for (TConnection* c = FirstConn; c; c = c->Next) {
    const uint32_t old = c->Id;
    if (c->Id != 0 && used.IndexOf(static_cast<int32_t>(c->Id)) >= 0) c->Id = 0;
    if (c->Id == 0) c->Id = NextObjectId();
    used.Add(static_cast<int32_t>(c->Id));
    if (c->Id != old) changed = true;
  }
  return changed;
}

bool TBlock::WriteTransferRecord(TBaseIO* target, const std::string& path, TLocalMemIO& scratch) {
  const int32_t oldContext = CurrentLoadContext();
  const uint8_t code = TransferKindCode(*this);
  if (code == 0) return false;
  EnsureId();
  uint32_t parentId = 0;
  if (Parent) {
    Parent->EnsureId();
    parentId = Parent->Id;
  }
  if (!IOWriteChar(target, static_cast<char>(code)) || !IOWriteDWord(target, Id) ||
      !IOWriteDWord(target, parentId))
    return false;

  TStructHolder types;
  CollectStructs(&types);
  PictureIndex = -1;
  if (scratch.Buffer() && scratch.Owned())
    scratch.Seek(0);
  else
    scratch.CreateAdaptive(1024, 0, 0);
  bool ok = true;
  if (Parent)
    ok = IOWriteIndentedLine(&scratch, std::string(Kw_parent) + " " + EscapeTextValue(path, true), 0);
  if (ok && code == 17)
    ok = IOWriteIndentedLine(&scratch,
                             std::string(Kw_name) + " " +
                                 EscapeTextValue(path + ":" + NameUtf8(), true),
                             0);
  if (ok && !types.IsEmpty()) ok = types.SaveText(&scratch, -1);
  if (ok && Picture)
    if (TBlockLookTextHooks* hooks = BlockLookTextHooks())
      ok = hooks->SavePictureBitmapsText(Picture, &scratch);
  if (ok) {
    SetCurrentLoadContext(lcTransferRecord);
    const QString fileName = target->GetFileName();
    ok = SaveText(&scratch, -1, 0, false, false, fileName.toStdString(), false);
    SetCurrentLoadContext(oldContext);
  }
  if (!ok) return false;
  const int32_t length = scratch.GetPosition();
  if (!IOWriteInt(target, length)) return false;
  return length <= 0 || target->Write(scratch.Buffer(), length);
}
