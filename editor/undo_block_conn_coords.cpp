#include "editor/undo_block_conn_coords.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "editor/undo_record_support.h"
#include "editor/undo_store_host.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/selected_objects.h"
#include "scheme_files/connection_binary_format.h"

namespace {

constexpr uint8_t kCoordsImageEnd = 100;
// Move-forbidden bit of a connection's flag word.
constexpr uint32_t kConnMoveForbidden = 0x08;
// The block moves with every bus it touches.
constexpr int32_t kCoordsBusModeAll = 2;
constexpr int32_t kCoordsMoveReasonUndo = 3;
// While a record captures states.
constexpr int32_t kCoordsCaptureContext = 10;

// The connections that are not selected but have an end on a selected
// block or bus (in drawing order where a bus is selected): a move of the
// selection may change them
// (their ends slide or follow, their labels keep their place on the line).
std::vector<TConnection*> ConnectionsAttachedToSelection(TMacroBlock* subsystem) {
  std::unordered_set<TConnection*> attached;
  std::vector<int32_t> buses;
  for (TBlock* b : SelectedBlocksOf(*subsystem))
    for (int32_t i = 0; i < b->ConnList.Count(); ++i) attached.insert(b->ConnList.At(i).Connection);
  for (TConnection* c : SelectedConnsOf(*subsystem))
    if (c->GetKind() == cnkBus) buses.push_back(c->RuntimeId);
  std::vector<TConnection*> conns;
  if (buses.empty()) {
    // Only the blocks' own lists name them, in the order of those lists
    // (each connection is read back by its id alone).
    std::unordered_set<TConnection*> taken;
    for (TBlock* b : SelectedBlocksOf(*subsystem))
      for (int32_t i = 0; i < b->ConnList.Count(); ++i) {
        TConnection* c = b->ConnList.At(i).Connection;
        if (c && c->Selected != 1 && c->PointCount() > 0 && taken.insert(c).second)
          conns.push_back(c);
      }
    return conns;
  }
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    if (c->Selected == 1 || c->PointCount() == 0) continue;
    bool take = attached.count(c) != 0;
    for (size_t i = 0; !take && i < buses.size(); ++i) take = c->AttachedToBus(buses[i]);
    if (take) conns.push_back(c);
  }
  return conns;
}

// Each connection's move permission and binary form.
bool WriteCoordsConnections(const std::vector<TConnection*>& conns, TBaseIO* s) {
  TLocalMemIO connImage;
  for (TConnection* c : conns) {
    connImage.CreateAdaptive(256, 256, 0);
    if (!SaveBin(*c, &connImage, 0)) return false;
    const int32_t size = connImage.GetPosition();
    if (!IOWriteByte(s, (c->Flags & kConnMoveForbidden) ? 1 : 0) || !IOWriteInt(s, size) ||
        (size > 0 && !s->Write(connImage.Buffer(), size)))
      return false;
  }
  return true;
}

// The selected objects in drawing order; the size of the part naming them.
// The connections attached to the selection follow with their ids.
bool WriteCoordsImage(TMacroBlock* subsystem, TBaseIO* s, int32_t* selectionBytes) {
  const std::vector<TBlock*> blocks = SelectedBlocksOf(*subsystem);
  std::vector<TConnection*> conns;
  for (TConnection* c : SelectedConnsOf(*subsystem))
    if (c->PointCount() > 0) conns.push_back(c);
  if (!IOWriteInt(s, static_cast<int32_t>(blocks.size()))) return false;
  for (TBlock* b : blocks)
    if (!IOWriteUtf8(s, b->NameUtf8())) return false;
  if (!IOWriteInt(s, static_cast<int32_t>(conns.size()))) return false;
  for (TConnection* c : conns)
    if (!IOWriteInt(s, c->RuntimeId)) return false;
  if (selectionBytes) *selectionBytes = s->GetPosition();
  for (TBlock* b : blocks)
    if (!IOWriteInt(s, b->X) || !IOWriteInt(s, b->Y) ||
        !IOWriteByte(s, (b->Options & boPositionFixed) ? 1 : 0))
      return false;
  if (!WriteCoordsConnections(conns, s)) return false;
  const std::vector<TConnection*> attached = ConnectionsAttachedToSelection(subsystem);
  if (!IOWriteInt(s, static_cast<int32_t>(attached.size()))) return false;
  for (TConnection* c : attached)
    if (!IOWriteInt(s, c->RuntimeId)) return false;
  if (!WriteCoordsConnections(attached, s)) return false;
  return IOWriteByte(s, kCoordsImageEnd);
}

// Reads one connection's permission and binary form into the connection
// with that runtime id; false when it is gone or the data do not fit.
bool ApplyCoordsConnection(TMacroBlock* subsystem, TLocalMemIO& in, std::string& bytes,
                           int32_t id) {
  uint8_t fixed = 0;
  int32_t size = 0;
  if (!IOReadByte(&in, fixed) || !IOReadInt(&in, size) || size < 0 ||
      size > in.GetSize() - in.GetPosition())
    return false;
  TConnection* c = subsystem->FindConnById(id);
  if (!c) return false;
  TLocalMemIO part;
  part.Attach(bytes.data() + in.GetPosition(), size);
  TLoadParameters params;
  params.KeepIds = true;
  const bool read = LoadBin(*c, &part, 0, nullptr, params);
  NoteConnectionChanged(c);
  if (!read) return false;
  if (fixed)
    c->Flags |= kConnMoveForbidden;
  else
    c->Flags &= ~kConnMoveForbidden;
  in.Seek(in.GetPosition() + size);
  return true;
}

// Skips the part naming the selection.
bool SkipCoordsSelection(TBaseIO* s, std::vector<std::string>& names, std::vector<int32_t>& ids) {
  int32_t count = 0;
  if (!IOReadInt(s, count) || count < 0 || count > s->GetSize() - s->GetPosition()) return false;
  names.resize(static_cast<size_t>(count));
  for (std::string& name : names)
    if (!IOReadUtf8(s, name)) return false;
  if (!IOReadInt(s, count) || count < 0 || count > (s->GetSize() - s->GetPosition()) / 4)
    return false;
  ids.resize(static_cast<size_t>(count));
  for (int32_t& id : ids)
    if (!IOReadInt(s, id)) return false;
  return true;
}

}  // namespace

TUndoChangeBlockConnCoords::TUndoChangeBlockConnCoords(TMacroBlock* subsystem, bool mergeable)
    : Mergeable(mergeable), Path(subsystem ? subsystem->GetFullName() : std::string()) {}

void TUndoChangeBlockConnCoords::SaveBefore(TMacroBlock* subsystem) {
  TLoadContextScope context(kCoordsCaptureContext);
  int32_t selection = 0;
  HasBefore =
      subsystem &&
      CaptureUndoImage([&](TBaseIO* s) { return WriteCoordsImage(subsystem, s, &selection); },
                       ImageBefore);
  SelectionBytes = HasBefore ? selection : 0;
}

void TUndoChangeBlockConnCoords::SaveAfter(TMacroBlock* subsystem) {
  TLoadContextScope context(kCoordsCaptureContext);
  HasAfter = subsystem &&
             CaptureUndoImage([&](TBaseIO* s) { return WriteCoordsImage(subsystem, s, nullptr); },
                              ImageAfter);
}

bool TUndoChangeBlockConnCoords::CanMergeWith(const TUndoOperation& newer) const {
  const auto* r = dynamic_cast<const TUndoChangeBlockConnCoords*>(&newer);
  if (!r || r->Kind() != 1 || r->Mergeable != Mergeable || r->Path != Path) return false;
  if (!HasBefore || !r->HasBefore || SelectionBytes != r->SelectionBytes) return false;
  return std::memcmp(ImageBefore.data(), r->ImageBefore.data(),
                     static_cast<size_t>(SelectionBytes)) == 0;
}

void TUndoChangeBlockConnCoords::Undo(bool redraw) { Apply(ImageBefore, HasBefore, redraw); }

void TUndoChangeBlockConnCoords::Redo(bool redraw) { Apply(ImageAfter, HasAfter, redraw); }

void TUndoChangeBlockConnCoords::Apply(const std::string& image, bool present, bool redraw) {
  // Without an image nothing is touched.
  if (!present) return;
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  {
    TLoadContextScope context(lcUndoRedo);
    std::string bytes = image;
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    if (SkipCoordsSelection(&in, names, ids)) {
      bool ok = true;
      for (const std::string& name : names) {
        int32_t x = 0;
        int32_t y = 0;
        uint8_t fixed = 0;
        if (!IOReadInt(&in, x) || !IOReadInt(&in, y) || !IOReadByte(&in, fixed)) {
          ok = false;
          break;
        }
        TBlock* block = subsystem->FindBlockByName(name);
        if (!block) continue;
        if (fixed)
          block->Options |= boPositionFixed;
        else
          block->Options &= ~boPositionFixed;
        block->Moved(x - block->X, y - block->Y, kCoordsMoveReasonUndo, kCoordsBusModeAll);
      }
      // The connections read anew and the blocks they ended at before:
      // only their links are compiled again, unless they reach further.
      std::vector<TConnection*> changed;
      TBlockEndList formerEnds;
      bool local = true;
      const auto apply = [&](int32_t id) {
        if (TConnection* c = subsystem->FindConnById(id)) {
          if (!subsystem->LocalLinkEnds(c, formerEnds)) local = false;
          changed.push_back(c);
        }
        return ApplyCoordsConnection(subsystem, in, bytes, id);
      };
      // A connection that is gone ends the apply; what moved stays moved.
      for (size_t i = 0; ok && i < ids.size(); ++i) ok = apply(ids[i]);
      int32_t attached = 0;
      bool compile = !ids.empty();
      if (ok && IOReadInt(&in, attached) && attached >= 0 &&
          attached <= (in.GetSize() - in.GetPosition()) / 4) {
        std::vector<int32_t> attachedIds(static_cast<size_t>(attached));
        for (int32_t& id : attachedIds) ok = ok && IOReadInt(&in, id);
        for (size_t i = 0; ok && i < attachedIds.size(); ++i) ok = apply(attachedIds[i]);
        compile = compile || !attachedIds.empty();
      } else {
        local = false;
      }
      // The restored points find their blocks and buses again.
      if (compile) {
        if (ok && local)
          subsystem->CompileLinksOfChanged(changed, formerEnds.Blocks());
        else
          subsystem->CompileAllLinks();
      }
    }
  }
  if (redraw) UndoStoreHost().UpdateWindowAfterAnnouncedChanges(subsystem);
  subsystem->SendContentChangeUpwards(2);
}
