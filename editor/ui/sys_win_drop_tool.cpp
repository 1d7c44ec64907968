// Blocks arriving in the scheme window: block files from the library or
// the block panel inserted at a point, the selection of another scheme
// window dropped here (a copy), and the placement of new objects inside
// the workspace.

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMenu>
#include <QAction>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "editor/edit_mode_for_adding.h"
#include "editor/insertion_class_snapshot.h"
#include "editor/inserted_objects.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_add_block.h"
#include "editor/undo_merge.h"
#include "editor/undo_store_host.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_templates.h"
#include "editor/scheme_view.h"
#include "editor/ui/sys_win_drop_tool.h"
#include "editor/ui/sys_win_input.h"
#include "execution/engine_host.h"
#include "foundation/base_io.h"
#include "foundation/geometry_helpers.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme_files/clipboard_content.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/program_value_host.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Marks a template entry of a "Создать" submenu (its file in the value).
const char* const kTemplateFileProperty = "templateFile";

// What a drag carries: block files (one a line), or a marker that the
// selection of a scheme window of this program is being dragged.
const QString kBlockFilesMime = QStringLiteral("application/x-zpx-block-files");
// Only marks a drag as a scheme selection. The drop code never reads the data stored under it; the
// objects come from the host's selection drag source, so such a drop works only while that source
// is set.
const QString kSchemeSelectionMime = QStringLiteral("application/x-zpx-scheme-selection");

// Load contexts of the insertions.
constexpr int32_t kContextInsertBlocks = 7;
// The save half of a copy between windows runs under this context; CopyFromOtherSystem changes to
// the paste context before it reads the same stream back.
constexpr int32_t kContextCopySave = 6;
constexpr int32_t kContextPaste = 5;
// Change kind of added objects as the main window counts changes.
constexpr int32_t kAddChangeKind = 6;
// Manual-insert reasons the models hear.
constexpr int32_t kInsertFromLibrary = 7;
constexpr int32_t kInsertFromOtherWindow = 5;

// Block files win when the data carries both formats; 0 means neither format is present.
int32_t DropKindOf(const QMimeData* data) {
  if (data->hasFormat(kBlockFilesMime)) return TInsertedObjects::kFromLibrary;
  if (data->hasFormat(kSchemeSelectionMime)) return TInsertedObjects::kFromSchemeWindow;
  return 0;
}

// True as soon as one line names a folder. Blank lines are skipped and names are trimmed first, as
// the insertion does.
bool DropHasFolder(const QMimeData* data) {
  for (const QString& name : QString::fromUtf8(data->data(kBlockFilesMime)).split(u'\n'))
    if (!name.trimmed().isEmpty() && IsFolderPath(name.trimmed())) return true;
  return false;
}

}  // namespace

// Static because the drag starts in one window's tool and is dropped through another's: the target
// needs the source's hot spot to find the image's corner.
QPoint TSysWinDropTool::dragHotSpot_;

const QString& TSysWinDropTool::SelectionMime() { return kSchemeSelectionMime; }

// Asked on drag enter, on each drag move and once more by the drop itself, so it must change
// nothing. The folder test runs only for block files, the one format whose data holds file names.
bool TSysWinDropTool::AcceptsDrop(const QMimeData* data) const {
  if (!data) return false;
  const int32_t kind = DropKindOf(data);
  return TInsertedObjects::DropAccepted(
      kind, kind == TInsertedObjects::kFromLibrary && DropHasFolder(data),
      host_.SelectionDragSource(), System(), host_.IsEditable());
}

// Runs the whole drag: it returns only after the drag loop or the injected runner ends, and the
// drag source and hot spot are valid just for that time.
void TSysWinDropTool::PaintBox1StartDrag() {
  if (!System()) return;
  host_.NoteRightDragStarted();
  // Set before the drag runs, because the window under the mouse reads it both to accept the drop
  // and to copy from it.
  host_.SetSelectionDragSource(System());
  auto* drag = new QDrag(host_.OwnerWidget());
  drag->setMimeData(host_.SelectionDragData());
  // The image tells one block, one subsystem or several objects; the mouse
  // holds it at its middle.
  const QImage image =
      SchemeWindowHost().LargeLibraryIcon(TInsertedObjects::DragImageIndex(System()));
  // A null image has zero size, which gives the hot spot (0, 0): the copy then lands right at the
  // mouse.
  dragHotSpot_ = QPoint(image.width() / 2, image.height() / 2);
  if (!image.isNull()) {
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(dragHotSpot_);
  }
  // Qt deletes a drag that went through exec; one given to the runner never does, so it is deleted
  // here and the runner must not keep the pointer.
  if (dragRunner_) {
    dragRunner_(drag);
    delete drag;
  } else {
    drag->exec(Qt::CopyAction);
  }
  // Cleared after any outcome, dropped or abandoned, so that no later drop copies from a stale
  // source or is shifted by an old hot spot.
  host_.SetSelectionDragSource(nullptr);
  dragHotSpot_ = QPoint();
}

// May ask the user and switch the window to edit mode, so callers make their cheap checks first.
// False means the user refused and nothing may be added.
bool TSysWinDropTool::EnsureEditModeForAdding() {
  switch (AskEditModeForAdding()) {
    case TAddingModeAnswer::EditingAlready:
      return true;
    case TAddingModeAnswer::SwitchAgreed:
      host_.EnterEditMode();
      return true;
    case TAddingModeAnswer::Refused:
      break;
  }
  return false;
}

// x and y are paint box pixels, still zoomed; both insertion paths convert them to scheme units
// themselves. Acceptance is tested before the edit mode question, so data that cannot be dropped
// asks nothing.
bool TSysWinDropTool::PaintBox1DragDrop(const QMimeData* data, int32_t x, int32_t y) {
  if (!data || !AcceptsDrop(data) || !EnsureEditModeForAdding()) return false;
  if (DropKindOf(data) == TInsertedObjects::kFromLibrary) {
    const QStringList files =
        QString::fromUtf8(data->data(kBlockFilesMime)).split(u'\n', Qt::SkipEmptyParts);
    InsertLibraryBlocks(files, x, y, true);
    if (System()->AnySelectedUsesAutoComp()) UndoStoreHost().CompileModelsIfNeeded(false);
    return true;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The copy goes where the drag image's top-left corner is (the scheme's
  // top-left edge at the most, so that it still lands at a point).
  const bool copied =
      CopyFromOtherSystem(host_.SelectionDragSource(), std::max(0, x - dragHotSpot_.x()),
                          std::max(0, y - dragHotSpot_.y()));
  // Restored before the message below, so that the box does not appear under the wait cursor.
  QGuiApplication::restoreOverrideCursor();
  if (!copied)
    MessageBoxByKey("ObjectsPasteOrDropError",
                    u"Ошибка копирования блоков или связей из другой подсистемы", nullptr, 16);
  return copied;
}

// A refusal still resets the panel and forgets what the click hit, but returns false and leaves
// the mouse mode alone.
bool TSysWinDropTool::InsertPanelBlocksAt(int32_t x, int32_t y) {
  TSchemeWindowHost& host = SchemeWindowHost();
  const QStringList files = host.ChosenPanelBlocks();
  if (files.isEmpty()) return false;
  const bool taken = EnsureEditModeForAdding();
  if (taken) InsertLibraryBlocks(files, x, y, false);
  // Either way the panel is back in its select state: one click, one
  // insertion.
  host.ResetPanelChoice();
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = nullptr;
  gesture_.HitOnName = false;
  if (!taken) return false;
  gesture_.MouseMode = kSysWinModeTransient;
  host_.SetMouseMode(kSysWinModeIdle, true);
  return true;
}

// Inserts the files side by side from (x, y), given in zoomed pixels, with one undo step for each
// block. Entries that are blank, lead nowhere or fail to load are skipped without stopping the
// rest. centreSingle has an effect only when the list holds exactly one entry.
void TSysWinDropTool::InsertLibraryBlocks(const QStringList& files, int32_t x, int32_t y,
                                          bool centreSingle) {
  if (!System()) return;
  // Block files may bring classes the scheme has not got yet.
  TInsertionClassSnapshot classesBefore;
  const double zoom = System()->Zoom > 0.0 ? System()->Zoom : 1.0;
  const bool snap = (System()->EditorFlags & efSnap) != 0;
  const int32_t gx = System()->GridX, gy = System()->GridY;
  // Pixels become scheme units: at zoom 1.5 a drop at x = 150 gives X = 100. A zoom that is not
  // positive counts as 1, which avoids dividing by zero.
  int32_t X = static_cast<int32_t>(std::trunc(x / zoom));
  int32_t Y = static_cast<int32_t>(std::trunc(y / zoom));
  // Y is snapped once, since the whole row shares it; X is snapped again for each block, because
  // it moves on after each insertion.
  if (snap && gy > 0) Y = RoundToMultiple(Y, gy);
  host_.DrawSelectionMarks();
  System()->DeselectAll();
  gesture_.SelectionFrame.SetEmpty();
  {
    TLoadContextScope context(kContextInsertBlocks);
    for (const QString& entry : files) {
      const QString file = entry.trimmed();
      if (file.isEmpty() || !PathLeadsToEntry(file)) continue;
      if (snap && gx > 0) X = RoundToMultiple(X, gx);
      TBlock* block = InsertFromFile(System(), file, X, Y, false, true);
      if (!block) continue;
      // A block with an auto-compiled model gets it built, and the compiler
      // modules hear that it came from a file.
      UndoStoreHost().CompileModelsIfNeeded(false);
      AutoCompHolder().NotifyBlockFromFile(block);
      if (files.size() == 1 && centreSingle) {
        // Measured at zoom 1.0, since the block's position is in scheme units.
        const TERect r = block->GetDrawRect(0, 0, 1.0, false, false, false);
        // Moves the block by the distance from its drawn centre to the drop point. With X = 100, a
        // drawn centre at 130 and a drop at 100, nx is 100 + 100 - 130 = 70.
        int32_t nx = block->X + int32_t(std::trunc(x / zoom)) - r.CenterX();
        int32_t ny = block->Y + int32_t(std::trunc(y / zoom)) - r.CenterY();
        if (snap && gx > 0) nx = RoundToMultiple(nx, gx);
        if (snap && gy > 0) ny = RoundToMultiple(ny, gy);
        block->SetPos(nx, ny);
      }
      // The block has its classes before its undo step is taken, so that
      // redo brings it back with them.
      AssignClassesToNew(System(), block, nullptr);
      RecordBlockAdded(block, classesBefore.Classes());
      // Retaken after each step, so that the next block's undo step starts from the classes this
      // block has already brought.
      classesBefore.Retake();
      block->SetSelected(1);
      // Measured at the window's zoom this time, because the selection frame is kept in zoomed
      // pixels.
      const TERect shown = block->GetDrawRect(0, 0, System()->Zoom, false, false, false);
      gesture_.SelectionFrame.Union(shown);
      X = TInsertedObjects::NextInsertX(X, shown.Width, System()->Zoom, gx);
    }
    CheckClassVisibility(System(), nullptr);
    CheckFilterVisibility(System(), nullptr);
  }
  host_.SetSchemeModified(kAddChangeKind);
  UndoStoreHost().UpdateControls();
  host_.RedrawAfterEdit();
  host_.UpdateControls(true);
  host_.FocusWindow();
  // Everything was deselected at the start and each inserted block was selected, so this loop
  // reaches the new blocks. It comes last, when classes, undo steps and controls are already
  // settled.
  for (TBlock* b = System()->FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->CallManualInsert(kInsertFromLibrary, files.size() < 2);
}

// Copies the selection of source by saving it to memory and pasting it here. False means that
// nothing was selected or the save or paste failed, and the drop then shows an error; a copy
// cancelled by a model returns true, so no error appears.
bool TSysWinDropTool::CopyFromOtherSystem(TMacroBlock* source, int32_t x, int32_t y) {
  if (!System() || !source) return false;
  const TInsertionClassSnapshot classesBefore;
  const double zoom = System()->Zoom > 0.0 ? System()->Zoom : 1.0;
  const bool snap = (System()->EditorFlags & efSnap) != 0;
  // Only a real position is converted; a negative coordinate leaves both values as they are.
  if (x >= 0 && y >= 0) {
    x = static_cast<int32_t>(std::trunc(x / zoom));
    y = static_cast<int32_t>(std::trunc(y / zoom));
    if (snap && System()->GridX > 0) x = RoundToMultiple(x, System()->GridX);
    if (snap && System()->GridY > 0) y = RoundToMultiple(y, System()->GridY);
  }
  host_.DrawSelectionMarks();
  System()->DeselectAll();
  gesture_.SelectionFrame.SetEmpty();
  int32_t blocks = 0, conns = 0;
  source->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns == 0) return false;
  bool single = true;
  // The copy may bring classes; a cancelled copy takes them away again.
  TObjectClassHolder classesBeforeCopy;
  classesBeforeCopy.Assign(SchemeClasses());
  // Models and compiler modules may cancel the paste meanwhile by lowering
  // the flag; the flag is put back however the copy ends.
  const int32_t savedPasteFlag = ServicePasteFlag();
  SetServicePasteFlag(1);
  bool read = false;
  {
    const bool withClasses = SchemeProgramServices().ObjectClassesOn();
    TLoadContextScope context(kContextCopySave);
    // The first save only counts bytes, so that the memory stream can be created at its full size
    // for the second. Both calls must take the same arguments, or the size would not fit.
    TEmptyIO measure;
    if (SaveSelectionToMem(*source, &measure, blocks, conns, -1, 1, false, false, true,
                                   withClasses)) {
      TLocalMemIO stream;
      stream.Create(measure.GetPosition(), 0);
      if (SaveSelectionToMem(*source, &stream, blocks, conns, -1, 1, false, false, true,
                                     withClasses)) {
        stream.Seek(0);
        SetCurrentLoadContext(kContextPaste);
        read = PasteFromMem(*System(), &stream, 0, false, &single, true, nullptr);
      }
    }
  }
  // Read before the next line overwrites the flag.
  const bool cancelled = ServicePasteFlag() == 0;
  SetServicePasteFlag(savedPasteFlag);
  if (!read) return false;
  if (cancelled) {
    // The old selection was dropped before the paste, so what is selected now is the pasted
    // objects. No undo step exists yet, and none is recorded.
    System()->DeleteSelectedFast();
    SchemeClasses().Assign(classesBeforeCopy);
    host_.RedrawAfterEdit();
    return true;
  }
  // Placed before the undo step is recorded, so the step is taken with the objects at their final
  // positions.
  PlaceInsertedObjects(x, y, "0", false);
  SettleNewObjectClasses(System(), nullptr, nullptr);
  RecordObjectsMerged(classesBefore.Classes());
  host_.SetSchemeModified(kAddChangeKind);
  UndoStoreHost().UpdateControls();
  host_.UpdateSelectionFrame();
  host_.RedrawAfterEdit();
  host_.UpdateControls(true);
  for (TBlock* b = System()->FirstChild; b; b = b->Next)
    if (b->Selected == 1) b->CallManualInsert(kInsertFromOtherWindow, single);
  return true;
}

void TSysWinDropTool::PlaceInsertedObjects(int32_t x, int32_t y, const std::string& sourceKey,
                                           bool countRepeats) {
  if (!System()) return;
  bool enlarged = false;
  int32_t oldWidth = 0, oldHeight = 0, dx = 0, dy = 0;
  // The repeat state is handed over even when countRepeats is false, as it is for a drop.
  TInsertedObjects::Place(System(), x, y, sourceKey, SubsystemClipboardId(System()),
                          countRepeats, pasteRepeats_, enlarged, oldWidth, oldHeight, dx, dy);
  // The old size is passed on because the workspace already has its new one here.
  if (enlarged) {
    MessageBoxByKey("WorkspaceEnlargedForNewObjects",
                    u"Добавляемые объекты не умещаются на рабочее поле.\nРазмер рабочего поля "
                    u"будет увеличен",
                    nullptr, 64);
    host_.ClientResized();
    System()->NotifyWorkspaceSize(oldWidth, oldHeight);
  }
}

// Does nothing while undo is disabled. classesBefore holds the classes as they were before this
// block came.
void TSysWinDropTool::RecordBlockAdded(TBlock* block, const TObjectClassHolder* classesBefore) {
  if (!SysUndoHolder().Enabled()) return;
  SysUndoHolder().Add(std::make_unique<TUndoAddBlock>(System(), block, classesBefore));
}

void TSysWinDropTool::RecordObjectsMerged(const TObjectClassHolder* classesBefore) {
  if (!SysUndoHolder().Enabled()) return;
  SysUndoHolder().Add(std::make_unique<TUndoMerge>(System(), classesBefore));
}

void TSysWinDropTool::BuildTemplateItems() {
  if (templateItemsBuilt_) return;
  templateItemsBuilt_ = true;
  const std::vector<TSchemeTemplate> templates = ListSchemeTemplates();
  // Index 0 is the context menu's submenu and index 1 the main menu's. The index goes into each
  // item's tag, which later helps to choose where the template is put. A missing menu is skipped.
  QAction* contextItem = host_.PopupItem("M_CreateSub");
  QMenu* menus[] = {contextItem ? contextItem->menu() : nullptr, host_.MainCreateMenu()};
  for (int32_t index = 0; index < 2; ++index) {
    QMenu* menu = menus[index];
    if (!menu) continue;
    // Entries with a nonzero tag are removed; the fixed entries, without one, stay.
    for (QAction* item : menu->actions())
      if (item->data().toInt() != 0) {
        menu->removeAction(item);
        delete item;
      }
    int32_t position = 0;
    for (const TSchemeTemplate& entry : templates) {
      const QList<QAction*> present = menu->actions();
      // Templates go ahead of the fixed entries in list order. With one fixed entry A, T1 goes
      // before A, then position 1 is A again, giving T1, T2, A. A null action appends.
      QAction* before = position < present.size() ? present[position] : nullptr;
      auto* item = new QAction(entry.Caption, menu);
      item->setData(SchemeTemplateTag(entry, index));
      item->setProperty(kTemplateFileProperty, entry.FilePath);
      menu->insertAction(before, item);
      QObject::connect(item, &QAction::triggered, host_.OwnerWidget(),
                       [this, item] { TemplateItemClick(item); });
      ++position;
    }
  }
}

void TSysWinDropTool::TemplateItemClick(QAction* item) {
  if (!System() || !item || !EnsureEditModeForAdding()) return;
  const QString file = item->property(kTemplateFileProperty).toString();
  if (file.isEmpty() || !PathLeadsToEntry(file)) return;
  const int32_t tag = item->data().toInt();
  int32_t x = gesture_.DownX, y = gesture_.DownY;
  // A tag above 9 puts the block at the middle of the visible area instead of the last mouse
  // press. The centre is worked out in zoomed pixels, like DownX and DownY, because
  // InsertLibraryBlocks divides by the zoom.
  if (tag > 9) {
    const double zoom = System()->Zoom > 0 ? System()->Zoom : 1.0;
    const QSize client = host_.ClientSize();
    const TPoint centre = TSchemeEditCommands::CentrePoint(
        int32_t(System()->FieldWidth * zoom), int32_t(System()->FieldHeight * zoom),
        client.width(), client.height(), host_.View().ScrollX, host_.View().ScrollY);
    x = centre.x;
    y = centre.y;
  }
  InsertLibraryBlocks(QStringList{file}, x, y, false);
}
