// Pictures of library objects.

#include "library/library_object_pictures.h"

#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <map>

#include "library/lib_image_list.h"
#include "library/library_host.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"

namespace {

// Finds the picture side files of a library object, decodes them and adds them to the small and
// large image lists of a view. LoadObjectIcons walks two rule tables in order of preference and
// loads through TObjectPictureFiles, which remembers files useful for both sizes. Icons and
// bitmaps then take separate ways into a list, because a bitmap needs a transparent colour and an
// icon does not. The lists must hold equally many pictures on entry, since one returned index has
// to fit both.
enum class TPictureFileKind { Icon, Bitmap };

// One row of a search table; the order of the rows is the order of preference.
struct TPictureFileRule {
  const char16_t* Extension;
  TPictureFileKind Kind;
  int32_t IconSize;  // for icons: the size asked; 0: the file's own size
};

// Files made for the size come before the general ones, and icons before bitmaps within each pair.
// An object with ".b16" and ".ico" thus shows the ".b16" in the small list.
constexpr TPictureFileRule kSmallPictureFiles[] = {{u".i16", TPictureFileKind::Icon, 16},
                                                   {u".b16", TPictureFileKind::Bitmap, 0},
                                                   {u".ico", TPictureFileKind::Icon, 0},
                                                   {u".bmp", TPictureFileKind::Bitmap, 0}};
constexpr TPictureFileRule kLargePictureFiles[] = {{u".i32", TPictureFileKind::Icon, 32},
                                                   {u".b32", TPictureFileKind::Bitmap, 0},
                                                   {u".ico", TPictureFileKind::Icon, 0},
                                                   {u".bmp", TPictureFileKind::Bitmap, 0}};

// The kind travels with the image because it decides later how the picture is added to a list.
struct TLoadedPicture {
  QImage Image;
  TPictureFileKind Kind = TPictureFileKind::Bitmap;
};

// Pictures of one object, each file loaded once for both sizes.
class TObjectPictureFiles {
 public:
  explicit TObjectPictureFiles(const QString& mainPath) : mainPath_(mainPath) {}
  // The pointer belongs to this object. One for a sized icon holds only until the next sized icon
  // is loaded; null means missing or unreadable.
  const TLoadedPicture* Load(const TPictureFileRule& rule) {
    const QString extension = QString::fromUtf16(rule.Extension);
    // Without a fixed size the result depends on the extension alone, so it can be reused. A sized
    // icon depends on the size asked as well and stays out of the cache.
    const bool shared = rule.IconSize == 0;
    if (shared) {
      auto found = cache_.find(extension);
      // An empty entry records an earlier failure, so the file is not tried again for the other
      // size.
      if (found != cache_.end()) return found->second ? &*found->second : nullptr;
    }
    const QString path = ExistingLibraryPath(ReplaceLibraryExtension(mainPath_, extension));
    std::optional<QImage> image;
    if (!path.isEmpty())
      image = rule.Kind == TPictureFileKind::Icon ? LoadIconFile(path, rule.IconSize, rule.IconSize)
                                                  : LoadBitmapFile(path);
    std::optional<TLoadedPicture> picture;
    if (image) picture = TLoadedPicture{*image, rule.Kind};
    if (shared) {
      // References into a std::map stay valid when more entries are added, so pointers handed out
      // earlier remain usable.
      auto& slot = cache_[extension] = picture;
      return slot ? &*slot : nullptr;
    }
    sized_ = picture;
    return sized_ ? &*sized_ : nullptr;
  }

 private:
  QString mainPath_;
  std::map<QString, std::optional<TLoadedPicture>> cache_;
  std::optional<TLoadedPicture> sized_;
};

int32_t AddLoadedPicture(TLibImageList& list, const TLoadedPicture& picture, bool mark) {
  return picture.Kind == TPictureFileKind::Icon ? AddIconToImageList(list, picture.Image, mark)
                                                : AddBitmapToImageList(list, picture.Image, mark);
}

// Paints at the top left without scaling, so the image must already have its final size.
void DrawHiddenMark(QImage& image) {
  QPainter painter(&image);
  painter.drawImage(0, 0, LibraryHost().HiddenMark());
}

}  // namespace

std::optional<QImage> LoadBitmapFile(const QString& path) {
  if (path.isEmpty() || !IsRegularFilePath(path)) return std::nullopt;
  QFile file;
  if (!OpenReadableFile(file, path)) return std::nullopt;
  QImageReader reader(&file);
  // The contents decide the format, not the extension, so a file with a misleading extension can
  // still load.
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

std::optional<QImage> LoadIconFile(const QString& path, int32_t width, int32_t height) {
  if (path.isEmpty() || !IsRegularFilePath(path)) return std::nullopt;
  QFile file;
  if (!OpenReadableFile(file, path)) return std::nullopt;
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  QImage first;
  // Qt may report 0 images when a format cannot tell its count; one read is tried even then.
  const int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    // The first image needs no jump, so formats that cannot jump still give one picture.
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (image.isNull()) continue;
    if (first.isNull()) first = image;
    // A size of 0 or less matches anything. With images of 48, 32 and 16 pixels, asking for 16
    // returns the third, while asking for 24 finds no match and falls back to the 48.
    if ((width <= 0 || image.width() == width) && (height <= 0 || image.height() == height))
      return image;
  }
  if (first.isNull()) return std::nullopt;
  return first;
}

QRgb LibraryBitmapMaskColour(const QImage& bitmap) {
  if (bitmap.isNull()) return 0;
  // Row 0 is the top in QImage, so a bitmap 16 pixels high is read at (0, 15).
  return bitmap.pixel(0, bitmap.height() - 1);
}

int32_t AddBitmapToImageList(TLibImageList& list, const QImage& bitmap, bool hiddenMark) {
  // Taken from the bitmap before scaling, so the key is the colour of the file's own corner.
  const QRgb mask = LibraryBitmapMaskColour(bitmap);
  QImage picture = bitmap.convertToFormat(QImage::Format_ARGB32);
  if (picture.width() != list.Width() || picture.height() != list.Height() || hiddenMark) {
    // Fast scaling picks existing pixels. Smooth scaling would blend the key colour into its
    // neighbours and leave a visible fringe after masking.
    picture = picture.scaled(list.Width(), list.Height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (hiddenMark) {
      // The mark must survive the masking: it is drawn after the colour
      // key is applied.
      TLibImageList keyed(list.Width(), list.Height());
      QImage masked = keyed.Image(keyed.AddMasked(picture, mask));
      DrawHiddenMark(masked);
      return list.Add(masked);
    }
  }
  return list.AddMasked(picture, mask);
}

int32_t AddIconToImageList(TLibImageList& list, const QImage& icon, bool hiddenMark) {
  if (icon.width() == list.Width() && icon.height() == list.Height() && !hiddenMark)
    return list.Add(icon);
  // Icons carry their own alpha, so smooth scaling does no harm. The conversion also gives the
  // mark a format that QPainter can draw on.
  QImage picture = icon.convertToFormat(QImage::Format_ARGB32)
                       .scaled(list.Width(), list.Height(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
  if (hiddenMark) DrawHiddenMark(picture);
  return list.Add(picture);
}

int32_t LoadObjectIcons(const QString& mainPath, const QString& linkTarget, int32_t defaultIndex,
                        int32_t hiddenOffset, bool hidden, TLibImageList* largeList,
                        TLibImageList* smallList) {
  int32_t smallIndex = -1, largeIndex = -1;
  std::optional<TLoadedPicture> largePicture;
  for (const QString& path : {mainPath, linkTarget}) {
    // The link target is searched only if the object gave no picture for either list. One own
    // picture is enough, even if it is for one size.
    if (path.isEmpty() || smallIndex >= 0 || largeIndex >= 0) continue;
    TObjectPictureFiles files(path);
    if (smallList) {
      for (const TPictureFileRule& rule : kSmallPictureFiles) {
        const TLoadedPicture* picture = files.Load(rule);
        if (!picture) continue;
        smallIndex = AddLoadedPicture(*smallList, *picture, hidden);
        break;
      }
    }
    if (largeList) {
      for (const TPictureFileRule& rule : kLargePictureFiles) {
        const TLoadedPicture* picture = files.Load(rule);
        if (!picture) continue;
        // Copied because the pointer dies with the file cache at the end of this pass, while the
        // picture may be needed for the small list below.
        largePicture = *picture;
        largeIndex = AddLoadedPicture(*largeList, *picture, false);
        break;
      }
    }
  }
  // With a default of 2 and an offset of 3, a hidden object without pictures gets 5 and a visible
  // one 2.
  if (smallIndex < 0 && largeIndex < 0) return defaultIndex + (hidden ? hiddenOffset : 0);
  if (largeIndex < 0) {
    // The large list gets the small list's picture enlarged, with the
    // hidden mark it already carries.
    if (largeList) AddIconToImageList(*largeList, smallList->Image(smallIndex), false);
    return smallIndex;
  }
  if (smallIndex < 0) {
    // The small list must grow as well, or the index would no longer fit both lists. The large
    // picture is unmarked, so the mark is added here when needed.
    if (smallList) AddLoadedPicture(*smallList, *largePicture, hidden);
    return largeIndex;
  }
  // Both lists grew by one. Equal indexes, say 5 and 5, can be returned as one; 5 and 6 cannot,
  // and the default index is used.
  return smallIndex == largeIndex ? smallIndex : defaultIndex;
}
