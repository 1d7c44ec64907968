/*
 * Draws a subsystem into a QImage by pointing a temporary TSchemeView at it and running the view's
 * background, object and overlay passes. MakeSchemePicture allocates a white image and draws at
 * zoom 1, while the callback installed for the service draws into an image it is given; both go
 * through PaintSchemePicture. Drawing depends on shared state, namely fields of the subsystem and
 * the program-wide draw context, so a guard object changes that state for one drawing and restores
 * it afterwards.
 */
#include "editor/scheme_picture.h"

#include <QPainter>
#include <QRect>

#include <string>

#include "editor/scheme_view.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block_draw_context.h"
#include "scheme/macro_block.h"
#include "service_api/system_bitmap_tiles.h"

namespace {

// Keeps the program-wide drawing state the picture changes and puts it back.
class TSchemePictureStateGuard {
 public:
  // The initializers copy the old values before the body writes the new ones. context_ is a full
  // copy, taken before VisibleRect changes.
  TSchemePictureStateGuard(TMacroBlock* system, double zoom, const QImage& image)
      : system_(system),
        zoom_(system->Zoom),
        flags_(system->EditorFlags),
        paintState_(system->PaintState),
        context_(BlockDrawContext()) {
    system->Zoom = zoom;
    system->EditorFlags &= ~uint32_t(efShowPrintZone);
    // An 800 x 600 image gives 0, 0, 800, 600.
    int32_t* visible = BlockDrawContext().VisibleRect;
    visible[0] = 0;
    visible[1] = 0;
    visible[2] = image.width();
    visible[3] = image.height();
  }
  // PaintState is put back although the constructor leaves it alone, which covers changes made
  // during the drawing.
  ~TSchemePictureStateGuard() {
    system_->Zoom = zoom_;
    system_->EditorFlags = flags_;
    system_->PaintState = paintState_;
    BlockDrawContext() = context_;
  }
  TSchemePictureStateGuard(const TSchemePictureStateGuard&) = delete;
  TSchemePictureStateGuard& operator=(const TSchemePictureStateGuard&) = delete;

 private:
  TMacroBlock* system_;
  double zoom_;
  uint32_t flags_;
  uint8_t paintState_;
  TBlockDrawContext context_;
};

// Only the corner of `area` is used; the image's own size decides how much is drawn.
bool RenderSchemePictureForService(TMacroBlock* system, double zoom, const QRect& area,
                                   QImage& image) {
  if (!system || image.isNull()) return false;
  PaintSchemePicture(system, zoom, area.left(), area.top(), image);
  return true;
}

}  // namespace

void PaintSchemePicture(TMacroBlock* system, double zoom, int32_t left, int32_t top,
                        QImage& image) {
  if (!system || image.isNull()) return;
  // Declared before the painter, so it is destroyed after it: the state returns once painting has
  // ended.
  TSchemePictureStateGuard guard(system, zoom, image);
  TSchemeView view;
  view.System = system;
  view.ClientWidth = image.width();
  view.ClientHeight = image.height();
  QPainter canvas(&image);
  // With left = 300 the offset is -300, so workspace pixel 300 lands in image column 0.
  const int32_t offsetX = -left;
  const int32_t offsetY = -top;
  view.PaintBackground(offsetX, offsetY, image.width(), image.height(), canvas);
  view.OutputClipRect = TERect(0, 0, image.width(), image.height());
  view.PaintObjects(offsetX, offsetY, view.OutputClipRect, canvas);
  view.PaintOverlay(offsetX, offsetY, image.width(), image.height(), canvas);
}

bool SchemePictureOffersZone(TMacroBlock* system) { return system && system->PrintZoneActive(); }

QRect SchemePictureArea(TMacroBlock* system, bool useZone) {
  if (!system) return {};
  if (useZone && system->PrintZoneActive())
    return QRect(system->PrintZone.Left, system->PrintZone.Top, system->PrintZone.Width,
                 system->PrintZone.Height);
  return QRect(0, 0, system->FieldWidth, system->FieldHeight);
}

bool MakeSchemePicture(TMacroBlock* system, const QRect& area, QImage& picture) {
  if (!system) return false;
  // Four bytes per pixel, as Format_RGB32 takes. The product is 64-bit because sides of 30000
  // already give 3,600,000,000 bytes. 10000 x 10000 needs 400,000,000 and fits the limit of
  // 536,870,912; 12000 x 12000 needs 576,000,000 and does not.
  const int64_t bytes = int64_t(area.width()) * area.height() * 4;
  if (area.width() > 0 && area.height() > 0 && bytes <= kMaxSchemePictureBytes)
    picture = QImage(area.width(), area.height(), QImage::Format_RGB32);
  else
    picture = QImage();
  // Also catches an allocation that failed, since QImage then comes out null.
  if (picture.isNull()) {
    // Named strings, because the placeholder list keeps pointers into them until the message is
    // shown.
    const std::string width = std::to_string(area.width());
    const std::string height = std::to_string(area.height());
    const char* const placeholders[] = {"%WIDTH", width.c_str(), "%HEIGHT", height.c_str(),
                                        nullptr};
    MessageBoxByKeyFmt(16, "InsufficientResourcesBMP",
                       u"Не хватает ресурсов Windows для создания\nрастрового рисунка %WIDTH x "
                       u"%HEIGHT",
                       placeholders);
    return false;
  }
  // A new QImage has uninitialized pixels.
  picture.fill(Qt::white);
  PaintSchemePicture(system, 1.0, area.left(), area.top(), picture);
  return true;
}

bool InstallSchemePictureRenderer(bool install) {
  const TSubsystemPictureRenderer previous =
      InstallSubsystemPictureRenderer(install ? TSubsystemPictureRenderer(&RenderSchemePictureForService)
                                              : TSubsystemPictureRenderer());
  using TRender = bool (*)(TMacroBlock*, double, const QRect&, QImage&);
  // target gives null for an empty function or another callable type, so TRender must match the
  // callback's signature exactly. The address comparison then tells this renderer from another
  // function of the same type.
  const TRender* render = previous.target<TRender>();
  return render && *render == &RenderSchemePictureForService;
}
