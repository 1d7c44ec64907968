/*
 * Records a group edit within one subsystem as two images, one taken before the edit and one
 * after, and reads either back over the objects that exist at that time. Saving walks the
 * subsystem's blocks and then its connections, and writes the chosen ones with their selection
 * marks. Undo and redo share one routine that finds each block by name and each connection by
 * runtime id, loads it in place, and then sends the notices and compiles the links. Nothing is
 * created or deleted here.
 */
#include "editor/undo_group_edit.h"

#include <memory>

#include <unordered_set>
#include <utility>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "connections/plain_connection.h"
#include "editor/undo_record_support.h"
#include "foundation/binary_values.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"

namespace {

// Each object is preceded by a tag, so the image needs no counts: 0 announces another object, 1
// closes the section.
constexpr uint8_t kGroupEditItem = 0;
constexpr uint8_t kGroupEditSectionEnd = 1;
constexpr int32_t kGroupEditCode = 3;
constexpr int32_t kGroupEditChangeCode = 8;

// Selected, or attached to a selected block or bus.
bool GroupEditTouchesSelected(TConnection* c) {
  if (c->Selected == 1) return true;
  // Every connection kind of the scheme derives from the plain connection.
  auto* plain = dynamic_cast<TPlainConnection*>(c);
  return plain && plain->HasSelectedTarget();
}

// The field order here must match the reads in Apply: blocks come first, then connections, each
// section with its own end tag. A failed write gives up the whole image.
bool WriteGroupEditImage(TMacroBlock* subsystem, bool all, TBaseIO* s) {
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (!all && b->Selected != 1) continue;
    if (!IOWriteByte(s, kGroupEditItem) || !IOWriteInt(s, b->GetKind()) ||
        !IOWriteUtf8(s, b->NameUtf8()) || !SaveBin(*b, s) || !IOWriteByte(s, b->Selected))
      return false;
  }
  if (!IOWriteByte(s, kGroupEditSectionEnd)) return false;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    // A connection can be written because of its neighbour while unselected itself, which is why
    // its own mark is stored too.
    if (!all && !GroupEditTouchesSelected(c)) continue;
    if (!IOWriteByte(s, kGroupEditItem) || !IOWriteByte(s, uint8_t(c->GetKind())) ||
        !IOWriteInt(s, c->RuntimeId) || !WriteUndoConnection(c, s) ||
        !IOWriteByte(s, c->Selected))
      return false;
  }
  return IOWriteByte(s, kGroupEditSectionEnd);
}

}  // namespace

TUndoGroupEdit::TUndoGroupEdit(TMacroBlock* subsystem, bool allObjects)
    : AllObjects(allObjects), Path(subsystem ? subsystem->GetFullName() : std::string()) {}

// The result becomes HasBefore or HasAfter, so a null subsystem or a failed capture turns that
// direction into a no-op.
bool TUndoGroupEdit::Save(TMacroBlock* subsystem, std::string& image) {
  if (!subsystem) return false;
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(kGroupEditCode);
  return CaptureUndoImage([&](TBaseIO* s) { return WriteGroupEditImage(subsystem, AllObjects, s); },
                          image);
}

void TUndoGroupEdit::SaveBefore(TMacroBlock* subsystem) { HasBefore = Save(subsystem, ImageBefore); }

void TUndoGroupEdit::SaveAfter(TMacroBlock* subsystem) { HasAfter = Save(subsystem, ImageAfter); }

void TUndoGroupEdit::Undo(bool redraw) { Apply(ImageBefore, HasBefore, redraw); }

void TUndoGroupEdit::Redo(bool redraw) { Apply(ImageAfter, HasAfter, redraw); }

void TUndoGroupEdit::Apply(const std::string& image, bool present, bool redraw) {
  if (!present) return;
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  // Marks are read back only for objects in the image, so a selection made since on other objects
  // would otherwise remain.
  subsystem->DeselectAll();
  std::vector<std::pair<TBlock*, std::string>> blocks;
  std::vector<std::pair<TConnection*, int32_t>> conns;
  // The blocks read back tell the connections of their variables in one
  // walk once they are all read, not each in a walk of its own: the walk
  // that tells their names below.
  auto held = std::make_unique<THeldRenameNotices>(subsystem);
  {
    TLoadContextScope context(lcUndoRedo);
    TUndoEditCodeScope code(kGroupEditCode);
    TUndoNoticesOffScope notices(subsystem);
    TUndoImageReader reader(image);
    TBaseIO* s = reader.Stream();
    bool ok = true;
    uint8_t tag = 0;
    while (ok && IOReadByte(s, tag) && tag == kGroupEditItem) {
      int32_t kind = 0;
      std::string name;
      uint8_t mark = 0;
      TBlock* block = nullptr;
      TLoadParameters params;
      params.MakeNameUnique = true;
      ok = IOReadInt(s, kind) && IOReadUtf8(s, name) &&
           (block = subsystem->FindBlockByName(name)) != nullptr && LoadBin(*block, s, params) &&
           IOReadByte(s, mark);
      // A block whose load failed half-way is listed as well, so the notices below still cover it.
      if (block) blocks.emplace_back(block, name);
      if (ok) block->SetSelected(mark);
    }
    // Connections are read only if the block section was closed by its tag; a block that was not
    // found ends all reading, but the steps after it still run.
    ok = ok && tag == kGroupEditSectionEnd;
    while (ok && IOReadByte(s, tag) && tag == kGroupEditItem) {
      uint8_t kind = 0;
      int32_t id = 0;
      uint8_t mark = 0;
      TConnection* c = nullptr;
      ok = IOReadByte(s, kind) && IOReadInt(s, id) && (c = subsystem->FindConnById(id)) != nullptr &&
           ReadUndoConnection(c, s, false) && IOReadByte(s, mark);
      if (c) conns.emplace_back(c, id);
      if (ok) c->SetSelected(mark);
    }
  }
  // Told together: one walk over the subsystem for the whole group.
  std::vector<std::pair<std::string, TBlock*>> renamed;
  // Pairs the name the block was found under with the block, which may carry another name after
  // the load.
  for (auto& [block, name] : blocks) renamed.emplace_back(name, block);
  subsystem->NotifyChildrenRenamed(renamed);
  held.reset();
  for (auto& [block, name] : blocks) {
    if (block->GetKind() == bkSubsystem) {
      auto* nested = static_cast<TMacroBlock*>(block);
      nested->UpdateAutoLabels();
      if (nested->Window) UpdateUndoWindows(nested, redraw, false);
    }
  }
  std::vector<TConnection*> changed;
  for (auto& [c, id] : conns) {
    // If a bus found as 12 carries id 15 after the read, references to 12 are moved to 15 before
    // the links are compiled.
    if (c->GetKind() == cnkBus && int32_t(c->RuntimeId) != id) subsystem->ReplaceBusRef(id, c->RuntimeId);
    changed.push_back(c);
  }
  subsystem->NotifyConnsChanged(changed);
  subsystem->CompileAllLinks();
  subsystem->CompileConnections();
  UpdateUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kGroupEditChangeCode);
}
