#pragma once
// The log view: an operation's lines drawn newest at the bottom, each with
// a small icon and a style by its kind, a step bar with the status text
// beside it, and an overall bar under everything. The frame owns the log it
// shows (TFrameLogger); the main window writes to it directly and a worker
// hands its log over to it on the main thread. The view follows the end of
// the log while the user has not scrolled more than one and a half lines
// away, and copies the log to the clipboard as text with one tag per kind.

#include <QString>
#include <QWidget>

#include <cstdint>

#include "tools/uninstaller/string_list_logger.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPainter;
class QProgressBar;
class QScrollArea;

namespace uninstaller {

class TLoggerFrame;

class TFrameLogger : public TStringListLogger {
 public:
  bool IsCancelled() override;
  void SetOverallMax(double total) override;
  void SetOverallPosition(double position, double newMax) override;
  void CompleteOverall() override;
  void SetStepMax(double total) override;
  void SetStepPosition(double position, double newMax) override;
  void CompleteStep() override;
  void StartStatusText(bool on, TStatusTextFunc func) override;
  void SetStatusValues(int32_t arg1, int32_t arg2) override;
  void EndStatusText() override;
  bool AddLine(char16_t kind, const QString& text, int32_t mode) override;
  void Reset(bool clearLines) override;
  bool LinesChanged(int32_t count) override;

  // The status text from the two numbers, empty when off or without a
  // text function.
  QString StatusText() const;

  QProgressBar* StepMirror = nullptr;
  QProgressBar* OverallMirror = nullptr;
  TLoggerFrame* Frame = nullptr;

 private:
  void ShowBar(bool overall);
  void ShowStatus();
};

// How a line is drawn.
struct TLogLineStyle {
  int32_t Icon = -1;  // index into the six pictures, -1 none
  bool Bold = false;
  bool Red = false;
  bool Separator = false;
};

class TLoggerFrame : public QWidget {
 public:
  explicit TLoggerFrame(QWidget* owner);
  ~TLoggerFrame() override;

  void MeasureLineHeight();
  // Draws the lines between the two limits from the bottom y0 upwards;
  // answers the width the drawn lines need (at least `width`).
  int32_t DrawLines(QPainter& canvas, int32_t x0, int32_t y0, int32_t top, int32_t bottom, int32_t width);
  void RepaintLog(bool useBitmap);
  // Sizes the paint box for `count` new lines, follows the end and repaints.
  void UpdateLayout(int32_t count);
  void ShowOverallBar(bool show);
  void ShowStepPanel(bool show);
  // The whole log as text, CR LF after every line.
  void ExportText(QString& text) const;
  TLogLineStyle LineStyle(int32_t index) const;

  void PaintBox1Paint(QPainter& canvas, const QRect& area);
  void M_ToClipbrdClick();
  void PopupMenu1Popup();
  void M_SaveToFileClick() {}
  // Scrolls by the wheel's delta within 0 and the range; always handled.
  bool FrameMouseWheel(int32_t wheelDelta);

  QFrame* Panel1;
  QScrollArea* ScrollBox1;
  QWidget* PaintBox1;
  QFrame* Panel2;
  QProgressBar* ProgressBar2;
  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QMenu* PopupMenu1;
  QAction* M_ToClipbrd;
  QAction* M_SaveToFile;

  int32_t LineHeight = -1;
  int32_t MaxPaintHeight = 20000;
  TFrameLogger Logger;
  int32_t LeftMargin = 3;
  bool StopRequested = false;

  static constexpr int32_t kImageWidth = 17;
  static constexpr int32_t kImageHeight = 16;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool following_ = true;
};

}  // namespace uninstaller
