#pragma once
// The editing commands a scheme window runs on its subsystem, apart from
// the window: creating blocks and port blocks, deleting the selection,
// pasting clipboard items, the layer operations, name labels, switching
// connections off, drawing order and selection groups. Each command changes
// the subsystem, records its undo step and tells the main window through
// the edit host; the window only picks the objects and the points.
// Points are paint-box pixels at the subsystem's zoom unless told.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/scheme_edit_host.h"
#include "editor/undo_operation.h"
#include "foundation/e_rect.h"
#include "foundation/points.h"

class TBlock;
class TConnection;
class TMacroBlock;
class TObjectClassHolder;

// An entry of the "Слой" submenu: a layer (id, caption, checked) or the
// separator between the editable layers and the others.
struct TLayerMenuEntry {
  bool Separator = false;
  int32_t LayerId = 0;
  QString Caption;
  bool Checked = false;
};

// How a paste of clipboard items ended.
enum class TPasteOutcome { Refused, ReadFailed, Cancelled, Pasted };

class TSchemeEditCommands {
 public:
  explicit TSchemeEditCommands(TMacroBlock* system, TSchemeEditHost& host = SchemeEditHost());

  // --- Creating ---
  // Window pixels to scheme units: divided by the zoom, truncated, then
  // snapped to the grid when the subsystem snaps.
  TPoint SchemePoint(int32_t x, int32_t y) const;
  // Kind 1 subsystem, 2 model block, 5 bus port. Null when refused.
  TBlock* CreateBlockAt(int32_t x, int32_t y, int32_t kind);
  TBlock* CreatePortBlockAt(int32_t x, int32_t y, bool input);
  // The proposed place of a new port block of the kind, as window pixels.
  TPoint ProposedPortPoint(int32_t kind) const;
  // The middle of the workspace when the paint box fits the client area in
  // both directions, else the middle of the visible part.
  static TPoint CentrePoint(int32_t paintWidth, int32_t paintHeight, int32_t clientWidth,
                            int32_t clientHeight, int32_t scrollX, int32_t scrollY);
  // The drawn rectangle (window pixels) of the block made last; empty
  // after a deletion.
  TERect SelectionFrame;

  // --- Single-block files ---
  // Reads a block or scheme file into the subsystem at the window point
  // (snapped like a new block): the new block alone is selected, with its
  // undo step and the compiler modules told. The caller updates its window
  // and then lets the block's model hear MANUALINSERT (reason 7). Null when
  // the file gave no block.
  TBlock* InsertBlockFile(int32_t x, int32_t y, const QString& fileName);
  // The first selected block in child order, when it can be saved alone
  // (a subsystem, a model or a port block; never a bus port), else null.
  TBlock* SingleBlockToSave() const;

  // --- Deleting ---
  // The question's key and default text for the counts.
  static const char* DeleteQuestionKey(int32_t blocks, int32_t conns, int32_t buses);
  static const char16_t* DeleteQuestionText(const char* key);
  // With `ask` and undo off the user confirms first. False when nothing
  // was deleted.
  bool DeleteSelection(bool ask);
  // The Delete key inside a text box: removes the selected text, or the
  // character after the caret when nothing is selected. False when the
  // caret stands at the end with nothing selected.
  static bool DeleteInText(QString& text, int32_t& caret, int32_t selectionStart,
                           int32_t selectionLength);

  // --- Paste ---
  // The items format's bytes are read into the subsystem (refused outside
  // the edit mode); the pasted objects are left selected and `place` puts
  // them (with the source id read) before loose ends re-bind. A paste that
  // cannot be read, or that a model or compiler module cancels, is removed
  // again without an undo step.
  TPasteOutcome PasteItems(const QByteArray& data, std::string* source, bool* singleBlock,
                           const std::function<void(const std::string&)>& place);
  // The library blocks format: false (nothing to insert) when the data is
  // unreadable or lists whole libraries; `paths` gets the block files.
  static bool LibraryBlocksToInsert(const QByteArray& data, QStringList* paths,
                                    bool* wholeLibraries);
  // The repeat count of a paste in place from `source`: one more when the
  // source is the last one or the window's own subsystem, else 0.
  static int32_t NextPasteRepeat(int32_t count, const std::string& lastSource,
                                 const std::string& source, const std::string& ownId);
  // The pasted blocks hear MANUALINSERT with reason 5.
  void NotifyPastedBlocks(bool single);

  // --- Layers ---
  void SetSelectionLayer(int32_t layerId);
  void AddLayer();
  void MergeLayers(const int32_t* ids, int32_t count, int32_t targetId);
  // False (nothing done) when `position` lies inside first..last.
  bool MoveLayers(int32_t first, int32_t last, int32_t position);
  void RenameLayer(int32_t layerId, const std::string& name);
  void MoveLayerConfig(int32_t index, int32_t newIndex);
  void AddLayerConfig();
  void DeleteLayerConfig(int32_t index);
  void RenameLayerConfig(int32_t index, const std::string& name);
  // A change the layer window makes in place (layer states, the current
  // layer, class settings, the current configuration): a way of looking
  // at the scheme, so neither an undo step nor a change that marks the
  // scheme modified. True when `change` reports a change.
  bool ChangeLayerData(const std::function<bool(TMacroBlock&)>& change);
  // Editable layers, a separator, then the others, in the current order.
  std::vector<TLayerMenuEntry> LayerMenuEntries();

  // --- Name labels, switching, order, groups ---
  enum TNameLabelOp { nlAbove, nlBelow, nlHide, nlToggle };
  void SetBlockNameLabel(TBlock* block, TNameLabelOp op);
  // `hitKind` 1: a point (its kind must be a variable, bus or bus-port end),
  // 4: a point's label. False when nothing changed.
  bool ToggleVarName(TConnection* connection, int32_t index, int32_t hitKind);
  // Switches the selected plain connections all on or all off; false when
  // none is selected.
  bool SwitchSelectedConnections();
  // False when nothing is selected.
  bool ReorderSelection(bool toFront);
  enum TGroupOp { grGroup, grUngroup, grUngroupAll };
  void ChangeGroups(TGroupOp op);

 private:
  void Modified(int32_t kind);
  // The block (null: every selected object) gets the current classes; the
  // user is asked when the selection would be hidden by classes or filters.
  void ObjectClassesOfNewBlock(TBlock* block);
  void ResetSelectionState();
  // Undo records of the commands.
  void UndoAddBlock(TBlock* block);
  void UndoDeleteSelection();
  void UndoMerge(const TObjectClassHolder* classesBefore);
  void UndoSetLayerId(int32_t layerId);
  void UndoLayerDataBefore();
  void UndoLayerDataAfter();
  void UndoCompressLayers(int32_t targetId, const int32_t* ids, int32_t count);
  void UndoCompressLayersAfter();
  void UndoEditBlockBefore(TBlock* block);
  void UndoEditBlockAfter(TBlock* block);
  void UndoEditConnectionBefore(TConnection* connection);
  void UndoEditConnectionAfter(TConnection* connection);
  void UndoConnDataBefore();
  void UndoConnDataAfter();
  void UndoOrderBefore();
  void UndoOrderAfter();
  void UndoGroupsBefore();
  void UndoGroupsAfter();

  TMacroBlock* system_;
  TSchemeEditHost& host_;
  // The record that has its state before and waits for the state after.
  std::unique_ptr<TUndoOperation> pending_;
};
