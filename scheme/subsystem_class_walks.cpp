// The class lists of a subsystem tree: the class editor's edits applied to
// every list, and the walks that count, mark and renumber the classes.

#include "scheme/class_edits.h"
#include "scheme/class_filters_list.h"
#include "scheme/class_use_holder.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"

TClassUseHolder::~TClassUseHolder() = default;

void TClassEditApplier::PrepareFilterStates(TClassFilterStates& states) { states.ClearCaches(); }

void TClassEditApplier::ApplyFilterEdits(TClassFilterStates& states) {
  states.Resolve(SchemeClassFilters());
}

namespace {

TMacroBlock* ClassWalkSubsystemOf(TBlock* block) { return dynamic_cast<TMacroBlock*>(block); }

// Brings one configuration list up to date; a list not in use is emptied.
void EditConfigClassList(TMacroBlock& sub, TClassEditApplier& edits, TClassEditUndo* undo,
                         int32_t index, int32_t kind, bool notUsed, TObjectClassList& list) {
  if (notUsed) {
    list.Clear();
    return;
  }
  TObjectClassList before;
  if (undo) before.Assign(&list);
  if (edits.ApplyClassEdits(list) && undo)
    undo->RecordConfigClasses(&sub, index, kind, before, list);
}

// The visible classes (unless all are shown) and the classes of new
// objects (when in use) of the live state (kept only while a fixed
// configuration is current) and of every configuration.
template <typename Op>
void ForEachConfigClassList(TMacroBlock& sub, Op op) {
  auto visit = [&](TConfig& config) {
    if (!config.AllClasses) op(config.ShownClasses);
    if (!config.AllCurrent) op(config.CurrentClasses);
  };
  if (sub.LiveValid) visit(sub.LiveLayers);
  for (TConfig* config : sub.LayerConfigs) visit(*config);
}

// Calls `op` with the subsystem's own class list, those of its blocks and
// those of its connections; a nested subsystem goes to `nested` instead,
// which walks it in turn.
template <typename Op, typename Nested>
void ForEachObjectClassList(TMacroBlock& sub, Op op, Nested nested) {
  op(sub.Classes);
  for (TBlock* child = sub.FirstChild; child; child = child->Next) {
    if (TMacroBlock* inner = ClassWalkSubsystemOf(child))
      nested(*inner);
    else
      op(child->Classes);
  }
  for (TConnection* c = sub.FirstConn; c; c = c->Next) op(c->Classes);
}

}  // namespace

void TMacroBlock::ObjectClasses(TClassEditApplier& edits, TClassEditUndo* undo) {
  edits.PrepareFilterStates(FilterStates);
  if (undo) undo->RecordFilters(this, false);
  TBlock::ObjectClasses(edits, undo);
  edits.ApplyFilterEdits(FilterStates);
  FilterCheck.Invalidate();
  if (undo) undo->RecordFilters(this, true);
  auto editConfig = [&](TConfig& config, int32_t index) {
    EditConfigClassList(*this, edits, undo, index, 1, config.AllClasses, config.ShownClasses);
    EditConfigClassList(*this, edits, undo, index, 0, config.AllCurrent, config.CurrentClasses);
  };
  if (LiveValid) editConfig(LiveLayers, -1);
  for (size_t i = 0; i < LayerConfigs.size(); ++i)
    editConfig(*LayerConfigs[i], static_cast<int32_t>(i));
  for (TBlock* child = FirstChild; child; child = child->Next) child->ObjectClasses(edits, undo);
  for (TConnection* c = FirstConn; c; c = c->Next) {
    TObjectClassList before;
    if (undo) before.Assign(&c->Classes);
    if (edits.ApplyClassEdits(c->Classes) && undo) undo->RecordConnection(c, before, c->Classes);
  }
}

void TMacroBlock::CountClassUses(TClassUseHolder& holder) {
  ForEachObjectClassList(*this, [&](TObjectClassList& list) { holder.CountUses(list); },
                         [&](TMacroBlock& inner) { inner.CountClassUses(holder); });
}

void TMacroBlock::MarkUsedClasses(TClassUseHolder& holder) {
  auto mark = [&](TObjectClassList& list) { holder.MarkUsed(list); };
  ForEachObjectClassList(*this, mark, [&](TMacroBlock& inner) { inner.MarkUsedClasses(holder); });
  ForEachConfigClassList(*this, mark);
}

void TMacroBlock::RenumberClasses(TClassUseHolder& holder) {
  auto renumber = [&](TObjectClassList& list) { holder.Renumber(list); };
  ForEachObjectClassList(*this, renumber,
                         [&](TMacroBlock& inner) { inner.RenumberClasses(holder); });
  ForEachConfigClassList(*this, renumber);
}

void TMacroBlock::MarkUsedClassesOfSelection(TClassUseHolder& holder) {
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (child->Selected != 1) continue;
    if (TMacroBlock* sub = ClassWalkSubsystemOf(child))
      sub->MarkUsedClasses(holder);
    else
      holder.MarkUsed(child->Classes);
  }
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->Selected == 1) holder.MarkUsed(c->Classes);
}
