/*
 * Draws an operation's log in a scrolled paint box and keeps two progress bars and a status label
 * in step with the logger's numbers. The logger's progress, status and line calls first let the
 * base class update its fields and then push the result into the frame's widgets; without a frame
 * they stop after the first part. New lines go through UpdateLayout, which sizes the paint box,
 * and the paint event then comes back to DrawLines, which reads Logger.Lines directly. A stop
 * travels the other way: StopRequested is set on the frame and copied into the logger's Cancelled
 * by IsCancelled, AddLine and LinesChanged.
 */
#include "tools/uninstaller/ui/logger_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/wait_cursor.h"
#include "tools/uninstaller/message_boxes.h"
#include "tools/uninstaller/text_keys.h"

namespace uninstaller {

namespace {

QFont LogFont(bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  font.setBold(bold);
  return font;
}

// The frame's image list of the six line pictures, 17 x 16, by index: check
// mark, red cross, warning triangle, information sign, black dot, globe.
const std::array<QPixmap, 6>& ImageList2() {
  // Drawn once, at the first call, and kept for the life of the program. A QPixmap needs the
  // running GUI application, so this must not be called before that exists. The order of the cases
  // is the Icon numbering used in StyleOfKind.
  static const std::array<QPixmap, 6> pictures = [] {
    std::array<QPixmap, 6> list;
    for (int i = 0; i < 6; ++i) {
      QPixmap pixmap(TLoggerFrame::kImageWidth, TLoggerFrame::kImageHeight);
      pixmap.fill(Qt::transparent);
      QPainter p(&pixmap);
      p.setRenderHint(QPainter::Antialiasing);
      switch (i) {
        case 0:
          p.setPen(QPen(QColor(0, 150, 0), 2.5));
          p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(14, 3)}));
          break;
        case 1:
          p.setPen(QPen(QColor(220, 0, 0), 2.5));
          p.drawLine(QPointF(4, 3), QPointF(13, 12));
          p.drawLine(QPointF(13, 3), QPointF(4, 12));
          break;
        case 2:
          p.setPen(QColor(120, 90, 0));
          p.setBrush(QColor(255, 210, 0));
          p.drawPolygon(QPolygonF({QPointF(8.5, 1), QPointF(16, 15), QPointF(1, 15)}));
          p.setPen(QPen(Qt::black, 1.5));
          p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 10));
          p.drawPoint(QPointF(8.5, 12.5));
          break;
        case 3:
          p.setPen(QColor(90, 90, 90));
          p.setBrush(Qt::white);
          p.drawRoundedRect(QRectF(1.5, 0.5, 14, 12), 4, 4);
          p.setPen(QPen(QColor(20, 80, 200), 2));
          p.drawLine(QPointF(8.5, 5), QPointF(8.5, 10));
          p.drawPoint(QPointF(8.5, 2.8));
          break;
        case 4:
          p.setPen(Qt::NoPen);
          p.setBrush(Qt::black);
          p.drawEllipse(QPointF(8.5, 8), 3, 3);
          break;
        case 5:
          p.setPen(QColor(0, 90, 160));
          p.setBrush(QColor(120, 190, 240));
          p.drawEllipse(QPointF(8.5, 8), 6.5, 6.5);
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(QPointF(8.5, 8), 3, 6.5);
          p.drawLine(QPointF(2, 8), QPointF(15, 8));
          break;
      }
      p.end();
      list[static_cast<size_t>(i)] = pixmap;
    }
    return list;
  }();
  return pictures;
}

// The first character of a log line is its kind and is not shown as text. An unknown kind gives
// the default style: plain text without a picture. A new picture needs a case in ImageList2 and a
// larger array there, because DrawLines indexes it with Icon unchecked.
TLogLineStyle StyleOfKind(QChar kind) {
  TLogLineStyle s;
  switch (kind.unicode()) {
    case u'_': s.Icon = 0; break;
    case u'#': s.Icon = 1; s.Bold = true; s.Red = true; break;
    case u'!': s.Icon = 2; break;
    case u':': s.Icon = 3; break;
    case u'@': s.Icon = 4; s.Bold = true; break;
    case u'*': s.Icon = 5; break;
    case u'-': s.Separator = true; break;
    default: break;
  }
  return s;
}

// Kinds without a tag, such as the blank of a continuation line, give an empty string, so
// ExportText can add the result without a test.
const char16_t* ExportPrefix(QChar kind) {
  switch (kind.unicode()) {
    case u'_': return u"[+] ";
    case u'#': return u"[X] ";
    case u'!': return u"[!] ";
    case u':': return u"[i] ";
    case u'@': return u"[>] ";
    case u'*': return u"[D] ";
    default: return u"";
  }
}

// The paint box: painting goes to the frame.
class TLogPaintBox : public QWidget {
 public:
  TLogPaintBox(TLoggerFrame* frame, QWidget* parent) : QWidget(parent), frame_(frame) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter canvas(this);
    frame_->PaintBox1Paint(canvas, event->rect());
  }

 private:
  TLoggerFrame* frame_;
};

// A null bar is skipped, which lets callers pass mirrors that are not set. The position is limited
// to max because QProgressBar ignores a value outside its range: position 12 with max 10 sets 10
// instead of leaving the bar where it was.
void SetBar(QProgressBar* bar, uint32_t max, uint32_t position) {
  if (!bar) return;
  const int m = static_cast<int>(std::min<uint32_t>(max, 2147483647u));
  bar->setRange(0, m);
  bar->setValue(static_cast<int>(std::min(position, max)));
}

}  // namespace

// ---- the frame's log ----

bool TFrameLogger::IsCancelled() {
  // The frame's flag is latched into Cancelled, so the answer does not fall back to false merely
  // because the flag is cleared afterwards. Once the frame is gone, Cancelled alone decides.
  if (Frame && Frame->StopRequested) {
    Cancelled = true;
    return true;
  }
  return Cancelled;
}

// Copies one pair of numbers to the frame's bar and its mirror. An inactive bar is hidden instead,
// and its mirror keeps its last state. An active one is only filled here; making it visible is
// left to SetOverallMax, SetStepMax and LinesChanged.
void TFrameLogger::ShowBar(bool overall) {
  if (!Frame) return;
  if (overall) {
    if (!OverallActive) return Frame->ShowOverallBar(false);
    SetBar(Frame->ProgressBar1, OverallMax, OverallPosition);
    SetBar(OverallMirror, OverallMax, OverallPosition);
  } else {
    if (!StepActive) return Frame->ShowStepPanel(false);
    SetBar(Frame->ProgressBar2, StepMax, StepPosition);
    SetBar(StepMirror, StepMax, StepPosition);
  }
}

void TFrameLogger::SetOverallMax(double total) {
  TStringListLogger::SetOverallMax(total);
  ShowBar(true);
  // Shown only after ShowBar has set the range, so the bar does not appear with the fill of an
  // earlier run.
  if (Frame && OverallActive) Frame->ShowOverallBar(true);
}

void TFrameLogger::SetOverallPosition(double position, double newMax) {
  TStringListLogger::SetOverallPosition(position, newMax);
  ShowBar(true);
}

void TFrameLogger::CompleteOverall() {
  TStringListLogger::CompleteOverall();
  if (!Frame) return;
  // The bars are drawn full from the maximum itself, whatever position was last reported.
  SetBar(Frame->ProgressBar1, OverallMax, OverallMax);
  SetBar(OverallMirror, OverallMax, OverallMax);
}

void TFrameLogger::SetStepMax(double total) {
  TStringListLogger::SetStepMax(total);
  ShowBar(false);
  if (Frame && StepActive) Frame->ShowStepPanel(true);
}

void TFrameLogger::SetStepPosition(double position, double newMax) {
  TStringListLogger::SetStepPosition(position, newMax);
  ShowBar(false);
}

void TFrameLogger::CompleteStep() {
  TStringListLogger::CompleteStep();
  if (!Frame) return;
  SetBar(Frame->ProgressBar2, StepMax, StepMax);
  SetBar(StepMirror, StepMax, StepMax);
}

QString TFrameLogger::StatusText() const {
  QString text;
  if (StatusOn && StatusTextFunc) StatusTextFunc(&text, StatusArg1, StatusArg2);
  return text;
}

// An empty text hides the label but leaves its old words in it; they are not seen, because the
// text is replaced before the label is shown again.
void TFrameLogger::ShowStatus() {
  if (!Frame) return;
  const QString text = StatusText();
  if (!text.isEmpty()) Frame->Label1->setText(text);
  Frame->Label1->setVisible(!text.isEmpty());
}

void TFrameLogger::StartStatusText(bool on, TStatusTextFunc func) {
  TStringListLogger::StartStatusText(on, func);
  // The label stays hidden until ShowStatus has a text to show, which happens through
  // SetStatusValues or LinesChanged.
  if (Frame) Frame->Label1->hide();
}

void TFrameLogger::SetStatusValues(int32_t arg1, int32_t arg2) {
  TStringListLogger::SetStatusValues(arg1, arg2);
  ShowStatus();
}

void TFrameLogger::EndStatusText() {
  TStringListLogger::EndStatusText();
  if (Frame) Frame->Label1->hide();
}

bool TFrameLogger::AddLine(char16_t kind, const QString& text, int32_t mode) {
  const qsizetype before = Lines.size();
  const bool result = TStringListLogger::AddLine(kind, text, mode);
  if (!Frame) return result;
  // The count passed on is the growth of Lines, but at least 1, so the last line is measured again
  // even when the base class added none. From 10 to 12 lines gives 2; 10 to 10 gives 1.
  Frame->UpdateLayout(static_cast<int32_t>(std::max<qsizetype>(1, Lines.size() - before)));
  if (Frame->StopRequested) {
    // A stop overrides the base class's answer: the line has been added and laid out, but the
    // caller gets false.
    Cancelled = true;
    return false;
  }
  return result;
}

void TFrameLogger::Reset(bool clearLines) {
  TStringListLogger::Reset(clearLines);
  if (!Frame) return;
  // The old stop request must go here, or the next AddLine would cancel the new operation at its
  // first line.
  Frame->StopRequested = false;
  Frame->UpdateLayout(0);
  for (QProgressBar* bar : {Frame->ProgressBar1, Frame->ProgressBar2, StepMirror, OverallMirror}) {
    if (!bar) continue;
    // The idle range is 0 to 1, since QProgressBar shows 0 to 0 as a moving busy indicator.
    bar->setRange(0, 1);
    bar->setValue(0);
  }
  Frame->ShowOverallBar(false);
  Frame->ShowStepPanel(false);
}

// Refreshes bars, status and layout from the fields as they stand, without going through the
// setters. The new lines must already be at the end of Lines, and count tells how many they are. A
// false answer means the operation is cancelled.
bool TFrameLogger::LinesChanged(int32_t count) {
  if (!Frame) return !Cancelled;
  // The positions are cut in the logger's own fields, so later readers of them see the limited
  // values too.
  if (StepMax < StepPosition) StepPosition = StepMax;
  if (OverallMax < OverallPosition) OverallPosition = OverallMax;
  SetBar(Frame->ProgressBar2, StepMax, StepPosition);
  SetBar(StepMirror, StepMax, StepPosition);
  SetBar(Frame->ProgressBar1, OverallMax, OverallPosition);
  SetBar(OverallMirror, OverallMax, OverallPosition);
  ShowStatus();
  Frame->ShowOverallBar(OverallActive);
  Frame->ShowStepPanel(StepActive);
  Frame->UpdateLayout(count);
  if (Frame->StopRequested) Cancelled = true;
  return !Cancelled;
}

// ---- the frame ----

TLoggerFrame::TLoggerFrame(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("LoggerFrame"));
  setProperty("uninstallerFrame", true);
  resize(495, 240);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);
  auto* inner = new QVBoxLayout(Panel1);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  ScrollBox1 = Named(new QScrollArea(Panel1), "ScrollBox1");
  // The scroll area must not resize the paint box: UpdateLayout sets its size from the lines, and
  // DrawLines places them from its lower edge.
  ScrollBox1->setWidgetResizable(false);
  PaintBox1 = Named(new TLogPaintBox(this, nullptr), "PaintBox1");
  PaintBox1->setGeometry(0, 0, 25, 17);
  ScrollBox1->setWidget(PaintBox1);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  inner->addWidget(ScrollBox1, 1);
  Panel2 = Named(new QFrame(Panel1), "Panel2");
  Panel2->setFrameShape(QFrame::NoFrame);
  Panel2->setFixedHeight(20);
  auto* step = new QHBoxLayout(Panel2);
  step->setContentsMargins(0, 0, 0, 0);
  ProgressBar2 = Named(new QProgressBar(Panel2), "ProgressBar2");
  ProgressBar2->setTextVisible(false);
  Label1 = Named(new QLabel(Panel2), "Label1");
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->hide();
  step->addWidget(ProgressBar2, 1);
  step->addWidget(Label1);
  Panel2->hide();
  inner->addWidget(Panel2);
  outer->addWidget(Panel1, 1);
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setFixedHeight(20);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  outer->addWidget(ProgressBar1);
  for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
    bar->setRange(0, 1);
    bar->setValue(0);
  }

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  M_ToClipbrd = Named(PopupMenu1->addAction(QStringLiteral("В буфер обмена")), "M_ToClipbrd");
  M_SaveToFile = Named(PopupMenu1->addAction(QStringLiteral("Сохранить в файл...")), "M_SaveToFile");
  M_SaveToFile->setVisible(false);
  connect(M_ToClipbrd, &QAction::triggered, this, [this] { M_ToClipbrdClick(); });
  connect(M_SaveToFile, &QAction::triggered, this, [this] { M_SaveToFileClick(); });
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  for (QWidget* w : {static_cast<QWidget*>(ScrollBox1), PaintBox1}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
  }
  // Wheel events are caught at both the viewport and the paint box, before the scroll area's own
  // handling, so that FrameMouseWheel alone decides how far the log moves.
  ScrollBox1->viewport()->installEventFilter(this);
  PaintBox1->installEventFilter(this);
  // Keeps following the end when the range changes after the paint box was
  // sized (a hidden frame learns its range only when shown).
  connect(ScrollBox1->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    if (following_) ScrollBox1->verticalScrollBar()->setValue(max);
  });

  // Attached last: until here Logger.Frame is null and no logger call can touch a widget that has
  // not been created.
  Logger.Frame = this;
}

TLoggerFrame::~TLoggerFrame() { Logger.Frame = nullptr; }

// Measures once; -1 means not measured yet. The bold font and a sample with descenders and a tall
// Cyrillic letter give a height that also serves plain lines. All lines share it, which is what
// lets DrawLines and UpdateLayout work out positions by multiplication.
void TLoggerFrame::MeasureLineHeight() {
  if (LineHeight >= 0) return;
  LineHeight = QFontMetrics(LogFont(true)).boundingRect(QStringLiteral("Ab1gyq,.ущйрЖД")).height();
  LineHeight = std::max(LineHeight, QFontMetrics(LogFont(true)).height());
}

TLogLineStyle TLoggerFrame::LineStyle(int32_t index) const {
  const QStringList& lines = Logger.Lines;
  if (index < 0 || index >= lines.size()) return {};
  const QString& line = lines[index];
  if (line.isEmpty() || line[0] != u' ') return StyleOfKind(line.isEmpty() ? QChar(u'.') : line[0]);
  // A line starting with a blank continues an earlier one: it takes bold and red from the nearest
  // line above that has a kind of its own, passing over empty lines and other continuations. After
  // "#Failed", the line " detail" is bold and red but has no picture.
  for (int32_t i = index - 1; i >= 0; --i) {
    const QString& earlier = lines[i];
    if (earlier.isEmpty() || earlier[0] == u' ') continue;
    TLogLineStyle s = StyleOfKind(earlier[0]);
    s.Icon = -1;
    s.Separator = false;
    return s;
  }
  return {};
}

int32_t TLoggerFrame::DrawLines(QPainter& canvas, int32_t x0, int32_t y0, int32_t top, int32_t bottom,
                                int32_t width) {
  MeasureLineHeight();
  // Text starts after the picture with a margin on both sides: 2 * 3 + 17 = 23 pixels from x0.
  const int32_t textColumn = 2 * LeftMargin + kImageWidth;
  int32_t result = width;
  canvas.fillRect(QRect(QPoint(x0 - 5, top - 5), QPoint(x0 + width + 5, bottom + 5)),
                  ScrollBox1->palette().color(QPalette::Window));
  const QColor text = palette().color(QPalette::WindowText);
  const int32_t iconOffset = (LineHeight - kImageHeight) / 2;
  const QStringList& lines = Logger.Lines;
  const int32_t n = static_cast<int32_t>(lines.size());
  if (LineHeight <= 0 || n == 0) return result;
  // Line i's top is y0 - (n - i) * LineHeight. Lines below the bottom limit
  // are skipped without being read; drawing stops after the first line whose
  // top lies above the top limit.
  int32_t last = n - 1;
  const int32_t below = y0 - LineHeight - bottom;
  // Rounds up to whole lines. With 100 lines of 16 pixels, y0 1600 and bottom 400, below is 1184
  // and 74 lines are skipped; last becomes 25, whose top is exactly 400. If all lines lie below
  // the limit, last turns negative and the loop does not run.
  if (below > 0) last -= (below + LineHeight - 1) / LineHeight;
  for (int32_t i = last; i >= 0; --i) {
    const int32_t y = y0 - (n - i) * LineHeight;
    const QString& line = lines[i];
    if (!line.isEmpty()) {
      const TLogLineStyle s = LineStyle(i);
      if (s.Separator) {
        canvas.setPen(QPen(text, 1));
        canvas.drawLine(x0, y + LineHeight / 2, x0 + width, y + LineHeight / 2);
        if (y < top) break;
        continue;
      }
      canvas.setFont(LogFont(s.Bold));
      canvas.setPen(s.Red ? QColor(Qt::red) : text);
      if (s.Icon >= 0)
        canvas.drawPixmap(x0 + LeftMargin, y + iconOffset, ImageList2()[static_cast<size_t>(s.Icon)]);
      const QString shown = line.mid(1);
      const QFontMetrics metrics(canvas.font());
      // The very wide rectangle keeps Qt from clipping a long line at the present box width; the
      // width it really needs is reported through result.
      canvas.drawText(QRect(x0 + textColumn, y, 1 << 20, LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      shown);
      result = std::max(result, textColumn + metrics.horizontalAdvance(shown) + 1);
    }
    if (y < top) break;
  }
  return result;
}

void TLoggerFrame::RepaintLog(bool) {
  // Qt paints through its own back buffer: the visible part is damaged and
  // drawn once, by PaintBox1Paint.
  MeasureLineHeight();
  PaintBox1->update();
}

void TLoggerFrame::PaintBox1Paint(QPainter& canvas, const QRect& area) {
  // The lines are anchored to the lower edge of the box, so when the log is taller than the box
  // the oldest lines are the ones cut off. QRect::bottom() is the last row inside the area, hence
  // the + 1.
  const int32_t width = DrawLines(canvas, 0, PaintBox1->height(), area.top(), area.bottom() + 1, PaintBox1->width());
  // A line wider than the box widens it after this paint.
  if (width > PaintBox1->width())
    QMetaObject::invokeMethod(
        this, [this, width] { if (width > PaintBox1->width()) PaintBox1->resize(width, PaintBox1->height()); },
        Qt::QueuedConnection);
}

void TLoggerFrame::UpdateLayout(int32_t count) {
  MeasureLineHeight();
  const QStringList& lines = Logger.Lines;
  // Computed in 64 bits and then capped. At 16 pixels a line, 2000 lines need 32000 pixels but get
  // 20000, which leaves the newest 1250 within reach; the older ones stay in Lines and are still
  // exported.
  const int64_t full = static_cast<int64_t>(lines.size()) * LineHeight;
  const int32_t height = static_cast<int32_t>(std::min<int64_t>(full, MaxPaintHeight));
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  following_ = true;
  // Must be decided before the resize below changes the range. With 16-pixel lines the tolerance
  // is 24: at a maximum of 1000, value 976 still follows and 975 does not. A maximum of 0 means
  // everything fits, and that counts as following. The rangeChanged handler uses the same flag.
  if (bar->maximum() > 0 && bar->value() < bar->maximum() - 1.5 * LineHeight) following_ = false;
  int32_t width = 0;
  // Only the newest lines are measured, all in bold because that style generally needs more room.
  // The box is never made narrower here, so earlier wide lines keep their space.
  const QFontMetrics bold(LogFont(true));
  for (qsizetype i = std::max<qsizetype>(0, lines.size() - count); i < lines.size(); ++i)
    if (!lines[i].isEmpty() && lines[i][0] != u'-')
      width = std::max(width, static_cast<int32_t>(bold.horizontalAdvance(lines[i].mid(1))));
  width = std::max(width + 2 * LeftMargin + kImageWidth, PaintBox1->width());
  if (width != PaintBox1->width() || height != PaintBox1->height()) PaintBox1->resize(width, height);
  if (following_) bar->setValue(bar->maximum());
  RepaintLog(true);
}

void TLoggerFrame::ShowOverallBar(bool show) {
  // isHidden() is the opposite of show when the bar is already in the wanted state, so nothing is
  // done then. isVisible() would not serve, as it is also false while the window itself has not
  // been shown.
  if (ProgressBar1->isHidden() != show) return;
  ProgressBar1->setVisible(show);
  ScrollBox1->viewport()->update();
}

void TLoggerFrame::ShowStepPanel(bool show) {
  if (Panel2->isHidden() != show) return;
  Panel2->setVisible(show);
  ScrollBox1->viewport()->update();
}

// Turns each line into text by replacing its kind character with a tag: "#Failed" becomes "[X]
// Failed" and " detail" becomes "detail". A separator becomes 40 hyphens whatever follows its
// first character, and an empty line leaves just the line end.
void TLoggerFrame::ExportText(QString& text) const {
  text.clear();
  for (const QString& line : Logger.Lines) {
    if (line.isEmpty()) {
    } else if (line[0] == u'-') {
      text += QString(40, u'-');
    } else {
      text += QString::fromUtf16(ExportPrefix(line[0]));
      text += QStringView(line).mid(1);
    }
    text += QStringLiteral("\r\n");
  }
}

void TLoggerFrame::M_ToClipbrdClick() {
  QString text;
  {
    // The inner block ends the wait cursor before the message box opens.
    TWaitCursor wait;
    ExportText(text);
    QApplication::clipboard()->setText(text);
  }
  MessageBoxByKey(texts::LogCopiedToClipboard.Key, texts::LogCopiedToClipboard.Default, nullptr, kMbIconInformation);
}

void TLoggerFrame::PopupMenu1Popup() { M_ToClipbrd->setEnabled(!Logger.Lines.isEmpty()); }

bool TLoggerFrame::FrameMouseWheel(int32_t wheelDelta) {
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  // A positive delta, the wheel turned away from the user, lowers the value and so moves towards
  // older lines. At value 100 a delta of 120 gives -20, which is held at 0.
  const int64_t wanted = std::clamp<int64_t>(static_cast<int64_t>(bar->value()) - wheelDelta, 0, bar->maximum());
  if (wanted != bar->value()) bar->setValue(static_cast<int>(wanted));
  return true;
}

bool TLoggerFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    FrameMouseWheel(wheel->angleDelta().y());
    wheel->accept();
    // Returning true ends the event here; otherwise the scroll area would scroll a second time by
    // its own step.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Takes wheel events that reach the frame itself, for example from the progress bars, so the log
// scrolls there as well.
void TLoggerFrame::wheelEvent(QWheelEvent* event) {
  FrameMouseWheel(event->angleDelta().y());
  event->accept();
}

}  // namespace uninstaller
