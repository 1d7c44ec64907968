// The scheme window's layer operations and its "Слой" submenu.

#include <QAction>
#include <QMenu>

#include "editor/scheme_edit_commands.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"

// Runs each layer operation through a temporary TSchemeEditCommands on System, does nothing when
// System is null, and then refreshes the window with UpdateControls. M_LayerClick rebuilds the
// submenu from the current layer entries, and a click on one comes back through LayerEntryClick to
// SetSelectionLayer.
void TSysWinForm::SetSelectionLayer(int32_t layerId) {
  if (!System) return;
  TSchemeEditCommands(System).SetSelectionLayer(layerId);
  UpdateControls(true);
}

void TSysWinForm::AddLayer() {
  if (!System) return;
  TSchemeEditCommands(System).AddLayer();
  UpdateControls(false);
}

// The array must hold at least count ids, as pointer and count are passed on as they are.
void TSysWinForm::MergeLayers(const int32_t* ids, int32_t count, int32_t targetId) {
  if (!System) return;
  TSchemeEditCommands(System).MergeLayers(ids, count, targetId);
  UpdateControls(true);
}

// Refreshes only when the command returns true, unlike the other operations here.
void TSysWinForm::MoveLayers(int32_t first, int32_t last, int32_t position) {
  if (!System) return;
  if (TSchemeEditCommands(System).MoveLayers(first, last, position)) UpdateControls(true);
}

void TSysWinForm::RenameLayer(int32_t layerId, const std::string& name) {
  if (!System) return;
  TSchemeEditCommands(System).RenameLayer(layerId, name);
  UpdateControls(false);
}

void TSysWinForm::MoveLayerConfig(int32_t index, int32_t newIndex) {
  if (!System) return;
  TSchemeEditCommands(System).MoveLayerConfig(index, newIndex);
  UpdateControls(false);
}

void TSysWinForm::AddLayerConfig() {
  if (!System) return;
  TSchemeEditCommands(System).AddLayerConfig();
  UpdateControls(false);
}

void TSysWinForm::DeleteLayerConfig(int32_t index) {
  if (!System) return;
  TSchemeEditCommands(System).DeleteLayerConfig(index);
  UpdateControls(false);
}

void TSysWinForm::RenameLayerConfig(int32_t index, const std::string& name) {
  if (!System) return;
  TSchemeEditCommands(System).RenameLayerConfig(index, name);
  UpdateControls(false);
}

void TSysWinForm::M_LayerClick(QMenu* submenu) {
  if (!System || !submenu || !SchemeWindowHost().EnableLayerEdit()) return;
  // The first item is the hidden template that makes the item a submenu.
  const QList<QAction*> items = submenu->actions();
  // actions() returned a copy of the list, so removing actions does not shift the indexes: with
  // four items, 1, 2 and 3 go and 0 stays.
  for (qsizetype i = 1; i < items.size(); ++i) {
    submenu->removeAction(items[i]);
    // removeAction() only detaches the action; the delete frees it and drops its connection.
    delete items[i];
  }
  for (const TLayerMenuEntry& entry : TSchemeEditCommands(System).LayerMenuEntries()) {
    if (entry.Separator) {
      submenu->addSeparator();
      continue;
    }
    QAction* action = submenu->addAction(entry.Caption);
    action->setData(entry.LayerId);
    action->setCheckable(true);
    action->setChecked(entry.Checked);
    const int32_t layerId = entry.LayerId;
    // Both values are captured as they were when the menu was built. Qt toggles a checkable action
    // before it emits triggered, so the action's own state would already be reversed in the
    // handler.
    const bool checked = entry.Checked;
    connect(action, &QAction::triggered, this,
            [this, layerId, checked] { LayerEntryClick(layerId, checked); });
  }
}

void TSysWinForm::LayerEntryClick(int32_t layerId, bool checked) {
  // The checked entry is the layer the whole selection lies on already.
  if (checked) return;
  SetSelectionLayer(layerId);
  UpdateControls(false);
}
