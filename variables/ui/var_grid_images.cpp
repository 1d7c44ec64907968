/*
 * Serves each small grid image from one of two origins. VarGridImage first asks VarGridInstalled,
 * which looks in the resources or calls an installed list source, and turns to VarGridBuiltIn only
 * when the answer is a null pixmap. Drawings are cached per image, while installed pictures are
 * looked up again on each request, so a list installed later replaces a drawing already shown. The
 * two list pointers are the state SetVarGridImageLists shares with the lookups.
 */
#include "variables/ui/var_grid_images.h"
#include "platform/native_file_names.h"

#include <QFile>
#include <QPainter>
#include <QPen>

#include <atomic>

namespace {

std::atomic<TVarGridImageSource> gVarGridMainList{nullptr};
std::atomic<TVarGridImageSource> gVarGridVarList{nullptr};

// A bitmap of the program's resources, null when the build carries none.
QPixmap VarGridResourceBitmap(const char* name) {
  // The bare name is tried first, then .bmp, then .png, so LOCK is looked for as :/bitmaps/LOCK,
  // :/bitmaps/LOCK.bmp and :/bitmaps/LOCK.png. An entry that exists but doesn't load as a picture
  // doesn't end the search.
  const QString base = QStringLiteral(":/bitmaps/") + QLatin1String(name);
  for (const QString& path : {base, base + QStringLiteral(".bmp"), base + QStringLiteral(".png")})
    if (PathLeadsToEntry(path)) {
      QPixmap pixmap(path);
      if (!pixmap.isNull()) return pixmap;
    }
  return {};
}

// Uses the pen the caller has set. For an input the arrow runs into a bar at x = 14; for an output
// it starts beside a bar at x = 2.
void VarGridDrawArrow(QPainter& p, bool input) {
  if (input) {
    p.drawLine(QPointF(1, 8), QPointF(11, 8));
    p.drawLine(QPointF(7, 4), QPointF(11, 8));
    p.drawLine(QPointF(7, 12), QPointF(11, 8));
    p.drawLine(QPointF(14, 2), QPointF(14, 14));
  } else {
    p.drawLine(QPointF(2, 2), QPointF(2, 14));
    p.drawLine(QPointF(4, 8), QPointF(14, 8));
    p.drawLine(QPointF(10, 4), QPointF(14, 8));
    p.drawLine(QPointF(10, 12), QPointF(14, 8));
  }
}

// A check box face; opaque so that it covers the cell under it exactly.
void VarGridDrawCheckBox(QPainter& p, bool ticked, bool fixed) {
  p.fillRect(QRect(0, 0, 16, 16), fixed ? QColor(212, 208, 200) : Qt::white);
  p.setPen(QPen(QColor(128, 128, 128), 1));
  // A one-pixel pen makes drawRect cover one pixel more than the given size, so the frame spans 1
  // to 14 and leaves an even margin of one pixel in the 16 by 16 face.
  p.drawRect(QRect(1, 1, 13, 13));
  if (!ticked) return;
  p.setPen(QPen(fixed ? QColor(128, 128, 128) : Qt::black, 2));
  p.drawLine(QPointF(4, 8), QPointF(7, 11));
  p.drawLine(QPointF(7, 11), QPointF(12, 4));
}

QPixmap VarGridBuiltIn(TVarGridImage image) {
  QPixmap pixmap(VarGridImageSize, VarGridImageSize);
  // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1.5));
  switch (image) {
    case TVarGridImage::Lock:
      p.setRenderHint(QPainter::Antialiasing);
      // Angles count in sixteenths of a degree: 180 * 16 is the upper half turn. Its ends lie at y
      // = 1.5 + 4 = 5.5, just above the body that starts at 6.
      p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
      p.fillRect(QRectF(3, 6, 10, 8), QColor(200, 160, 40));
      p.drawRect(QRectF(3, 6, 10, 8));
      break;
    case TVarGridImage::SmallSize:  // a ruler with its two ends marked
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(1, 8, 14, 8);
      p.drawLine(1, 4, 1, 12);
      p.drawLine(14, 4, 14, 12);
      for (int x = 4; x < 14; x += 3) p.drawLine(x, 6, x, 8);
      break;
    case TVarGridImage::Input:
    case TVarGridImage::Output:
    case TVarGridImage::InputNotify:
    case TVarGridImage::OutputNotify: {
      p.setRenderHint(QPainter::Antialiasing);
      const bool input = image == TVarGridImage::Input || image == TVarGridImage::InputNotify;
      VarGridDrawArrow(p, input);
      if (image == TVarGridImage::InputNotify || image == TVarGridImage::OutputNotify) {
        // Painted after the arrow, so the dot lies over the top of the output bar.
        p.setBrush(QColor(220, 40, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(0, 0, 6, 6));
      }
      break;
    }
    case TVarGridImage::Checked: VarGridDrawCheckBox(p, true, false); break;
    case TVarGridImage::Unchecked: VarGridDrawCheckBox(p, false, false); break;
    case TVarGridImage::Fixed: VarGridDrawCheckBox(p, true, true); break;
    case TVarGridImage::ShowNameHeader:  // a connection point with its label
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::black);
      p.drawEllipse(QRect(1, 10, 4, 4));
      p.drawLine(7, 8, 9, 2);
      p.drawLine(9, 2, 11, 8);
      p.drawLine(8, 6, 10, 6);
      p.drawLine(12, 3, 15, 3);
      p.drawLine(12, 6, 15, 6);
      break;
    case TVarGridImage::MultiHeader:  // several lines meeting at one input
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(1, 2, 11, 8);
      p.drawLine(1, 8, 11, 8);
      p.drawLine(1, 14, 11, 8);
      p.setBrush(Qt::black);
      p.drawRect(QRect(11, 6, 4, 4));
      break;
  }
  // Painting ends before the return, which may move the pixmap while the painter still exists.
  p.end();
  return pixmap;
}

QPixmap VarGridFromList(const std::atomic<TVarGridImageSource>& list, int32_t index) {
  // Loaded once, so that the null test and the call use the same pointer even if another thread
  // stores a new one in between.
  const TVarGridImageSource source = list.load();
  return source ? source(index) : QPixmap();
}

QPixmap VarGridInstalled(TVarGridImage image) {
  switch (image) {
    case TVarGridImage::Lock: return VarGridResourceBitmap("LOCK");
    case TVarGridImage::SmallSize: return VarGridResourceBitmap("SMALLSIZE");
    case TVarGridImage::InputNotify: return VarGridResourceBitmap("INPUTNOTIFY");
    case TVarGridImage::OutputNotify: return VarGridResourceBitmap("OUTPUTNOTIFY");
    // These numbers are what the list source expects and are independent of the enum order: Input
    // is enumerator 4 but asks for 20.
    case TVarGridImage::Input: return VarGridFromList(gVarGridVarList, 20);
    case TVarGridImage::Output: return VarGridFromList(gVarGridVarList, 21);
    case TVarGridImage::Checked: return VarGridFromList(gVarGridVarList, 22);
    case TVarGridImage::Unchecked: return VarGridFromList(gVarGridVarList, 19);
    case TVarGridImage::Fixed: return VarGridFromList(gVarGridVarList, 17);
    case TVarGridImage::ShowNameHeader: return VarGridFromList(gVarGridMainList, 18);
    case TVarGridImage::MultiHeader: return VarGridFromList(gVarGridVarList, 64);
  }
  return {};
}

}  // namespace

QPixmap VarGridImage(TVarGridImage image) {
  QPixmap pixmap = VarGridInstalled(image);
  if (!pixmap.isNull()) return pixmap;
  // Drawn once; pixmaps belong to the interface thread, as the grid does.
  static QPixmap builtIn[static_cast<int>(TVarGridImage::MultiHeader) + 1];
  // The array has MultiHeader + 1 = 11 slots, so MultiHeader must stay the last enumerator; one
  // added after it would index past the end.
  QPixmap& cached = builtIn[static_cast<int>(image)];
  if (cached.isNull()) cached = VarGridBuiltIn(image);
  return cached;
}

void SetVarGridImageLists(TVarGridImageSource mainList, TVarGridImageSource varList) {
  // A null pointer uninstalls a list, and its images fall back to the drawings at the next
  // request.
  gVarGridMainList.store(mainList);
  gVarGridVarList.store(varList);
}
