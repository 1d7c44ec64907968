#pragma once
// TBlockPanelHelper: a small window area that a model attaches to its block
// and that the scheme window of the block's subsystem shows above the
// scheme, in a frame (TBlockHelperFrame) with an optional 3D border, a
// caption bar with the model's caption and a close button; the user moves
// and sizes it with the mouse. The model draws in the panel area when
// called in mode 29 (ZPX_BFM_BLOCKPANEL) or places controls of its own on
// it.
//
// The panel keeps its position in scheme units (its size too when
// scalable, else in pixels), so its frame follows zoom and scrolling. It is
// listed in its subsystem's panel list from creation to destruction.
// When its block goes, the panel loses its frame and never calls a model
// again.

#include <QPainter>

#include <cstdint>

#include "foundation/dual_string.h"
#include "helper_objects/helper_object.h"
#include "helper_objects/panel_frame_geometry.h"
#include "model_api/zpx_event_records.h"
#include "scheme/subsystem_panels_menus.h"

class TBlock;
class TBlockPanelFrameLink;
class TMacroBlock;

// The flag word of a panel (creation argument and property 11).
enum : uint32_t {
  bpfBorder = 1,           // 3D border; caption bar and close button possible
  bpfScalable = 2,         // width and height in scheme units
  bpfSizeable = 4,
  bpfMoveable = 8,         // by the caption bar
  bpfNoCloseButton = 16,
  bpfHidden = 32,
  bpfCaptionBar = 64,
  bpfInnerPaintBox = 128,  // a paint box "IntPB" the model paints (operation 4)
};

// The operations of mode 29.
enum : int32_t {
  bpoCreated = 0,
  bpoClosing = 1,
  bpoResized = 2,
  bpoMoved = 3,
  bpoPaint = 4,
};

class TBlockPanelHelper : public THelperObject, public TBlockPanel {
 public:
  // `caption` UTF-8 or null. A block inside a subsystem enters the panel in
  // the subsystem's list; a visible panel opens its frame when the
  // subsystem's window is open.
  TBlockPanelHelper(TBlock* block, int32_t order, int32_t left, int32_t top, int32_t width,
                    int32_t height, uint32_t flags, const char* caption);
  // The frame goes without a closing call; the panel leaves the list.
  ~TBlockPanelHelper() override;

  int32_t TypeCode() const override { return hocBlockPanel; }
  // 0 Visible, 1-4 PWidth, PHeight, PLeft, PTop, 5/6 panel-area width and
  // height, 7-10 minimum and maximum panel-area width and height, 11 the
  // flag word.
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // Id 12: the caption (null sets an empty one).
  const char* GetStr(int32_t id, int32_t index) override;
  void SetStr(int32_t id, int32_t index, const char* text) override;
  void BlockDeleted(TBlock* block) override;
  // A panel with a frame goes on the main thread only: asked for elsewhere,
  // its deletion waits for the main thread.
  bool CanDeleteNow() override;
  TBlock* PanelBlock() const override { return block_; }

  // Fills the description; 0 when `servSize` does not reach CaptionA.
  int32_t GetDescr(ZPX_PANDESCRIPTION* record);
  // Calls the block's model in mode 29 with the operation and a fresh
  // description, under the scheme lock; `canvas` (may be null) is the
  // drawing canvas of the call. False when no model was called.
  bool CallModel(int32_t operation, QPainter* canvas);
  // Stores the bounds of the frame after the user moved or sized it: the
  // position when Moveable, the size when Sizeable (scheme units when
  // Scalable, else the pixel size), under the scheme lock.
  void StoreFrameBounds(int32_t left, int32_t top, int32_t schemeWidth, int32_t schemeHeight,
                        int32_t pixelWidth, int32_t pixelHeight);

  // The frame that shows the panel (set and cleared by the frame).
  TBlockPanelFrameLink* Frame() const { return frame_; }
  void SetFrame(TBlockPanelFrameLink* frame) { frame_ = frame; }
  TMacroBlock* Subsystem() const { return subsystem_; }
  TDualString& Caption() { return caption_; }
  uint32_t FlagWord() const;
  TPanelAreaLimits Limits() const { return limits_; }
  // From the frame when one exists, else from the layout of PWidth and
  // PHeight.
  int32_t PanelAreaWidth();
  int32_t PanelAreaHeight();

  int32_t Order = 0;
  int32_t PLeft = 0;
  int32_t PTop = 0;
  int32_t PWidth = 0;
  int32_t PHeight = 0;
  bool Scalable = false;
  bool Border = false;
  bool Sizeable = false;
  bool Moveable = false;
  bool CloseButton = true;
  bool Visible = true;
  bool CaptionBar = false;
  bool InnerPaintBox = false;

 private:
  void ApplyFlags(uint32_t flags);
  void InitLimits();
  void SetVisible(bool visible);
  // The subsystem's window shows the panel (nothing without one).
  void OpenFrame();
  // The window places the frame again from the stored values.
  void ReplaceFrame();
  // The frame takes the flags, caption and limits again (or the limits).
  void RefreshFrame();
  void RefreshFrameLimits();
  // The frame goes; with `tell` the model hears operation 1.
  void DropFrame(bool tell);
  void ChangeAreaWidthTo(int32_t width);
  void ChangeAreaHeightTo(int32_t height);

  TBlock* block_ = nullptr;
  TMacroBlock* subsystem_ = nullptr;
  TBlockPanelFrameLink* frame_ = nullptr;
  TPanelAreaLimits limits_;
  TDualString caption_;
};
