#include "editor/undo_del_objects.h"

#include <unordered_set>

#include "editor/sys_undo_holder.h"
#include "editor/undo_object_images.h"
#include "editor/undo_record_support.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"

namespace {

constexpr int32_t kDelObjectsEditCode = 2;
constexpr int32_t kDelObjectsInsertedCode = 6;
constexpr int32_t kDelObjectsRemovedCode = 7;

// Up to this many deleted blocks are looked for one by one.
constexpr size_t kFewDeletedBlocks = 4;

// The connections that are not deleted but touch a deleted block or bus:
// the deletion changes exactly those.
std::vector<TConnection*> ConnectionsTouchedByDeletion(TMacroBlock* subsystem,
                                                       const std::vector<TBlock*>& blocks,
                                                       const std::vector<TConnection*>& deleted) {
  std::unordered_set<std::string> names;
  for (TBlock* b : blocks) names.insert(b->NameUtf8());
  std::vector<int32_t> buses;
  std::unordered_set<const TConnection*> gone(deleted.begin(), deleted.end());
  for (TConnection* c : deleted)
    if (c->GetKind() == cnkBus) buses.push_back(c->RuntimeId);
  std::vector<TConnection*> touched;
  // Every connection of the subsystem goes with them: none stays to be
  // touched.
  size_t listed = 0;
  for (TConnection* c = subsystem->FirstConn; c && listed <= gone.size(); c = c->Next) ++listed;
  if (listed == gone.size()) return touched;
  std::vector<TConnBlockEnd> ends;
  // Without a bus among them only the connections naming a deleted block
  // (from the subsystem's map) can be touched.
  std::vector<TConnection*> candidates;
  if (buses.empty()) {
    const std::vector<std::string> listed(names.begin(), names.end());
    subsystem->ConnNames.ConnectionsNamingAny(listed, candidates);
  } else {
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next) candidates.push_back(c);
  }
  for (TConnection* c : candidates) {
    if (gone.count(c)) continue;
    bool hit = false;
    if (names.size() <= kFewDeletedBlocks) {
      // A few names are looked for in the points themselves, without
      // listing the ends.
      for (const std::string& name : names)
        if (c->AttachedToBlock(name)) {
          hit = true;
          break;
        }
    } else {
      c->ListBlockEnds(ends);
      for (const TConnBlockEnd& end : ends)
        if (names.count(end.BlockName)) {
          hit = true;
          break;
        }
    }
    for (size_t i = 0; !hit && i < buses.size(); ++i) hit = UndoConnTouchesBus(c, buses[i]);
    if (hit) touched.push_back(c);
  }
  return touched;
}

}  // namespace

TUndoDelObjects::TUndoDelObjects(TMacroBlock* subsystem, TBlock* block, TConnection* connection) {
  std::vector<TBlock*> blocks;
  std::vector<TConnection*> conns;
  if (block) {
    subsystem = block->Parent;
    if (subsystem) blocks.push_back(block);
  } else if (connection) {
    subsystem = connection->Parent;
    if (subsystem) conns.push_back(connection);
  } else if (subsystem) {
    blocks = SelectedBlocksOf(*subsystem);
    conns = SelectedConnsOf(*subsystem);
  }
  if (!subsystem) return;
  Path = subsystem->GetFullName();
  if (blocks.empty() && conns.empty()) return;
  Groups.Assign(*subsystem->SelectionGroups());
  for (TBlock* b : blocks) {
    Names.push_back(b->NameUtf8());
    const int32_t kind = b->GetKind();
    if (kind == bkInput || kind == bkOutput) HadPortBlocks = true;
    if (kind == bkBusPort) HadBusPort = true;
  }
  for (TConnection* c : conns) ConnIds.push_back(c->RuntimeId);
  ConnCount = static_cast<int32_t>(ConnIds.size());
  const std::vector<TConnection*> others = ConnectionsTouchedByDeletion(subsystem, blocks, conns);
  OtherCount = static_cast<int32_t>(others.size());
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(kDelObjectsEditCode);
  HasImage = CaptureUndoImage(
      [&](TBaseIO* s) {
        return WriteUndoBlockBodies(s, blocks) && WriteUndoConnForms(s, conns) &&
               WriteUndoOtherConns(s, others);
      },
      Image);
  if (HasImage && HadPortBlocks && subsystem->VarStruct)
    VarsList.reset(subsystem->CloneVarStruct());
}

void TUndoDelObjects::Redo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  // What stays is compiled again only when the removal touched its links
  // beyond what the removal compiled itself.
  if (!DeleteUndoObjects(subsystem, Names, ConnIds)) subsystem->CompileAllLinks();
  UpdateAnnouncedUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kDelObjectsRemovedCode);
}

void TUndoDelObjects::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  // Without an image nothing can come back; nothing is touched.
  if (!subsystem || !HasImage) return;
  TUndoObjectRestorer restorer(subsystem);
  bool ok = false;
  {
    TUndoNoticesOffScope notices(subsystem);
    TUndoImageReader reader(Image);
    {
      TUndoEditCodeScope code(kDelObjectsEditCode);
      TLoadContextScope context(lcUndoRedo);
      ok = restorer.ReadBlocks(reader.Stream(), Names, true);
      if (VarsList && HadPortBlocks) subsystem->RestoreVarStruct(VarsList.get());
    }
    ok = ok && restorer.ReadConns(reader.Stream(), ConnIds) &&
         restorer.ReadOtherConns(reader.Stream(), OtherCount);
  }
  // What came back and what was read over compile their own links, unless
  // their links reach further or a read failed half-way.
  if (ok && !HadPortBlocks && !HadBusPort && restorer.LinksStayLocal())
    subsystem->CompileLinksOfChanged(restorer.ReadConnections(), restorer.FormerEnds(),
                                     restorer.Blocks());
  else
    subsystem->CompileAllLinks();
  subsystem->CompileConnections();
  MarkRestoredVisibility(subsystem, restorer.Blocks(), restorer.ReadConnections());
  subsystem->SelectionGroups()->Assign(Groups);
  if (HadBusPort && subsystem->Parent) {
    subsystem->Parent->CompileAllLinks();
    subsystem->Parent->CompileConnections();
  }
  CompileUndoModelsIfNeeded();
  UpdateAnnouncedUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kDelObjectsInsertedCode);
}
