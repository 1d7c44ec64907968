#pragma once
// Whole-file helpers of the uninstaller: moving or copying a file to a name
// made from it, loading a text file into a string list, a bitmap from a
// byte block and file times as calendar dates. Paths are native.

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "foundation/file_helpers.h"
#include "platform/file_time.h"

namespace uninstaller {

// The new name is the source with `text` appended (`append`) or with its
// extension replaced by `text`; it goes to `newName` when given. A file of
// the new name is deleted first (false when that fails); then the source is
// moved or copied there. An empty source gives false and an empty new name.
bool MoveOrCopyFileReplacing(const QString& source, const QString& text, QString* newName,
                             bool move, bool append);

// The name with its extension (from the last '.' of the last part on)
// replaced by `extension`, or with it appended when there is none.
QString ChangeFileExt(const QString& fileName, const QString& extension);

// Loads a UTF-8 file into the list (the foundation's rules: a missing file
// clears the list and gives true; text that is not UTF-8 is read in the
// legacy code page and, with `strict`, gives false). Without a list there is
// nothing to load into: false. Called as uninstaller::LoadStringsUtf8 (a
// list argument finds the foundation's too).
inline bool LoadStringsUtf8(QStringList* list, const QString& path, bool strict) {
  return list && ::LoadStringsUtf8(list, path, strict);
}

// The most pixels a bitmap of an installation record may have (2048 x 2048):
// the pictures of packages and groups are small.
constexpr int64_t kMaxRecordBitmapPixels = int64_t(2048) * 2048;

// A bitmap loaded from the image of a BMP file, made transparent where it
// has the colour of its bottom-left pixel; null for no bytes, bytes that
// are no bitmap, or a bitmap of more than kMaxRecordBitmapPixels pixels.
std::unique_ptr<QImage> BitmapFromBytes(const void* data, uint32_t count);

// The current time (UTC).
using ::GetSystemFileTime;
// The local calendar date of a file time; all three 0 and false when it
// cannot be converted.
bool FileTimeToLocalDate(const FILETIME& time, int32_t* year, int32_t* month, int32_t* day);

}  // namespace uninstaller
