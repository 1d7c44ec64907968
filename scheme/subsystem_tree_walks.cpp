// TMacroBlock: selection groups, the walks over the tree's connections
// (stream records, watcher links, line styles), the connection-change
// questions left at its blocks and the dynamic variables of enclosing
// subsystems.

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/progress_count.h"
#include "scheme/connection.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "variables/struct_var.h"

namespace {

TMacroBlock* TreeWalkSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

}  // namespace

TSelectionGroupHolder* TMacroBlock::SelectionGroups() {
  if (!SelectionGroupStore) {
    SelectionGroupStore = new TSelectionGroupHolder();
    OwnedObjects.push_back(SelectionGroupStore);
  }
  return SelectionGroupStore;
}

bool TMacroBlock::WriteStreamRecords(TBaseIO* stream, const std::string& parentPath,
                                     TLocalMemIO& scratch, TProgressCount* progress) {
  const std::string path = Parent ? parentPath + ":" + NameUtf8() : parentPath;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (!child->WriteTransferRecord(stream, path, scratch)) return false;
    if (progress) progress->Step();
  }
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (!c->WriteStreamRecord(stream, path, scratch)) return false;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = TreeWalkSubsystemOf(child))
      if (!sub->WriteStreamRecords(stream, path, scratch, progress)) return false;
  return true;
}

void TMacroBlock::ReleaseWatcherLinks() {
  for (TConnection* c = FirstConn; c; c = c->Next) c->ReleaseWatcherLinks();
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = TreeWalkSubsystemOf(child)) sub->ReleaseWatcherLinks();
}

void TMacroBlock::ClearTextList() {
  ClearConnChangeAsks();
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (TMacroBlock* sub = TreeWalkSubsystemOf(child))
      sub->ClearTextList();
    else
      child->ClearConnChangeAsks();
  }
}

void TMacroBlock::LineStyleChanged(const TLineStyleItem* style, bool mark) {
  if (!style) return;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = TreeWalkSubsystemOf(child)) sub->LineStyleChanged(style, mark);
  for (TConnection* c = FirstConn; c; c = c->Next) c->LineStyleChanged(style, mark);
}
