#pragma once
// TBlockHelperFrame: the frame that shows a block panel (TBlockPanelHelper)
// in the scroll box of its subsystem's scheme window. PaintBox1 covers the
// frame and draws the 3D border, the caption bar and the close button;
// MainPanel is the panel area the model draws in (or, with the panel's
// inner-paint-box flag, its paint box "IntPB"). The caption bar moves the
// frame and the border zones size it; the close button hides the panel.
// Every change is reported to the block's model in mode 29 (created,
// closing, resized, moved, paint), and the new position goes back into the
// panel in scheme units.
//
// The scheme window creates the frame (hidden, tracking off), links it with
// SetPanelHelper, makes the created call (CallPanelDraw(bpoCreated)),
// turns tracking on and places it with PlaceFrame.

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

#include "helper_objects/block_panel_frame_link.h"
#include "helper_objects/panel_frame_geometry.h"

class QPainter;
class QWidget;
class TBlockHelperFrameHost;
class TBlockPanelHelper;

class TBlockHelperFrame : public QFrame, public TBlockPanelFrameLink {
 public:
  // `parent`: the window's scroll box; `host`: the window (not owned).
  TBlockHelperFrame(QWidget* parent, TBlockHelperFrameHost* host);
  // The pop-up context is cleared, the model hears operation 1 (once), the
  // panel forgets the frame.
  ~TBlockHelperFrame() override;

  // Links frame and panel and takes the panel's flags, caption and limits;
  // makes or frees the inner paint box; lays the frame out.
  void SetPanelHelper(TBlockPanelHelper* panel);
  // Calls the model of the panel's block in mode 29 (`canvas`: the drawing
  // canvas of the call, for painting). Operations 2 to 4 are dropped before
  // the created call and after the closing call; the closing call is made
  // once.
  void CallPanelDraw(int32_t operation, QPainter* canvas = nullptr);
  // Sets the bounds with tracking off (the window's placement).
  void PlaceFrame(const QRect& bounds);
  void SetTracking(bool on) { tracking_ = on; }
  int32_t HitTest(int32_t x, int32_t y) const;

  TBlockPanelHelper* Panel() const { return panel_; }
  const PanelFrameGeometry& Geometry() const { return geometry_; }
  QWidget* PaintBox1 = nullptr;
  QWidget* MainPanel = nullptr;
  QWidget* InnerPaintBox() const { return innerPaintBox_; }

  // TBlockPanelFrameLink
  void* PanelAreaHandle() override { return MainPanel; }
  int32_t PanelAreaWidth() override;
  int32_t PanelAreaHeight() override;
  void RefreshFromPanel() override;
  void RefreshLimits() override;
  void Close() override;
  void Abandon() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FrameResize();
  void PlaceMainPanel();
  void StorePanelPosition();
  void TakeLimits();
  void PaintBox1Paint(QPainter& painter);
  void Draw3DEdge(QPainter& painter, const QRect& rect, bool sunken);
  void PaintBox1MouseDown(QMouseEvent* event);
  void PaintBox1MouseMove(QMouseEvent* event);
  void PaintBox1MouseUp(QMouseEvent* event);
  void DragMove(const QPoint& at);
  void DragResize(const QPoint& at);
  void ShowZoneCursor(int32_t zone);
  void PaintInnerBox();
  // The frame leaves its panel and goes (after the event in progress).
  void Leave();

  TBlockHelperFrameHost* host_ = nullptr;
  TBlockPanelHelper* panel_ = nullptr;
  QWidget* innerPaintBox_ = nullptr;
  PanelFrameGeometry geometry_;
  TPanelAreaLimits limits_;
  QString caption_;
  int32_t dragMode_ = pfzNone;
  QPoint dragStart_;
  bool closePressed_ = false;
  bool rightPressed_ = false;
  bool createdCallDone_ = false;
  bool closingCallDone_ = false;
  bool tracking_ = false;
  QSize handledSize_{-1, -1};
  int32_t cursorZone_ = -1;
};
