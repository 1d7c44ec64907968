// A window paints the picture code's drawing from its back buffer, where
// inverting feedback is drawn and removed outside paint events.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include "foundation/gdi_canvas.h"

namespace {

class TBackBufferedView : public QWidget {
 public:
  TBackBufferedView() {
    resize(40, 30);
    Buffer.Resize(size(), 0xFFFFFF);
  }
  TCanvasBackBuffer Buffer;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    Buffer.PaintOnto(painter, event->rect());
  }
};

TEST(CanvasBackBufferTest, WindowShowsWhatWasDrawnOnItsBuffer) {
  TBackBufferedView view;
  {
    TCanvas canvas(&view.Buffer.Image());
    canvas.SetPen(0x0000FF, 0, 1);  // red
    canvas.SetClearBrush();
    canvas.Rectangle(2, 2, 13, 13);
    canvas.SetPenMode(pmNot);
    canvas.Rectangle(20, 5, 31, 16);
  }
  QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(12, 12), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(13, 12), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(30, 15), qRgb(0, 0, 0));  // white inverted
  {
    TCanvas canvas(&view.Buffer.Image());
    canvas.SetPenMode(pmNot);
    canvas.SetClearBrush();
    canvas.Rectangle(20, 5, 31, 16);  // the feedback goes again
  }
  shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(30, 15), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 0, 0));
}

}  // namespace
