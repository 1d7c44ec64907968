#pragma once
// TPlainConnection: a connection as the connection library keeps it: a net
// of points (conn_point.h) joined by straight and Bezier segments
// (conn_line.h), its appearance, the link state derived from its points
// (the source is the first output point, the destinations all input
// points), an optional label and optional alternative appearances. It is
// the plain connection (kind 1) and the base of TBus (kind 2); membership
// in the subsystem's list, ids, layer, classes and flags come from
// TConnection.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "connections/conn_description.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_point_list.h"
#include "foundation/inline_vector.h"
#include "connections/conn_style.h"
#include "connections/line_geometry.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/connection.h"

class TBaseIO;
class TBus;
struct TBusDragParams;
class TBlock;
class TConnEditExchange;
class TConnUserText;
class TConnectionExternalParams;
struct TConnHintInfo;
class TConnectionStyles;
class TConnectionFactory;
class TDataTransferBlock;
class TLineStyleHolder;
class TLineStyleItem;
class TStructHolder;
class TVar;

// Bits of the connection flags word (TConnection::Flags).
enum : uint32_t {
  cfVisitMark = 0x001,
  cfOff = 0x002,
  cfAsking = 0x004,
  cfFixPos = 0x008,
  cfLabelShown = 0x020,
  cfLabelNoTranslate = 0x040,
  cfBusNameTranslate = 0x080,
  cfLinkStyle = 0x100,
  cfHiddenInCalc = 0x200,
  cfHidden = 0x800,
  cfAskAppearance = 0x1000,
};

// Operation codes of the geometry notice to the models at the ends.
enum : int32_t {
  cgoRebuilt = 0,
  cgoPointDissolved = 2,
  cgoDraggedWithoutBlocks = 6,
  cgoBlocksDraggedWithout = 7,
};

class TPlainConnection;

// A real end read behind a substituted free point (clipboard copies): the
// paste re-binds it to the pasted blocks.
struct TConnPastedEnd {
  TPlainConnection* Connection = nullptr;
  int32_t Index = -1;
  std::unique_ptr<TConnPoint> Point;
};

class TPlainConnection : public TConnection {
 public:
  // Dot size 5, the rest as a new appearance record; linked to the end of
  // `parent`'s list when given.
  explicit TPlainConnection(TMacroBlock* parent);
  ~TPlainConnection() override;

  int32_t PointCount() const override { return static_cast<int32_t>(Points.size()); }
  int32_t SegmentCount() const { return static_cast<int32_t>(Segments.size()); }
  TConnPoint* Point(int32_t index) const;      // null out of range
  TConnLine* Segment(int32_t index) const;     // null out of range

  // --- Membership ---
  // Null: becomes the first member. Another member of the same parent with
  // another runtime id: placed directly after it. Otherwise nothing.
  void PlaceAfter(TConnection* other);
  // Leaves the current list; becomes a member of `other`'s parent directly
  // after it (with a runtime id unique there), or has no parent at all.
  void MoveNextTo(TConnection* other);

  // --- Points and segments ---
  // Appends, binds and labels the point, updates the link state with
  // notice, rebuilds the target's link list, checks errors; the new index.
  int32_t AddPoint(std::unique_ptr<TConnPoint> point);
  // With `tellEnds` both ends re-place their labels; the new index.
  int32_t AddSegment(std::unique_ptr<TConnLine> segment, bool tellEnds);
  void ReplacePoint(std::unique_ptr<TConnPoint> point, int32_t index, bool attach);
  void ReplaceSegment(std::unique_ptr<TConnLine> segment, int32_t index);
  // Segment ends equal to `index` become -1, higher ones move down; the
  // link state is updated with notice. PurgeSegments removes the -1 ends.
  void DeletePointAt(int32_t index);
  void RemoveSegmentAt(int32_t index);
  // Removes every segment whose ends are not both valid point indices.
  void PurgeSegments();
  // Segments that end at `point` (a segment with both ends there once).
  int32_t SegmentCountAt(int32_t point) const;
  // Every point's segment-end count (a segment with both ends at one point
  // counts twice there; negative ends are skipped).
  void CountSegmentEnds();
  // Removes a point keeping the net joined (see the .cpp).
  void DissolvePoint(int32_t index, int32_t segmentsAtPoint);
  // Removes a segment; a dead end at one of its ends goes with it.
  void DeleteSegmentAt(int32_t index, int32_t endSegments1, int32_t endSegments2);
  // Appends clones of `other`'s points except `skipPoint` (-1: none) and of
  // its segments that do not end there; block names of appended points go
  // to `names` when given. The new index of `keepPoint`, or -1.
  int32_t AppendCopyOf(const TPlainConnection& other, int32_t skipPoint, int32_t keepPoint,
                       std::vector<QString>* names);
  // Drops link state, points, segments and label, updates the link state
  // with notice and drops the alternative appearances.
  void ClearGeometry();
  // Replaces every point that fails its check by a free point at its
  // position; the number replaced.
  int32_t FreeUnboundPoints(TTextFileStack* errors) override;
  void CheckPoints(TTextFileStack* errors) override;
  void AutoPlaceLabels();
  // The neighbours of a point: the far ends of the first two segments that
  // end there, those segments, and for Bezier segments the control offset
  // that belongs to the neighbour's end. Absent: -1 and (0, 0).
  void PointNeighbours(int32_t point, int32_t* first, int32_t* second, int32_t* firstSegment,
                       int32_t* secondSegment, TPoint* firstControl,
                       TPoint* secondControl) const;

  // --- Editing hooks (bodies in conn_editing.cpp) ---
  // Removes a point with at least two segments, joining its first two
  // neighbours by a straight segment; every other branch at the point with
  // two or more points becomes a connection of its own after this one.
  virtual void DeletePoint(int32_t index);
  // Removes a segment; what is reachable from its second end becomes a
  // connection of its own when it holds two or more points.
  virtual void DeleteSegment(int32_t index);
  // Asks the models at the block ends, point by point, for an error; the
  // first non-zero answer (0 when none answered).
  int32_t CheckErrors() override;
  TBlock* ErrorReporter() const override { return ErrorBlock; }
  // The geometry notice: the model of every bound block point (in point
  // order; with `selectionFilter` only blocks in that selection state) is
  // called with a ZPX_CONNCHANGEGEOMETRYDATA record.
  void SendConnGeometry(int32_t operation, int32_t opPoint, uint8_t selectionFilter,
                        int32_t opLine);

  // --- Editing of the net (conn_editing.cpp) ---
  // Splits the segment at the place nearest to (x, y) (snapped to the
  // parent's grid when asked); the new point's index, -1 for no segment.
  int32_t InsertPoint(int32_t segment, int32_t x, int32_t y, bool snapToGrid);
  // Removes the run from a free end (`point`, or the end of `segment` that
  // is no junction when `point` is negative) up to the first junction;
  // false, nothing changed, when the run reaches two junctions.
  bool DeleteBranch(int32_t point, int32_t segment, bool checkOnly);
  // Removes a bend lying less than one unit off the straight line between
  // its neighbours; true when it did.
  bool DropStraightPoint(int32_t point, bool onlyIfBend);
  // The drawn positions become the stored ones.
  virtual void ApplyDrag();
  // Tells the models at the ends that a drag moves the connection without
  // its blocks (6) or its blocks without it (7).
  void NotifyDragGeometry();
  void MoveBy(int32_t dx, int32_t dy, bool finalPass) override;
  void MirrorFreePoints(int32_t axisSum, bool horizontal) override;
  void MirrorBlockEnd(void* point, int32_t axisSum, bool horizontal, int32_t oldBlock,
                      int32_t newBlock) override;
  void UpdateAutoLabels() override { AutoPlaceLabels(); }
  // Buses re-seat their attached ends and copy channels; nothing here.
  virtual void GeometryChanged(int32_t reason) {}
  virtual void MergeChannelsFrom(TPlainConnection* other) {}
  // Buses let the ends on them record their contact elements; nothing here.
  virtual void RefitAttached() {}
  // While a point or curve handle of this connection is dragged: a bus
  // lets the connections on it show their ends on its dragged shape;
  // nothing here (bus_drag_feedback.cpp).
  virtual void PointDragged(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                            const TBusDragParams& params) {}
  // The ends on `bus` drawn where they meet its dragged shape, with their
  // segments inverted; the stored positions stay.
  void DrawBusDragFeedback(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                           const TBus& bus, const TBusDragParams& params);
  // Queries; indices out of range give -1 (or the fallback).
  int32_t FindSegmentAt(int32_t point, int32_t fromSegment, int32_t* otherEnd) const;
  int32_t LinkedPointIndex(int32_t point) const;
  TPoint LinkedPointPosition(int32_t point, TPoint fallback) const;
  int32_t IndexOfPoint(const TConnPoint* point) const;
  int32_t IndexOfSegment(const TConnLine* segment) const;
  bool SegmentGeometryFrom(TLineGeometry& geometry, int32_t segment,
                           const std::vector<TPoint>& positions) const;

  // --- Ends and their targets (conn_end_reactions.cpp) ---
  void GetEndState(TConnDescription& record, int32_t excluded) const;
  void BlockRenamed(const std::string& oldName, TBlock* block, const TStringPairs* varRenames,
                    const TStringPairs* portRenames) override;
  // `blocks[i]` (bearing its new name) was called `oldNames[i]`.
  void BlocksRenamed(const std::vector<std::string>& oldNames, const std::vector<TBlock*>& blocks);
  void ApplyVarRenames(const std::vector<TBlockVarRenames>& list);
  void BlockResized(TBlock* block, const TERect& oldFrame, const TERect& newFrame, int32_t dx,
                    int32_t dy) override;
  void ConnChanged(TConnection* other, const TStringPairs* channelRenames) override;
  void ConnsChanged(const TChangedConns& changed) override;
  void BlocksRenamedTogether(const TRenamedBlocks& renamed) override;
  bool ListEndBlockNames(std::vector<std::string>& names) const override;
  bool VisitEndBlockNames(TEndNameVisit visit, void* context) const override;
  bool NamesAnyBlockOf(const TRenamedBlocks& blocks) const override;
  bool EndsOnBus() const override;
  void DetachBlock(TBlock* block, bool attach) override;
  void DetachBus(TConnection* bus, bool attach) override;
  // Ends on every bus whose runtime id `goes` picks become free points where
  // they stand.
  void DetachBuses(const std::function<bool(int32_t busId)>& goes, bool attach);
  void ReplaceBusRef(int32_t oldId, int32_t newId) override;
  // Buses were pasted with new ids: a bus end takes the new bus of the
  // first pair whose old id it refers to.
  void RemapBusIds(const int32_t* oldIds, TConnection* const* newBuses, int32_t count);
  // Ends on `bus` move by (dx, dy); with `reseat` an end no longer over the
  // bus is put back onto its nearest place.
  void FollowBusMove(TConnection* bus, int32_t dx, int32_t dy, bool reseat);
  void ReattachToBus(TConnection* bus, int32_t dx, int32_t dy, bool reattach) override {
    FollowBusMove(bus, dx, dy, reattach);
  }
  // The points of bus `busId` were edited: ends over another bus go to it,
  // ends over nothing back onto their bus.
  void RefitToBus(int32_t busId);
  void SnapToBus(TConnection* bus, bool useSegment);
  // More than one point, a segment and an end naming the target.
  bool RefersToBlock(const std::string& blockName) const;
  bool RefersToBus(int32_t busRuntimeId) const;
  bool AttachedToBus(int32_t busId) const override { return RefersToBus(busId); }
  // Some block end (kind 1) names the block.
  bool AttachedToBlock(const std::string& name) const override;
  bool HasSelectedTarget() const;
  // From the index after `index`: the next block end (kind 1), bus-port end
  // (kind 3) or bus end linked to the channel; `index` is set to it or -1.
  TConnPoint* NextPointOfBlock(const std::string& blockName, int32_t& index) const;
  TConnPoint* NextPointOfPort(const std::string& blockName, int32_t& index) const;
  TConnPoint* NextBusLinkPoint(int32_t busRuntimeId, const std::string& channel,
                               int32_t& index) const;
  void CollectBlockVarNames(QStringList& names, const std::string& blockName) const;
  // A copy of the variable at the first output end, owned by the caller.
  TVar* CloneSourceVar() const;

  // --- Link state ---
  void UpdateLinkState(bool notify);
  void ClearLinkState();
  virtual bool HasDestinations() const { return !Destinations.empty(); }
  virtual bool HasSourcePoint() const { return SourcePoint >= 0; }
  // The type text of the carried value: the source point's, else the first
  // destination's; empty without either.
  virtual std::string TypeSignature(int32_t index, std::string* structName);

  // --- Appearance and label ---
  void ClearAltAppearance();
  // The appearance that is stored: the base of the alternative list when
  // there is one, else the appearance.
  const TConnectionStyle& StoredStyle() const;
  TConnectionStyle& StoredStyle();
  // An empty text deletes the label.
  void SetUserText(const std::string& text, int32_t alignment);
  void DeleteUserText();
  // Turns a segment-relative label anchor into an absolute one.
  virtual void UnanchorLabel();
  void ClearTranslIds() { LongUidFree(TransId); }

  // --- Alternative appearances, label placement, segment geometry ---
  void EnsureAltStyles();
  // The list's base takes the appearance (when there is a list).
  void StoreBaseStyle();
  // No alternative in use; the appearance comes back from the list's base.
  void RestoreBaseStyle();
  // Drops a list that holds no entry.
  void DropEmptyAltStyles();
  // Puts entry n of the list in use; false when there is no such entry.
  bool UseAltStyle(int32_t n);
  // When linked to the line style `styleId` (not 0), its appearance becomes
  // the stored appearance; `redraw` asks the parent's windows to refresh.
  void FollowLineStyle(uint32_t styleId, const TConnectionStyle& appearance, bool redraw);
  // Both have a label with equal text, alignment and label flags.
  bool SameUserText(const TPlainConnection& other) const;
  // The label goes to the middle of the first segment at the source point
  // (at point 0 without one), absolute.
  virtual void UpdateTextAnchor();
  // The label, absolute, at the middle of the first segment that ends at
  // point `end`; at (0, 0) without one (or for a negative `end`).
  void AnchorTextAtEnd(int32_t end);
  // The segment's geometry from its ends' positions; false for no segment.
  bool SegmentGeometry(int32_t segment, TLineGeometry& geometry) const;
  bool SegmentPointAt(TPoint& point, int32_t segment, double t) const;

  // --- Link compilation and model queries ---
  // Binds every point anew (registering block links when asked), updates
  // the link state and checks errors; 0 without a parent.
  // The block points, in point order.
  void ListBlockEnds(std::vector<TConnBlockEnd>& ends) const override;
  // The link lines of a block variable (DescribeVarLinks), with their
  // object references (body in conn_var_links.cpp).
  int32_t DescribeVarAtBlock(QStringList* lines, const std::string& blockName,
                             const std::string& variable, int32_t options,
                             std::vector<std::string>* references) override;
  // --- Source and far-end walks (bodies in conn_source_walks.cpp) ---
  bool SwitchedOff() const override { return (Flags & cfOff) != 0; }
  void CollectSourceBlocks(std::vector<TBlock*>& blocks, TMacroBlock* within) override;
  TBlock* EnumFarEnds(void* from, void* data, void* argument, TFarEndCallback callback,
                      uint32_t flags, bool restrict, bool descend) override;
  int32_t CompileLinks(bool registerLinks) override;
  void ClearLinks() override;
  // The transfer item of the source to every destination (empty when off,
  // without source or without a valid source variable).
  void BuildTransfer(TDataTransferBlock& item);
  // The same for one source and one destination, whatever the flags.
  void BuildPairTransfer(TConnPoint* source, TConnPoint* destination, TDataTransferBlock& item);
  // Asks the models for an alternative appearance; `block` receives the one
  // whose model asks for additional drawing.
  bool AskAltAppearance(ZPX_CONNAPPEARANCE* appearance, TBlock** block, double zoom);
  // The query record with the fixed fields set (zeroed otherwise).
  void PrepareSetupRecord(ZPX_CONNSETUPDATA& record) const;
  // The hint text of the first model at a bound block end that answers;
  // false when none does.
  bool AskModelHint(std::string& text, ZPX_CONNSETUPDATA& record);
  // The first model at a bound block end that handles the popup; false
  // when none does. `record` (prepared here) holds, during each call, the
  // end the model is asked about, so that items it adds can keep that end.
  bool ShowModelPopup();
  bool ShowModelPopup(ZPX_CONNSETUPDATA& record);
  // The first block whose model supports a setup of this connection; with
  // `run` its setup runs, `changed` tells whether it did, and a refused
  // setup gives null.
  TBlock* ModelSetup(bool run, int32_t& changed);
  // --- Point and segment descriptions, absolute point positions, the
  // stream record and watcher links (bodies in conn_descriptions.cpp) ---
  // 0 for an index out of range or a record too short to reach PointNum;
  // else the point describes itself with this connection as owner, 1.
  int32_t DescribePoint(int32_t index, ZPX_POINTDESCRIPTION* record);
  // A block point's offset plus its block's position (the offset alone
  // while unbound), a bus-port point's the same way, else the stored
  // position; the point's description too when `record` is given.
  void PointPositionAbs(int32_t index, int32_t& x, int32_t& y, ZPX_POINTDESCRIPTION* record);
  // Stores an absolute position: a block point keeps it relative to its
  // block (false while unbound) or, with `keepAbsolute`, as given until it
  // is bound again; a bus-port point keeps its place. False for an index
  // out of range.
  bool SetPointPositionAbs(int32_t index, int32_t x, int32_t y, bool keepAbsolute);
  // False for an index out of range, a null record or one too short to
  // reach Owner; else the segment with absolute end positions and the two
  // end descriptions when given.
  bool DescribeLine(int32_t index, ZPX_LINEDESCRIPTION* record, ZPX_POINTDESCRIPTION* first,
                    ZPX_POINTDESCRIPTION* second);
  bool DescribeLineEnds(int32_t index, ZPX_POINTDESCRIPTION* first, ZPX_POINTDESCRIPTION* second);
  void ReleaseWatcherLinks() override;
  void LineStyleChanged(const TLineStyleItem* style, bool mark) override;

  // The hint for the window's hint machinery: the first answering model's
  // text, else the lines of the external parameters marked as hint. 1 with
  // `shown` set when there is a text; the info's cursor rectangle becomes
  // the 2 by 2 square around the cursor, so that any move asks again.
  int32_t GetHint(std::string& text, int32_t& shown, TConnHintInfo& info);
  // The values of the parameters marked as hint, one line each; `single`
  // gives the value alone, else name " = " value.
  std::string ParamHintText(bool single) const;

  // --- Line styles ---
  // Links to the style when its linked flag is 1 (giving it an id from the
  // scheme's set when it has none); otherwise drops any link.
  void LinkToStyle(TLineStyleItem* item);
  // A new connection's or bus's appearance from the scheme's default
  // styles: a bus takes the bus default (else width 5, arrows 10 by 5, no
  // dots); a connection the default for its source variable's type.
  void ApplyDefaultStyle();
  void ApplyDefaultStyleFor(const TVar* sourceVar);
  // The variable bound at the source point, else at the first destination
  // (null until the ends are bound).
  virtual const TVar* SourceVarForStyle() const { return nullptr; }

  // --- Window drawing and hit tests (conn_drawing.cpp): window positions
  // at origin (0, 0), outside calculation mode ---
  void Draw(QPainter* canvas, int32_t originX, int32_t originY, double zoom, bool calcMode,
            int32_t pass) override;
  bool HitTest(int32_t x, int32_t y, double zoom, bool& handle) override;
  bool InRect(const TERect& rect, double zoom = 1.0) override;
  TERect GetBounds() override;

  // --- Translation of the label and the text parameters
  // (conn_translation.cpp) ---
  void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                      bool& changed) override;

  // --- Stored forms ---
  // The text form at `level` ("conn" head, "begin", body, "end"); style
  // references name the scheme's line styles, translation ids are written
  // when asked. False at the first failed write.
  virtual bool SaveText(TBaseIO* io, int32_t level, bool withStyleRefs, bool withTransIds);
  bool SaveTextBody(TBaseIO* io, int32_t level, bool withStyleRefs);
  // --- What the readers of the stored forms fill ---
  // Before a text form is read: no geometry, the style reset, no ids, no
  // user text, `flagsDropped` cleared.
  void ResetForLoad(uint32_t flagsDropped);
  // After it: the lines read become the segments, those to points not read
  // are dropped, the end counts made and the id map emptied.
  void TakeLoadedGeometry(TConnPointTempHolder& map, TConnLineTempHolder& lines);
  // The points read replace the connection's (the old ones are detached
  // from their ends first).
  void TakeLoadedPoints(TConnPointList points);
  // Sets or clears bits of the flags word.
  void SetFlag(uint32_t flag, bool on) { Flags = on ? (Flags | flag) : (Flags & ~flag); }
  // A point or a segment read from a binary form, appended as it stands
  // (not attached, no label placed; the ends are counted afterwards).
  void AppendLoadedPoint(std::unique_ptr<TConnPoint> point) { Points.push_back(std::move(point)); }
  void AppendLoadedSegment(std::unique_ptr<TConnLine> segment) {
    Segments.push_back(std::move(segment));
  }
  // The whole style read, every byte of it (the link to a line style is
  // set on its own).
  void SetStyle(const TConnectionStyle& style) { Style = style; }
  void SetLinkStyleId(uint32_t id) { LinkStyleId = id; }
  void SetClasses(TObjectClassList classes) { Classes = std::move(classes); }
  // The external parameters read (null: none), and those held handed out
  // for a further section to add to.
  void SetExtParams(std::unique_ptr<TConnectionExternalParams> params);
  std::unique_ptr<TConnectionExternalParams> TakeExtParams();
  // The label's anchor at an absolute point (none without a label).
  void SetLabelAnchor(int32_t x, int32_t y);
  // Takes the appearance of the line style `id` and stays linked to it.
  void LinkToStyle(uint32_t id, const TConnectionStyle& style);
  // No longer linked to a line style (the appearance stays).
  void UnlinkStyle();
  // --- Ends on blocks and buses, block drag outline, cached source and the
  // exchange with the connection editor helper ---
  bool ReanchorEnd(void* point, const TERect& frame) override;
  // The bound block of the source point when that is a block point.
  TBlock* FindSourceBlock() override;
  bool CanDrawMovingOutline() override;
  void DrawMovingOutline(QPainter* canvas, int32_t dx, int32_t dy, int32_t originX,
                         int32_t originY, double zoom, const std::string& blockName) override;
  // Records which side of its block (or which element of its bus) each end
  // on `block` (null: any block) or on `bus` (null: any bus) touches; a drag
  // keeps the ends there by these codes.
  virtual void UpdateContactSides(TConnection* bus, TBlock* block);
  // The element of this bus at `position` within `tolerance` (a bus
  // answers; 0 here: nothing).
  virtual int32_t BusElementAt(TPoint position, int32_t tolerance) const { return 0; }
  // Hands every point and segment to the editor helper, after resetting it.
  virtual void FillEditor(TConnEditExchange& editor);
  // Replaces the net by the one the editor describes, binds the new ends and
  // tells blocks that were not on the connection before about it.
  virtual void ApplyEditor(TConnEditExchange& editor);
  // The editor's net (with bus ends when `busEnds`) takes the place of the
  // points and segments; the new ends are bound and the link state updated.
  // The old ends come back still alive, for ReleaseOldEnds once the blocks
  // have rebuilt their link lists, so no list keeps an entry for an end
  // that is gone.
  TConnPointList TakeEditorNet(TConnEditExchange& editor, bool busEnds);
  static void ReleaseOldEnds(TConnPointList& old);

  // --- Paste (conn_paste_rebinding.cpp, conn_paste_renames.cpp) ---
  // Puts the kept end back at its free point's index, on the element after
  // the highest one its block's links or its bus's channel links use; false
  // (the free point stays) when the target is missing or the name has no
  // index.
  bool RebindPastedPoint(TConnPastedEnd& d);
  // Ends on pasted blocks and buses follow their new names and runtime ids.
  void PastedObjectsRenamed(const TStringPairsLookup& blockRenames,
                            const TStringPairsLookup& busIds) override;

  // (The small fields lie side by side: a scheme holds many connections.
  // The first ones fill the room the base leaves at its end.)
  // The points' current positions hold a prepared move (scheme units) and
  // whether it changes the connection (conn_prepared_move.cpp).
  bool MovePrepared = false;
  bool MoveChanges = false;
  int32_t ErrorCode = 0;
  TConnPointList Points{this};
  TConnLineList Segments;
  TInlineVector<int32_t, 2> Destinations;  // input points in point order
  TConnectionStyle Style;
  uint32_t LinkStyleId = 0;  // counts only while cfLinkStyle is set
  int32_t SourcePoint = -1;
  int32_t AltIndex = -1;
  std::unique_ptr<TConnectionStyles> AltStyles;
  std::unique_ptr<TConnUserText> Label;
  std::unique_ptr<TConnectionExternalParams> ExtParams;  // null: none

  // --- Moving with the selection (conn_prepared_move.cpp) ---
  void ResetDragState() override;
  bool PrepareMove(int32_t dx, int32_t dy, int32_t segment) override;
  void ApplyPreparedMove() override;
  void DrawPreparedMove(QPainter* canvas, int32_t originX, int32_t originY, double zoom) override;
  bool MovesWithSelection() override;
  void ShiftScaled(int32_t dx, int32_t dy, QPainter* canvas, int32_t originX, int32_t originY,
                   double zoom) override;
  void AnchorText() override;
  void ReanchorText() override;
  void NotifyMovedEnds() override;
};

// A plain connection (kind 1) or a bus (kind 2) with `parent` (may be
// null); null for another kind.
TConnection* CreateConnectionOfKind(TMacroBlock* parent, int32_t kind);
// The factory of the connections and buses of stored kinds, which the
// scheme's readers take for their loads.
TConnectionFactory& ConnectionKinds();
// Installs it for the readers that take the installed factory (undo
// records, the clipboard).
void InstallConnectionKinds();
