// The ends of connections at bus channels and of buses at bus ports:
// binding to the bus channel or the port, their checks, label placement
// beside the bus and the transfer entries that carry values into and out of
// bus channels.

#include <cmath>
#include <cstdlib>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/framed_end_position.h"
#include "connections/linked_buses.h"
#include "connections/plain_connection.h"
#include "foundation/string_pairs.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/var.h"
#include "variables/var_paths.h"

namespace {

// The remark a channel shows in place of its name, empty when none.
std::string ShownRemark(const TVar* variable) {
  // Only a ShowRemMark of exactly 1 counts; a null variable gives an empty text too.
  if (!variable || variable->ShowRemMark != 1) return std::string();
  return variable->GetRem();
}

}  // namespace

// --- Bus channel end ---

std::string TConnBusPoint::ChannelName() const {
  std::string head, rest;
  SplitPathHead(VarName, head, rest);
  return head;
}

// Integer half of the pen width, so a width of 5 gives 2. Without a bus the labels are placed as
// if the half width were 1.
int32_t TConnBusPoint::HalfBusWidth() const {
  const auto* bus = static_cast<const TBus*>(Bus);
  return bus ? bus->Style.Pen.Width / 2 : 1;
}

// Binds the end anew from its stored bus id and VarName. Everything derived from an earlier
// binding is reset first, so an early return leaves no old channel behind.
bool TConnBusPoint::Attach(TMacroBlock* subsystem, int32_t connRuntimeId,
                           TPlainConnection* connection, int32_t index, TPlainConnection*) {
  Bus = nullptr;
  ChannelTypeText.clear();
  ChannelConnector.Reset();
  ChannelIndex = -1;
  ConnId = connRuntimeId;
  Subsystem = subsystem;
  std::string channel, rest;
  SplitPathHead(VarName, channel, rest);
  TConnection* found = subsystem ? subsystem->FindBusById(BusId()) : nullptr;
  if (!found || found->GetKind() != cnkBus) {
    ClearLabelText();
    return true;
  }
  auto* bus = static_cast<TBus*>(found);
  Bus = bus;
  TVar* channelVar = nullptr;
  ChannelIndex = bus->IndexOfChannel(channel, &channelVar);
  if (connection && (Flags & cpfLabelPending)) {
    AutoPlaceLabel(connection, index);
    Flags &= ~static_cast<uint32_t>(cpfLabelPending);
  }
  // Bus stays set here while ChannelTypeText is empty; Check() reports that state as a missing
  // channel.
  if (ChannelIndex < 0) {
    ClearLabelText();
    return true;
  }
  std::string comment;
  if (!rest.empty()) {
    // The path goes into the channel: the type text comes from the part it leads to, and stays
    // empty when no part is found.
    bus->ResolveChannelConnector(ChannelIndex, rest, ChannelConnector);
    if (ChannelConnector.Target) ChannelTypeText = ChannelConnector.Target->TypeText();
    if (!ShownRemark(channelVar).empty()) {
      const std::string own = ChannelConnector.Target ? ChannelConnector.Target->GetRem() : "";
      // The part's own remark wins. Without one, a channel remark "Pump" and a rest of "speed"
      // give "Pump.speed".
      comment = own.empty() ? ShownRemark(channelVar) + "." + rest : own;
    }
  } else {
    // The whole channel: the connector names the channel variable with an
    // empty path, so that converted copies out of the channel find their
    // source variable.
    ChannelTypeText = channelVar->TypeText();
    ChannelConnector.Mode = VarPathFixed;
    ChannelConnector.Target = channelVar;
    comment = ShownRemark(channelVar);
  }
  return SetLabelText(comment.empty(), QString::fromStdString(comment));
}

// ChannelIndex keeps its last value, so CheckLinkType(), DescribeSource() and AddTransfers() test
// Bus before they use it.
void TConnBusPoint::Detach() { Bus = nullptr; }

void TConnBusPoint::RecompileTarget() {
  if (Bus) Bus->CompileLinks(false);
}

// Empty unless the bound variable is a structure, whose type letter is '{'.
std::string TConnBusPoint::GetStructTypeName() const {
  const TVar* v = ChannelConnector.Target;
  return v && v->TypeLetter() == '{' ? v->StructTypeName() : std::string();
}

// An output end used as the receiving side is an error whatever the types are. Otherwise the types
// decide, and without a bus, a channel or a type text the error flag is left as it was.
void TConnBusPoint::CheckLinkType(const std::string& sourceType, bool isSource) {
  if (!Bus || ChannelIndex < 0) return;
  bool error;
  if (IsOutput() && !isSource) {
    error = true;
  } else if (!ChannelTypeText.empty()) {
    error = LinkTypesClash(sourceType, ChannelTypeText, isSource);
  } else {
    return;
  }
  SetLinkError(error);
}

bool TConnBusPoint::Check(TTextFileStack* errors, TPlainConnection* connection, int32_t index,
                          const std::string& prefix) {
  if (Bus && ChannelTypeText.empty() && errors)
    errors->AddError(EndPointLoadError("ChannelNotFound",
                                       u"%PREFIX: канал \"%NAME\" отсутствует в шине \"%s\"",
                                       {{"%PREFIX", prefix}, {"%NAME", VarName},
                                        {"%s", Bus->BusName()}}));
  // The signs of the present offsets pick the quadrant, so the label stays on its side while its
  // distance is worked out again. Passing false leaves cpfLabelShown untouched.
  if (!(Flags & cpfLabelExplicit)) PlaceLabel(LabelDX < 0, LabelDY < 0, connection, index, false);
  return true;
}

void TConnBusPoint::UpdateArrowGap(double zoom) {
  const auto* bus = static_cast<const TBus*>(Bus);
  // Half the pen width at this zoom for an input on a bus; -1 stands for no gap, as for outputs
  // and unbound ends.
  ArrowGap = IsInput() && bus ? static_cast<int16_t>(bus->Style.Pen.ScaledWidth(zoom) / 2) : -1;
}

// Places the label from its measured size and the direction of the line leaving the bus. The
// result counts as automatic, so cpfLabelExplicit is cleared and Check() may place the label
// again.
void TConnBusPoint::AutoPlaceLabel(TPlainConnection* connection, int32_t index) {
  const QFont font = Subsystem ? Subsystem->VarNameFont : QGuiApplication::font();
  const QFontMetrics metrics(font);
  const int32_t width = metrics.horizontalAdvance(GetLabelText());
  const int32_t height = metrics.height();
  const int32_t a = HalfBusWidth();
  int32_t neighbour = -1;
  if (connection)
    connection->PointNeighbours(index, &neighbour, nullptr, nullptr, nullptr, nullptr, nullptr);
  const TConnPoint* n = connection ? connection->Point(neighbour) : nullptr;
  if (!n) {
    LabelDX = 5;
    LabelDY = static_cast<int16_t>(-height - 2);
  } else {
    const TPoint q = n->GetPosition(false);
    // The larger distance to the neighbour decides whether the line runs vertically or
    // horizontally; equal distances count as horizontal. The label goes to the neighbour's side of
    // the bus: with text 40 by 12 and half width 2, a neighbour at smaller x gives offsets -47 and
    // -17.
    if (std::abs(q.x - X) < std::abs(q.y - Y)) {
      LabelDX = 5;
      LabelDY = static_cast<int16_t>(Y < q.y ? a + 5 : -height - a - 5);
    } else {
      LabelDY = static_cast<int16_t>(-height - 5);
      LabelDX = static_cast<int16_t>(X >= q.x ? -width - a - 5 : a + 5);
    }
  }
  Flags &= ~static_cast<uint32_t>(cpfLabelExplicit);
}

void TConnBusPoint::AutoLabel(TPlainConnection* connection, int32_t index) {
  if (!(Flags & cpfLabelFixed)) AutoPlaceLabel(connection, index);
}

// Describes the bus channel as the source of a copy. Only a bound output without a link error does
// so; for others just the three fields cleared first are changed.
void TConnBusPoint::DescribeSource(TTransferSource& source) {
  source.FlagAddress = nullptr;
  source.PlainSize = 0;
  source.PlainStructType = nullptr;
  auto* bus = static_cast<TBus*>(Bus);
  if (!IsOutput() || !bus || ChannelIndex < 0 || !ChannelConnector.Target ||
      (Flags & cpfLinkError))
    return;
  TVar* channelVar = bus->ChannelVar(ChannelIndex);
  void* channelValue = bus->ChannelValue(ChannelIndex);
  if (!channelVar) return;
  // A part of the channel: the type and copy details are the part's, while DataArea and VarStruct
  // still name the whole channel that the connector's path starts from.
  if (ChannelConnector.PathLength > 0 && ChannelConnector.Target) {
    TVar* part = ChannelConnector.Target;
    if (part->IsEmptyStruct()) return;
    source.SourceConnector = &ChannelConnector;
    source.SourceType = part->TypeLetter();
    source.DataArea = channelValue;
    source.VarStruct = channelVar;
    source.VarStructType = channelVar->TypeLetter();
    source.SetPlainCopyInfo(part);
    // Only a fixed path gets its address here; in other modes it stays null and the connector
    // carries the path.
    source.SourceAddress = ChannelConnector.Mode == VarPathFixed
                               ? bus->ChannelValueAddress(ChannelIndex, ChannelConnector, false)
                               : nullptr;
    return;
  }
  // The whole channel: its value serves both as the data area and as the source address. An empty
  // structure has nothing to copy, so the source stays undescribed.
  if (channelVar->IsEmptyStruct()) return;
  source.SourceConnector = &ChannelConnector;
  source.DataArea = channelValue;
  source.SourceAddress = channelValue;
  source.VarStruct = channelVar;
  source.SourceType = source.VarStructType = channelVar->TypeLetter();
  source.SetPlainCopyInfo(channelVar);
}

// Adds the copies that carry a value into this channel, on every linked bus that has a channel of
// the same name or, without linked buses, on this bus alone.
void TConnBusPoint::AddTransfers(TDataTransferBlock& item, TTransferCounters& counters,
                                 bool fill) {
  auto* own = static_cast<TBus*>(Bus);
  if (!IsInput() || !own || ChannelIndex < 0 || !ChannelConnector.Target ||
      (Flags & cpfLinkError))
    return;
  TVar* ownVar = own->ChannelVar(ChannelIndex);
  if (!ownVar) return;
  const std::string name = ownVar->NameUtf8();
  // Adds the copy for one bus, then the transfers that lead on from its channel. The follow-on
  // entry is added even for an empty structure, which itself needs no copy.
  auto serve = [&](TBus* bus, int32_t index) {
    TVar* channelVar = bus->ChannelVar(index);
    if (!channelVar) return;
    void* value = bus->ChannelValue(index);
    const bool part = ChannelConnector.PathLength > 0 && ChannelConnector.Target;
    const TVar* carried = part ? ChannelConnector.Target : channelVar;
    if (!carried->IsEmptyStruct()) {
      // A part or a path that is not fixed needs the connector at copy time. A whole channel is
      // copied directly if its type letter matches the source and the source allows a plain copy;
      // otherwise the typed copy is used.
      if (part || ChannelConnector.Mode != VarPathFixed) {
        item.AddBusCopy(counters, fill, &ChannelConnector, value ? channelVar : nullptr, value);
      } else if (channelVar->TypeLetter() == item.Source.SourceType &&
                 item.Source.HasPlainCopy()) {
        item.AddDirect(counters, fill, value);
      } else {
        item.AddTyped(counters, fill, channelVar, value, nullptr);
      }
    }
    // The channel's own transfers are built only when filling; otherwise the entry is added with
    // null.
    item.AddFollowOn(counters, fill, fill ? bus->BuildChannelTransfers(index) : nullptr);
  };
  if (own->LinkedBuses) {
    for (TBus* bus : own->LinkedBuses->Buses) {
      // Linked buses may hold their channels in another order, so the index is looked up by name
      // for each; buses without the channel are skipped.
      const int32_t index = bus == own ? ChannelIndex : bus->IndexOfChannel(name);
      if (index >= 0) serve(bus, index);
    }
  } else {
    serve(own, ChannelIndex);
  }
}

// Points the end at the bus's current id, follows a rename of its channel and binds again. A null
// bus changes nothing.
bool TConnBusPoint::ApplyBusRenames(TConnection* bus, const TStringPairs* renames, int32_t index,
                                    TPlainConnection* connection) {
  if (!bus) return false;
  SetBusId(bus->RuntimeId);
  if (renames) {
    std::string head, rest;
    SplitPathHead(VarName, head, rest);
    const int32_t at = renames->IndexOfKey(head);
    // Only the channel name is replaced and the rest of the path is kept: with a renamed to b,
    // "a.x" becomes "b.x".
    if (at >= 0) VarName = renames->ValueList[at].toStdString() + VarName.substr(head.size());
  }
  return Attach(bus->Parent, ConnId, connection, index, nullptr);
}

// --- Bus port end ---

bool TConnBusBlockPoint::Attach(TMacroBlock* subsystem, int32_t connRuntimeId,
                                TPlainConnection* connection, int32_t index,
                                TPlainConnection* registerWith) {
  // The port is found again on each call, so a port that has gone does not stay bound.
  SubsystemPort = nullptr;
  ConnId = connRuntimeId;
  Subsystem = subsystem;
  Block = subsystem ? subsystem->FindBlockByName(BlockName) : nullptr;
  if (!Block) return false;
  // In a subsystem VarName picks the port, and SubsystemPort stays null if there is none by that
  // name. For other blocks VarName simply follows the block's name.
  if (Block->GetKind() == bkSubsystem)
    SubsystemPort = static_cast<TMacroBlock*>(Block)->BusPortBlockByName(VarName);
  else
    VarName = Block->NameUtf8();
  if (connection && (Flags & cpfLabelPending)) {
    AutoPlaceLabel(connection, index);
    Flags &= ~static_cast<uint32_t>(cpfLabelPending);
  }
  // Turns a scheme position into an offset from the block: X 120 on a block at 100 becomes 20.
  // Clearing the flag keeps a later Attach() from subtracting again, and an end whose block was
  // not found keeps its absolute position until one is.
  if (Flags & cpfAbsolutePos) {
    X -= Block->X;
    Y -= Block->Y;
    Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  }
  if (registerWith) {
    // A bus port carries no values: the link counts as an input whatever
    // the point's direction flag says.
    Block->AddConnListEntry(registerWith, true, this);
    // The cast gives null for a missing port, so only a real bus port gets the outer link.
    if (auto* port = dynamic_cast<TBusPortBlock*>(SubsystemPort))
      port->AddOuterLink(registerWith, this);
  }
  return false;
}

// BlockName and VarName are kept, so Attach() can find the targets again.
void TConnBusBlockPoint::Detach() {
  Block = nullptr;
  SubsystemPort = nullptr;
}

void TConnBusBlockPoint::RecompileTarget() {
  if (Block) Block->CompileConnections();
}

bool TConnBusBlockPoint::Check(TTextFileStack* errors, TPlainConnection* connection,
                               int32_t index, const std::string& prefix) {
  if (VarName.empty()) VarName = BlockName.Get();
  return TConnBlockEndPoint::Check(errors, connection, index, prefix);
}

// A subsystem block alone is not enough: its named port must exist as well.
bool TConnBusBlockPoint::ShowsMissingTarget() const {
  return !Block || (Block->GetKind() == bkSubsystem && !SubsystemPort);
}

