// Layers and layer configurations of subsystems as models read and change
// them: names and ids, the current configuration, a layer's state and
// place in a configuration, new layers, and the layer of a block or a
// connection. Every refusal is silent and gives the failure result.

#include <QString>

#include <cstdint>
#include <string>

#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "service_api/app_service_host.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The entry check of the layer services. The downcast holds because only the Subsystem kind is
// accepted, and callers must handle a null result.
TMacroBlock* LayerSubsystem(void* handle) {
  return static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
}

// A negative index names the current configuration.
TConfig* LayerConfigArg(TMacroBlock* sub, int32_t index) {
  // Null is passed through, so calls can be nested as LayerConfigArg(LayerSubsystem(handle),
  // index), and a non-null result also proves that `sub` is not null. With three configurations, 0
  // to 2 are found, 3 gives null and -1 gives the current one.
  if (!sub) return nullptr;
  if (index < 0) return sub->CurrentLayerConfig();
  if (index >= static_cast<int32_t>(sub->LayerConfigs.size())) return nullptr;
  return sub->LayerConfigs[static_cast<size_t>(index)];
}

// The subsystem shows a changed layer state: later on the main thread while
// the calculation runs, at once otherwise.
void RedrawLayers(TMacroBlock* sub) {
  if (EngineHost()->CalcIsRunning())
    SyncActions().Add(new TSyncRefreshWindow(sub, nullptr, 0, 0, 0), true);
  else
    sub->RepaintWindows(false);
}

// Makes configuration `index` current and tells whoever follows it.
void SwitchToLayerConfig(TMacroBlock* sub, int32_t index, bool byName) {
  // The switch itself happens at once in either case; only the way others learn of it depends on
  // whether the calculation runs. `index` must already be valid and not negative, because the
  // configuration found with it is dereferenced below without a test. Both callers see to that.
  sub->SwitchLayerConfig(index);
  // During the calculation the repaint and the notices are not made from here: one queued action
  // carries the name and the index, and the return skips the direct calls. `byName` has no effect
  // on this path.
  if (EngineHost()->CalcIsRunning()) {
    TConfig* config = LayerConfigArg(sub, index);
    SyncActions().Add(new TSetLayerConfig(sub, config->Name.GetUtf8(), index), true);
    return;
  }
  sub->RepaintWindows(false);
  sub->NotifyLayerConfigChange(true);
  sub->PropagateLayerConfig(false, nullptr, nullptr);
  if (byName && sub->Window) SubsystemEditorHooks().RefreshLayerWindow();
}

// Compares names with the blanks at both ends removed, so " Main " finds "Main"; case matters.
// With duplicate names the first configuration in the list wins. Making the already current
// configuration current again still repeats the notices.
int32_t SetCurLayerConfigByName(void* subsystem, const QString& name) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  if (!sub) return 0;
  const QString wanted = name.trimmed();
  for (size_t i = 0; i < sub->LayerConfigs.size(); ++i) {
    if (sub->LayerConfigs[i]->Name.GetUnicode().trimmed() != wanted) continue;
    SwitchToLayerConfig(sub, static_cast<int32_t>(i), true);
    return 1;
  }
  return 0;
}

// Gives -1 both for a refused subsystem and for a name that no layer has.
int32_t LayerIdByName(void* subsystem, const std::string& name) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  if (!sub) return -1;
  TLayer* layer = sub->FindLayerByName(name);
  return layer ? layer->Id : -1;
}

// A name already in use is refused with -1 rather than answered with the existing layer's id, so a
// caller that wants either must ask for the id first.
int32_t AddNamedLayer(void* subsystem, const std::string& name) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  if (!sub || sub->FindLayerByName(name)) return -1;
  return sub->AddLayer(name, false, 0);
}

TLayer* LayerById(void* subsystem, int32_t id) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  return sub ? sub->FindLayerById(id) : nullptr;
}

}  // namespace

extern "C" {

// A negative index gives the name of the current configuration, through LayerConfigArg.
const char* ZPX_CALL zpxGetLayerConfigNameA(void* subsystem, int32_t config) {
  TConfig* found = LayerConfigArg(LayerSubsystem(subsystem), config);
  return found ? found->Name.Utf8Chars() : nullptr;
}

const ZPX_WCHAR* ZPX_CALL zpxGetLayerConfigNameW(void* subsystem, int32_t config) {
  TConfig* found = LayerConfigArg(LayerSubsystem(subsystem), config);
  return found ? found->Name.WideChars() : nullptr;
}

// Reading an id can change the scheme: TransId 0 means that none has been given yet, so the first
// request assigns one and marks the scheme modified. Later requests return the same number.
int32_t ZPX_CALL zpxGetLayerConfigId(void* subsystem, int32_t config) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  // Here a negative index is not the current configuration; it gives 0 before LayerConfigArg could
  // take it that way.
  if (config < 0) return 0;
  TConfig* found = LayerConfigArg(sub, config);
  if (!found) return 0;
  if (found->TransId == 0) {
    found->TransId = sub->NextLayerTransId();
    AppServiceHost().SetSchemeModified();
  }
  return found->TransId;
}

int32_t ZPX_CALL zpxGetLayerConfigNumById(void* subsystem, int32_t id) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  // Id 0 is what a configuration holds before it gets an id, so it is refused here instead of
  // matching the first such configuration. An id that is simply not found gives -1.
  if (!sub || id == 0) return 0;
  for (size_t i = 0; i < sub->LayerConfigs.size(); ++i)
    if (sub->LayerConfigs[i]->TransId == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t ZPX_CALL zpxSetCurLayerConfig(void* subsystem, int32_t config) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  // A negative index is refused because "the current one" would be no change and
  // SwitchToLayerConfig needs a real position. The test also covers a null `sub`.
  if (config < 0 || !LayerConfigArg(sub, config)) return 0;
  SwitchToLayerConfig(sub, config, false);
  return 1;
}

int32_t ZPX_CALL zpxSetCurLayerConfigByNameA(void* subsystem, const char* name) {
  return SetCurLayerConfigByName(subsystem, ModelTextA(name));
}

int32_t ZPX_CALL zpxSetCurLayerConfigByNameW(void* subsystem, const ZPX_WCHAR* name) {
  return SetCurLayerConfigByName(subsystem, ModelTextW(name));
}

const char* ZPX_CALL zpxGetLayerNameA(void* subsystem, int32_t layer) {
  TLayer* found = LayerById(subsystem, layer);
  return found ? found->Name.Utf8Chars() : nullptr;
}

const ZPX_WCHAR* ZPX_CALL zpxGetLayerNameW(void* subsystem, int32_t layer) {
  TLayer* found = LayerById(subsystem, layer);
  return found ? found->Name.WideChars() : nullptr;
}

// A null name gives -1 without a search.
int32_t ZPX_CALL zpxGetLayerIdA(void* subsystem, const char* name) {
  return name ? LayerIdByName(subsystem, name) : -1;
}

int32_t ZPX_CALL zpxGetLayerIdW(void* subsystem, const ZPX_WCHAR* name) {
  return name ? LayerIdByName(subsystem, ModelUtf8OfW(name)) : -1;
}

// Unlike the lookup by name, a null name is passed on here as an empty one.
int32_t ZPX_CALL zpxAddLayerA(void* subsystem, const char* name) {
  return AddNamedLayer(subsystem, name ? name : "");
}

int32_t ZPX_CALL zpxAddLayerW(void* subsystem, const ZPX_WCHAR* name) {
  return AddNamedLayer(subsystem, ModelUtf8OfW(name));
}

// `how` selects the move: 0 to the top, 1 to the bottom, 2 before `other`, 3 after `other`. For 0
// and 1 `other` is not used.
int32_t ZPX_CALL zpxSetLayerPosition(void* subsystem, int32_t config, int32_t layer, int32_t how,
                                     int32_t other) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  if (!LayerConfigArg(sub, config)) return 0;
  // The moves take a configuration number and not a pointer, so a negative argument is replaced by
  // CurrentConfig. This is done after the check above, which has also ruled out a null `sub`.
  const int32_t index = config < 0 ? sub->CurrentConfig : config;
  bool moved = false;
  switch (how) {
    case 0: moved = sub->MoveLayerToTop(index, layer); break;
    case 1: moved = sub->MoveLayerToBottom(index, layer); break;
    case 2: moved = sub->MoveLayerBefore(index, layer, other); break;
    case 3: moved = sub->MoveLayerAfter(index, layer, other); break;
    default: return 0;
  }
  // Windows are redrawn only when the order really changed.
  if (!moved) return 0;
  RedrawLayers(sub);
  return 1;
}

int32_t ZPX_CALL zpxGetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t* visible, int32_t* editable, int32_t* current) {
  // The outputs are cleared before any check, so after a refusal the caller reads zeros and not
  // its old values. Each of the three pointers may be null.
  if (visible) *visible = 0;
  if (editable) *editable = 0;
  if (current) *current = 0;
  TConfig* found = LayerConfigArg(LayerSubsystem(subsystem), config);
  if (!found) return 0;
  // Being current is kept apart from having a place in the configuration. It is reported before
  // the position test, so `current` can be 1 while the function returns 0.
  if (current && found->CurrentLayer == layer) *current = 1;
  const int32_t pos = found->PositionOf(layer);
  if (pos < 0) return 0;
  // Marks is indexed by the layer's position in the configuration, not by its id.
  const uint8_t mark = found->Marks[static_cast<size_t>(pos)];
  // An editable layer counts as visible too: lmEditable gives 1 and 1, lmLocked gives 1 and 0, and
  // other marks give 0 and 0.
  if (visible) *visible = mark == lmEditable || mark == lmLocked;
  if (editable) *editable = mark == lmEditable;
  return 1;
}

int32_t ZPX_CALL zpxSetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t visible, int32_t editable, int32_t makeCurrent) {
  TMacroBlock* sub = LayerSubsystem(subsystem);
  TConfig* found = LayerConfigArg(sub, config);
  if (!found) return 0;
  // The current layer is set before the position is known, so it changes even for a layer without
  // a place here, though the result is then 0. A zero `makeCurrent` leaves the current layer as it
  // is.
  if (makeCurrent) found->CurrentLayer = layer;
  // One mark stores both settings, and `editable` wins: visible 0 with editable 1 stores
  // lmEditable, which zpxGetLayerParams reads back as visible.
  const int32_t pos = found->PositionOf(layer);
  if (pos >= 0)
    found->Marks[static_cast<size_t>(pos)] = editable ? lmEditable : visible ? lmLocked : lmHidden;
  // The redraw does not depend on `pos`, since the current layer may have changed without any mark
  // changing.
  RedrawLayers(sub);
  return pos >= 0 ? 1 : 0;
}

// The two negative arguments mean different things: a negative `config` is the current
// configuration, a negative `position` asks for its current layer. A position past the end gives
// -1.
int32_t ZPX_CALL zpxGetLayerIdInConfig(void* subsystem, int32_t config, int32_t position) {
  TConfig* found = LayerConfigArg(LayerSubsystem(subsystem), config);
  if (!found) return -1;
  if (position < 0) return found->CurrentLayer;
  if (position >= static_cast<int32_t>(found->Order.size())) return -1;
  return found->Order[static_cast<size_t>(position)];
}

int32_t ZPX_CALL zpxSetBlockLayer(void* block, int32_t layer) {
  TBlock* found = ServiceBlock(block);
  // Layers are looked up in the subsystem that holds the block, so a block without a parent cannot
  // be given one.
  if (!found || !found->Parent) return 0;
  // Success is reported before the lookup, so keeping the present layer does not require the
  // parent to know it.
  if (found->LayerId == layer) return 1;
  if (!found->Parent->FindLayerById(layer)) return 0;
  found->LayerId = layer;
  return 1;
}

// Follows the same steps as zpxSetBlockLayer, with the connection's own parent as the place where
// the layer must exist.
int32_t ZPX_CALL zpxSetConnLayer(void* connection, int32_t layer) {
  TConnection* found = ServiceConnection(connection);
  if (!found || !found->Parent) return 0;
  if (found->LayerId == layer) return 1;
  if (!found->Parent->FindLayerById(layer)) return 0;
  found->LayerId = layer;
  return 1;
}

}  // extern "C"
