#pragma once
// What a block's properties dialog needs of the layers above it and of the
// picture library's editors: program options, the model and compilation
// pages (the engine's frames), the text rectangle frame and the picture
// editor, the block size dialog, the undo record of the edit and the
// follow-ups of OK. The shell installs the hooks; without them the dialog
// works on names, type, options and layer alone and its model pages stay
// empty.

#include <QEvent>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/e_rect.h"

class QFont;
class QPainter;
class QRect;
class QWidget;
class TBlock;
class TBlockSimpleDispParams;
class TGraphContainer;
class TMacroBlock;

// The model page (DllPropFrame1) and the compilation page
// (AutoCompPropFrame1) of one dialog, filled from its block.
class TBlockModelPages {
 public:
  virtual ~TBlockModelPages();
  virtual QWidget* ModelFrame() = 0;
  virtual QWidget* CompilationFrame() = 0;
  virtual bool ModelCanDraw() = 0;   // the chosen model draws the block
  virtual bool ModelHasSetup() = 0;  // the chosen model offers a setup
  virtual bool SetupChecked() = 0;   // CB_Setup
  virtual bool AutoCompOn() = 0;     // CB_AutocompOn
  // The compilation page's check before OK (it tells the user why not).
  virtual bool CheckAutoComp() = 0;
  virtual bool ModelChoiceChanged() = 0;
  virtual bool AutoCompSettingsChanged() = 0;
  // The auto-compiled model's module name as chosen now.
  virtual std::string ModuleName() = 0;
  // The page control showed another page: whether compilation is off.
  virtual void SetAutoCompOff(bool off) = 0;
  // OK: the compilation settings, or the model settings (switching
  // compilation off) with the chosen model attached when `attach`, else
  // the model checks its variables.
  virtual void ApplyAutoComp(TBlock* block) = 0;
  virtual void ApplyModel(TBlock* block, bool attach) = 0;
  // Set by the dialog: the mouse or setup boxes changed; the model page
  // asks for the compilation page.
  std::function<void()> OnChanged;
  std::function<void()> OnShowCompilation;
};

// Sent to a dialog's text rectangle frame when the dialog changed the
// parameters the frame edits (their text follows the block's name): the
// frame shows them again.
inline constexpr QEvent::Type kSimpleDispParamsChangedEvent =
    static_cast<QEvent::Type>(QEvent::User + 7);

class TBlockPropFormHooks {
 public:
  virtual ~TBlockPropFormHooks();

  // Program options.
  virtual bool LayersOn() { return true; }
  virtual bool ShowBlockIds() { return false; }
  virtual bool ShowModelSettings() { return true; }
  // "OpenSysWinOnExtInOutCreation" of the main window; setting it also
  // writes it to the settings file.
  virtual bool OpenSysWinOnExtInOutCreation();
  virtual void SetOpenSysWinOnExtInOutCreation(bool on);

  // By default the installed model pages (InstallBlockModelPagesFactory).
  virtual std::unique_ptr<TBlockModelPages> CreateModelPages(QWidget* parent, TBlock* block);
  // The text rectangle's frame over the dialog's parameters (edited in
  // place); null leaves the group empty. By default the installed frame
  // (InstallSimpleDispFrameFactory).
  virtual QWidget* CreateSimpleDispFrame(QWidget* parent, TBlock* block,
                                         TBlockSimpleDispParams* params);
  // The frame's confirmation that the text rectangle replaces the dialog's
  // picture (null: nothing to replace).
  virtual bool ConfirmSimpleDisp(QWidget* owner, TGraphContainer* picture) { return true; }
  virtual void PaintSimpleDispPreview(QPainter& painter, const QRect& box,
                                      TBlockSimpleDispParams* params) {}
  // The picture's width and height at scale 1, and drawing it into `target`.
  virtual void PictureSize(TGraphContainer* picture, int32_t& width, int32_t& height) {
    width = height = 0;
  }
  virtual void DrawPicture(QPainter& painter, TGraphContainer* picture, const QRect& target) {}
  // The picture editor, modal, on the dialog's picture.
  virtual void EditPicture(QWidget* owner, TGraphContainer* picture, TBlock* block,
                           const QString& caption) {}
  // The block size dialog on the model's drawing size; true on OK. By
  // default the installed dialog (InstallModelSizeDialogRunner).
  virtual bool EditModelSize(QWidget* owner, int32_t& width, int32_t& height);
  // The font dialog on a font of the block names; `color` (may be null for
  // a font without an editable colour) takes the chosen colour. True when
  // confirmed. By default the installed dialog (InstallBlockFontDialogRunner).
  virtual bool EditFont(QWidget* owner, QFont& font, uint32_t* color);

  // The undo record of an edit of an existing block: the block before,
  // then after the changes.
  virtual bool UndoEnabled() { return false; }
  virtual void BeginBlockEdit(TBlock* block, const std::string& oldName) {}
  virtual void EndBlockEdit(TBlock* block) {}

  // After the changes: the block measured again (by its model to the
  // model size, else its proposed rectangle adjusted) and told of its old
  // rectangle (`oldRect`, at zoom 1); the window of a subsystem updates
  // its controls; models that need it are compiled; the main window
  // refreshes its tool state.
  virtual void ResizeBlock(TBlock* block, bool byModel, int32_t width, int32_t height,
                           const TERect& oldRect) {}
  virtual void UpdateSubsystemControls(TMacroBlock* subsystem) {}
  virtual void CompileModelsIfNeeded() {}
  virtual void RefreshToolState() {}
  // Opens a help topic ("m_..."); by default through the help topic file.
  virtual void OpenHelp(const std::string& topic);
};

// The engine's model pages and block size dialog, installed on their own
// so that every hooks object offers them (null: none).
using TBlockModelPagesFactory = std::unique_ptr<TBlockModelPages> (*)(QWidget* parent,
                                                                     TBlock* block);
using TModelSizeDialogRunner = bool (*)(QWidget* owner, int32_t& width, int32_t& height);
TBlockModelPagesFactory InstallBlockModelPagesFactory(TBlockModelPagesFactory factory);
TModelSizeDialogRunner InstallModelSizeDialogRunner(TModelSizeDialogRunner runner);
// The picture library's text rectangle frame, installed the same way.
using TSimpleDispFrameFactory = QWidget* (*)(QWidget* parent, TBlock* block,
                                             TBlockSimpleDispParams* params);
TSimpleDispFrameFactory InstallSimpleDispFrameFactory(TSimpleDispFrameFactory factory);
// The picture library's font dialog, installed the same way (the picture
// forms install theirs with their hooks).
using TBlockFontDialogRunner = bool (*)(QWidget* owner, QFont& font, uint32_t* color);
TBlockFontDialogRunner InstallBlockFontDialogRunner(TBlockFontDialogRunner runner);

// The installed hooks (not owned); never null (defaults when none is set).
TBlockPropFormHooks* InstallBlockPropFormHooks(TBlockPropFormHooks* hooks);
TBlockPropFormHooks& BlockPropFormHooks();
