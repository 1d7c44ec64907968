#pragma once
// The print preview: the program's print dialog. It shows the sheets of one
// subsystem as they will come out of the printer, switches between the
// open subsystem windows, zooms, switches the orientation and the use of
// the print zone, opens the print settings, scheme size and page-count
// dialogs, and prints. Every change goes straight into the subsystem's
// print layout.

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <memory>

#include "editor/page_drawing.h"

class QComboBox;
class QPainter;
class QScrollArea;
class QToolButton;
class TMacroBlock;

class TPrintPreviewForm : public QDialog {
 public:
  explicit TPrintPreviewForm(QWidget* owner = nullptr);
  ~TPrintPreviewForm() override;

  QComboBox* CB_System = nullptr;
  QComboBox* CB_Zoom = nullptr;
  QToolButton* TB_PrintSettings = nullptr;
  QToolButton* TB_PrintSize = nullptr;
  QToolButton* TB_Pages = nullptr;
  QToolButton* TB_UsePrintZone = nullptr;
  QToolButton* TB_Portrait = nullptr;
  QToolButton* TB_Landscape = nullptr;
  QToolButton* TB_Print = nullptr;
  QWidget* PaintBox2 = nullptr;  // the rulers' strip, holding the scroll box
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* PaintBox1 = nullptr;  // the page images

  // The printer the preview plans for and prints on: the program's printer
  // (so the printer setup's choice holds here), or, when none is
  // installed, one of the window's own.
  std::unique_ptr<QPrinter> OwnPrinter;
  QPrinter& Printer;
  // The subsystem shown, the printer snapshot and the page plan.
  TPageDrawing Drawing;
  // The subsystem the caller asked for; forgotten once used.
  TMacroBlock* AskedSystem = nullptr;
  bool Ready = false;
  double Zoom = 0.5;
  int32_t Gap = 10;
  double Ratio = 1.0;  // screen pixels per printer pixel
  // Page images in screen pixels at the present zoom.
  int32_t PageWidth = 0, PageHeight = 0;
  int32_t PrintableWidth = 0, PrintableHeight = 0;
  int32_t PrintableLeft = 0, PrintableTop = 0;
  bool PagesAcross = true;  // the page-count dialog's last direction
  QString SavedCaption;
  // Rulers: the bands' shown edges (strip pixels; -100 when out of view),
  // their ends in page-image pixels, and the drag.
  int32_t BandLeft = -100, BandRight = -100, BandTop = -100, BandBottom = -100;
  int32_t BandStartX = 0, BandEndX = 0, BandStartY = 0, BandEndY = 0;
  int32_t RulerMode = 0;
  int32_t RulerDragStart = 0, RulerDragLatest = 0;

  TMacroBlock* System() const { return Drawing.System; }

  void FormShow();
  // Rebuilds the subsystem list, chooses the subsystem and updates.
  void FormActivate();
  void CB_SystemChange();
  void CB_ZoomClick();
  void CB_ZoomKeyPress();
  void UpdatePreview();
  void ComputePagePlan();
  void SetPageCount(bool across, int32_t count);
  void SetPreviewZoom(const QString& text);
  // The list entry whose window shows `system`, or -1.
  int32_t SystemItemIndex(TMacroBlock* system) const;
  void TB_PrintSettingsClick();
  void TB_PrintSizeClick();
  void TB_PagesClick();
  void TB_UsePrintZoneClick();
  void TB_PortraitClick();
  void TB_LandscapeClick();
  void TB_PrintClick();
  // Paints the page images meeting `visible` (PaintBox1 coordinates).
  void PaintBox1Paint(QPainter& canvas, const QRect& visible);
  void PaintBox2Paint(QPainter& canvas);
  // 0 nothing, 1 left edge, 2 horizontal band, 3 right edge, 4 top edge,
  // 5 bottom edge, 6 vertical band.
  int32_t RulerHitTest(const QPoint& at) const;
  void PaintBox2MouseDown(Qt::MouseButton button, const QPoint& at);
  void PaintBox2MouseMove(const QPoint& at);
  void PaintBox2MouseUp(const QPoint& at);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetOrientationFromLayout();
  // The subsystem of the main window's active registered window.
  TMacroBlock* ActiveWindowSubsystem() const;
  // The caption of the program's main window (the printed document's title).
  QString MainWindowCaption() const;
};

// The preview shown modally for `system` (null: the active window's); with
// no printer installed it prints to Qt's PDF output.
void ExecutePrintPreview(TMacroBlock* system);
