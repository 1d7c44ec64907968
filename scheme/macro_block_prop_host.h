#pragma once
// What the subsystem properties dialog needs of higher layers: program
// options, the undo history, the subsystem window, the models' resize and
// rename calls, the picture editor. The model and compilation pages are
// the engine's frames the form embeds (TMacroBlockModelPageCalls); the
// text rectangle goes through the block dialogs' look hooks
// (block_look_edit_hooks.h). The program installs an implementation;
// every operation has a harmless default, so without one the dialog edits
// a subsystem that has no window and no undo.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/e_rect.h"

class TBlock;
class TGraphContainer;
class TMacroBlock;
class TSysWinForm;

// One undo step of the dialog: made before anything is applied (it stores
// the state before), told when everything is applied.
class TSubsystemEditUndo {
 public:
  virtual ~TSubsystemEditUndo();
  virtual void SaveAfter() = 0;
};

class TMacroBlockPropHost {
 public:
  virtual ~TMacroBlockPropHost();

  // --- Program options ---
  virtual bool PreventDangerousScales() { return true; }
  virtual bool LayerMode() { return true; }
  virtual bool ObjectIdMode() { return false; }
  virtual bool SubsystemModelMode() { return true; }
  virtual bool HelpAvailable() { return false; }
  virtual void OpenHelpTopic(const std::string& topic) {}

  // --- Undo (kind 3 edit of a block, made for the parent) ---
  virtual bool UndoEnabled() { return false; }
  virtual std::unique_ptr<TSubsystemEditUndo> BeginEditUndo(TMacroBlock* parent,
                                                            TMacroBlock* subsystem,
                                                            const std::string& oldName,
                                                            int32_t shiftX, int32_t shiftY) {
    return nullptr;
  }
  virtual void AddUndo(std::unique_ptr<TSubsystemEditUndo> record) {}

  // --- The subsystem's window and the main window ---
  virtual void DropRefreshTimer(TSysWinForm* window) {}
  virtual void ArmRefreshTimer(TSysWinForm* window) {}
  // Refills the zoom list and sets the zoom to "100".
  virtual void ResetZoom(TSysWinForm* window) {}
  virtual void UpdateEditable(TSysWinForm* window) {}
  virtual void RefreshLayerWindow() {}
  virtual void ViewportsBlockChanged(TBlock* block) {}
  virtual void CompileModelsIfNeeded() {}

  // --- Model calls ---
  // The model checks the rectangle at the block's position with the
  // dialog's model size (drawn by the model: resize, else resize of the
  // rectangle), then hears of the resize from `oldRect`.
  virtual void CheckResize(TBlock* block, bool modelDrawn, int32_t width, int32_t height,
                           const TERect& oldRect) {}
  virtual void CallRename(TBlock* block, const std::string& oldName) {}

  // --- Pictures ---
  virtual TGraphContainer* NewPicture() { return nullptr; }
  // The picture editor on the copy; false when it has no items afterwards.
  virtual bool EditPicture(TGraphContainer* picture, TBlock* block, const std::string& caption) {
    return true;
  }
  virtual void SetPictureAngleScale(TGraphContainer* picture, double angle, double scale) {}
};

// The installed host (not owned); null restores the defaults.
TMacroBlockPropHost* InstallMacroBlockPropHost(TMacroBlockPropHost* host);
// Never null.
TMacroBlockPropHost& MacroBlockPropHost();
