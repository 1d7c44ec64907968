#include "editor/undo_connection_records.h"

#include <unordered_set>
#include <vector>

#include "editor/undo_record_support.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/conn_destroy_batch.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/connection_list.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_binary_subsets.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"

namespace {

constexpr int32_t kConnChangedCode = 5;
constexpr int32_t kConnInsertedCode = 6;
constexpr int32_t kConnRemovedCode = 7;

std::string PathOf(TMacroBlock* subsystem) {
  return subsystem ? subsystem->GetFullName() : std::string();
}

// The connection's form and, for a bus, the connections attached to it.
bool WriteConnWithAttached(TConnection* c, TBaseIO* s) {
  if (!WriteUndoConnection(c, s)) return false;
  if (c->GetKind() != cnkBus || !c->Parent) return true;
  const int32_t busId = c->RuntimeId;
  return SaveSelectedConnsBin(*c->Parent, s, busId, 0);
}

// Reads the attached section when there is one (a bus with no attached
// connection wrote none).
void ReadAttachedConns(TMacroBlock* subsystem, TUndoImageReader& reader) {
  if (reader.AtEnd()) return;
  TLoadParameters params;
  params.KeepIds = true;
  LoadConnsOverBin(*subsystem, reader.Stream(), params);
}

void RemoveConnection(TMacroBlock* subsystem, int32_t id) {
  TConnection* c = subsystem->FindConnById(id);
  if (!c) return;
  // A connection between plain blocks leaves only the lists at its ends.
  // Those blocks drop their whole lists as it goes (with notices on): the
  // lists are kept here and come back without it.
  TBlockEndList endList;
  const bool local = subsystem->LocalLinkEnds(c, endList);
  const std::vector<TBlock*>& ends = endList.Blocks();
  std::vector<TConnectionList> lists;
  if (local)
    for (TBlock* block : ends) lists.push_back(block->ConnList);
  const std::unordered_set<const TConnection*> going{c};
  if (local) {
    // Only the blocks at its ends list it, and their lists are put back
    // here: the subsystem need not ask every child whether it lists it.
    // The ends on buses that name its id are freed as the subsystem frees
    // them when a connection goes (there is nothing to free without any).
    if (subsystem->NoticesOn() && LiveBusEndCount() > 0)
      for (TConnection* other = subsystem->FirstConn; other; other = other->Next)
        if (other != c) other->DetachBus(c, true);
    {
      TConnDestroyBatchScope batch(subsystem, going);
      delete c;
    }
    for (size_t i = 0; i < ends.size(); ++i) ends[i]->ConnList = lists[i];
    subsystem->CompileLinksAfterDelete(going, ends, {});
  } else {
    DestroyUndoConnection(subsystem, c);
    subsystem->CompileAllLinks();
  }
}

}  // namespace

// ---------------------------------------------------------------- edit

TUndoEditConnection::TUndoEditConnection(TMacroBlock* subsystem, int32_t connectionId)
    : Path(PathOf(subsystem)), Id(subsystem ? connectionId : 0) {}

bool TUndoEditConnection::Save(TConnection* connection, std::string& image) {
  if (!connection) return false;
  TLoadContextScope context(kUndoCaptureContext);
  return CaptureUndoImage([&](TBaseIO* s) { return WriteConnWithAttached(connection, s); }, image);
}

void TUndoEditConnection::SaveBefore(TConnection* connection) {
  HasBefore = Save(connection, ImageBefore);
}

void TUndoEditConnection::SaveAfter(TConnection* connection) {
  HasAfter = Save(connection, ImageAfter);
}

void TUndoEditConnection::SaveAfter() {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  SaveAfter(subsystem ? subsystem->FindConnById(Id) : nullptr);
}

void TUndoEditConnection::Undo(bool redraw) { Apply(ImageBefore, HasBefore, redraw); }

void TUndoEditConnection::Redo(bool redraw) { Apply(ImageAfter, HasAfter, redraw); }

void TUndoEditConnection::Apply(const std::string& image, bool present, bool redraw) {
  if (!present) return;
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  TConnection* connection = subsystem ? subsystem->FindConnById(Id) : nullptr;
  if (!connection) return;
  // A line between plain blocks read over leaves the lists of the blocks
  // it ended at and compiles its own links; a bus (with the connections
  // on it) or ends reaching further compile everything.
  TBlockEndList formerEnds;
  bool local = subsystem->LocalLinkEnds(connection, formerEnds);
  {
    TUndoNoticesOffScope notices(subsystem);
    TLoadContextScope context(lcUndoRedo);
    TUndoImageReader reader(image);
    if (ReadUndoConnection(connection, reader.Stream(), true)) {
      if (!reader.AtEnd()) local = false;
      ReadAttachedConns(subsystem, reader);
    } else {
      local = false;
    }
  }
  // The image's classes may differ from those the present marks were made for.
  if (local)
    MarkRestoredVisibility(subsystem, {}, {connection});
  else
    MarkRestoredConnsVisibility(subsystem);
  if (local)
    subsystem->CompileLinksOfChanged({connection}, formerEnds.Blocks());
  else
    subsystem->CompileAllLinks();
  UpdateUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnChangedCode);
}

// ------------------------------------------------------ all connections

TUndoChangeConnData::TUndoChangeConnData(TMacroBlock* subsystem) : Path(PathOf(subsystem)) {}

void TUndoChangeConnData::SaveBefore(TMacroBlock* subsystem) {
  HasBefore = subsystem && CaptureUndoImage([&](TBaseIO* s) { return SaveConnsBin(*subsystem, s, 0); },
                                            ImageBefore);
}

void TUndoChangeConnData::SaveAfter(TMacroBlock* subsystem) {
  HasAfter = subsystem && CaptureUndoImage([&](TBaseIO* s) { return SaveConnsBin(*subsystem, s, 0); },
                                           ImageAfter);
}

void TUndoChangeConnData::Undo(bool redraw) { Apply(ImageBefore, HasBefore, redraw); }

void TUndoChangeConnData::Redo(bool redraw) { Apply(ImageAfter, HasAfter, redraw); }

void TUndoChangeConnData::Apply(const std::string& image, bool present, bool redraw) {
  // Reading destroys every present connection first: without an image the
  // subsystem's connections are left alone instead of being wiped.
  if (!present) return;
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  {
    TLoadContextScope context(lcUndoRedo);
    TUndoImageReader reader(image);
    TLoadParameters params;
    params.KeepIds = true;
    LoadConnsBin(*subsystem, reader.Stream(), params);
  }
  subsystem->CompileAllLinks();
  UpdateUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnChangedCode);
}

// ------------------------------------------------------------- addition

TUndoAddConnection::TUndoAddConnection(TMacroBlock* subsystem, TConnection* connection)
    : Path(PathOf(subsystem)) {
  if (!subsystem || !connection) return;
  Id = connection->RuntimeId;
  ConnKind = uint8_t(connection->GetKind());
  TLoadContextScope context(kUndoCaptureContext);
  HasImage = CaptureUndoImage([&](TBaseIO* s) { return WriteUndoConnection(connection, s); },
                              Image);
}

void TUndoAddConnection::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  RemoveConnection(subsystem, Id);
  UpdateAnnouncedUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnRemovedCode);
}

void TUndoAddConnection::Redo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem || !HasImage) return;
  TConnection* connection = NewConnectionOfKind(subsystem, ConnKind);
  if (!connection) return;
  {
    TLoadContextScope context(lcUndoRedo);
    TUndoImageReader reader(Image);
    if (!ReadUndoConnection(connection, reader.Stream(), true)) {
      delete connection;
      return;
    }
  }
  // Its old id may have been taken meanwhile: undo removes this one.
  Id = connection->RuntimeId;
  // Only its own links are compiled, unless they reach further.
  subsystem->CompileLinksOfChanged({connection}, {});
  MarkRestoredVisibility(subsystem, {}, {connection});
  UpdateAnnouncedUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnInsertedCode);
}

// ------------------------------------------------------------- deletion

TUndoDelConnection::TUndoDelConnection(TMacroBlock* subsystem, TConnection* connection)
    : Path(PathOf(subsystem)) {
  if (!subsystem || !connection) return;
  Id = connection->RuntimeId;
  PrevId = connection->Prev ? int32_t(connection->Prev->RuntimeId) : Id;
  ConnKind = uint8_t(connection->GetKind());
  TLoadContextScope context(kUndoCaptureContext);
  HasImage = CaptureUndoImage([&](TBaseIO* s) { return WriteConnWithAttached(connection, s); },
                              Image);
}

void TUndoDelConnection::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem || !HasImage) return;
  TConnection* previous = PrevId == Id ? nullptr : subsystem->FindConnById(PrevId);
  TConnection* connection = NewConnectionOfKind(subsystem, ConnKind);
  if (!connection) return;
  bool attached = false;
  {
    TUndoNoticesOffScope notices(subsystem);
    TLoadContextScope context(lcUndoRedo);
    TUndoImageReader reader(Image);
    if (!ReadUndoConnection(connection, reader.Stream(), true)) {
      delete connection;
      return;
    }
    // A bus brings back the connections on it too.
    if (!reader.AtEnd()) attached = true;
    ReadAttachedConns(subsystem, reader);
    PlaceUndoConnectionAfter(connection, previous);
  }
  // Its old id may have been taken meanwhile: redo deletes this one.
  Id = connection->RuntimeId;
  // Only its own links are compiled, unless they reach further.
  if (attached || connection->GetKind() == cnkBus)
    subsystem->CompileAllLinks();
  else
    subsystem->CompileLinksOfChanged({connection}, {});
  if (attached)
    MarkRestoredConnsVisibility(subsystem);
  else
    MarkRestoredVisibility(subsystem, {}, {connection});
  // The attached connections were read over unannounced.
  UpdateUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnInsertedCode);
}

void TUndoDelConnection::Redo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  RemoveConnection(subsystem, Id);
  UpdateAnnouncedUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kConnRemovedCode);
}
