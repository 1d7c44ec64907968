#pragma once
// What a drag of library objects or scheme objects carries. The source
// fills the one program-wide record when the drag starts, every drop
// target reads it, and it is reset when the drag ends:
//   kind 1, library objects: the full paths of the dragged objects;
//   kind 2, objects of a subsystem: the subsystem whose selection is dragged.
// The drag's mime data for a scheme window is the list of the paths.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QMimeData;
class TLibImageList;
class TMacroBlock;
struct TListViewData;

// Drag cursors (the original's cursor numbers).
inline constexpr int32_t kDragCursorDefault = 0;
inline constexpr int32_t kDragCursorDrag = -12;
inline constexpr int32_t kDragCursorNoDrop = -13;

// The mime format in which a scheme window takes block files to insert
// (one path a line).
inline constexpr char kLibraryBlockFilesMime[] = "application/x-zpx-block-files";

class TLibraryWindowLink;

struct TBlockDragObjectData {
  const TLibImageList* DragImages = nullptr;
  int32_t DragImageIndex = -1;
  bool Keep = false;
  int32_t Kind = 0;
  int32_t HotSpotX = 0;
  int32_t HotSpotY = 0;
  std::vector<TListViewData*> Items;
  QString SourceFolder;
  QStringList Paths;
  bool AnyFolder = false;
  bool RightButton = false;
  TLibraryWindowLink* SourceWindow = nullptr;
  TMacroBlock* SourceSubsystem = nullptr;

  // An index outside the list leaves the drag without an image (the hot
  // spot unchanged).
  void SetDragImage(const TLibImageList* list, int32_t index, int32_t hotX, int32_t hotY);
  const TLibImageList* GetDragImages() const { return DragImages; }
  int32_t GetDragCursor(bool accepted) const;
  // Back to kind 0 (nothing while Keep is set); the paths, source folder and
  // flags stay until the next drag rewrites them.
  void Reset();
  // The mime data a scheme window accepts for a kind-1 drag.
  QMimeData* MakeMimeData() const;
};

// The one record.
extern TBlockDragObjectData BlockDragData;
// The drag-in-progress flag of the source window is cleared by Reset.
using TDragEndedNotice = void (*)(TLibraryWindowLink* window);
void SetDragEndedNotice(TDragEndedNotice notice);

// The "EXPLIBBLOCKS2" bytes of library objects: cut, any folder, the count
// of objects that are not folders, and the paths each followed by CR LF.
struct TLibraryClipboardEntry {
  QString Path;
  bool IsFolder = false;
};
QByteArray LibraryClipboardBytes(const std::vector<TLibraryClipboardEntry>& entries, bool cut);
// Puts them on the clipboard and tells the library windows; nothing when
// the list is empty. False when the clipboard could not take them.
bool CopyLibraryObjectsToClipboard(const std::vector<TLibraryClipboardEntry>& entries, bool cut);
