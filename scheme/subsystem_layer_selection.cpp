// Layer configurations and class filters passed along linked subsystems,
// and the cached visibility of a subsystem's objects.

#include "scheme/class_visibility.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"

namespace {

// A subsystem takes the selections of its parent; its selections are
// passed to its parent.
constexpr uint32_t kSelFollowsParent = 0x400000;
constexpr uint32_t kSelLinkedUpward = 0x800000;

TMacroBlock* SelectionSubsystemOf(TBlock* block) { return dynamic_cast<TMacroBlock*>(block); }

// The open window shows the new state: its controls and a full redraw.
void SelectionWindowChanged(TMacroBlock& sub) {
  if (!sub.Window) return;
  if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) {
    hooks->UpdateControls(sub.Window);
    hooks->MarkFullRedraw(sub.Window);
  }
}

}  // namespace

bool TMacroBlock::SelectLayerConfigByName(const std::string& name) {
  int32_t index = -1;
  if (!FindLayerConfigByName(name, &index)) return false;
  SwitchLayerConfig(index);
  NotifyLayerConfigChange(true);
  SelectionWindowChanged(*this);
  return true;
}

void TMacroBlock::PropagateLayerConfig(bool fromAbove, TMacroBlock* skip,
                                       const std::string* name) {
  std::string chosen;
  if (name) {
    chosen = *name;
  } else {
    if (CurrentConfig < 0 || CurrentConfig >= static_cast<int32_t>(LayerConfigs.size())) return;
    chosen = LayerConfigs[static_cast<size_t>(CurrentConfig)]->Name.GetUtf8();
  }
  if (Parent && !fromAbove && (EditorFlags & kSelLinkedUpward)) {
    Parent->SelectLayerConfigByName(chosen);
    Parent->PropagateLayerConfig(false, this, &chosen);
  }
  for (TBlock* child = FirstChild; child; child = child->Next) {
    TMacroBlock* sub = SelectionSubsystemOf(child);
    if (!sub || sub == skip || !(sub->EditorFlags & kSelFollowsParent)) continue;
    // A child without that configuration keeps its own but still passes
    // the name on to its followers.
    sub->SelectLayerConfigByName(chosen);
    sub->PropagateLayerConfig(true, nullptr, &chosen);
  }
}

void TMacroBlock::CopyFilters(TMacroBlock* from) {
  if (!from || from == this) return;
  FilterStates = from->FilterStates;
  FilterCheck.Invalidate();
  SelectionWindowChanged(*this);
}

void TMacroBlock::PropagateFilters(bool fromAbove, TMacroBlock* skip, TMacroBlock* source) {
  if (!source) source = this;
  ResetCachedVisibility(false);
  RepaintWindows(false);
  if (Parent && !fromAbove && (EditorFlags & kSelLinkedUpward)) {
    Parent->CopyFilters(source);
    Parent->PropagateFilters(false, this, source);
  }
  for (TBlock* child = FirstChild; child; child = child->Next) {
    TMacroBlock* sub = SelectionSubsystemOf(child);
    if (!sub || sub == skip || !(sub->EditorFlags & kSelFollowsParent)) continue;
    sub->CopyFilters(source);
    sub->PropagateFilters(true, nullptr, source);
  }
}

void TMacroBlock::ResetCachedVisibility(bool recursive) {
  ClassViewCache.Valid = false;
  FilterCheck.Invalidate();
  if (!recursive) return;
  for (TBlock* child = FirstChild; child; child = child->Next)
    if (TMacroBlock* sub = SelectionSubsystemOf(child)) sub->ResetCachedVisibility(true);
}

void RefreshClassVisibility(TMacroBlock* root) {
  SubsystemEditorHooks().RefreshLayerWindow();
  if (root) root->ResetCachedVisibility(true);
}
