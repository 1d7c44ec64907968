#pragma once
// Pictures of library objects: the side files ".i16"/".b16" (small),
// ".i32"/".b32" (large) and ".ico"/".bmp" (any size, used for both) of the
// object, then of its link target, loaded into image lists. The two lists
// of a list view grow by one picture per object, so one index serves both;
// objects hidden in the current configuration carry a mark on the small
// picture.

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

class TLibImageList;

// A bitmap file, none when missing or unreadable.
std::optional<QImage> LoadBitmapFile(const QString& path);
// An icon file at the asked size (each only when above 0): the image of
// that size when the file holds several, else its first image.
std::optional<QImage> LoadIconFile(const QString& path, int32_t width, int32_t height);

// The colour that a library bitmap keeps transparent: its bottom-left pixel.
QRgb LibraryBitmapMaskColour(const QImage& bitmap);

int32_t AddBitmapToImageList(TLibImageList& list, const QImage& bitmap, bool hiddenMark);
int32_t AddIconToImageList(TLibImageList& list, const QImage& icon, bool hiddenMark);

// The object's image index in the two lists (either may be null): see the
// file comment; without any picture defaultIndex, plus hiddenOffset when
// hidden, and nothing is added.
int32_t LoadObjectIcons(const QString& mainPath, const QString& linkTarget, int32_t defaultIndex,
                        int32_t hiddenOffset, bool hidden, TLibImageList* largeList,
                        TLibImageList* smallList);
