/*
 * Finds the subsystem a record names, turns states into binary images and back, and removes
 * objects so that what stays keeps no binding to them. A record captures an image through a
 * growing stream and later reads it from a private copy, usually with a subsystem's notices
 * switched off around the reading. Destroying always goes in the same order: detach the ends of
 * others first, then delete. The version for many connections does the detaching in one pass over
 * the subsystem and has to work out what deleting them one by one would have freed.
 */
#include "editor/undo_record_support.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/binary_values.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/connection_block_end.h"
#include "editor/undo_store_host.h"
#include "scheme/block_destroy_batch.h"
#include "scheme/conn_destroy_batch.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme_files/connection_binary_format.h"

TMacroBlock* FindUndoSubsystem(const std::string& path, bool subsystemsOnly) {
  TMacroBlock* root = UndoStoreHost().SchemeRoot();
  if (!root) return nullptr;
  if (path.empty()) return root;
  TBlock* found = root->FindByPath(path, subsystemsOnly);
  // The kind is tested before the cast because a path may lead to an ordinary block, which must
  // not be used as a subsystem.
  return found && found->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(found) : nullptr;
}

bool CaptureUndoImage(const std::function<bool(TBaseIO*)>& write, std::string& image) {
  image.clear();
  TLocalMemIO out;
  out.CreateAdaptive(256, 256, 0);
  if (!write(&out)) return false;
  // The length is the write position, so room the buffer holds beyond the written bytes does not
  // get into the image.
  image.assign(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
  image.shrink_to_fit();
  return true;
}

TUndoImageReader::TUndoImageReader(const std::string& image) : bytes_(image) {
  // The stream works on `bytes_` itself, which therefore has to be filled first and outlive `io_`;
  // the order of the two members sees to both.
  io_.Attach(bytes_.data(), static_cast<int32_t>(bytes_.size()));
}

TUndoNoticesOffScope::TUndoNoticesOffScope(TMacroBlock* subsystem) : subsystem_(subsystem) {
  if (!subsystem_) return;
  saved_ = subsystem_->EditorFlags & efNotices;
  subsystem_->EditorFlags &= ~uint32_t(efNotices);
}

TUndoNoticesOffScope::~TUndoNoticesOffScope() {
  // Only the efNotices bit is put back. A flag switched on during the scope stays on, and notices
  // that were off before stay off, so scopes may be nested.
  if (subsystem_) subsystem_->EditorFlags = (subsystem_->EditorFlags & ~uint32_t(efNotices)) | saved_;
}

void UpdateUndoWindows(TMacroBlock* subsystem, bool redraw, bool parentToo, bool repaint) {
  if (!redraw || !subsystem) return;
  TUndoStoreHost& host = UndoStoreHost();
  host.UpdateWindow(subsystem, repaint);
  if (parentToo && subsystem->Parent) host.UpdateWindow(subsystem->Parent, repaint);
}

void UpdateAnnouncedUndoWindows(TMacroBlock* subsystem, bool redraw, bool parentToo) {
  if (!redraw || !subsystem) return;
  TUndoStoreHost& host = UndoStoreHost();
  host.UpdateWindowAfterAnnouncedChanges(subsystem);
  if (parentToo && subsystem->Parent) host.UpdateWindow(subsystem->Parent, true);
}

void MarkRestoredVisibility(TMacroBlock* subsystem, const std::vector<TBlock*>& blocks,
                            const std::vector<TConnection*>& connections) {
  if (subsystem) subsystem->MarkArrivedVisibility(blocks, connections);
}

void MarkRestoredConnsVisibility(TMacroBlock* subsystem) {
  if (!subsystem) return;
  std::vector<TConnection*> connections;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) connections.push_back(c);
  subsystem->MarkArrivedVisibility({}, connections);
}

bool WriteUndoConnection(TConnection* connection, TBaseIO* stream) {
  return SaveBin(*connection, stream, 0);
}

bool ReadUndoConnection(TConnection* connection, TBaseIO* stream, bool renumber) {
  TLoadParameters params;
  params.KeepIds = true;
  const bool read = LoadBin(*connection, stream, renumber ? 1 : 0, nullptr, params);
  // Noted before the result is returned, so a failed reading is announced as well.
  NoteConnectionChanged(connection);
  return read;
}

void PlaceUndoConnectionAfter(TConnection* connection, TConnection* previous) {
  // Every connection kind of the scheme derives from the plain connection.
  if (auto* plain = dynamic_cast<TPlainConnection*>(connection)) plain->PlaceAfter(previous);
}

void DestroyUndoBlock(TMacroBlock* subsystem, TBlock* block) {
  if (!block) return;
  // A connection that loses its end there takes another shape.
  const auto detach = [block](TConnection* c) {
    c->DetachBlock(block, true);
    NoteConnectionChanged(c);
  };
  // An open destroy batch already knows the connections at the block; without one, every
  // connection of the subsystem is asked. Either way the block is deleted last, while nothing is
  // bound to it any more.
  if (TBlockDestroyBatch* batch = TBlockDestroyBatch::For(subsystem))
    for (TConnection* c : batch->ConnectionsAt(block)) detach(c);
  else
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next) detach(c);
  delete block;
}

void DestroyUndoConnection(TMacroBlock* subsystem, TConnection* connection) {
  if (!connection) return;
  // Other connections can end on a bus only, so for any other kind the walk is spared.
  if (connection->GetKind() == cnkBus)
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
      if (c != connection) {
        c->DetachBus(connection, true);
        NoteConnectionChanged(c);
      }
  delete connection;
}

void DestroyUndoConnections(TMacroBlock* subsystem, const std::vector<int32_t>& connIds,
                            const std::vector<TBlock*>* listers) {
  std::vector<TConnection*> going;
  std::unordered_set<const TConnection*> goingSet;
  std::vector<int32_t> ids;                  // their runtime ids
  going.reserve(connIds.size());
  goingSet.reserve(connIds.size());
  ids.reserve(connIds.size());
  for (int32_t id : connIds) {
    TConnection* c = subsystem->FindConnById(id);
    // Unknown and repeated ids are skipped: with ids 4, 9, 4 and no connection 9, `going` holds
    // just connection 4. A repeated entry would otherwise be deleted twice.
    if (!c || !goingSet.insert(c).second) continue;
    going.push_back(c);
    // Kept apart from the objects because the loop that deletes needs the id of a connection that
    // may be gone by then.
    ids.push_back(int32_t(c->RuntimeId));
  }
  if (going.empty()) return;
  // Runtime id -> index in `going`, wanted only where an end on a bus is.
  const bool busEnds = LiveBusEndCount() > 0;
  std::unordered_map<int32_t, size_t> place;
  if (busEnds) {
    place.reserve(going.size());
    for (size_t i = 0; i < going.size(); ++i) place.emplace(ids[i], i);
  }
  const bool notices = subsystem->NoticesOn();
  // One by one, a bus takes the ends on it off every other connection before
  // it goes; with notices on any connection does so once it has gone (which
  // frees an end left dangling on its id). A connection still to go has
  // lost by its turn the ends on those gone before it.
  std::vector<bool> freesEnds(going.size());
  for (size_t i = 0; i < going.size(); ++i) freesEnds[i] = notices || going[i]->GetKind() == cnkBus;
  // Without a single end on a bus anywhere there is none to free.
  for (TConnection* c = busEnds ? subsystem->FirstConn : nullptr; c; c = c->Next) {
    auto* plain = dynamic_cast<TPlainConnection*>(c);
    if (!plain) continue;
    const auto own = place.find(int32_t(c->RuntimeId));
    // The turn at which this connection goes, or going.size() when it stays. The pointer is
    // compared too, so that a connection that merely shares an id with a listed one counts as
    // staying.
    const size_t ownPlace =
        own != place.end() && going[own->second] == c ? own->second : going.size();
    plain->DetachBuses(
        [&](int32_t busId) {
          if (busId == int32_t(c->RuntimeId)) return false;
          const auto bus = place.find(busId);
          // Say 7, 9 and 12 go in that order, 9 is a bus and notices are off. A connection that
          // stays has place 3 and loses its ends on 9, whose place is 1; so does 12 at place 2.
          // Connection 7 at place 0 keeps them, as it goes before the bus.
          return bus != place.end() && freesEnds[bus->second] && bus->second < ownPlace;
        },
        true);
  }
  // A block listing a connection that goes builds its list again.
  const auto recheck = [&](TBlock* child) {
    // Count and entry are read anew in each turn, because ConnCheck may change the list during the
    // walk.
    for (int32_t i = 0; i < child->ConnList.Count(); ++i) {
      TConnection* listed = child->ConnList.At(i).Connection;
      if (listed && goingSet.count(listed)) child->ConnCheck(listed, true);
    }
  };
  auto recheckBlocks = [&] {
    if (!notices) return;
    if (listers) {
      // A listed block counts only while it is a child of this subsystem; null entries are passed
      // over.
      for (TBlock* child : *listers)
        if (child && child->Parent == subsystem) recheck(child);
      return;
    }
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next) recheck(child);
  };
  recheckBlocks();
  {
    // The batch ends with these braces, so it is closed before the blocks are asked again below.
    TConnDestroyBatchScope batch(subsystem, goingSet);
    // Looked up again: destroying one may have taken another with it.
    for (size_t i = 0; i < going.size(); ++i)
      if (subsystem->FindConnById(ids[i]) == going[i]) delete going[i];
  }
  recheckBlocks();
}

// A connection that does not derive from the plain connection has no points to ask and answers
// false.
bool UndoConnTouchesBus(TConnection* connection, int32_t busId) {
  auto* plain = dynamic_cast<TPlainConnection*>(connection);
  if (!plain) return false;
  for (int32_t i = 0; i < plain->PointCount(); ++i)
    if (plain->Point(i)->RefersToBus(busId)) return true;
  return false;
}

void CompileUndoModelsIfNeeded() {
  TUndoStoreHost& host = UndoStoreHost();
  if (host.CompilerModulesLoaded()) host.CompileModelsIfNeeded(false);
}
