#pragma once
// What a subsystem's editor settings, window arrangement and class views
// need of the editor window and the main window, which belong to higher
// layers; the editor installs the hooks. Every operation has a harmless
// default, so without them nothing is shown or refitted.

#include <QString>

#include <cstdint>

class TConnection;
class TMacroBlock;
class TSysWinForm;
class TTranslTextList;
struct TBlockTranslation;

class TSubsystemEditorHooks {
 public:
  virtual ~TSubsystemEditorHooks();
  // Sets the window's zoom (percent) and then its scroll position.
  virtual void SetZoom(TSysWinForm* window, double percent, int32_t scrollX, int32_t scrollY) {}
  // Refills the window's zoom box with the percents up to `largest`.
  virtual void FillZoomList(TSysWinForm* window, int32_t largest) {}
  // The option that fits the zoom to the largest allowed one.
  virtual bool FitZoomToLargest() { return false; }
  // The edit, calculation and start/stop buttons by the program's
  // permission options, and the main-window button's hint.
  virtual void UpdateRunButtons(TSysWinForm* window) {}
  // The main window's entry of the registered window shows the caption.
  virtual void UpdateRegisteredCaption(TSysWinForm* window, const QString& caption) {}
  // Copies the page style of the print layout (the editor keeps it).
  virtual void CopyPrintLayout(TMacroBlock* to, TMacroBlock* from) {}
  // The layer window re-reads the active subsystem window.
  virtual void RefreshLayerWindow() {}
};

// The installed hooks (not owned); null restores the defaults.
TSubsystemEditorHooks* InstallSubsystemEditorHooks(TSubsystemEditorHooks* hooks);
// Never null: the installed hooks or the defaults.
TSubsystemEditorHooks& SubsystemEditorHooks();
