// TMacroBlock: selection groups, the walks over the tree's connections
// (watcher links, line styles), the connection-change
// questions left at its blocks and the dynamic variables of enclosing
// subsystems.

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/progress_count.h"
#include "scheme/connection.h"
#include "scheme/dyn_vars.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "variables/struct_var.h"

namespace {

TMacroBlock* TreeWalkSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

// Whether an ancestor nearer to the block than `owner` holds a variable of
// the same name (the nearer one is the one the block's lookups find).
bool DynVarHiddenBelow(TBlock* block, TBlock* owner, const std::string& name) {
  for (TBlock* at = block->Parent; at && at != owner; at = at->Parent)
    if (at->DynVarsReal && at->DynVarsReal->FindReal(name)) return true;
  return false;
}

}  // namespace

TSelectionGroupHolder* TMacroBlock::SelectionGroups() {
  if (!SelectionGroupStore) {
    SelectionGroupStore = new TSelectionGroupHolder();
    OwnedObjects.push_back(SelectionGroupStore);
  }
  return SelectionGroupStore;
}

void TMacroBlock::SelectGroupByName(const std::string& name, bool select) {
  if (SelectionGroupStore) SelectionGroupStore->SelectByName(this, name, select);
}

void TMacroBlock::SelectGroupByNumber(int32_t runtimeId, bool select) {
  if (SelectionGroupStore) SelectionGroupStore->SelectByNumber(this, runtimeId, select);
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

int32_t TMacroBlock::EnumExternalDynVars(TBlock* block, const TDynVarEnumCallbacks& callbacks,
                                         void* user) {
  if (!block) return 0;
  int32_t count = 0;
  for (TBlock* owner = block->Parent; owner; owner = owner->Parent) {
    TDVRealContainer* container = owner->DynVarsReal;
    if (!container) continue;
    // A callback may create or delete variables: the walk runs over a copy
    // and offers only variables that are still in the container.
    const std::vector<TDVElement*> elements = container->Elements;
    for (TDVElement* element : elements) {
      if (owner->DynVarsReal != container) break;
      if (!IsDynVarObject(element) || element->Container != container) continue;
      if (IsReservedDynVar(element)) continue;
      const std::string& name = element->NameUtf8();
      if (!name.empty() && name[0] == '$') continue;
      if (DynVarHiddenBelow(block, owner, name)) continue;
      if (OfferDynVarToCallbacks(static_cast<TDVReal*>(element), owner, callbacks, user)) ++count;
    }
  }
  return count;
}
