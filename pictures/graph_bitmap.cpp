/*
 * Shows a picture that is either embedded, through a shared handle, or read from a file on first
 * use. GetPicture supplies the image for measuring, drawing and flipping; for a file it also fills
 * the cache and, when the item is unsized, Width and Height. ScreenRect therefore calls it before
 * reading the size. Without an image the item still has a rectangle and is drawn as a frame.
 */
#include "pictures/graph_bitmap.h"

#include <QFileInfo>
#include <QPainter>

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/geometry_helpers.h"
#include "foundation/image_decoding.h"
#include "foundation/path_macros.h"
#include "foundation/shared_pictures.h"
#include "foundation/shell_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_item_words.h"
#include "pictures/picture_geometry_limits.h"

namespace {

// Draws the image unscaled when it has the size, else stretched; images
// with see-through pixels are laid over what is there.
void DrawBitmapItemImage(TCanvas& canvas, const TERect& r, const QImage& image) {
  const bool sameSize = image.width() == r.Width && image.height() == r.Height;
  // Only plain copying lays see-through pixels over the background; in other modes, such as the
  // XOR of the outline, the image goes through the canvas calls below.
  if (image.hasAlphaChannel() && canvas.CopyMode() == cmSrcCopy) {
    QPainter* painter = canvas.Painter();
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (sameSize)
      painter->drawImage(QPoint(r.Left, r.Top), image);
    else
      painter->drawImage(QRect(r.Left, r.Top, r.Width, r.Height), image);
    painter->restore();
    return;
  }
  if (sameSize)
    canvas.Draw(r.Left, r.Top, image);
  else
    canvas.StretchDraw(r.Left, r.Top, r.Right(), r.Bottom(), image);
}

bool IsPngFileName(const QString& name) {
  return QFileInfo(name).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TGraphBmp::~TGraphBmp() = default;

// Needed after the file or its name changes, since GetPicture does not look at the name again
// while an image is cached.
void TGraphBmp::ClearDrawCache() {
  FileBitmap.reset();
  FilePng.reset();
}

// For a file picture at most one of the two outputs is set, and the returned pointers lead into
// this item, so they end with ClearDrawCache.
const QImage* TGraphBmp::GetPicture(const TBitmapPicture** bitmap, const QImage** png) {
  if (bitmap) *bitmap = nullptr;
  if (png) *png = nullptr;
  if (!FromFile) {
    if (bitmap) *bitmap = SharedPicture.Bitmap();
    if (png) *png = SharedPicture.Png();
    return SharedPicture.Image();
  }
  if (!FileBitmap && !FilePng && !FileName.isEmpty()) {
    const QString full = ExpandFileNameRelative(FileName, SchemeFilePath.Folder.GetUnicode());
    QImage image;
    // A failed read caches nothing, so the next call tries again.
    if (!full.isEmpty() && DecodeImageFile(full, IsPngFileName(full) ? "PNG" : "BMP", image)) {
      if (!Sized) {
        Width = image.width();
        Height = image.height();
      }
      if (IsPngFileName(full)) {
        FilePng = std::move(image);
      } else {
        FileBitmap.emplace();
        FileBitmap->Image = std::move(image);
      }
    }
  }
  if (FileBitmap) {
    if (bitmap) *bitmap = &*FileBitmap;
    return &FileBitmap->Image;
  }
  if (FilePng) {
    if (png) *png = &*FilePng;
    return &*FilePng;
  }
  return nullptr;
}

TERect TGraphBmp::ScreenRect(const TGraphView& view) {
  const QImage* image = GetPicture(nullptr, nullptr);
  const TPoint p = view.Map(Pos);
  if (Sized || !image) return TERect(p.x, p.y, view.Length(Width), view.Length(Height));
  // An unsized picture follows Zoom but not Scale: 100 by 50 pixels at Zoom 2 become 200 by 100,
  // whatever Scale is.
  if (view.Zoom != 1)
    return TERect(p.x, p.y, TruncateToInt32(view.Zoom * image->width()),
                  TruncateToInt32(view.Zoom * image->height()));
  return TERect(p.x, p.y, image->width(), image->height());
}

TERect TGraphBmp::GetRect(const TGraphView& view) { return ScreenRect(view); }

void TGraphBmp::Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) {
  const TBitmapPicture* bitmap = nullptr;
  const QImage* image = GetPicture(&bitmap, nullptr);
  const TERect r = ScreenRect(view);
  if (image) {
    canvas.SetCopyMode(cmSrcCopy);
    DrawBitmapItemImage(canvas, r, bitmap ? bitmap->AsDrawn() : *image);
  } else {
    canvas.SetPen(0, 0, 1);
    canvas.Rectangle(r.Left, r.Top, r.Right() + 1, r.Bottom() + 1);
  }
  if (drawnRect) drawnRect->UnionXYWH(r.Left, r.Top, r.Width, r.Height);
}

void TGraphBmp::DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t) {
  if (GetPicture(nullptr, nullptr)) return;
  DrawRectMark(canvas, view);
}

void TGraphBmp::DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) {
  const TBitmapPicture* bitmap = nullptr;
  GetPicture(&bitmap, nullptr);
  const TERect r = ScreenRect(view);
  // A PNG or a missing image is shown as an inverted rectangle instead, which a second drawing
  // likewise removes.
  if (!bitmap) {
    const TPenMode mode = canvas.PenMode();
    canvas.SetPenMode(pmNot);
    canvas.SetBrush(0);
    canvas.FillRect(r.Left, r.Top, r.Right(), r.Bottom());
    canvas.SetPenMode(mode);
    return;
  }
  // The bitmap itself, XORed, so that drawing it again removes it.
  canvas.SetCopyMode(cmSrcInvert);
  DrawBitmapItemImage(canvas, r, bitmap->Image);
  canvas.SetCopyMode(cmSrcCopy);
}

void TGraphBmp::SetBounds(const TERect& rect, TGraphItem*, const TGraphView&) {
  // An unsized picture ignores the whole rectangle, its position included.
  if (!Sized) return;
  Pos = TPoint{rect.Left, rect.Top};
  Width = rect.Width;
  Height = rect.Height;
}

QString TGraphBmp::GetStatusText() { return GraphItemText(gitBitmapFullStatusText); }

bool TGraphBmp::IsValid() {
  // The file need not be readable: a name is enough, and Draw shows a frame while there is no
  // image.
  if (FromFile) return !FileName.isEmpty();
  const QImage* image = GetPicture(nullptr, nullptr);
  return image && !image->isNull();
}

void TGraphBmp::FlipHorizontal(TCanvas*) {
  const QImage* image = GetPicture(nullptr, nullptr);
  const int32_t w = Sized || !image ? Width : image->width();
  // Mirrors the place about x = 0, not the pixels: Pos.x 10 with width 30 covers 10 to 40 and
  // becomes −40, covering −40 to −10.
  Pos.x = -w - Pos.x;
}

void TGraphBmp::FlipVertical(TCanvas*) {
  const QImage* image = GetPicture(nullptr, nullptr);
  const int32_t h = Sized || !image ? Height : image->height();
  Pos.y = -h - Pos.y;
}

TGraphItem* TGraphBmp::Clone(TGraphContainer* owner) {
  auto* copy = new TGraphBmp(owner);
  copy->Pos = Pos;
  copy->Sized = Sized;
  copy->Width = Width;
  copy->Height = Height;
  copy->ObjectId = ObjectId;
  copy->FromFile = FromFile;
  // The decoded file image is not copied, so the copy reads the file itself when it first needs
  // it.
  if (FromFile)
    copy->FileName = FileName;
  else
    copy->SharedPicture.AssignFrom(SharedPicture);
  return copy;
}

bool TGraphBmp::SameAs(TGraphItem* other) {
  if (!other || other->GetKind() != gkBitmap) return false;
  auto* o = static_cast<TGraphBmp*>(other);
  if (Pos.x != o->Pos.x || Pos.y != o->Pos.y || Sized != o->Sized || FromFile != o->FromFile ||
      ObjectId != o->ObjectId)
    return false;
  // Without Sized the two values merely follow the image, so they are not compared.
  if (Sized && (Width != o->Width || Height != o->Height)) return false;
  if (FromFile) return FileName == o->FileName;
  // Compares addresses: embedded pictures are the same when they share one image object, not when
  // their pixels are equal.
  return SharedPicture.Image() == o->SharedPicture.Image();
}

void TGraphBmp::NumberBitmaps(int32_t& next) {
  if (FromFile) return;
  // Items that share a handler get one number: with `next` 3 the first sets Id 3 and makes `next`
  // 4, the second finds the Id and leaves both alone.
  if (SharedPicture.Handler() && SharedPicture.Handler()->Id >= 0) return;
  if (SharedPicture.Handler()) SharedPicture.Handler()->Id = next;
  ++next;
}

bool TGraphBmp::GeometryFits() const {
  return PicturePointFits(Pos) && PictureValueFits(Width) && PictureValueFits(Height);
}
