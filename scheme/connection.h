#pragma once
// TConnection: a connection or bus in a subsystem, as far as the subsystem
// keeps it: membership in the subsystem's list (the drawing order), the
// runtime id unique in the subsystem, the scheme-wide id, layer, classes,
// selection and flags. The connection library derives the plain connection
// and bus behaviour (points, segments, drawing, storage) from it.

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/e_rect.h"
#include "foundation/inline_vector.h"
#include "foundation/long_uid.h"
#include "foundation/small_object_pool.h"
#include "scheme/conn_block_ref.h"
#include "scheme/conn_runtime_id.h"
#include "scheme/connection_block_end.h"
#include "scheme/connection_list.h"
#include "scheme/connection_walk.h"
#include "scheme/object_class_list.h"
#include "scheme/selected_flag.h"

class QPainter;
class TBlock;
class TBaseIO;
class TLineStyleItem;
class TLocalMemIO;
class TStringPairs;
class TStringPairsLookup;
struct TLoadParameters;

// Connections and buses of one subsystem that changed together, by their
// runtime id.
using TChangedConns = std::unordered_map<int32_t, TConnection*>;
// Blocks of one subsystem renamed together: the old name -> the block.
using TRenamedBlocks = std::unordered_map<std::string, TBlock*>;
class TMacroBlock;
class TStringPairs;
class TStructVar;
class TTextFileStack;
class TTranslTextList;
struct TBlockTranslation;

// Kinds as TConnection::GetKind gives them; the numbers are the ones scheme
// files, clipboard streams and undo records store.
enum : int32_t {
  cnkPlain = 1,  // a connection
  cnkBus = 2,
};

class TConnection {
 public:
  // Linked at the end of the subsystem's list when `parent` is given.
  explicit TConnection(TMacroBlock* parent);
  virtual ~TConnection();
  // Taken from the small-object pool: a scheme holds connections by the
  // thousand.
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  // cnkPlain or cnkBus.
  virtual int32_t GetKind() const { return cnkPlain; }
  // The bus name (empty for a plain connection); a plain connection
  // ignores a new one.
  virtual std::string BusName() const { return std::string(); }
  virtual void SetBusName(const std::string& name) {}
  virtual bool UsesStructType(const std::string& name) { return false; }
  virtual int32_t PointCount() const { return 0; }
  // Drawing pass 0 (lines) or 1 (texts and marks over all lines).
  virtual void Draw(QPainter* canvas, int32_t originX, int32_t originY, double zoom, bool calcMode,
                    int32_t pass) {}
  // Whether (x, y) hits the connection; `handle` tells a hit on a point
  // handle of a selected connection.
  virtual bool HitTest(int32_t x, int32_t y, double zoom, bool& handle) { return false; }
  // Whether the connection passes the rectangle test of a selection frame
  // (the rectangle in pixels at `zoom`).
  virtual bool InRect(const TERect& rect, double zoom = 1.0) { return false; }
  virtual TERect GetBounds() { return TERect(); }
  // The block points of the connection, from the start of its point list
  // (the block connection lists are built from them).
  virtual void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const { ends.clear(); }
  // Whether the connection is switched off.
  virtual bool SwitchedOff() const { return false; }
  // Fills the record from the end `point` and walks the connection from
  // it, calling `callback` for every block reached; the first nonzero
  // result of the callback, else 0.
  virtual int32_t WalkFromEnd(void* point, ZPX_POINTDESCRIPTION& record, uint32_t flags,
                              bool filterActive, TEnumItemsCallback callback, void* userData) {
    return 0;
  }
  // Whether the connection's moving outline can be drawn now, and drawing
  // it (inverting) with its ends at the block `blockName` shifted by
  // (dx, dy).
  virtual bool CanDrawMovingOutline() { return false; }
  virtual void DrawMovingOutline(QPainter* canvas, int32_t dx, int32_t dy, int32_t originX,
                                 int32_t originY, double zoom, const std::string& blockName) {}
  // Re-attaches to `bus` the points of this connection that lie on it,
  // shifted by (dx, dy) (a block moved together with the bus).
  virtual void ReattachToBus(TConnection* bus, int32_t dx, int32_t dy, bool reattach) {}

  // --- What a block asks of its connections about its variables (the
  // connection library gives the real texts and the re-binding) ---
  // Adds to `lines` (when given) the connection's description lines of the
  // links of the variable `variable` of the block `blockName`, and to
  // `references` (when given) each line's object reference: the id texts of
  // the connection and of the object at the line's far end, comma-separated
  // (as the scheme window's show command takes them). The number of links.
  // By default one line per end at that variable, naming the other block
  // ends ("B.x" or "B").
  virtual int32_t DescribeVarAtBlock(QStringList* lines, const std::string& blockName,
                                     const std::string& variable, int32_t options,
                                     std::vector<std::string>* references);
  // A block of the subsystem was renamed (`oldName`) or its variables were
  // (`varRenames`, old -> new; may be null), or a bus port's channels
  // (`channelRenames`): points that refer to them bind again.
  virtual void BlockRenamed(const std::string& oldName, TBlock* block,
                            const TStringPairs* varRenames, const TStringPairs* channelRenames) {}
  // Several blocks renamed together (no variable or channel renames): as
  // BlockRenamed for each, an end renamed at most once.
  virtual void BlocksRenamedTogether(const TRenamedBlocks& renamed) {
    for (const auto& entry : renamed) BlockRenamed(entry.first, entry.second, nullptr, nullptr);
  }
  // The structure type `typeName` is now `newType` (bus channels re-type).
  virtual void StructTypeChanged(const std::string& typeName, TStructVar* newType,
                                 TTextFileStack* loadErrors) {}

  // --- Reactions to changes of the subsystem's blocks and buses, and the
  // subsystem-wide edits (the connection library gives the bodies) ---
  // `block` is about to disappear: the ends at it become free points (with
  // `attach` the new points are bound and the errors checked again).
  virtual void DetachBlock(TBlock* block, bool attach) {}
  // The same for the ends on the bus `bus` (nothing when it is this one).
  virtual void DetachBus(TConnection* bus, bool attach) {}
  // `block`'s frame changed from `oldFrame` to `newFrame` (relative to its
  // position), its origin moved by (dx, dy).
  virtual void BlockResized(TBlock* block, const TERect& oldFrame, const TERect& newFrame,
                            int32_t dx, int32_t dy) {}
  // Another connection or bus of the subsystem changed; bus channels may
  // have been renamed (`channelRenames`, may be null).
  virtual void ConnChanged(TConnection* other, const TStringPairs* channelRenames) {}
  // Several connections and buses changed together (none with channel
  // renames): as ConnChanged for each of them.
  virtual void ConnsChanged(const TChangedConns& changed) {
    for (const auto& entry : changed) ConnChanged(entry.second, nullptr);
  }
  // Ends on the bus with runtime id `oldId` move to the bus `newId`.
  virtual void ReplaceBusRef(int32_t oldId, int32_t newId) {}
  // Moves the free points and the label; the final pass (0, 0, true) comes
  // once after every object of the subsystem has moved and re-places the
  // automatic labels of the ends.
  virtual void MoveBy(int32_t dx, int32_t dy, bool finalPass) {}
  // Mirroring on one axis (`horizontal`: x) about `axisSum` / 2: every point
  // that is not at a block gets axisSum - coordinate.
  virtual void MirrorFreePoints(int32_t axisSum, bool horizontal) {}
  // The end `point` (a link of a block's connection list) at a block whose
  // coordinate on the axis went from `oldBlock` to `newBlock`: its offset
  // from the block becomes axisSum - offset - oldBlock - newBlock.
  virtual void MirrorBlockEnd(void* point, int32_t axisSum, bool horizontal, int32_t oldBlock,
                              int32_t newBlock) {}
  // Every end re-places its automatic variable-name label.
  virtual void UpdateAutoLabels() {}
  // --- Ends on a block that moved and the cached data source ---
  // Moves the end `point` (a point object of this connection) to where the
  // line from it towards the point joined to it by its first segment leaves
  // `frame` (absolute, zoom 1); the point keeps it relative to its block and
  // re-places its label. False when the point or its neighbour is missing or
  // the end already lies there.
  virtual bool ReanchorEnd(void* point, const TERect& frame) { return false; }
  // Looks up the block that feeds the connection's data again and caches
  // it; null when none.
  virtual TBlock* FindSourceBlock() { return nullptr; }
  TConnBlockRef SourceBlock;  // cached by FindSourceBlock, not owned
  void SetSourceBlock(TBlock* block);
  // The block that reported the last error (a connection kind that asks
  // its ends' models keeps it), not owned.
  TConnBlockRef ErrorBlock;
  void SetErrorBlock(TBlock* block);
  // Told by the point list and the ends whenever the block names of the
  // ends may have changed: the subsystem's map reads them again.
  void NoteEndNamesChanged();

  // Leaves any list, takes a runtime id unique in `parent`, becomes its last
  // member and takes the parent's default layer.
  void AttachToParent(TMacroBlock* parent);
  // Unlinks from the parent's list; nothing without a parent.
  void DetachFromParent();
  // Selects (1) or deselects (any other value) the connection; the
  // parent's count of selected connections follows.
  void SetSelected(uint8_t value);
  // After entering a parent's list by hand (the connection library's moves
  // within the list): the parent counts the connection's selection.
  void CountSelectionInParent(int32_t delta);
  // A scheme-wide id from the root subsystem when the id is 0 and the
  // connection has a parent.
  void EnsureId();
  // --- What the readers of the stored forms fill (they notify, move and
  // attach nothing; the writers read the fields) ---
  void SetRuntimeId(int32_t id) { RuntimeId = id; }
  void SetId(uint32_t id) { Id = id; }
  // A copy of `id` (none for none).
  void SetTransId(const TLongUID& id) { LongUidAssign(TransId, id); }
  void SetLayerId(int32_t id) { LayerId = id; }
  void SetFlags(uint32_t flags) { Flags = flags; }
  // A copy read into a scheme (a paste, a block file) takes ids of its
  // own: a new scheme-wide id and no translation id.
  void TakeNewIds() {
    Id = 0;
    EnsureId();
    LongUidFree(TransId);
  }
  // The id (given first when missing) as the object lists show it: its
  // four bytes in hex, lowest first.
  std::string IdText();

  // --- Binary form and paste services (plain connections and buses are
  // written and read by scheme_files/connection_binary_format.h; any other
  // kind answers here; the base writes and reads nothing and refuses) ---
  virtual bool SaveBin(TBaseIO* stream, int32_t saveOption) { return false; }
  virtual bool LoadBin(TBaseIO* stream, int32_t saveOption, void* recordList,
                       TLoadParameters& params) {
    return false;
  }
  // A point of the connection is attached to the bus with that runtime id,
  // or to the named block.
  virtual bool AttachedToBus(int32_t busId) const { return false; }
  virtual bool AttachedToBlock(const std::string& name) const { return false; }
  // The names of the blocks the connection's ends refer to (repeats
  // allowed), appended; false when its kind cannot tell, so that it may
  // refer to any block.
  virtual bool ListEndBlockNames(std::vector<std::string>& names) const { return false; }
  // The same names read in place, `visit(context, name)` for each (repeats
  // allowed); false when its kind cannot tell. By default through
  // ListEndBlockNames.
  using TEndNameVisit = void (*)(void* context, const std::string& name);
  virtual bool VisitEndBlockNames(TEndNameVisit visit, void* context) const;
  // Some end refers to a block named as a key of `blocks`; true when its
  // kind cannot tell.
  virtual bool NamesAnyBlockOf(const TRenamedBlocks& blocks) const {
    std::vector<std::string> names;
    if (!ListEndBlockNames(names)) return true;
    for (const std::string& name : names)
      if (blocks.count(name)) return true;
    return false;
  }
  // Some end of the connection lies on a bus or a bus port block, whose
  // links reach beyond the lists of the blocks at its ends.
  virtual bool EndsOnBus() const { return false; }
  // After a paste: pasted blocks renamed (stored -> new names) and pasted
  // buses that took other runtime ids (stored -> new, as decimal texts).
  virtual void PastedObjectsRenamed(const TStringPairsLookup& blockRenames,
                                    const TStringPairsLookup& busIds) {}
  // Link compilation: binds the ends and, with `registerLinks`, enters
  // them into the connection lists of the blocks they reach (the base
  // registers its block ends by name); drops every compiled link; asks the
  // models at the ends for errors (nonzero when one answered).
  virtual int32_t CompileLinks(bool registerLinks);
  virtual void ClearLinks() {}
  virtual int32_t CheckErrors() { return 0; }
  // The block that reported the last error, null when none.
  virtual TBlock* ErrorReporter() const { return nullptr; }
  // Buses: the list of buses linked through bus ports, rebuilt (`force`:
  // even when thought current) or freed.
  virtual void UpdateLinkedBusList(bool force) {}
  virtual void FreeLinkedBusList() {}
  // --- Source and far-end walks (a connection kind fills them in) ---
  // Adds the model blocks that feed the connection to `blocks`, each once;
  // with `within`, a block inside it is left out when it, or its ancestor
  // that is a child of `within`, is selected.
  virtual void CollectSourceBlocks(std::vector<TBlock*>& blocks, TMacroBlock* within) {}
  // Walks the far ends seen from the end `from` (a point of this
  // connection); `descend` goes through subsystems and port blocks to the
  // ends behind them. The block whose end the callback answered 0 for.
  virtual TBlock* EnumFarEnds(void* from, void* data, void* argument, TFarEndCallback callback,
                              uint32_t flags, bool restrict, bool descend) {
    return nullptr;
  }
  // A bus's part of these walks for the channel a bus point names: the
  // same-named channel of every linked bus (or its own channel) lets its
  // links do the walk. Nothing for other connections.
  virtual void CollectChannelSources(const std::string& channel, std::vector<TBlock*>& blocks,
                                     TMacroBlock* within) {}
  virtual TBlock* EnumChannelLinks(const std::string& channel, void* data, bool direction,
                                   void* argument, TFarEndCallback callback, uint32_t flags,
                                   bool restrict) {
    return nullptr;
  }
  // Replaces every point that cannot be bound to its block, bus or
  // variable by a free point at its place, reporting each to `errors`;
  // the number replaced.
  virtual int32_t FreeUnboundPoints(TTextFileStack* errors) { return 0; }
  // Checks every point against the blocks, buses and variables after a
  // text load, reporting each that cannot be bound to `errors`; the points
  // stay as they are.
  virtual void CheckPoints(TTextFileStack* errors) {}
  // Collects (`collect`) or applies the translations of the connection's
  // texts; `changed` is set when a text or the translation id changed.
  virtual void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                              bool& changed) {}

  // --- Watcher links and line styles (a connection kind fills them in;
  // the transfer stream's record is written in scheme_files/) ---
  // Every end at a block variable forgets the watchers attached to it.
  virtual void ReleaseWatcherLinks() {}
  // The line style changed: a connection that follows it takes its
  // appearance (asking for a redraw with `mark`).
  virtual void LineStyleChanged(const TLineStyleItem* style, bool mark) {}

  // (The fields lie so that no room is lost between them: a scheme holds
  // connections by the hundred thousand.)
  TMacroBlock* Parent = nullptr;
  TConnection* Next = nullptr;
  TConnection* Prev = nullptr;
  TLongUID TransId;       // translation id, none until texts are collected
  TObjectClassList Classes;
  // Unique among the subsystem's connections and buses (0 at first).
  TConnRuntimeId RuntimeId;
  uint32_t Id = 0;        // scheme-wide; 0 = none yet
  int32_t LayerId = 0;
  uint32_t Flags = 0;     // 0x10 class-visible, 0x200 hidden in calculation, 0x400 filter-visible, 0x800 hidden

  // --- Moving with the selection (the connection library gives the
  // bodies; the base has nothing to move) ---
  // Records which side of its block, or which element of its bus, each end
  // touches now (a move keeps the ends there) and forgets a prepared move.
  virtual void ResetDragState() {}
  // Works out where each point goes when the selection moves by (dx, dy):
  // points follow the selected objects they belong to; with `segment` >= 0
  // only that segment's two ends take the offset. True when the connection
  // will change. The stored shape stays until ApplyPreparedMove.
  virtual bool PrepareMove(int32_t dx, int32_t dy, int32_t segment) { return false; }
  // The prepared positions become the stored ones (once; nothing when the
  // prepared move changes nothing).
  virtual void ApplyPreparedMove() {}
  // The prepared move, drawn inverting (drawing it twice erases it).
  virtual void DrawPreparedMove(QPainter* canvas, int32_t originX, int32_t originY, double zoom) {}
  // Exactly two points, both on selected blocks or buses: the connection
  // moves whole with the selection.
  virtual bool MovesWithSelection() { return false; }
  // The connection drawn shifted whole by (dx, dy), inverting.
  virtual void ShiftScaled(int32_t dx, int32_t dy, QPainter* canvas, int32_t originX,
                           int32_t originY, double zoom) {}
  // Before an edit the label's place is kept relative to its nearest
  // segment; after it the label follows that segment.
  virtual void AnchorText() {}
  virtual void ReanchorText() {}
  // After a move: the models at the ends hear that the connection moved
  // without its blocks, or its blocks without it.
  virtual void NotifyMovedEnds() {}

 private:
  friend class TConnNameMap;
  // The subsystem's map's own record of the connection.
  TInlineVector<uint32_t, 2> mappedKeys_;  // the hashes of its names, distinct
  int64_t listPlace_ = 0;                 // grows along the subsystem's list
  int32_t staleAt_ = -1;                  // in the map's list of names to read again
  int32_t unlistedAt_ = -1;               // in its list of connections without names

 public:
  TSelectedFlag Selected;  // 1 selected, 2 not; written by SetSelected

 private:
  void SetBlockRef(TConnBlockRef& ref, TBlock* block);
};
