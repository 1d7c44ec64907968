#include "tools/uninstaller/ui/msg_icon_frame.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"

namespace uninstaller {

namespace {

enum class TPicture { Info, Warning, Folders };

QPixmap Picture(TPicture kind) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont bold(QStringLiteral("Tahoma"));
  bold.setBold(true);
  bold.setPixelSize(20);
  p.setFont(bold);
  switch (kind) {
    case TPicture::Info: {
      // A blue information sign in a white speech bubble.
      QPainterPath bubble;
      bubble.addRoundedRect(QRectF(1.5, 1.5, 29, 23), 8, 8);
      bubble.moveTo(8, 24);
      bubble.lineTo(6, 31);
      bubble.lineTo(15, 24);
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::white);
      p.drawPath(bubble.simplified());
      p.setPen(QColor(20, 80, 200));
      p.drawText(QRectF(1, 1, 30, 24), Qt::AlignCenter, QStringLiteral("i"));
      break;
    }
    case TPicture::Warning: {
      // A yellow triangle with a black exclamation mark.
      QPolygonF triangle({QPointF(16, 1.5), QPointF(30.5, 29.5), QPointF(1.5, 29.5)});
      p.setPen(QColor(120, 90, 0));
      p.setBrush(QColor(255, 210, 0));
      p.drawPolygon(triangle);
      p.setPen(Qt::black);
      p.drawText(QRectF(0, 8, 32, 22), Qt::AlignCenter, QStringLiteral("!"));
      break;
    }
    case TPicture::Folders: {
      // An open yellow folder holding papers.
      p.setPen(QColor(150, 110, 0));
      p.setBrush(QColor(230, 180, 40));
      p.drawRect(QRectF(1.5, 6.5, 27, 22));
      p.setPen(QColor(120, 120, 120));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 3.5, 18, 16));
      p.drawRect(QRectF(9.5, 1.5, 18, 16));
      p.setPen(QColor(150, 110, 0));
      p.setBrush(QColor(250, 210, 60));
      p.drawPolygon(QPolygonF({QPointF(1.5, 28.5), QPointF(5.5, 13.5), QPointF(31, 13.5), QPointF(28.5, 28.5)}));
      break;
    }
  }
  p.end();
  return pixmap;
}

QLabel* MakeImage(QWidget* owner, const char* name, TPicture kind) {
  QLabel* image = Named(new QLabel(owner), name);
  image->setPixmap(Picture(kind));
  image->setGeometry(0, 0, 32, 32);
  image->hide();
  return image;
}

}  // namespace

TMsgIconFrame::TMsgIconFrame(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("MsgIconFrame"));
  setProperty("uninstallerFrame", true);
  setFixedSize(32, 32);
  ImageInfo = MakeImage(this, "ImageInfo", TPicture::Info);
  ImageWarning = MakeImage(this, "ImageWarning", TPicture::Warning);
  ImageFolders = MakeImage(this, "ImageFolders", TPicture::Folders);
}

void TMsgIconFrame::ShowIcon(int32_t iconCode, int32_t mode) {
  ImageInfo->setVisible(mode == 0 && iconCode == kMbIconInformation);
  ImageWarning->setVisible(mode == 0 && iconCode == kMbIconWarning);
  ImageFolders->setVisible(mode == 1);
}

TMsgIconFrame* SetUpMessageWindow(QWidget* window, int32_t iconCode) {
  QFont designFont(QStringLiteral("Tahoma"));
  designFont.setPixelSize(13);
  window->setFont(designFont);
  auto* frame = new TMsgIconFrame(window);
  frame->setObjectName(QStringLiteral("MsgIconFrame1"));
  frame->setGeometry(8, 8, 32, 32);
  frame->ShowIcon(iconCode, 0);
  return frame;
}

}  // namespace uninstaller
