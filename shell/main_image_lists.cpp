#include "shell/main_image_lists.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>

const TStdImageList* TMainImageLists::ByCode(int32_t code) const {
  switch (static_cast<uint32_t>(code) >> 16) {
    case silVarTree: return &VarTreeMarks();
    case silDraw: return &DrawImageList;
    case silMain: return &MainImageList;
    case silDisabled: return &DisImageList;
    case silLargeLib: return &LargeLibIcons;
    case silSmallLib: return &SmallLibIcons;
    default: return nullptr;
  }
}

namespace {

QPixmap LayerMarkImage(int32_t index, int32_t size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 16.0;
  p.scale(s, s);
  switch (index) {
    case 15: {  // an open eye
      QPainterPath eye;
      eye.moveTo(1, 8);
      eye.quadTo(8, 1, 15, 8);
      eye.quadTo(8, 15, 1, 8);
      p.setPen(QPen(QColor(40, 40, 40), 1.2));
      p.setBrush(Qt::white);
      p.drawPath(eye);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 90, 200));
      p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
      break;
    }
    case 16: {  // a pencil
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(QColor(240, 190, 40));
      p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(11, 3), QPointF(13, 5), QPointF(5, 13)}));
      p.setBrush(QColor(80, 80, 80));
      p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(5, 13), QPointF(2, 14)}));
      break;
    }
    default:
      break;
  }
  return pixmap;
}

// A tick: black on a normal row, white on a selected one.
void DrawTick(QPainter& p, const QColor& ink) {
  p.setRenderHint(QPainter::Antialiasing);
  // Inside the box of image 19 (2 to 13), off its border.
  p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11, 5)}));
}

// The check marks and the several-connections title of the variable
// grids: 17 a check mark, 18 the same in a selected row, 22 a checked box
// (the empty box 19 with the mark in it), 64 several lines meeting at one
// input.
QPixmap GridMarkImage(int32_t index, int32_t size) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  switch (index) {
    case 17: DrawTick(p, QColor(0, 0, 0)); break;
    case 18: DrawTick(p, QColor(255, 255, 255)); break;
    case 22:
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::white);
      p.drawRect(QRect(2, 2, 11, 11));
      DrawTick(p, QColor(0, 0, 0));
      break;
    default:  // 64
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(1, 2, 11, 8);
      p.drawLine(1, 8, 11, 8);
      p.drawLine(1, 14, 11, 8);
      p.setBrush(Qt::black);
      p.drawRect(QRect(11, 6, 4, 4));
      break;
  }
  p.end();
  return size == 16 ? pixmap : pixmap.scaled(size, size);
}

QPixmap ConnMarkImage(int32_t index, int32_t size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 16.0;
  p.scale(s, s);
  switch (index) {
    case 20:    // an arrow into a bar: an input end
    case 21: {  // an arrow out of a bar: an output end
      p.setPen(QPen(QColor(40, 40, 40), 1.5));
      const double bar = index == 20 ? 12.5 : 3.5;
      p.drawLine(QPointF(bar, 3), QPointF(bar, 13));
      const double from = index == 20 ? 2 : 5, to = index == 20 ? 11 : 14;
      p.drawLine(QPointF(from, 8), QPointF(to, 8));
      p.setBrush(QColor(40, 40, 40));
      p.drawPolygon(QPolygonF({QPointF(to, 8), QPointF(to - 4, 5), QPointF(to - 4, 11)}));
      break;
    }
    case 23: {  // an open ring: nothing to link to
      p.setPen(QPen(QColor(220, 120, 0), 2));
      p.setBrush(QColor(255, 240, 200));
      p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
      p.drawLine(QPointF(8, 5), QPointF(8, 9));
      p.drawPoint(QPointF(8, 11.5));
      break;
    }
    case 24: {  // a red disc with a white cross
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(210, 30, 30));
      p.drawEllipse(QPointF(8, 8), 7, 7);
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(QPointF(5, 5), QPointF(11, 11));
      p.drawLine(QPointF(5, 11), QPointF(11, 5));
      break;
    }
    default: {  // a red cross in a white box: the segment carries no data
      p.setPen(QPen(QColor(200, 0, 0), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 3.5, 9, 9));
      p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
      p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 5.5));
      break;
    }
  }
  return pixmap;
}

// The variable tree's marks. 0 to 2 tell how a variable fits the
// connection end: a green tick, an amber tick with a dot (with possible loss
// of data), a red cross. 3 to 6 tell its direction: an arrow into a port
// (input), out of it (output), and the same greyed and struck through where
// that direction may not be chosen.
QPixmap VarTreeMarkImage(int32_t index, int32_t size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 16.0;
  p.scale(s, s);
  switch (index) {
    case 0:
    case 1: {
      const QColor tick = index == 0 ? QColor(20, 150, 40) : QColor(225, 150, 0);
      p.setPen(QPen(tick, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12), QPointF(13.5, 3.5)}));
      if (index == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 60, 0));
        p.drawEllipse(QPointF(12.5, 12.5), 2.2, 2.2);
      }
      break;
    }
    case 2: {
      p.setPen(QPen(QColor(200, 20, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
      p.drawLine(QPointF(3.5, 12.5), QPointF(12.5, 3.5));
      break;
    }
    default: {  // 3 input, 4 output, 5 and 6 the same not allowed
      const bool input = index == 3 || index == 5;
      const bool refused = index >= 5;
      const QColor ink = refused ? QColor(150, 150, 150)
                                 : input ? QColor(30, 90, 200) : QColor(20, 130, 60);
      p.setPen(QPen(ink, 1.5));
      p.setBrush(Qt::white);
      // The port: a box on the right for an input, on the left for an output.
      p.drawRect(input ? QRectF(10.5, 4.5, 4, 7) : QRectF(1.5, 4.5, 4, 7));
      const double from = input ? 1.5 : 6.5, to = input ? 9.5 : 14.5;
      p.drawLine(QPointF(from, 8), QPointF(to - 3, 8));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawPolygon(QPolygonF({QPointF(to, 8), QPointF(to - 4, 4.5), QPointF(to - 4, 11.5)}));
      if (refused) {
        p.setPen(QPen(QColor(200, 20, 20), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
      }
      break;
    }
  }
  return pixmap;
}

}  // namespace

void DrawVarTreeMarkImages(TStdImageList& list) {
  if (list.Images.size() < 7) list.Images.resize(7);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (int32_t index = 0; index <= 6; ++index)
    list.Images[static_cast<size_t>(index)] = VarTreeMarkImage(index, size);
}

void DrawConnMarkImages(TStdImageList& list) {
  if (list.Images.size() < 26) list.Images.resize(26);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (const int32_t index : {20, 21, 23, 24, 25})
    list.Images[static_cast<size_t>(index)] = ConnMarkImage(index, size);
}

const TStdImageList& TMainImageLists::VarTreeMarks() const {
  if (!VarTreeMarksDrawn) {
    VarTreeMarksDrawn = true;
    DrawVarTreeMarkImages(VarTreeImageList);
    DrawLayerMarkImages(VarTreeImageList);
    DrawGridMarkImages(VarTreeImageList);
    DrawConnMarkImages(VarTreeImageList);
    DrawTreeNodeImages(VarTreeImageList);
    DrawBlockErrorMarkImage(VarTreeImageList);
    DrawLibraryMarkImages(VarTreeImageList);
  }
  return VarTreeImageList;
}

void DrawLayerMarkImages(TStdImageList& list) {
  if (list.Images.size() < 17) list.Images.resize(17);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (int32_t index = 15; index <= 16; ++index)
    list.Images[static_cast<size_t>(index)] = LayerMarkImage(index, size);
}

void DrawGridMarkImages(TStdImageList& list) {
  if (list.Images.size() < 65) list.Images.resize(65);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (const int32_t index : {17, 18, 22, 64})
    list.Images[static_cast<size_t>(index)] = GridMarkImage(index, size);
}

namespace {

// A box of one solid colour with a darker border, drawn without smoothing
// so that its face keeps its colour exactly.
void SolidBox(QPainter& p, const QRect& box, const QColor& face, const QColor& border) {
  p.setPen(border);
  p.setBrush(face);
  p.drawRect(box.adjusted(0, 0, -1, -1));
}

QPixmap TreeNodeImage(int32_t index, int32_t size) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  switch (index) {
    case 7:    // a library: a closed book, blue
    case 9: {  // the same book, red: missing, incompatible or incomplete
      const bool bad = index == 9;
      SolidBox(p, QRect(2, 1, 12, 14), bad ? QColor(210, 40, 40) : QColor(40, 110, 200),
               bad ? QColor(110, 20, 20) : QColor(20, 50, 110));
      p.setPen(Qt::white);
      p.drawLine(4, 2, 4, 13);
      if (bad) {
        p.drawLine(7, 5, 11, 9);
        p.drawLine(7, 9, 11, 5);
      }
      break;
    }
    case 8:  // a model block: a green box with an input and an output
      SolidBox(p, QRect(3, 3, 10, 10), QColor(120, 190, 120), QColor(40, 90, 40));
      p.setPen(QColor(40, 90, 40));
      p.drawLine(0, 8, 2, 8);
      p.drawLine(13, 8, 15, 8);
      break;
    case 10:  // a subsystem: a yellow box holding a smaller one
      SolidBox(p, QRect(1, 2, 14, 12), QColor(240, 200, 70), QColor(130, 100, 20));
      SolidBox(p, QRect(5, 5, 6, 6), Qt::white, QColor(130, 100, 20));
      break;
    case 12:    // a function serving as a block model: teal
    case 13: {  // a function serving as a compiler module: orange
      SolidBox(p, QRect(2, 2, 12, 12), index == 12 ? QColor(0, 150, 150) : QColor(230, 130, 0),
               index == 12 ? QColor(0, 80, 80) : QColor(120, 60, 0));
      p.setPen(Qt::white);  // an "f"
      p.drawLine(8, 4, 10, 4);
      p.drawLine(7, 5, 7, 11);
      p.drawLine(5, 7, 9, 7);
      break;
    }
    case 14:  // a compiled model: a purple box with a cut corner
      SolidBox(p, QRect(2, 2, 12, 12), QColor(150, 90, 200), QColor(70, 30, 110));
      p.setPen(Qt::white);
      p.drawLine(9, 3, 12, 6);
      break;
    case 37:  // a bus port block: a box on a thick bus line
      p.fillRect(QRect(0, 6, 16, 4), QColor(150, 90, 40));
      SolidBox(p, QRect(4, 3, 8, 10), Qt::white, QColor(150, 90, 40));
      break;
    case 38: {  // a hint: a yellow bubble with an "i"
      SolidBox(p, QRect(1, 1, 14, 11), QColor(255, 225, 90), QColor(150, 120, 0));
      p.setPen(QColor(150, 120, 0));
      p.drawLine(4, 12, 4, 14);
      p.drawLine(5, 12, 6, 12);
      p.setPen(QColor(90, 60, 0));
      p.drawPoint(8, 3);
      p.drawLine(8, 5, 8, 9);
      break;
    }
    case 19:  // an empty box
      SolidBox(p, QRect(2, 2, 12, 12), Qt::white, QColor(90, 90, 90));
      break;
    case 67:  // the mark of an option of which any may be chosen: a square
      p.fillRect(QRect(5, 5, 6, 6), QColor(0, 140, 60));
      break;
    case 65:  // an option of which one only may be chosen: a round box
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      break;
    default:  // 66, the chosen one: a dot for the round box
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 30, 30));
      p.drawEllipse(QRectF(5, 5, 6, 6));
      break;
  }
  p.end();
  return size == 16 ? pixmap : pixmap.scaled(size, size);
}

}  // namespace

void DrawTreeNodeImages(TStdImageList& list) {
  if (list.Images.size() < 68) list.Images.resize(68);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (const int32_t index : {7, 8, 9, 10, 12, 13, 14, 19, 37, 38, 65, 66, 67})
    list.Images[static_cast<size_t>(index)] = TreeNodeImage(index, size);
}

void DrawBlockErrorMarkImage(TStdImageList& list) {
  if (list.Images.size() < 28) list.Images.resize(28);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  // A yellow warning triangle with a dark exclamation mark, drawn without
  // smoothing so that its face keeps its colour exactly.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(120, 80, 0));
  p.setBrush(QColor(250, 200, 0));
  p.drawPolygon(QPolygon({QPoint(7, 0), QPoint(8, 0), QPoint(15, 14), QPoint(0, 14)}));
  p.fillRect(QRect(7, 4, 2, 6), QColor(40, 30, 0));
  p.fillRect(QRect(7, 11, 2, 2), QColor(40, 30, 0));
  p.end();
  list.Images[27] = size == 16 ? pixmap : pixmap.scaled(size, size);
}

namespace {

QPixmap LibraryMarkImage(int32_t index, int32_t size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  if (index == 61) {
    // A small eye struck through, in the upper left quarter: the icon
    // under it stays readable.
    QPainterPath eye;
    eye.moveTo(0.5, 4);
    eye.quadTo(4, 0.5, 7.5, 4);
    eye.quadTo(4, 7.5, 0.5, 4);
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.setBrush(QColor(235, 235, 235));
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QPointF(4, 4), 1.4, 1.4);
    p.setPen(QPen(QColor(200, 20, 20), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.8, 7.2), QPointF(7.2, 0.8));
    return pixmap;
  }
  // A five-pointed star filling the image.
  QPolygonF star;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 ? 3.0 : 7.0;
    const double a = -1.5707963267948966 + k * 0.6283185307179586;
    star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
  }
  const bool selected = index == 63;
  p.setPen(QPen(selected ? QColor(255, 255, 255) : QColor(20, 40, 120), 1.0));
  p.setBrush(selected ? QColor(255, 255, 255) : QColor(40, 80, 190));
  p.drawPolygon(star);
  return pixmap;
}

}  // namespace

void DrawLibraryMarkImages(TStdImageList& list) {
  if (list.Images.size() < 65) list.Images.resize(65);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (const int32_t index : {61, 62, 63})
    list.Images[static_cast<size_t>(index)] = LibraryMarkImage(index, size);
}
