// The library window's clipboard, drops, copies and moves: objects travel
// between library folders, and blocks of schemes become block files.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

#include "foundation/file_helpers.h"
#include "foundation/folder_trees.h"
#include "foundation/path_macros.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "library/block_drag_data.h"
#include "library/block_panel_link.h"
#include "library/library_display_names.h"
#include "library/library_host.h"
#include "library/library_object_operations.h"
#include "library/library_side_files.h"
#include "library/library_unique_names.h"
#include "library/list_view_data.h"
#include "library/ui/lib_form.h"
#include "library/ui/replace_ask_form.h"
#include "scheme_files/clipboard_content.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Brings objects into the shown library folder from the clipboard or a drop, either as library
// files copied or moved, or as scheme blocks saved to new files. Library objects go through
// CopyOrMoveObjects and scheme blocks through SaveBlocksAsObjects; clipboard items with AutoComp
// models are handed to the host through a temporary folder instead. The first two add rows to the
// list and select them, holding Updating so that handlers can tell these changes from the user's.
// The lock of library changes has to be lifted first, through AskUnlock. Drops read their source
// from the shared BlockDragData, which must stay filled until the drop or its right-button menu is
// done.
constexpr int32_t kReplaceYes = kReplaceAskYes, kReplaceNo = kReplaceAskNo,
                  kReplaceYesAll = kReplaceAskYesAll, kReplaceNoAll = kReplaceAskNoAll,
                  kReplaceOtherName = kReplaceAskOtherName, kReplaceCancel = kReplaceAskCancel;
// For one object the offer is 1 + 2 + 16 = 19: yes, no, other name. The answers for all and Cancel
// matter just when more objects follow, so the mask for several is 1 + 2 + 4 + 8 + 16 + 32 = 63.
constexpr int32_t kReplaceMaskSingle = kReplaceYes | kReplaceNo | kReplaceOtherName;
constexpr int32_t kReplaceMaskSeveral = 63;

// Shows the hourglass for the life of the object.
class TLibFormWaitCursor {
 public:
  // Qt stacks override cursors, so this needs exactly one restore; the destructor gives it on
  // early returns too.
  TLibFormWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TLibFormWaitCursor() { QApplication::restoreOverrideCursor(); }
};

void ShowLibraryCopyError() {
  MessageBoxByKey("Library_ObjCopyError", u"Один или несколько объектов не могут быть скопированы (перемещены)",
                  nullptr, 16);
}

void ShowNoBlocksForPaste() {
  MessageBoxByKey("Library_NoBlocksForPaste", u"В буфере обмена нет ни одного блока", nullptr, 48);
}

void ShowCantCreateLibraryFile(const QString& path) {
  const std::string name = path.toUtf8().toStdString();
  const char* const placeholders[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(16, "CantCreateFile", u"Невозможно создать файл:\n\"%s\"", placeholders);
}

// The slash added to both sides keeps a name from matching a longer one: "LIB/A/" is no prefix of
// "LIB/AB/" but is one of "LIB/A/B/". Equal folders give equal strings, so the folder itself
// counts as inside.
bool IsInsideOrSameFolder(const QString& folder, const QString& inner) {
  const QString a = FileNameInUpperCase(QDir::cleanPath(folder)) + u'/';
  const QString b = FileNameInUpperCase(QDir::cleanPath(inner)) + u'/';
  return b.startsWith(a);
}

}  // namespace

// The lock belongs to the windows' shared list, so a yes lifts it for them all. The locked list
// hides some objects, and unlocking can therefore change its rows: callers keep a path over this
// call, not an item pointer, and look the item up again.
bool TLibForm::AskUnlock() {
  TLibFormsList* shared = LibFormsList();
  if (!shared || !shared->Locked) return true;
  if (MessageBoxByKey("Library_UnlockAsk", u"Изменения в библиотеках заблокированы. Разрешить изменения?",
                      nullptr, 4 | 32) != 6)
    return false;
  shared->Locked = false;
  shared->ApplyLock();
  return true;
}

// Moves no file: the cut flag travels with the clipboard data, and M_PasteClick passes it on as
// `move`.
void TLibForm::M_CutClick() {
  if (!AskUnlock()) return;
  CopyToClipboard(true);
  // Greys the cut rows in each column, since the report view shows more than the name.
  for (QTreeWidgetItem* item : SelectedItems())
    for (int column = 0; column < ListView1->columnCount(); ++column)
      item->setForeground(column, ListView1->palette().brush(QPalette::Disabled, QPalette::Text));
  UpdateControls();
}

int32_t TLibForm::AskReplaceObject(const QString& name, int32_t mask) {
  // Without a button to offer the answer is Cancel, and nothing is shown.
  if ((mask & (kReplaceYes | kReplaceNo | kReplaceOtherName | kReplaceYesAll | kReplaceNoAll |
               kReplaceCancel)) == 0)
    return kReplaceCancel;
  // A set ReplaceQuestion takes the place of the message box and gets the same mask.
  if (ReplaceQuestion) return ReplaceQuestion(name, mask);
  return AskReplace(QString(Texts.ReplaceObjectMsg).replace(QStringLiteral("%s"), name),
                    Texts.ReplaceObjectCaption, mask, kReplaceYes, this);
}

// Scheme items are looked for first, so they win when the clipboard holds both formats. With
// neither format nothing is pasted, and just the focus and the controls are refreshed.
void TLibForm::M_PasteClick() {
  TLibFormWaitCursor wait;
  const QMimeData* mime = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  if (mime && mime->hasFormat(QString::fromLatin1(kClipboardItemsMime))) {
    if (!AskUnlock()) return;
    // Returns at once, because PasteThroughTempScheme refreshes the windows and the block panel
    // itself. The empty name means that no existing object is to be replaced.
    if (ClipboardItemsHaveAutoCompModels()) {
      PasteThroughTempScheme(QString());
      return;
    }
    // Null means that the paste failed or was cancelled and nothing more is to be said; a
    // subsystem without children means that the clipboard had no blocks.
    const std::unique_ptr<TMacroBlock> temporary = PasteItemsIntoTemporarySubsystem();
    if (temporary && !temporary->FirstChild) {
      ShowNoBlocksForPaste();
    } else if (temporary) {
      std::vector<TBlock*> children;
      for (TBlock* block = temporary->FirstChild; block; block = block->Next) children.push_back(block);
      SaveBlocksAsObjects(children);
      SaveOrder(true);
    }
  } else if (mime && mime->hasFormat(QString::fromLatin1(kClipboardLibBlocksMime))) {
    if (!AskUnlock()) return;
    QStringList paths;
    bool cut = false;
    if (GetClipboardObjectInfo(&paths, &cut, nullptr, nullptr)) {
      CopyOrMoveObjects(paths, cut);
      SaveOrder(true);
    } else {
      ClipboardErrorMsg();
    }
  }
  ListView1->setFocus();
  UpdateControls();
  UpdateStatusBar();
}

// Gives the new subsystem a layer and a layer configuration before anything is pasted into it. The
// unique_ptr owns it throughout, so each early return also frees what was pasted so far.
std::unique_ptr<TMacroBlock> TLibForm::PasteItemsIntoTemporarySubsystem() {
  std::unique_ptr<TMacroBlock> temporary;
  try {
    temporary = std::make_unique<TMacroBlock>(nullptr, LibraryHost().UntitledName().toUtf8().toStdString(), false);
    temporary->AddLayer((GeneralWord(gwNewLayerName) + QStringLiteral(" 1")).toUtf8().toStdString(), false, 0);
    temporary->AddLayerConfig(GeneralWord(gwMainLayerConfigName).toUtf8().toStdString(), -1);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(false);
    return nullptr;
  }
  // Has to come before the paste: LibraryPasteAllowed is asked afterwards whether this paste may
  // go on.
  LibraryHost().BeginLibraryPaste();
  if (!PasteFromClipboard(temporary.get(), false, nullptr, nullptr, nullptr)) {
    ClipboardErrorMsg();
    return nullptr;
  }
  if (!LibraryHost().LibraryPasteAllowed()) return nullptr;
  return temporary;
}

// With an objectName, as M_Replace1Click gives it, the paste is meant for the object of that name;
// an empty one leaves the naming to the host.
void TLibForm::PasteThroughTempScheme(const QString& objectName) {
  // A new folder "Paste" in the temporary folder, or one beside it named
  // after the date, time and a counter when that one is taken.
  const QString folder = MakeUniqueFolder(QStringLiteral("$TEMP$\\Paste"));
  if (folder.isEmpty()) {
    const QString wanted = ExpandPath(QStringLiteral("$TEMP$\\Paste"));
    const std::string name = wanted.toUtf8().toStdString();
    const char* const placeholders[] = {"%s", name.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "CantCreateTempDir", u"Невозможно создать временную папку\n\"%s\"", placeholders);
    return;
  }
  LibraryHost().PasteIntoLibrary(folder, GetFolderPath(), objectName);
  // Null instead of `this`: the host wrote the files and this method added no rows, so this
  // window's list needs the refresh as well.
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(nullptr);
  TellBlockPanel(&PanelOrder);
}

// Writes one file per block, subsystems with the scheme extension and other blocks with the block
// extension. A block that can't be written gets its message and is skipped; the rest are still
// saved. The new rows end up as the selection.
void TLibForm::SaveBlocksAsObjects(const std::vector<TBlock*>& blocks) {
  const bool saved = Updating;
  Updating = true;
  ListView1->setUpdatesEnabled(false);
  DeselectAll();
  const QString folder = GetFolderPath() + u'/';
  for (TBlock* block : blocks) {
    const bool subsystem = block->GetKind() == bkSubsystem;
    const QString extension = subsystem ? SchemeExtensionWithDot() : BlockExtensionWithDot();
    // Each saved block is listed before the next is named, so two blocks called "Pump" don't get
    // the same file name.
    QString path = folder + MakeUniqueName(SanitizeLibraryName(block->NameUnicode())) + extension;
    if (!IsInsideLibraryFolders(path) || !CanCreateFile(path)) {
      // A block's own name may give a path that can't be created; a plain name is tried once
      // before giving up.
      path = folder + MakeUniqueName(subsystem ? QStringLiteral("Sys1") : QStringLiteral("Block1")) + extension;
      if (!IsInsideLibraryFolders(path) || !CanCreateFile(path)) {
        ShowCantCreateLibraryFile(path);
        continue;
      }
    }
    // Success is believed only when the file can also be found on disk, so no row is added for a
    // file that isn't there.
    if (!SaveBlockFile(false, block, path, false, false) || !PathLeadsToEntry(path)) {
      ShowCantCreateLibraryFile(path);
      continue;
    }
    if (QTreeWidgetItem* item = AddItem(false, path, true, false)) item->setSelected(true);
  }
  SortList();
  ListView1->setUpdatesEnabled(true);
  Updating = saved;
}

// Takes the blocks in the order of the subsystem's chain and leaves the scheme as it is; the files
// are copies.
void TLibForm::SaveSelectedBlocksOf(TMacroBlock* subsystem) {
  if (!subsystem) return;
  std::vector<TBlock*> selected;
  for (TBlock* block = subsystem->FirstChild; block; block = block->Next)
    if (block->Selected == 1) selected.push_back(block);
  SaveBlocksAsObjects(selected);
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
}

// Labels may show more than the object's name, so they are reduced to the name before they count
// as taken.
QString TLibForm::MakeUniqueName(const QString& name) const {
  QStringList listed;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    listed.append(FolderNameOfNodeText(ListView1->topLevelItem(i)->text(0)));
  return MakeUniqueLibraryName(name, TakenLibraryNames(GetFolderPath(), listed));
}

// Ignores case in paths. It is the way back to a row after AskUnlock or a dialog, when earlier
// item pointers may be gone.
QTreeWidgetItem* TLibForm::FindItemByPath(const QString& fullPath) const {
  if (fullPath.isEmpty()) return nullptr;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ItemPath(ListView1->topLevelItem(i)).compare(fullPath, Qt::CaseInsensitive) == 0)
      return ListView1->topLevelItem(i);
  return nullptr;
}

// `standard` is set to true for a standard object but not cleared otherwise, so the caller must
// start it at false.
QTreeWidgetItem* TLibForm::FindItemByName(const QString& baseName, bool ignoreCase, bool* standard) const {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (FolderNameOfNodeText(item->text(0)).compare(baseName, ignoreCase ? Qt::CaseInsensitive
                                                                          : Qt::CaseSensitive) != 0)
      continue;
    const TListViewData* data = ItemData(item);
    if (standard && data && data->Standard) *standard = true;
    return item;
  }
  return nullptr;
}

// Handles the paths one by one and goes on after a failure; one message at the end covers all that
// failed. `decision` outlives the single object, so that an answer for all also settles later name
// clashes. The order list is not written here.
void TLibForm::CopyOrMoveObjects(const QStringList& paths, bool move) {
  const QString targetFolder = GetFolderPath() + u'/';
  int32_t decision = 0;
  const bool savedUpdating = Updating;
  Updating = true;
  DeselectAll();
  bool failed = false, anyFolder = false, scrolled = false;
  for (const QString& source : paths) {
    const QFileInfo info(source);
    // A folder has no extension even with a dot in its name: "Set.2" stays whole, while
    // "Valve.blk" gives ".blk".
    const QString extension = info.isDir() || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString baseName = LibraryBaseName(source);
    QString target = targetFolder + info.fileName();
    if (!info.exists()) {
      failed = true;
      continue;
    }
    // Nothing travels into itself or below itself.
    if (info.isDir() && IsInsideOrSameFolder(source, targetFolder)) {
      failed = true;
      continue;
    }
    bool standard = false;
    // Compares names without extension and case, so "valve.zpx" clashes with a listed "Valve.blk".
    QTreeWidgetItem* listed = FindItemByName(baseName, true, &standard);
    const bool sameObject = listed && QFileInfo(ItemPath(listed)).absoluteFilePath() == info.absoluteFilePath();
    int32_t answer = decision;
    if (listed && decision != kReplaceYesAll && decision != kReplaceNoAll) {
      // Moving an object into the folder it is already in changes nothing.
      if (sameObject && move) {
        continue;
      } else if (standard || sameObject) {
        // A copy beside its own source, or beside a standard object of that name, takes a new name
        // without a question.
        answer = kReplaceOtherName;
      } else {
        answer = AskReplaceObject(FolderNameOfNodeText(listed->text(0)),
                                  paths.size() == 1 ? kReplaceMaskSingle : kReplaceMaskSeveral);
        // Yes or no is kept too, but the test above asks again unless the answer was one for all.
        decision = answer;
      }
    } else if (listed && decision == kReplaceYesAll && sameObject) {
      // Replacing an object by itself would delete it.
      if (move) continue;
      answer = kReplaceOtherName;
    }
    if (listed) {
      // Cancel stops the loop but undoes nothing: objects already copied stay, and the refresh
      // below still runs for them.
      if (answer == kReplaceCancel) break;
      if (answer == kReplaceNo || answer == kReplaceNoAll) continue;
      if (answer == kReplaceOtherName) {
        target = targetFolder + MakeUniqueName(baseName) + extension;
      } else {
        bool wasFolder = false;
        // On success the row is deleted as well, so `listed` must not be used after this.
        if (!DeleteItem(listed, &wasFolder)) {
          failed = true;
          continue;
        }
      }
    }
    // An object on disk that the list does not show (hidden while library
    // changes are locked, or written there since the list was read) is never
    // overwritten: the copy takes a name nothing in the folder has.
    if (PathLeadsToEntry(target) &&
        QFileInfo(target).absoluteFilePath() != info.absoluteFilePath()) {
      // Gathers names from the list and from the disk, hidden and system entries included, so that
      // the new name is free in both.
      QStringList taken;
      for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        taken.append(FolderNameOfNodeText(ListView1->topLevelItem(i)->text(0)));
      const QDir folder(GetFolderPath());
      for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot))
        taken.append(LibraryBaseName(folder.filePath(entry)));
      target = targetFolder +
               MakeUniqueLibraryName(LibraryBaseName(target), TakenLibraryNames(GetFolderPath(), taken)) +
               extension;
    }
    bool isFolder = false;
    if (!CopyLibraryObject(source, target, move, &isFolder)) {
      failed = true;
      // A copy that failed halfway may still have left the target on disk; it is then listed, and
      // the failure is reported too.
      if (!PathLeadsToEntry(target)) continue;
    }
    anyFolder = anyFolder || isFolder;
    if (QTreeWidgetItem* item = AddItem(isFolder, target, true, RootIndex == 1)) {
      item->setSelected(true);
      if (!scrolled) ListView1->scrollToItem(item);
      scrolled = true;
    }
  }
  SortList();
  // Once after the loop, and just when a folder arrived, as the tree shows no single objects.
  if (anyFolder) RebuildTree(false, false);
  Updating = savedUpdating;
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  if (failed) ShowLibraryCopyError();
}

// Scheme blocks may drop anywhere. Library objects dragged within their own panel window may drop
// on an unselected row, below the last or above the first, which reorders them; other drops need a
// different folder.
bool TLibForm::ListView1DragOver(QPoint at) const {
  if (BlockDragData.Kind == 2) return true;
  if (BlockDragData.Kind != 1) return false;
  const int count = ListView1->topLevelItemCount();
  if (BlockDragData.SourceWindow == this && RootIndex == 1 && count > 0) {
    if (QTreeWidgetItem* item = ListView1->itemAt(at)) return !item->isSelected();
    const QRect last = ListView1->visualItemRect(ListView1->topLevelItem(count - 1));
    if (at.y() >= last.bottom()) return true;
    const QRect first = ListView1->visualItemRect(ListView1->topLevelItem(0));
    if (at.y() < first.top()) return true;
  }
  const QString shown = FileNameInUpperCase(QDir::cleanPath(GetFolderPath()));
  if (shown == FileNameInUpperCase(QDir::cleanPath(BlockDragData.SourceFolder))) return false;
  // A folder can't be dropped into itself or into one of its sub-folders.
  if (BlockDragData.AnyFolder)
    for (const QString& path : BlockDragData.Paths)
      if (IsFolderPath(path) && IsInsideOrSameFolder(path, shown)) return false;
  return true;
}

// Tests the place again with ListView1DragOver, then reorders, opens the right-button menu, moves
// library objects or saves scheme blocks.
void TLibForm::ListView1DragDrop(QPoint at) {
  Dragging = false;
  if (!ListView1DragOver(at)) return;
  const int count = ListView1->topLevelItemCount();
  if (BlockDragData.Kind == 1 && BlockDragData.SourceWindow == this && RootIndex == 1 && count > 0) {
    QTreeWidgetItem* target = ListView1->itemAt(at);
    bool place = target != nullptr;
    if (!target) {
      const QRect last = ListView1->visualItemRect(ListView1->topLevelItem(count - 1));
      const QRect first = ListView1->visualItemRect(ListView1->topLevelItem(0));
      if (at.y() >= last.bottom()) {
        place = true;
      } else if (at.y() < first.top()) {
        place = true;
        target = ListView1->topLevelItem(0);
      }
    }
    if (place) {
      // The path is taken before AskUnlock, which may replace the rows. Below the last row there
      // is no target, and null then stands for the end of the list.
      const QString targetPath = ItemPath(target);
      if (!AskUnlock()) return;
      target = FindItemByPath(targetPath);
      const QList<QTreeWidgetItem*> selected = SelectedItems();
      // Dragging down puts the selection after the row it is dropped on. In A B C D, A dropped on
      // C gets D as target, giving B C A D; D dropped on B stays with B, giving A D B C. Past the
      // last row topLevelItem returns null, the end.
      if (target && !selected.isEmpty() &&
          ListView1->indexOfTopLevelItem(target) > ListView1->indexOfTopLevelItem(selected.first()))
        target = ListView1->topLevelItem(ListView1->indexOfTopLevelItem(target) + 1);
      {
        TLibFormWaitCursor wait;
        MoveSelectionBefore(target);
        SaveOrder(true);
        if (RelPath.isEmpty()) RebuildTree(false, false);
      }
      UpdateControls();
      return;
    }
  }
  if (BlockDragData.Kind == 1) {
    if (!AskUnlock()) return;
    if (BlockDragData.RightButton) {
      // popup() returns at once, so the drag data must outlive this drop: M_RightDragMoveClick
      // still reads Paths and SourceWindow.
      BlockDragData.Keep = true;
      RightDragPopup->popup(ListView1->viewport()->mapToGlobal(at));
      return;
    }
    // A move also takes the objects out of the source window's folder, so that window must be
    // unlocked as well.
    if (auto* source = dynamic_cast<TLibForm*>(BlockDragData.SourceWindow))
      if (!source->AskUnlock()) return;
    TLibFormWaitCursor wait;
    // The left button moves; copying by drag is offered in the right-button menu.
    CopyOrMoveObjects(BlockDragData.Paths, true);
    SaveOrder(true);
  } else if (BlockDragData.Kind == 2) {
    if (!AskUnlock()) return;
    TLibFormWaitCursor wait;
    SaveSelectedBlocksOf(BlockDragData.SourceSubsystem);
    SaveOrder(true);
  }
  show();
  ListView1->update();
  ListView1->setFocus();
  UpdateControls();
}

// This window was already unlocked before the menu opened; a copy leaves the source folder alone,
// so just a move asks there.
void TLibForm::M_RightDragMoveClick(bool move) {
  if (move)
    if (auto* source = dynamic_cast<TLibForm*>(BlockDragData.SourceWindow))
      if (!source->AskUnlock()) return;
  CopyOrMoveObjects(BlockDragData.Paths, move);
  show();
  ListView1->setFocus();
  UpdateControls();
}

// Ends the drag that the drop held open for the menu: Keep is cleared first, then the data.
void TLibForm::M_RightDragCancelClick() {
  BlockDragData.Keep = false;
  BlockDragData.Reset();
  Dragging = false;
}
