#pragma once
// The points of a connection net. TConnPoint is the abstract operation set
// the connection works through (it never asks a point's class):
// TConnInternalPoint is a free bend or branch point; TConnVarPoint is the
// abstract base of the ends that name a variable (of a block, a bus channel
// or a bus port) and carries their direction and label. The end kinds
// themselves live in conn_end_points.h.
//
// Every point keeps a stored position (saved and edited; absolute for free
// and bus points, relative to the block for block and bus-port points) and
// a current position derived from it before drawing and hit tests.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/inline_vector.h"
#include "foundation/points.h"
#include "foundation/shared_utf8.h"
#include "foundation/small_object_pool.h"

class TBaseIO;
class TConnection;
class TMacroBlock;
class TPlainConnection;
class TTextFileStack;
class TBlock;
class TDataTransferBlock;
struct TTransferCounters;
struct TTransferSource;
struct ZPX_CONNSETUPDATA;
struct ZPX_POINTDESCRIPTION;

// Bits of a point's flags word.
enum : uint32_t {
  cpfInput = 0x01,           // a data destination; clear: a data source
  cpfLabelShown = 0x02,
  cpfLinkError = 0x04,       // the variable cannot take part in the link
  cpfLabelExplicit = 0x08,   // the label offset was given as numbers
  cpfAbsolutePos = 0x10,     // stored position absolute although on a block
  cpfDrawnMark = 0x20,       // a segment starting here was drawn in this pass
  cpfLabelFixed = 0x40,      // automatic placement leaves the label alone
  cpfLabelPending = 0x80,    // the next Attach with a connection places the label
};

// Kinds as GetKind answers them.
enum : int32_t { cpkInternal = 0, cpkBlock = 1, cpkBus = 2, cpkBusPort = 3 };

class TConnPoint {
 public:
  TConnPoint() = default;
  virtual ~TConnPoint();
  // Taken from the small-object pool: a scheme holds connection ends by the
  // thousand.
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
  TConnPoint(const TConnPoint&) = delete;
  TConnPoint& operator=(const TConnPoint&) = delete;

  virtual int32_t GetKind() const = 0;
  virtual bool IsInput() const { return false; }
  virtual bool IsOutput() const { return false; }
  // The target the point names was found.
  virtual bool IsBound() const { return true; }
  // Whether the marks pass shows the missing-target picture.
  virtual bool ShowsMissingTarget() const { return !IsBound(); }
  virtual std::unique_ptr<TConnPoint> Clone() const = 0;
  virtual int32_t GetSubIndex() const { return -1; }
  // The point stays put while the selection is dragged (its target exists
  // and is not selected).
  virtual bool IsHeldInPlace() const = 0;
  // `selection`: the connection's selection state (1 selected, 2 not).
  virtual bool MovesWithSelection(uint8_t selection) const = 0;
  virtual bool HasFreePosition() const { return false; }
  virtual void UpdateArrowGap(double zoom) {}
  // -1: no arrow head at this end; else the room before the tip.
  virtual int16_t GetArrowGap() const { return -1; }
  virtual void SetDrawnMark(bool on) {}
  virtual bool GetDrawnMark() const { return true; }
  virtual void MoveBy(int32_t dx, int32_t dy) = 0;
  virtual bool RefersToBlock(const std::string& blockName) const { return false; }
  virtual bool RefersToBus(int32_t busRuntimeId) const { return false; }
  virtual bool IsTargetSelected() const { return false; }
  // 0 not this block, 1 output, 2 input.
  virtual int32_t BlockLinkDirection(const std::string& blockName) const { return 0; }
  virtual int32_t BusLinkDirection(int32_t busRuntimeId, const std::string* channel) const {
    return 0;
  }
  virtual std::string GetVarTypeText() const { return std::string(); }
  virtual std::string GetVarName() const { return std::string(); }
  virtual std::string GetStructTypeName() const { return std::string(); }
  // `sourceType`: the type text of the connection's source.
  virtual void CheckLinkType(const std::string& sourceType, bool isSource) {}
  // Binds the point in `subsystem`; `connection` (may be null) is used for
  // label placement, `registerWith` (may be null) is registered with the
  // block. True when the shown label changed or the target is missing.
  virtual bool Attach(TMacroBlock* subsystem, int32_t connRuntimeId,
                      TPlainConnection* connection, int32_t index,
                      TPlainConnection* registerWith) {
    return false;
  }
  virtual void Detach() {}
  virtual void RecompileTarget() {}
  virtual void AutoPlaceLabel(TPlainConnection* connection, int32_t index) {}
  // Whether the target is present; a missing one is reported to `errors`.
  virtual bool Check(TTextFileStack* errors, TPlainConnection* connection, int32_t index,
                     const std::string& prefix) {
    return true;
  }
  // The absolute position (with the block's run-time displacement when
  // asked).
  virtual TPoint GetPosition(bool applyDisplacement) const = 0;
  virtual TPoint GetOffsetPosition(int32_t dx, int32_t dy) const = 0;
  // trunc(origin + position × zoom) per coordinate.
  TPoint GetScreenPosition(int32_t originX, int32_t originY, double zoom,
                           bool applyDisplacement) const;
  virtual void SetPosition(int32_t x, int32_t y) = 0;
  virtual void AutoLabel(TPlainConnection* connection, int32_t index) {}
  // `absolute`: block and bus-port points write absolute positions.
  // (Read back by scheme_files/connection_shape_reader.h.)
  virtual bool SaveBin(TBaseIO* io, bool absolute) = 0;
  // One point line at `indentation` with the point number `number`.
  virtual bool SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                        TMacroBlock* subsystem) = 0;
  virtual bool SaveGeometry(TBaseIO* io, bool absolute) = 0;
  virtual void RefreshLabel(TPlainConnection* connection, int32_t index) {}
  // `index` -1: looked up in `connection`.
  virtual void FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                               int32_t index) = 0;
  virtual void EmptyHook() = 0;
  // Recomputes the current position; true when it moved by a non-zero
  // drag offset.
  virtual bool UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) {
    Current = TPoint();
    return false;
  }
  virtual std::string GetBlockNameA() const { return std::string(); }
  virtual QString GetBlockNameW() const { return QString(); }

  // --- Transfer building and model queries (ends at block variables and
  // bus channels answer; other points describe and add nothing) ---
  // Fills the source part of a transfer item when this is the source.
  virtual void DescribeSource(TTransferSource& source) {}
  // Adds the entries that deliver the value here; both passes advance the
  // counters alike, only `fill` writes.
  virtual void AddTransfers(TDataTransferBlock& item, TTransferCounters& counters, bool fill) {}
  // The error and alternative-appearance queries to the model at this end;
  // true when it answered; `report` receives the block when the model set
  // the record's Error (AdditionalDraw).
  virtual bool AskConnCheckError(ZPX_CONNSETUPDATA& record, TBlock** report) { return false; }
  virtual bool AskAltAppearance(ZPX_CONNSETUPDATA& record, TBlock** report) { return false; }

  // Given by the point list that holds the point (null outside a
  // connection's list); an end on a block tells it of a new block name.
  virtual void SetListOwner(TConnection* owner) {}

  TPoint Current;                // drawn and hit-tested here
  int32_t SegmentEndCount = 0;   // kept by the owning connection
};


class TConnInternalPoint : public TConnPoint {
 public:
  TConnInternalPoint() = default;
  TConnInternalPoint(int32_t x, int32_t y) : X(x), Y(y) {}

  int32_t GetKind() const override { return cpkInternal; }
  std::unique_ptr<TConnPoint> Clone() const override;
  bool IsHeldInPlace() const override { return false; }
  bool MovesWithSelection(uint8_t selection) const override { return selection == 1; }
  bool HasFreePosition() const override { return true; }
  void SetDrawnMark(bool on) override;
  bool GetDrawnMark() const override { return (Flags & cpfDrawnMark) != 0; }
  void MoveBy(int32_t dx, int32_t dy) override;
  TPoint GetPosition(bool applyDisplacement) const override { return TPoint{X, Y}; }
  TPoint GetOffsetPosition(int32_t dx, int32_t dy) const override;
  void SetPosition(int32_t x, int32_t y) override;
  bool SaveBin(TBaseIO* io, bool absolute) override;
  bool SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                TMacroBlock* subsystem) override;
  bool SaveGeometry(TBaseIO* io, bool absolute) override { return SaveBin(io, absolute); }
  void FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                       int32_t index) override;
  void EmptyHook() override {}
  // Current = stored position, plus the offset while the connection is
  // selected.
  bool UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) override;

  int32_t X = 0;  // stored position
  int32_t Y = 0;
  uint32_t Flags = 0;
};

class TConnVarPoint : public TConnInternalPoint {
 public:
  TConnVarPoint() { Flags = cpfLabelShown; }

  bool IsInput() const override { return (Flags & cpfInput) != 0; }
  bool IsOutput() const override { return (Flags & cpfInput) == 0; }
  int16_t GetArrowGap() const override { return ArrowGap; }
  std::string GetVarName() const override { return VarName; }
  bool SaveBin(TBaseIO* io, bool absolute) override;
  bool SaveGeometry(TBaseIO* io, bool absolute) override;
  // What a stored form holds of the point besides its target (which the
  // kind sets on its own): the stored position, the variable's name, the
  // flags and the label's offsets.
  void SetStoredFields(int32_t x, int32_t y, const std::string& varName, uint32_t flags,
                       int16_t labelDX, int16_t labelDY);

  virtual void PlaceLabel(bool left, bool up, TPlainConnection* connection, int32_t index,
                          bool show) = 0;
  // An automatic label (neither explicit nor fixed) is placed again in the
  // quadrant it lies in.
  void RefreshLabel(TPlainConnection* connection, int32_t index) override;
  // The point's block was mirrored: the label moves to the other side of the
  // point on that axis, its extent measured at zoom 1 (nothing to measure
  // without an owner subsystem or a label text).
  void FlipLabel(bool horizontally);
  virtual TMacroBlock* GetOwnerSubsystem() const = 0;
  // The attribute part of the point's text line: "var", the quoted name,
  // "in"/"out", "pos" x y, "cname" and the label placement, "fixed",
  // "hidden".
  virtual std::string AttributesText() const;

  // The override when there is one, else the variable name.
  QString GetLabelText() const;
  // Drops the override (when `drop` or `text` is empty) or sets it; true
  // when the shown text changed.
  bool SetLabelText(bool drop, const QString& text);
  void ClearLabelText() { LabelOverride.reset(); }
  // The label flags as a point description gives them: 1 shown, 2 explicit
  // offset, 4 automatic placement, 8 placement pending.
  int32_t GetDescriptionFlags() const;
  // "cname" with the offsets when explicit, else the quadrant words.
  std::string LabelPlacementText() const;

  int16_t ArrowGap = -1;
  int16_t LabelDX = 0;
  int16_t LabelDY = 0;
  TSharedUtf8 VarName;  // UTF-8, shared with the variable's name
  std::unique_ptr<QString> LabelOverride;

 protected:
  bool SaveLabelOffsets(TBaseIO* io);
  // Whether the end's own type text `ownType` fails to fit `sourceType`,
  // read in the direction of the link (`isSource`: the end sends).
  static bool LinkTypesClash(const std::string& sourceType, const std::string& ownType,
                             bool isSource);
  // Sets or clears cpfLinkError.
  void SetLinkError(bool error);
  // The stored position, or the absolute one (marked with cpfAbsolutePos)
  // for a point on a block when `absolute` is asked.
  bool SavePosition(TBaseIO* io, bool absolute);
  // The name written after "block" (kinds 1 and 3) or the bus id (kind 2)
  // in the binary form, after the common fields.
  virtual bool SaveTargetBin(TBaseIO* io) = 0;
};

// The id map used while the points of one connection are read from text.
// The first entries live in the holder itself: a connection of a few points
// is read without a heap block for its map.
class TConnPointTempHolder {
 public:
  void Add(TConnPoint* point, int32_t id);
  int32_t Count() const { return static_cast<int32_t>(count_); }
  // The points in the order they were added; every entry gets its index.
  std::vector<TConnPoint*> ToArray();
  // Every entry gets its index (as ToArray, without the list).
  void NumberEntries();
  // The index of the most recently added entry with `id`, or -1.
  int32_t IndexOfId(int32_t id) const;
  void Clear() {
    count_ = 0;
    more_.clear();
    DropIdIndex();
  }

 private:
  // The id index made by IndexOfId is dropped, to be made again.
  void DropIdIndex() const {
    byId_.clear();
    dense_.clear();
    sparse_ = false;
    byIdCount_ = 0;
  }
  struct TEntry {
    TConnPoint* Point;
    int32_t Id;
    int32_t Index;
  };
  static constexpr size_t kInlineEntries = 8;
  static constexpr size_t kScannedEntries = 16;
  TEntry& At(size_t i) { return i < kInlineEntries ? inline_[i] : more_[i - kInlineEntries]; }
  const TEntry& At(size_t i) const {
    return i < kInlineEntries ? inline_[i] : more_[i - kInlineEntries];
  }
  TEntry inline_[kInlineEntries];
  std::vector<TEntry> more_;  // the entries after the inline ones
  size_t count_ = 0;          // in the order added
  // Id -> position of its latest entry, made on the first look-up of a long
  // list (a line section looks up two ids per line) and kept up to date
  // for the `byIdCount_` entries it holds: a table from `denseBase_` while
  // the ids lie close together (the writer numbers them from 0), else a map.
  void IndexEntry(size_t position) const;
  mutable std::vector<int32_t> dense_;
  mutable int64_t denseBase_ = 0;
  mutable bool sparse_ = false;
  mutable std::unordered_map<int32_t, size_t> byId_;
  mutable size_t byIdCount_ = 0;
};

// A new point of kind 0..3; null for any other kind.
std::unique_ptr<TConnPoint> NewConnPointOfKind(int32_t kind);
