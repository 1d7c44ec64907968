#include "shell/main_image_lists.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

const TStdImageList* TMainImageLists::ByCode(int32_t code) const {
  switch (static_cast<uint32_t>(code) >> 16) {
    case silVarTree: return &VarTreeImageList;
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
    default: {  // the current layer: an arrow, filled in a selected row
      const QPolygonF arrow({QPointF(3, 2), QPointF(13, 8), QPointF(3, 14)});
      p.setPen(QPen(QColor(20, 110, 40), 1.2));
      p.setBrush(index == 18 ? QColor(255, 255, 255) : QColor(40, 170, 70));
      p.drawPolygon(arrow);
      break;
    }
  }
  return pixmap;
}

}  // namespace

void DrawLayerMarkImages(TStdImageList& list) {
  if (list.Images.size() < 19) list.Images.resize(19);
  const int32_t size = list.Width > 0 ? list.Width : 16;
  for (int32_t index = 15; index <= 18; ++index)
    list.Images[static_cast<size_t>(index)] = LayerMarkImage(index, size);
}
