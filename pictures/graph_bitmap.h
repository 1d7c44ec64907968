#pragma once
// TGraphBmp: a raster picture (a bitmap or a PNG image) in a block picture,
// with its left-top corner at a point of the picture, shown at its own size
// (following the window's zoom only) or stretched to a stored size. It is
// never turned. The image is either a reference into the program's bitmap
// pool, which keeps one copy of equal images and writes each once into the
// "bitmaps" section of a text file, or a linked file read when the image is
// first needed.

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

#include "foundation/picture_streams.h"
#include "pictures/graph_item.h"
#include "scheme/bitmap_pool.h"

class TGraphBmp : public TGraphItem {
 public:
  TGraphBmp() = default;
  explicit TGraphBmp(TGraphContainer* owner) : TGraphItem(owner) {}
  ~TGraphBmp() override;

  TPoint Pos;
  TSharedBmpInstance SharedPicture;  // not used while FromFile is set
  bool Sized = false;  // shown at Width × Height
  int32_t Width = 0;
  int32_t Height = 0;
  bool FromFile = false;
  QString FileName;  // as given: relative to the scheme's folder or with a macro

  // --- Filled by the readers of the picture forms ---
  void SetPlace(TPoint pos, bool sized, int32_t width, int32_t height) {
    Pos = pos;
    Sized = sized;
    Width = width;
    Height = height;
  }
  void SetFromFile(bool fromFile) { FromFile = fromFile; }
  void SetFileName(const QString& name) { FileName = name; }
  // The linked file's image, read at first use (never saved).
  std::optional<TBitmapPicture> FileBitmap;
  std::optional<QImage> FilePng;

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  // Only a stretched picture can be resized.
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return Pos; }
  void SetMainPoint(TPoint point) override { Pos = point; }
  bool IsSizeable() const override { return true; }
  void StartAt(int32_t x, int32_t y) override { Pos = TPoint{x, y}; }
  // A pooled picture must hold an image. A linked file is kept while it has
  // a name, also when the file cannot be read now (a moved folder, a share
  // not mounted): saving must not drop the reference.
  bool IsValid() override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkBitmap; }
  bool GeometryFits() const override;
  void NumberBitmaps(int32_t& next) override;
  void ClearDrawCache() override;

  // The image shown, or null; `bitmap` or `png` (each may be null) tells
  // which kind it is. A linked file is read here when it is not yet.
  const QImage* GetPicture(const TBitmapPicture** bitmap, const QImage** png);

 private:
  // The screen corner and size under the view.
  TERect ScreenRect(const TGraphView& view);
};
