// The block drag record and the library's clipboard data.

#include "library/block_drag_data.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QMimeData>

#include "interface_texts/message_boxes.h"
#include "library/lib_forms_list.h"
#include "library/lib_image_list.h"
#include "scheme_files/clipboard_content.h"

TBlockDragObjectData BlockDragData;

namespace {

TDragEndedNotice gDragEndedNotice = nullptr;

}  // namespace

// The module holds a single callback: a later call replaces the earlier one, and null turns the
// notice off, because Reset tests it before calling.
void SetDragEndedNotice(TDragEndedNotice notice) { gDragEndedNotice = notice; }

void TBlockDragObjectData::SetDragImage(const TLibImageList* list, int32_t index, int32_t hotX,
                                        int32_t hotY) {
  if (!list || index < 0 || index >= list->Count()) {
    DragImages = nullptr;
    DragImageIndex = -1;
    return;
  }
  // The list is kept by pointer and not owned, so it must outlive the drag or at least last until
  // Reset.
  DragImages = list;
  DragImageIndex = index;
  HotSpotX = hotX;
  HotSpotY = hotY;
}

int32_t TBlockDragObjectData::GetDragCursor(bool accepted) const {
  if (!accepted) return kDragCursorNoDrop;
  return DragImages ? kDragCursorDefault : kDragCursorDrag;
}

void TBlockDragObjectData::Reset() {
  // Keep holds back the notice to the source window as well, so the drag counts as ended only
  // after Keep is cleared and Reset runs again.
  if (Keep) return;
  DragImages = nullptr;
  DragImageIndex = -1;
  Kind = 0;
  HotSpotX = HotSpotY = 0;
  Items.clear();
  SourceSubsystem = nullptr;
  // The callback runs after the other fields are cleared, so it sees kind 0 and no items. Nulling
  // SourceWindow afterwards keeps a second Reset from notifying twice.
  if (SourceWindow && gDragEndedNotice) gDragEndedNotice(SourceWindow);
  SourceWindow = nullptr;
}

QMimeData* TBlockDragObjectData::MakeMimeData() const {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kLibraryBlockFilesMime), Paths.join(u'\n').toUtf8());
  return data;
}

QByteArray LibraryClipboardBytes(const std::vector<TLibraryClipboardEntry>& entries, bool cut) {
  QStringList paths;
  bool folders = false;
  int32_t count = 0;
  // Folders raise the flag but are not counted: two files and one folder give a count of 2, the
  // flag set and three paths.
  for (const TLibraryClipboardEntry& entry : entries) {
    paths.append(entry.Path);
    if (entry.IsFolder) {
      folders = true;
    } else {
      ++count;
    }
  }
  return LibraryBlocksClipboardData(cut, folders, count, paths);
}

bool CopyLibraryObjectsToClipboard(const std::vector<TLibraryClipboardEntry>& entries, bool cut) {
  if (entries.empty()) return true;
  const QByteArray bytes = LibraryClipboardBytes(entries, cut);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (bytes.isEmpty() || !clipboard) {
    ClipboardErrorMsg();
    return false;
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kClipboardLibBlocksMime), bytes);
  // The clipboard takes ownership of the data, so it is not deleted here. The library windows are
  // told afterwards, when the new contents can already be read.
  clipboard->setMimeData(data);
  if (TLibFormsList* list = LibFormsList()) list->NotifyClipboardChanged();
  return true;
}
