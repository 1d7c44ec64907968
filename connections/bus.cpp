// The bus and its channels: naming, channel lookups, link compilation of
// the channels, their own transfer arrays and the element of the bus at a
// position.

#include "connections/bus.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_end_points.h"
#include "connections/linked_buses.h"
#include "foundation/block_names.h"
#include "interface_texts/general_words.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_paths.h"

// --- TBusChannel ---

TBusChannel::~TBusChannel() { ReleaseValue(); }

std::string TBusChannel::Name() const { return Var ? Var->NameUtf8() : std::string(); }

std::string TBusChannel::TypeText() const { return Var ? Var->TypeText() : std::string(); }

// The old value goes first, so repeated calls don't leak it. Without a variable the channel ends
// up with no value at all.
void TBusChannel::AllocValue() {
  ReleaseValue();
  if (!Var) return;
  // A size of 0 or less becomes 1; a negative size would otherwise turn into a huge allocation
  // when cast to size_t.
  const int32_t size = std::max<int32_t>(Var->ValueSize(), 1);
  // The array form of make_unique zeroes the bytes, so InitValue starts from cleared memory.
  Value = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
  Var->InitValue(Value.get());
}

void TBusChannel::ReleaseValue() {
  // The variable knows what the buffer holds, so it must release the contents while both still
  // exist; only then is the buffer freed. A second call finds Value null and does nothing.
  if (Value && Var) Var->ReleaseValue(Value.get());
  Value.reset();
}

// --- TBus ---

TBus::TBus(TMacroBlock* parent) : TPlainConnection(parent) {
  Name = GeneralWord(gwNewBusName).toStdString() + "1";
  if (parent) Name = parent->MakeUniqueBusName(Name, RuntimeId);
}

TBus::~TBus() {
  ClearChannels();
  FreeLinkedBusList();
}

TBusChannel* TBus::Channel(int32_t index) const {
  if (index < 0 || index >= ChannelCount()) return nullptr;
  return Channels[static_cast<size_t>(index)].get();
}

// Takes ownership of the pointer, so the caller must not delete it. Var is set before AllocValue
// because the size and initial contents come from it.
void TBus::AddChannel(TVar* variable) {
  if (!variable) return;
  auto channel = std::make_unique<TBusChannel>();
  channel->Var.reset(variable);
  channel->AllocValue();
  Channels.push_back(std::move(channel));
}

void TBus::ClearChannels() { Channels.clear(); }

// Judges by the links as they stand, so CompileLinks must have run: after ClearLinks every channel
// counts as unlinked and is dropped. Indexes of the channels behind a removed one shift down.
void TBus::RemoveUnlinkedChannels() {
  std::erase_if(Channels, [](const std::unique_ptr<TBusChannel>& c) { return c->Links.Count() == 0; });
}

// Exact comparison, and the first match wins when names repeat. Channels without a variable are
// skipped, so an empty name can't match one of them.
int32_t TBus::IndexOfChannel(const std::string& name, TVar** variable) const {
  if (variable) *variable = nullptr;
  for (int32_t i = 0; i < ChannelCount(); ++i) {
    TBusChannel* channel = Channels[static_cast<size_t>(i)].get();
    if (channel->Var && channel->Name() == name) {
      if (variable) *variable = channel->Var.get();
      return i;
    }
  }
  return -1;
}

TVar* TBus::ChannelVar(int32_t index) const {
  TBusChannel* channel = Channel(index);
  return channel ? channel->Var.get() : nullptr;
}

void* TBus::ChannelValue(int32_t index) const {
  TBusChannel* channel = Channel(index);
  return channel ? channel->Value.get() : nullptr;
}

TVar* TBus::CloneChannelVar(int32_t index) const {
  TVar* v = ChannelVar(index);
  return v ? v->Clone() : nullptr;
}

// Hands out the channel's live list, not a copy: CompileLinks and ClearLinks empty it, and
// removing the channel invalidates the pointer. An unknown name gives index -1, which Channel
// turns into null.
const TConnectionList* TBus::ChannelLinksByName(const std::string& name) const {
  TBusChannel* channel = Channel(IndexOfChannel(name));
  return channel ? &channel->Links : nullptr;
}

TVar* TBus::ResolveChannelPath(const std::string& path) const {
  std::string head, rest;
  SplitPathHead(path, head, rest);
  TVar* channelVar = nullptr;
  if (IndexOfChannel(head, &channelVar) < 0 || !channelVar) return nullptr;
  if (rest.empty()) return channelVar;
  TVarConnector connector;
  ResolveChannelConnector(IndexOfChannel(head), rest, connector);
  return connector.Target;
}

bool TBus::ResolveChannelConnector(int32_t index, const std::string& path,
                                   TVarConnector& connector) const {
  // Reset comes before any check, and again on each later failure, so a false result never leaves
  // data of an earlier path in the connector.
  connector.Reset();
  TVar* channelVar = ChannelVar(index);
  if (!channelVar || path.empty()) return false;
  const int32_t n = PathElementCount(path);
  connector.SetPathLength(n);
  connector.Mode = VarPathFixed;
  connector.ClearCache();
  if (n <= 0 || !connector.Path()) {
    connector.Reset();
    return false;
  }
  // -1 marks an element for which FindByPath stored no index; the count below depends on this
  // fill.
  std::fill(connector.Path(), connector.Path() + n, -1);
  connector.Target = channelVar->FindByPath(path.c_str(), connector.Path(), connector.Mode, n);
  if (!connector.Target) {
    connector.Reset();
    return false;
  }
  // The length shrinks to the leading run of filled indexes. With n = 3 and a path of {1, 4, -1},
  // PathLength becomes 2.
  int32_t used = 0;
  while (used < n && connector.Path()[used] >= 0) ++used;
  connector.PathLength = used;
  return true;
}

void* TBus::ChannelValueAddress(int32_t index, TVarConnector& connector, bool grow) const {
  TVar* channelVar = ChannelVar(index);
  void* value = ChannelValue(index);
  if (!channelVar || !value) return nullptr;
  // No indexes means the path names the whole channel, so its address is the start of the value.
  if (connector.PathLength <= 0 || !connector.Path()) return value;
  return channelVar->CellAddress(connector.Path(), grow, value, connector.PathLength);
}

bool TBus::UsesStructType(const std::string& name) {
  for (auto& channel : Channels)
    if (channel->Var && channel->Var->UsesStructType(name)) return true;
  return false;
}

void TBus::ListChannelNames(std::vector<std::string>& names) const {
  for (const auto& channel : Channels)
    if (channel->Var) names.push_back(channel->Name());
}

// Only names with the same stem affect the number. If "x2" is wanted while "x2" and "x7" exist,
// the result is "x8"; if "x" is wanted and only "x" exists, it is "x1".
std::string TBus::UniqueChannelName(const std::string& wanted) const {
  std::string stem;
  SplitTrailingNumber(wanted, stem);
  bool taken = false;
  int32_t highest = -1;
  for (const auto& channel : Channels) {
    if (!channel->Var) continue;
    const std::string name = channel->Name();
    if (name == wanted) taken = true;
    std::string otherStem;
    const int32_t number = SplitTrailingNumber(name, otherStem);
    if (otherStem == stem && number > highest) highest = number;
  }
  // Checked after the loop, so a free name is kept as it is even when others share its stem.
  if (!taken) return wanted;
  return stem + std::to_string(highest < 0 ? 1 : highest + 1);
}

void TBus::CountChannelLinks(int32_t index, int32_t& feeding, int32_t& taking) const {
  feeding = taking = 0;
  TBusChannel* channel = Channel(index);
  if (!channel) return;
  for (int32_t i = 0; i < channel->Links.Count(); ++i) {
    const TConnectionList::TEntry& e = channel->Links.At(i);
    if (!e.Connection) continue;
    if (e.Direction() == 1)
      ++feeding;
    else
      ++taking;
  }
}

// State 2 is no cache mark: each call outside a running build clears the array and fills it anew.
TDataTransferArray* TBus::BuildChannelTransfers(int32_t index) {
  TBusChannel* channel = Channel(index);
  if (!channel) return nullptr;
  // BuildTransfer below can lead back to this channel; returning the unfinished array here stops
  // endless recursion and keeps the items already handed out.
  if (channel->TransferState == 1) return &channel->Transfers;
  int32_t feeding = 0, taking = 0;
  CountChannelLinks(index, feeding, taking);
  channel->Transfers.Clear();
  if (taking == 0) return &channel->Transfers;
  channel->Transfers.Allocate(taking);
  channel->TransferState = 1;
  int32_t next = 0;
  for (int32_t i = 0; i < channel->Links.Count(); ++i) {
    const TConnectionList::TEntry& e = channel->Links.At(i);
    // Passes over the same null connections as CountChannelLinks and takes only direction 2, so
    // `next` stays within the allocated items. Links feeding, taking, taking fill items 0 and 1.
    if (!e.Connection || e.Direction() != 2) continue;
    auto* connection = static_cast<TPlainConnection*>(e.Connection);
    connection->BuildTransfer(channel->Transfers.Item(next++));
  }
  channel->TransferState = 2;
  return &channel->Transfers;
}

void TBus::ClearChannelTransfers() {
  for (auto& channel : Channels) channel->Transfers.Clear();
}

std::string TBus::ErrorPrefix() const {
  if (!Parent) return Name;
  return Parent->GetFullName() + ":" + Name;
}

// Each copy is added before the next name is looked up, so a name repeated in `other` is copied
// once. The copies start with fresh values; the current values of `other` are not carried over.
void TBus::MergeChannelsFrom(const TBus& other) {
  if (&other == this) return;
  for (const auto& channel : other.Channels)
    if (channel->Var && IndexOfChannel(channel->Name()) < 0) AddChannel(channel->Var->Clone());
}

// Rebuilds the links from scratch by asking every plain connection of the parent about every
// channel name. The old links go before the parent check, so a bus without a parent ends up with
// none.
int32_t TBus::CompileLinks(bool registerLinks) {
  for (auto& channel : Channels) channel->Links.Clear();
  if (!Parent) return 0;
  NoteConnectionChanged(this);
  for (auto& channel : Channels) {
    if (!channel->Var) continue;
    const std::string name = channel->Name();
    for (TConnection* c = Parent->FirstConn; c; c = c->Next) {
      if (c->GetKind() != cnkPlain) continue;
      auto* connection = static_cast<TPlainConnection*>(c);
      int32_t index = -1;
      // `index` is the cursor of this search and must start at -1 for each connection. One
      // connection can have several points on the same channel, and each gets its own link.
      while (TConnPoint* point = connection->NextBusLinkPoint(RuntimeId, name, index)) {
        // The point's direction is seen from the connection: an input
        // point (2) feeds the channel.
        channel->Links.Add(c, point->BusLinkDirection(RuntimeId, &name) == 2, point);
      }
    }
  }
  for (int32_t i = 0; i < PointCount(); ++i)
    Points[static_cast<size_t>(i)]->Attach(Parent, RuntimeId, this, i,
                                           registerLinks ? this : nullptr);
  UpdateLinkState(false);
  return 0;
}

void TBus::ClearLinks() {
  for (auto& channel : Channels) channel->Links.Clear();
  TPlainConnection::ClearLinks();
}

std::string TBus::TypeSignature(int32_t index, std::string* structName) {
  if (structName) structName->clear();
  TVar* v = ChannelVar(index);
  if (!v) return std::string();
  if (structName && v->TypeLetter() == '{') *structName = v->StructTypeName();
  return v->TypeText();
}

// Only channels whose variable uses the type are touched; their current values are lost and start
// anew.
void TBus::StructTypeChanged(const std::string& typeName, TStructVar* newType, TTextFileStack*) {
  for (auto& channel : Channels) {
    if (!channel->Var || !channel->Var->UsesStructType(typeName)) continue;
    // The old buffer is laid out for the old type, so it must be released before the type is
    // replaced and allocated again afterwards. In another order the variable would release
    // contents of a different layout.
    channel->ReleaseValue();
    channel->Var->ReplaceStructType(typeName, newType);
    channel->AllocValue();
  }
}

// Points are tested before segments, since a segment also passes through its end points and would
// hide them. Point 0 gives -1, point 2 gives -3, segment 0 gives 1, so 0 stays free for a miss.
int32_t TBus::ElementAt(TPoint position, int32_t tolerance) const {
  // Integer division: a pen 5 wide gives 2, a pen 1 wide gives 0, which demands an exact hit on a
  // point.
  if (tolerance < 0) tolerance = Style.Pen.Width / 2;
  for (int32_t i = 0; i < PointCount(); ++i) {
    const TPoint p = Points[static_cast<size_t>(i)]->GetPosition(false);
    if (std::abs(p.x - position.x) <= tolerance && std::abs(p.y - position.y) <= tolerance)
      return ~i;
  }
  for (int32_t s = 0; s < SegmentCount(); ++s) {
    TLineGeometry geometry;
    if (SegmentGeometry(s, geometry) && geometry.HitTest(position, tolerance)) return s + 1;
  }
  return 0;
}

// A code that no longer names an existing point or a segment with geometry falls through to the
// search over all segments. If none has geometry, the position comes back unchanged.
TPoint TBus::SnapToBus(TPoint position, int32_t code) const {
  if (code < 0) {
    const int32_t index = ~code;
    if (index < PointCount()) return Points[static_cast<size_t>(index)]->GetPosition(false);
  }
  TLineGeometry geometry;
  if (code > 0 && SegmentGeometry(code - 1, geometry)) return geometry.NearestPoint(position);
  bool found = false;
  double best = 0;
  TPoint result = position;
  for (int32_t s = 0; s < SegmentCount(); ++s) {
    if (!SegmentGeometry(s, geometry)) continue;
    double distance = 0;
    const TPoint p = geometry.NearestPoint(position, &distance);
    // `found` lets the first segment in although `best` starts at 0. At equal distance the earlier
    // segment stays.
    if (!found || distance < best) {
      found = true;
      best = distance;
      result = p;
    }
  }
  return result;
}

bool TBus::PointOnPortSegment(TPoint position) const {
  // At least 1, so thin pens still leave some room, unlike the tolerance ElementAt derives from
  // the pen.
  const int32_t tolerance = std::max<int32_t>(Style.Pen.Width / 2, 1);
  for (int32_t s = 0; s < SegmentCount(); ++s) {
    TLineGeometry geometry;
    // A hit on a segment without a port end doesn't finish the search, because another segment may
    // pass through the same position.
    if (!SegmentGeometry(s, geometry) || !geometry.HitTest(position, tolerance)) continue;
    const TConnLine& line = *Segments[static_cast<size_t>(s)];
    const TConnPoint* first = Point(line.First);
    const TConnPoint* second = Point(line.Second);
    if ((first && first->GetKind() == cpkBusPort) || (second && second->GetKind() == cpkBusPort))
      return true;
  }
  return false;
}

bool TBus::HasBusPortPoints() const {
  for (const auto& point : Points)
    if (point->GetKind() == cpkBusPort) return true;
  return false;
}
