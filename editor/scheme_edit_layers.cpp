// The layer operations of a scheme window on its subsystem
// (TSchemeEditCommands): each records its undo step, marks the scheme
// modified and has the layer window show the new state.

#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "interface_texts/general_words.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"

namespace {

// Only the ends are trimmed, inner spaces stay: "  Top  walls " becomes "Top  walls". A name of
// blanks becomes empty and is not refused here.
std::string TrimmedLayerName(const std::string& name) {
  return QString::fromUtf8(name.data(), qsizetype(name.size())).trimmed().toUtf8().toStdString();
}

std::string NumberedLayerWord(TGeneralWord word, size_t number) {
  return (GeneralWord(word) + QLatin1Char(' ') + QString::number(qulonglong(number)))
      .toUtf8()
      .toStdString();
}

}  // namespace

void TSchemeEditCommands::SetSelectionLayer(int32_t layerId) {
  if (!system_) return;
  // Recorded before the loops, which overwrite the old layer ids. The new id is passed along
  // because this record has no second step afterwards.
  if (SysUndoHolder().Enabled()) UndoSetLayerId(layerId);
  for (TBlock* b = system_->FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->LayerId = layerId;
  for (TConnection* c = system_->FirstConn; c; c = c->Next)
    if (c->Selected == 1) c->LayerId = layerId;
  // Reported as an order change: the objects moved to another layer, while the list of layers is
  // the same.
  Modified(ckOrderChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::AddLayer() {
  if (!system_) return;
  // Read once, so that the records before and after the change are either both made or both
  // skipped. The other layer commands with this local do the same.
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  // Numbered by the count even when that name is taken: the user renames.
  system_->AddLayer(NumberedLayerWord(gwNewLayerName, system_->Layers.size() + 1), false, 0);
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::MergeLayers(const int32_t* ids, int32_t count, int32_t targetId) {
  // The target must exist before anything is deleted, because the objects of the merged layers end
  // up there.
  if (!system_ || !system_->FindLayerById(targetId)) return;
  ResetSelectionState();
  if (SysUndoHolder().Enabled()) UndoCompressLayers(targetId, ids, count);
  // A null list deletes nothing, and the target is skipped if listed. The lookup runs anew for
  // each entry, so with ids 2, 3, 2 and target 3 layer 2 is deleted once and its repeat is no
  // longer found.
  for (int32_t i = 0; ids && i < count; ++i)
    if (ids[i] != targetId && system_->FindLayerById(ids[i])) system_->DeleteLayer(ids[i]);
  // Has to follow the deletions: only then do objects carry ids that no layer has, which is what
  // this call settles on the target.
  system_->FixUnknownLayers(targetId);
  if (SysUndoHolder().Enabled()) UndoCompressLayersAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

bool TSchemeEditCommands::MoveLayers(int32_t first, int32_t last, int32_t position) {
  if (!system_) return false;
  // With four layers and the range 1..2, only positions 0 and 3 move anything: 1 and 2 lie inside
  // the range, and 4 is past the end.
  if (position >= first && position <= last) return false;
  const int32_t n = system_->LayerCount();
  if (first < 0 || last < first || last >= n || position < 0 || position >= n) return false;
  // Reached only after all checks, so a refused move keeps the user's selection.
  ResetSelectionState();
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  system_->MoveLayerRange(first, last, position);
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
  return true;
}

void TSchemeEditCommands::RenameLayer(int32_t layerId, const std::string& name) {
  if (!system_) return;
  TLayer* layer = system_->FindLayerById(layerId);
  // An unknown id returns before the undo record, so no empty step is left behind.
  if (!layer) return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  layer->Name.SetUtf8(TrimmedLayerName(name));
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::MoveLayerConfig(int32_t index, int32_t newIndex) {
  if (!system_ || index < 0 || index >= int32_t(system_->LayerConfigs.size()) || newIndex < 0)
    return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  system_->MoveLayerConfig(index, newIndex);
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::AddLayerConfig() {
  if (!system_) return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  // A copy of the current configuration as it stands now (its order, marks
  // and current layer), which the new one then takes over from.
  if (system_->CurrentConfig >= 0) system_->SaveLayerConfig(-1);
  // The number is the count before the new one is added: with two configurations the name ends in
  // 2, whereas AddLayer with two layers ends in 3.
  system_->AddLayerConfig(NumberedLayerWord(gwNewLayerConfigName, system_->LayerConfigs.size()),
                          system_->CurrentConfig);
  // Sent between the two undo records, so whatever it changes belongs to the state after.
  system_->NotifyLayerConfigChange(true);
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::DeleteLayerConfig(int32_t index) {
  if (!system_ || index < 0 || index >= int32_t(system_->LayerConfigs.size())) return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  system_->DeleteLayerConfig(index);
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

void TSchemeEditCommands::RenameLayerConfig(int32_t index, const std::string& name) {
  if (!system_ || index < 0 || index >= int32_t(system_->LayerConfigs.size())) return;
  const bool undo = SysUndoHolder().Enabled();
  if (undo) UndoLayerDataBefore();
  system_->LayerConfigs[size_t(index)]->Name.SetUtf8(TrimmedLayerName(name));
  if (undo) UndoLayerDataAfter();
  Modified(ckLayersChanged);
  host_.RefreshLayerWindow();
}

bool TSchemeEditCommands::ChangeLayerData(const std::function<bool(TMacroBlock&)>& change) {
  // The callback must not be empty, since calling an empty std::function throws. It is not called
  // without a subsystem, and when it reports no change the layer window is left alone.
  if (!system_ || !change(*system_)) return false;
  host_.RefreshLayerWindow();
  return true;
}

std::vector<TLayerMenuEntry> TSchemeEditCommands::LayerMenuEntries() {
  std::vector<TLayerMenuEntry> entries;
  // Without a current configuration the list is quite empty, with no separator either.
  if (!system_ || !system_->HasCurrentConfiguration()) return entries;
  int32_t common = 0;
  bool anySelected = false;
  for (TBlock* b = system_->FirstChild; b && !anySelected; b = b->Next) anySelected = b->Selected == 1;
  for (TConnection* c = system_->FirstConn; c && !anySelected; c = c->Next)
    anySelected = c->Selected == 1;
  // The common layer is meaningful only when this is true: something is selected and all of it
  // lies in one layer.
  const bool oneLayer = anySelected && system_->SelectionLayer(&common);
  const int32_t n = system_->LayerCount();
  // Two passes over the same positions keep the configuration's order within each group: A
  // editable, B not, C editable gives A, C, separator, B.
  auto add = [&](bool editable) {
    for (int32_t pos = 0; pos < n; ++pos) {
      if ((system_->ConfigLayerState(pos) == lmEditable) != editable) continue;
      TLayerMenuEntry entry;
      entry.LayerId = system_->ConfigLayerId(pos);
      system_->FindLayerName(entry.LayerId, &entry.Caption);
      // An entry below the separator is never checked, even when the whole selection lies in that
      // layer.
      entry.Checked = editable && oneLayer && entry.LayerId == common;
      entries.push_back(entry);
    }
  };
  add(true);
  TLayerMenuEntry separator;
  separator.Separator = true;
  // Added even when one of the groups is empty, so callers can count on exactly one separator in a
  // filled list.
  entries.push_back(separator);
  add(false);
  return entries;
}

void TSchemeEditCommands::ResetSelectionState() {
  // Callers check system_ first; it is used here without a test. The window's own selection state
  // is reset only when there is a window and the hooks are installed.
  SelectionFrame = TERect();
  if (system_->Window && SubsystemWindowHooks())
    SubsystemWindowHooks()->ResetSelection(system_->Window);
  system_->DeselectAll();
}
