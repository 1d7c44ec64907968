#pragma once
// The scheme window's drop tool: blocks arriving from block files (the
// library, the block panel) and objects dragged from another window's
// selection, placed where they are dropped; and the start of such a drag
// from this window.

#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "editor/inserted_objects.h"
#include "editor/ui/sys_win_tool.h"

class QAction;
class QDrag;
class QMimeData;
class TBlock;
class TMacroBlock;
class TObjectClassHolder;

class TSysWinDropTool : public TSysWinTool {
 public:
  using TSysWinTool::TSysWinTool;

  // The mime format of the data of a selection dragged from a scheme window.
  static const QString& SelectionMime();
  bool AcceptsDrop(const QMimeData* data) const;
  // The selection dragged to another window with the right button held.
  void PaintBox1StartDrag();
  bool PaintBox1DragDrop(const QMimeData* data, int32_t x, int32_t y);
  bool EnsureEditModeForAdding();
  // A left click while blocks are chosen on the block panel inserts them
  // at (x, y), workspace pixels; false when none are chosen or they cannot
  // be added now (the click then edits as usual).
  bool InsertPanelBlocksAt(int32_t x, int32_t y);
  void InsertLibraryBlocks(const QStringList& files, int32_t x, int32_t y, bool centreSingle);
  bool CopyFromOtherSystem(TMacroBlock* source, int32_t x, int32_t y);
  // x, y in scheme units (both below 0: no position).
  void PlaceInsertedObjects(int32_t x, int32_t y, const std::string& sourceKey, bool countRepeats);

  // The scheme templates in the "Создать" submenus (filled once), and
  // the template chosen there inserted.
  void BuildTemplateItems();
  void TemplateItemClick(QAction* item);

  // The repeats of a paste of the same source, each a grid step further.
  TPasteRepeatState& PasteRepeats() { return pasteRepeats_; }
  // Runs a selection drag instead of the system's drag loop (tests).
  void SetDragRunner(std::function<void(QDrag*)> runner) { dragRunner_ = std::move(runner); }

 private:
  void RecordBlockAdded(TBlock* block, const TObjectClassHolder* classesBefore);
  void RecordObjectsMerged(const TObjectClassHolder* classesBefore);

  bool templateItemsBuilt_ = false;
  TPasteRepeatState pasteRepeats_;
  std::function<void(QDrag*)> dragRunner_;
  // The point of the drag image under the mouse while a selection is dragged.
  static QPoint dragHotSpot_;
};
