/*
 * Puts a subsystem's blocks and connections back on their recorded layers and restores its layer
 * definitions from binary images. The records hold the subsystem's full name instead of a pointer,
 * so Undo and Redo look it up again and do nothing when it isn't found. After a change the windows
 * are updated and a content change code goes upwards. The merge record is built from the other two
 * and depends on their order.
 */
#include "editor/undo_layer_records.h"

#include <algorithm>
#include <unordered_map>

#include "editor/undo_record_support.h"
#include "editor/undo_store_host.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_files/subsystem_layers_form.h"

namespace {
constexpr int32_t kLayerMembershipCode = 3;
constexpr int32_t kLayerDataCode = 4;
}  // namespace

// ------------------------------------------------------------ membership

TUndoSetLayerId::TUndoSetLayerId(TMacroBlock* subsystem, int32_t newLayer) : NewLayer(newLayer) {
  // A null subsystem leaves the record with an empty path and no objects.
  if (!subsystem) return;
  Path = subsystem->GetFullName();
  // Names and layers are filled in step, so index i of both vectors is the same block. Only a
  // selection mark of exactly 1 counts.
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
    if (b->Selected == 1) {
      BlockNames.push_back(b->NameUtf8());
      BlockLayers.push_back(b->LayerId);
    }
  // Connections are kept by runtime id, again with the layer at the same index.
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Selected == 1) {
      ConnIds.push_back(c->RuntimeId);
      ConnLayers.push_back(c->LayerId);
    }
  BlockCount = static_cast<int32_t>(BlockNames.size());
  ConnCount = static_cast<int32_t>(ConnIds.size());
}

// With blocks A on layer 2 and B on 5 moved to 7, undo gives 2 and 5 back, while redo puts both on
// 7. A block no longer found by name is skipped.
void TUndoSetLayerId::Assign(TMacroBlock* subsystem, bool before) const {
  for (size_t i = 0; i < BlockNames.size(); ++i)
    if (TBlock* b = subsystem->FindBlockByName(BlockNames[i]))
      b->LayerId = before ? BlockLayers[i] : NewLayer;
  // The ids are indexed first so that the connection list is walked once, not once per recorded
  // id.
  std::unordered_map<int32_t, size_t> index;
  for (size_t i = 0; i < ConnIds.size(); ++i) index.emplace(ConnIds[i], i);
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    auto it = index.find(c->RuntimeId);
    if (it != index.end()) c->LayerId = before ? ConnLayers[it->second] : NewLayer;
  }
}

void TUndoSetLayerId::Undo(bool redraw) { Apply(true, redraw); }

void TUndoSetLayerId::Redo(bool redraw) { Apply(false, redraw); }

void TUndoSetLayerId::Apply(bool before, bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  Assign(subsystem, before);
  UpdateUndoWindows(subsystem, redraw, false);
  subsystem->SendContentChangeUpwards(kLayerMembershipCode);
}

// ------------------------------------------------------------ layer data

TUndoChangeLayerData::TUndoChangeLayerData(TMacroBlock* subsystem)
    : Path(subsystem ? subsystem->GetFullName() : std::string()) {}

void TUndoChangeLayerData::SaveBefore(TMacroBlock* subsystem) {
  // The flag stays false for a null subsystem or a failed capture, and Load then refuses to touch
  // the layers.
  HasBefore = subsystem &&
              CaptureUndoImage([&](TBaseIO* s) { return SaveLayersBin(*subsystem, s); }, ImageBefore);
}

void TUndoChangeLayerData::SaveAfter(TMacroBlock* subsystem) {
  HasAfter = subsystem &&
             CaptureUndoImage([&](TBaseIO* s) { return SaveLayersBin(*subsystem, s); }, ImageAfter);
}

bool TUndoChangeLayerData::Load(TMacroBlock* subsystem, bool before) const {
  // Reading starts by removing every layer: without an image they stay.
  if (!(before ? HasBefore : HasAfter)) return false;
  TUndoImageReader reader(before ? ImageBefore : ImageAfter);
  return LoadLayersBin(*subsystem, reader.Stream());
}

void TUndoChangeLayerData::Undo(bool redraw) { Apply(true, redraw); }

void TUndoChangeLayerData::Redo(bool redraw) { Apply(false, redraw); }

void TUndoChangeLayerData::Apply(bool before, bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  Load(subsystem, before);
  UpdateUndoWindows(subsystem, redraw, false);
  UndoStoreHost().RefreshLayerWindow();
  subsystem->SendContentChangeUpwards(kLayerDataCode);
}

// ------------------------------------------------------------ merging

TUndoCompressLayers::TUndoCompressLayers(TMacroBlock* subsystem, int32_t targetLayer,
                                         const int32_t* layerIds, int32_t count)
    : NewLayer(targetLayer) {
  if (!subsystem) return;
  Path = subsystem->GetFullName();
  // With a null `layerIds` both ends of the range are null, and a negative count becomes 0: the
  // range is empty and no object matches.
  const int32_t* end = layerIds ? layerIds + std::max(count, 0) : layerIds;
  auto merged = [&](int32_t id) { return std::find(layerIds, end, id) != end; };
  // TUndoSetLayerId records whatever is selected, so marks left from before would pull in objects
  // of other layers. The former selection is not put back.
  subsystem->DeselectAll();
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
    if (merged(b->LayerId)) b->SetSelected(1);
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (merged(c->LayerId)) c->SetSelected(1);
  // This has to be made while the merged layers' objects are still selected and still carry their
  // old layer ids.
  LayerIds = std::make_unique<TUndoSetLayerId>(subsystem, targetLayer);
  subsystem->DeselectAll();
  LayerData = std::make_unique<TUndoChangeLayerData>(subsystem);
  LayerData->SaveBefore(subsystem);
}

void TUndoCompressLayers::SaveAfter(TMacroBlock* subsystem) {
  if (LayerData) LayerData->SaveAfter(subsystem);
}

void TUndoCompressLayers::Undo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  // The layers come back before the objects are put on them. The inner records get no redraw,
  // since Finish updates the windows once for both.
  if (LayerData) LayerData->Undo(false);
  if (LayerIds) LayerIds->Undo(false);
  Finish(subsystem, redraw);
}

void TUndoCompressLayers::Redo(bool redraw) {
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return;
  // The reverse order of Undo: the objects leave the merged layers before the layer data without
  // them is read.
  if (LayerIds) LayerIds->Redo(false);
  if (LayerData) LayerData->Redo(false);
  Finish(subsystem, redraw);
}

void TUndoCompressLayers::Finish(TMacroBlock* subsystem, bool redraw) {
  // Without a redraw or an open window only the content notice below is sent.
  if (redraw && subsystem->Window) {
    if (SubsystemWindowHooks()) SubsystemWindowHooks()->ResetSelection(subsystem->Window);
    UpdateUndoWindows(subsystem, redraw, false);
    UndoStoreHost().RefreshLayerWindow();
  }
  subsystem->SendContentChangeUpwards(LayerIds ? kLayerMembershipCode : kLayerDataCode);
}
