/*
 * Removes pasted objects from a subsystem and inserts them again from a binary image captured when
 * the record is made. Names and runtime ids identify the objects for removal, and their order is
 * also the order of the image, so they must stay in step with it. Both directions end by compiling
 * what is needed, updating the windows and sending a content change code.
 */
#include "editor/undo_merge.h"

#include "editor/sys_undo_holder.h"
#include "editor/undo_object_images.h"
#include "editor/undo_record_support.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"

namespace {
constexpr int32_t kMergeEditCode = 1;
constexpr int32_t kMergeInsertedCode = 6;
constexpr int32_t kMergeRemovedCode = 7;
// Whether the connections are the last of the subsystem's list, in its
// order.
bool RestoredConnsLast(TMacroBlock* subsystem, const std::vector<TConnection*>& conns) {
  // Both lists are walked from the tail. With a, b, c, d in the subsystem, {c, d} passes and {b,
  // d} fails at c; an empty list passes.
  TConnection* c = subsystem->LastConn;
  for (auto it = conns.rbegin(); it != conns.rend(); ++it, c = c->Prev)
    if (!c || c != *it) return false;
  return true;
}

}  // namespace

TUndoMerge::TUndoMerge(TMacroBlock* subsystem, const TObjectClassHolder* classesBefore) {
  if (!subsystem) return;
  Path = subsystem->GetFullName();
  if (classesBefore) {
    HasClasses = true;
    ClassesBefore.Assign(*classesBefore);
    // The classes after are read from the scheme now, so the insertion must already have changed
    // them.
    ClassesAfter.Assign(SchemeClasses());
  }
  std::vector<TBlock*> blocks;
  std::vector<TConnection*> conns;
  for (TBlock* b : SelectedBlocksOf(*subsystem)) {
    blocks.push_back(b);
    Names.push_back(b->NameUtf8());
  }
  for (TConnection* c : SelectedConnsOf(*subsystem)) {
    conns.push_back(c);
    ConnIds.push_back(c->RuntimeId);
  }
  ConnCount = static_cast<int32_t>(ConnIds.size());
  // Block bodies are written before connection forms, and Redo has to read them in that same
  // order.
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(kMergeEditCode);
  HasImage = CaptureUndoImage(
      [&](TBaseIO* s) { return WriteUndoBlockBodies(s, blocks) && WriteUndoConnForms(s, conns); },
      Image);
}

void TUndoMerge::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  const bool linksKept = DeleteUndoObjects(subsystem, Names, ConnIds);
  if (HasClasses) SchemeClasses().Assign(ClassesBefore);
  // What stays is compiled again only when the removal touched its links.
  if (!linksKept) subsystem->CompileAllLinks();
  UpdateAnnouncedUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kMergeRemovedCode);
}

void TUndoMerge::Redo(bool redraw) {
  // The classes go in before the objects are read, the reverse of Undo, which removes the objects
  // first.
  if (HasClasses) SchemeClasses().Assign(ClassesAfter);
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem || !HasImage) return;
  TUndoObjectRestorer restorer(subsystem);
  bool ok = false;
  {
    // Notices are off only while the image is read; this scope closes before the links are
    // compiled.
    TUndoNoticesOffScope notices(subsystem);
    TUndoImageReader reader(Image);
    {
      TLoadContextScope context(lcUndoRedo);
      TUndoEditCodeScope code(kMergeEditCode);
      ok = restorer.ReadBlocks(reader.Stream(), Names, false);
    }
    // Connections are read only after every block was, as a failed block leaves the stream short
    // of the first connection.
    ok = ok && restorer.ReadConns(reader.Stream(), ConnIds);
  }
  // What came back compiles its own links, as the insertion did, while
  // its connections are the last of the list; else everything is.
  if (ok && !subsystem->LinksPending && RestoredConnsLast(subsystem, restorer.ReadConnections()))
    subsystem->CompileLinksOfAdded(restorer.Blocks(), restorer.ReadConnections());
  else
    subsystem->CompileAllLinks();
  subsystem->CompileConnections();
  MarkRestoredVisibility(subsystem, restorer.Blocks(), restorer.ReadConnections());
  UpdateAnnouncedUndoWindows(subsystem, redraw, true);
  subsystem->SendContentChangeUpwards(kMergeInsertedCode);
}
