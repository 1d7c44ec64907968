#pragma once
// TMainFormLayerWindow, the layer window of the main window: made once,
// shown by "Редактор &слоев" (F11) and the tool button, placed by a scheme's
// saved workspace, and told of every change of the active scheme window's
// layers, configurations and classes. The window's handlers of those items
// forward here.

#include <memory>
#include <optional>

#include "scheme_files/workspace_state.h"

class TLayerFormHost;
class TMainForm;

class TMainFormLayerWindow {
 public:
  explicit TMainFormLayerWindow(TMainForm& form);
  ~TMainFormLayerWindow();
  TMainFormLayerWindow(const TMainFormLayerWindow&) = delete;
  TMainFormLayerWindow& operator=(const TMainFormLayerWindow&) = delete;

  // A scheme's saved workspace shows (at its place) or hides the window.
  void PlaceLayerWindow(const TLayerWindowState& state);
  // The layer display shows the active scheme window's layers again.
  void RefreshLayerWindow();

  // "Редактор слоев" from the menu (only while editing is allowed) and the
  // layer window shown (made the first time).
  void M_LayerEditorClick();
  void ShowLayerEditor();

 private:
  TMainForm& form_;
  // What the layer window asks of the main window.
  std::unique_ptr<TLayerFormHost> host_;
  // Where a scheme's workspace put the layer window before it was made.
  std::optional<TLayerWindowState> filePlacement_;
};
