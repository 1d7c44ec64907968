// The records of blocks and subsystems in the scheme transfer stream.

#include "scheme_files/block_transfer_record.h"

#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/progress_count.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/block_text.h"
#include "scheme_files/connection_transfer_record.h"
#include "variables/struct_holder.h"

namespace {

// Transfer record kind codes by block kind.
uint8_t TransferKindCode(TBlock& block) {
  switch (block.GetKind()) {
    case bkModel: return 16;
    // A subsystem without a parent gets 21, and only 17 brings the name line below, so such a
    // record carries neither a parent line nor a name line.
    case bkSubsystem: return block.Parent ? 17 : 21;
    case bkInput: return 18;
    case bkOutput: return 19;
    case bkBusPort: return 20;
    default: return 0;
  }
}

}  // namespace

bool WriteTransferRecord(TBlock& block, TBaseIO* target, const std::string& path,
                              TLocalMemIO& scratch) {
  const uint8_t code = TransferKindCode(block);
  // Refused before anything reaches the target; in WriteStreamRecords this still ends the whole
  // walk.
  if (code == 0) return false;
  block.EnsureId();
  uint32_t parentId = 0;
  // The parent needs its id before the header is written; 0 stands for no parent.
  if (block.Parent) {
    block.Parent->EnsureId();
    parentId = block.Parent->Id;
  }
  // The header goes straight to the target, so a failure further down leaves an incomplete record
  // there.
  if (!IOWriteChar(target, static_cast<char>(code)) || !IOWriteDWord(target, block.Id) ||
      !IOWriteDWord(target, parentId))
    return false;

  TStructHolder types;
  block.CollectStructs(&types);
  // With a negative index SaveTextCommon writes the picture itself instead of a reference by id.
  block.SetPictureIndex(-1);
  // An owned buffer is rewound and reused from record to record. Bytes of a longer earlier text
  // may remain behind the position, so the length below comes from GetPosition.
  if (scratch.Buffer() && scratch.Owned())
    scratch.Seek(0);
  else
    scratch.CreateAdaptive(1024, 0, 0);
  bool ok = true;
  if (block.Parent)
    ok = IOWriteIndentedLine(&scratch, std::string(Kw_parent) + " " + EscapeTextValue(path, true), 0);
  // With path "Main" and a block named "Pump" the parent line holds "Main" and this one
  // "Main:Pump".
  if (ok && code == 17)
    ok = IOWriteIndentedLine(&scratch,
                             std::string(Kw_name) + " " +
                                 EscapeTextValue(path + ":" + block.NameUtf8(), true),
                             0);
  if (ok && !types.IsEmpty()) ok = types.SaveText(&scratch, -1);
  if (ok) {
    const TLoadContextScope record(lcTransferRecord);
    const QString fileName = target->GetFileName();
    ok = WriteBlockText(block, &scratch, -1, 0, false, false, fileName.toStdString(), false);
  }
  if (!ok) return false;
  const int32_t length = scratch.GetPosition();
  // The length stands ahead of the text, and is known only once the text is complete in `scratch`.
  if (!IOWriteInt(target, length)) return false;
  return length <= 0 || target->Write(scratch.Buffer(), length);
}

bool WriteStreamRecords(TMacroBlock& subsystem, TBaseIO* stream,
                                 const std::string& parentPath, TLocalMemIO& scratch,
                                 TProgressCount* progress) {
  const std::string path = subsystem.Parent ? parentPath + ":" + subsystem.NameUtf8() : parentPath;
  for (TBlock* child = subsystem.FirstChild; child; child = child->Next) {
    if (!WriteTransferRecord(*child, stream, path, scratch)) return false;
    if (progress) progress->Step();
  }
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (!WriteConnectionTransferRecord(*c, stream, path, scratch)) return false;
  // A second pass, so that a subsystem's own record precedes those of its children, which name it
  // by parent id.
  for (TBlock* child = subsystem.FirstChild; child; child = child->Next)
    if (TMacroBlock* inner = AsSubsystem(child))
      if (!WriteStreamRecords(*inner, stream, path, scratch,
                                       progress))
        return false;
  return true;
}
