#pragma once
// The end points of a connection: at a variable of a block, at a channel of
// a bus and at a bus-port block (or a subsystem's bus port). Each names its
// target (block name, bus runtime id) until it is bound to it; the binding
// itself (Attach, Detach, positions relative to the block) is the binding
// code's, the names, direction, label and stored forms are kept here.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "connections/conn_point.h"
#include "connections/double_compare.h"
#include "connections/end_block_name.h"
#include "foundation/e_rect.h"
#include "foundation/interned_string.h"
#include "variables/var_connector.h"

class TBlock;
class TConnection;
class TStringPairs;

// The load error `key` ("LoadErrors" texts) with the first place of each
// placeholder replaced by its value.
std::string EndPointLoadError(const char* key, const char16_t* defaultText,
                              std::initializer_list<std::pair<const char*, std::string>> values);

// An end on a block, named by the block's name: at one of its variables or
// at a bus port. The variable name is the variable's or the port's.
class TConnBlockEndPoint : public TConnVarPoint {
 public:
  TConnBlockEndPoint() = default;
  TConnBlockEndPoint(int32_t x, int32_t y, const std::string& blockName,
                     const std::string& varName);

  bool IsBound() const override { return Block != nullptr; }
  bool HasFreePosition() const override { return false; }
  bool RefersToBlock(const std::string& blockName) const override { return BlockName == blockName; }
  bool IsTargetSelected() const override;
  // An end moves with the selection when its target is selected.
  bool MovesWithSelection(uint8_t) const override { return IsTargetSelected(); }
  // "id", the number, "block" and the quoted block name, the attributes.
  bool SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                TMacroBlock* subsystem) override;
  std::string GetBlockNameA() const override { return BlockName; }
  QString GetBlockNameW() const override { return QString::fromUtf8(BlockName.Get()); }
  TMacroBlock* GetOwnerSubsystem() const override { return Subsystem; }
  // With a block: the block's placement of the stored position.
  TPoint GetPosition(bool applyDisplacement) const override;
  TPoint GetOffsetPosition(int32_t dx, int32_t dy) const override;
  // Relative to the block; without a block the stored position stays.
  void SetPosition(int32_t x, int32_t y) override;
  // An automatic label is placed; false, with "BlockNotFound" reported,
  // while no block is bound.
  bool Check(TTextFileStack* errors, TPlainConnection* connection, int32_t index,
             const std::string& prefix) override;

  // UTF-8, shared with the block's name; written by SetBlockName.
  TEndBlockName BlockName;
  // A new name; the connection whose list holds the end hears of it.
  void SetBlockName(const TSharedUtf8& name);
  void SetListOwner(TConnection* owner) override { owner_ = owner; }
  TBlock* Block = nullptr;            // bound block, not owned
  TMacroBlock* Subsystem = nullptr;   // where it was bound
  int32_t ConnId = 0;             // runtime id of the connection at the last Attach
  int32_t SideCode = 1;           // 1 off the frame, else 2 left, 4 right, 8 top, 0x10 bottom

 protected:
  // The copy a clone of the end starts from.
  template <typename TEnd>
  std::unique_ptr<TConnPoint> CloneAs() const {
    auto copy = std::make_unique<TEnd>();
    CopyFieldsTo(*copy);
    return copy;
  }
  void CopyFieldsTo(TConnBlockEndPoint& copy) const;
  bool SaveTargetBin(TBaseIO* io) override;

 private:
  TConnection* owner_ = nullptr;  // the connection whose list holds the end
};

class TConnBlockPoint : public TConnBlockEndPoint {
 public:
  TConnBlockPoint() = default;
  TConnBlockPoint(int32_t x, int32_t y, const std::string& blockName, const std::string& varName)
      : TConnBlockEndPoint(x, y, blockName, varName) {}

  int32_t GetKind() const override { return cpkBlock; }
  std::unique_ptr<TConnPoint> Clone() const override { return CloneAs<TConnBlockPoint>(); }
  int32_t BlockLinkDirection(const std::string& blockName) const override;
  void FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                       int32_t index) override;
  void PlaceLabel(bool left, bool up, TPlainConnection* connection, int32_t index,
                  bool show) override;
  // An input's arrow head touches the block; an output has none.
  void UpdateArrowGap(double) override { ArrowGap = IsInput() ? 0 : -1; }

  // --- Binding to the block's variable, positions relative to the block,
  // transfers and model queries (block_var_points.cpp) ---
  bool Attach(TMacroBlock* subsystem, int32_t connRuntimeId, TPlainConnection* connection,
              int32_t index, TPlainConnection* registerWith) override;
  void Detach() override;
  // Binds to `block` without a lookup by name: no registering, no label
  // placement.
  void BindToBlock(TBlock* block);
  void RecompileTarget() override;
  std::string GetVarTypeText() const override { return VarTypeText.Get(); }
  std::string GetStructTypeName() const override;
  void CheckLinkType(const std::string& sourceType, bool isSource) override;
  bool UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) override;
  void DescribeSource(TTransferSource& source) override;
  void AddTransfers(TDataTransferBlock& item, TTransferCounters& counters, bool fill) override;
  // The continuation of a delivered value behind the block: into the input
  // port block serving a subsystem's variable, or from an output port
  // block into its subsystem's mirror; then the port's own transfers.
  void AddSubsystemInputPortTransfers(TDataTransferBlock& item, TTransferCounters& counters,
                                      bool fill);
  void AddOutputPortTransfers(TDataTransferBlock& item, TTransferCounters& counters, bool fill);
  bool AskConnCheckError(ZPX_CONNSETUPDATA& record, TBlock** report) override;
  bool AskAltAppearance(ZPX_CONNSETUPDATA& record, TBlock** report) override;
  // The block's new name and the variable renames (old top-level name →
  // new) applied, then bound again; true when anything changed.
  bool ApplyBlockRenames(TBlock* block, const TStringPairs* renames, int32_t index,
                         TPlainConnection* connection);
  // The block's frame (relative to its position) changed from `oldFrame` to
  // `newFrame`, its origin shifted by (dx, dy).
  void BlockResized(const TERect& oldFrame, const TERect& newFrame, int32_t dx, int32_t dy);
  // The top-level variable index, -1 when unbound.
  int32_t VarIndex() const;
  // The label beside the point, outside the side of the block's frame the
  // point lies on (measured in the subsystem's variable-name font).
  void AutoPlaceLabel(TPlainConnection* connection, int32_t index) override;
  // The label's width and height at zoom 1.
  void MeasureLabel(int32_t& width, int32_t& height) const;
  // The stored position stops being absolute; an unfixed label is placed
  // beside the point again.
  void AutoLabel(TPlainConnection* connection, int32_t index) override;

  TInternedString VarTypeText;    // of the bound variable; empty while unbound
  TVarConnector VarConnector;     // the variable at VarName
  // The connector of its paired notify variable, null until the block first
  // has one; kept from then on, since compiled transfers may point at it.
  TVarConnector* NotifyConnector() const { return side_ ? side_->Notify.get() : nullptr; }
  TVarConnector& EnsureNotifyConnector();
  void ResetNotifyConnector() {
    if (TVarConnector* notify = NotifyConnector()) notify->Reset();
  }
  // The comparer that offers a delivered value to the connection watchers
  // registered at this end; null until the first watcher comes, kept from
  // then on, since compiled transfers may point at it.
  TLinkDoubleCompare* Watchers() const { return side_ ? &side_->Watchers : nullptr; }
  TLinkDoubleCompare& EnsureWatchers();
  bool HasWatchers() const { return side_ && side_->Watchers.HasWatchers(); }
  void ClearWatchers() {
    if (side_) side_->Watchers.ClearWatchers();
  }

 private:
  // What few ends need, apart: a scheme holds ends by the thousand.
  struct TSidePart {
    TLinkDoubleCompare Watchers;
    std::unique_ptr<TVarConnector> Notify;
  };
  TSidePart& Side();
  // The paired notify variable of the bound variable, when the block has one.
  void BindNotifyConnector();
  std::unique_ptr<TSidePart> side_;
};

// The variable name is the channel path.
class TConnBusPoint : public TConnVarPoint {
 public:
  TConnBusPoint();
  TConnBusPoint(int32_t x, int32_t y, int32_t busId, const std::string& channel);
  TConnBusPoint(const TConnBusPoint&) = delete;  // Clone counts the copy in
  TConnBusPoint& operator=(const TConnBusPoint&) = delete;
  ~TConnBusPoint() override;

  int32_t BusId() const { return busId_; }  // the bus's runtime id
  void SetBusId(int32_t busId);

  int32_t GetKind() const override { return cpkBus; }
  std::unique_ptr<TConnPoint> Clone() const override;
  bool IsBound() const override { return Bus != nullptr; }
  bool RefersToBus(int32_t busRuntimeId) const override { return busId_ == busRuntimeId; }
  int32_t BusLinkDirection(int32_t busRuntimeId, const std::string* channel) const override;
  bool IsTargetSelected() const override;
  // An end moves with the selection when its target is selected.
  bool MovesWithSelection(uint8_t) const override { return IsTargetSelected(); }
  bool SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                TMacroBlock* subsystem) override;
  void FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                       int32_t index) override;
  void PlaceLabel(bool left, bool up, TPlainConnection* connection, int32_t index,
                  bool show) override;
  TMacroBlock* GetOwnerSubsystem() const override { return Subsystem; }

  TConnection* Bus = nullptr;         // bound bus, not owned
  TMacroBlock* Subsystem = nullptr;

  // --- Binding to the bus channel, label placement, transfers
  // (bus_points.cpp) ---
  bool Attach(TMacroBlock* subsystem, int32_t connRuntimeId, TPlainConnection* connection,
              int32_t index, TPlainConnection* registerWith) override;
  void Detach() override;
  void RecompileTarget() override;
  std::string GetVarTypeText() const override { return ChannelTypeText; }
  std::string GetStructTypeName() const override;
  void CheckLinkType(const std::string& sourceType, bool isSource) override;
  // Always true; a bound bus without the channel is reported.
  bool Check(TTextFileStack* errors, TPlainConnection* connection, int32_t index,
             const std::string& prefix) override;
  // An input point on a bus: half the bus's drawn width; else -1.
  void UpdateArrowGap(double zoom) override;
  void AutoPlaceLabel(TPlainConnection* connection, int32_t index) override;
  void AutoLabel(TPlainConnection* connection, int32_t index) override;
  void DescribeSource(TTransferSource& source) override;
  void AddTransfers(TDataTransferBlock& item, TTransferCounters& counters, bool fill) override;
  // The bus took `bus`'s runtime id and its channels were renamed (old ->
  // new; may be null): the path follows and the point binds again.
  bool ApplyBusRenames(TConnection* bus, const TStringPairs* renames, int32_t index,
                       TPlainConnection* connection);
  // While a selection is dragged: the end follows its bus or the rest of
  // the connection and is kept on the bus element it lies on
  // (bus_point_positions.cpp).
  bool UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) override;
  // The channel name: the path up to the first '.', '[' or '('.
  std::string ChannelName() const;
  // The bus's pen width / 2, 1 without a bus.
  int32_t HalfBusWidth() const;
  // No bus, or the bus lacks the channel.
  bool ShowsMissingTarget() const override { return !Bus || ChannelIndex < 0; }

  int32_t ConnId = 0;
  int32_t ChannelIndex = -1;
  std::string ChannelTypeText;
  // The named part (a path inside the channel), or the whole channel's
  // variable with an empty path; no target when the part is not found.
  TVarConnector ChannelConnector;
  int32_t BusElement = 0;          // ~point or segment + 1 of the bus; 0 none

 protected:
  bool SaveTargetBin(TBaseIO* io) override;

 private:
  int32_t busId_ = 0;
};

// The variable name is the port name.
class TConnBusBlockPoint : public TConnBlockEndPoint {
 public:
  TConnBusBlockPoint() = default;
  TConnBusBlockPoint(int32_t x, int32_t y, const std::string& blockName,
                     const std::string& portName)
      : TConnBlockEndPoint(x, y, blockName, portName) {}

  int32_t GetKind() const override { return cpkBusPort; }
  std::unique_ptr<TConnPoint> Clone() const override { return CloneAs<TConnBusBlockPoint>(); }
  void FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                       int32_t index) override;
  void PlaceLabel(bool left, bool up, TPlainConnection* connection, int32_t index,
                  bool show) override;
  // "pos", "cname" with the placement, "fixed", "hidden"; "port" and the
  // name first when the block is a bound subsystem.
  std::string AttributesText() const override;

  // Label placement as at block variables, measured in the subsystem's
  // variable-name font; automatic placement keeps a fixed label fixed.
  void AutoPlaceLabel(TPlainConnection* connection, int32_t index) override;
  void AutoLabel(TPlainConnection* connection, int32_t index) override;


  // --- Binding to the port (bus_points.cpp) ---
  // Always false. A subsystem block gives its bus port block of the port
  // name; another block gives the port its own name. With `registerWith`
  // the bus is entered as an input link of the block (and, at a
  // subsystem, in the port block's list of outer buses).
  bool Attach(TMacroBlock* subsystem, int32_t connRuntimeId, TPlainConnection* connection,
              int32_t index, TPlainConnection* registerWith) override;
  void Detach() override;
  void RecompileTarget() override;
  // An empty port name becomes the block's name first.
  bool Check(TTextFileStack* errors, TPlainConnection* connection, int32_t index,
             const std::string& prefix) override;
  void UpdateArrowGap(double zoom) override { ArrowGap = 0; }
  // As an end at a block variable, with its own side code.
  bool UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) override;
  // No block, or a subsystem without the named port.
  bool ShowsMissingTarget() const override;

  TBlock* SubsystemPort = nullptr;  // the bus port block inside a bound subsystem
};
