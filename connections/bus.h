#pragma once
// TBus: a connection that carries a list of named, typed channels instead
// of one value. Plain connections attach to a channel through bus points;
// buses attach to bus port blocks through bus-port points, and buses joined
// that way are linked buses (linked_buses.h) that share their channels by
// name.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "scheme/connection_list.h"

class QPainter;
class TStringsWithIds;
struct TBusDragParams;
struct TVarChooserList;
struct TVarTree;
struct TVarTreeNode;
class TVBusList;
class TVar;
class TVarConnector;
class TStructHolder;
class TStructVar;
struct ZPX_POINTDESCRIPTION;

// Called for each link of a bus channel with the link's connection and
// the description of its point; 0 ends the enumeration at that link.
typedef int32_t (*TBusLinkCallback)(TConnection* connection, ZPX_POINTDESCRIPTION* record,
                                    void* user);

// One channel: its variable (the name and type of the channel), the links
// of the connections that feed it (direction 1) or take from it (2), the
// value the calculation writes into it and the transfers that carry that
// value on to the taking connections.
class TBusChannel {
 public:
  TBusChannel() = default;
  ~TBusChannel();
  TBusChannel(const TBusChannel&) = delete;
  TBusChannel& operator=(const TBusChannel&) = delete;

  std::string Name() const;      // empty without a variable
  std::string TypeText() const;  // empty without a variable
  // Frees an old value and gives the variable a fresh one.
  void AllocValue();
  void ReleaseValue();

  std::unique_ptr<TVar> Var;
  TConnectionList Links;
  int32_t TransferState = 2;  // 1 while the own transfers are being built
  std::unique_ptr<unsigned char[]> Value;
  TDataTransferArray Transfers;
};

class TBus : public TPlainConnection {
 public:
  // Named "Шина1" (the new-bus word and 1), made unique among the buses of
  // `parent` when given.
  explicit TBus(TMacroBlock* parent);
  ~TBus() override;

  int32_t GetKind() const override { return cnkBus; }
  std::string BusName() const override { return Name; }
  void SetBusName(const std::string& name) override { Name = name; }

  // --- Channels (an index out of range or a missing name gives null, -1,
  // false or nothing) ---
  int32_t ChannelCount() const { return static_cast<int32_t>(Channels.size()); }
  TBusChannel* Channel(int32_t index) const;
  // Appends a channel owning `variable` (null adds nothing).
  void AddChannel(TVar* variable);
  void ClearChannels();
  // Drops the channels that no connection links to.
  void RemoveUnlinkedChannels();
  int32_t IndexOfChannel(const std::string& name, TVar** variable = nullptr) const;
  TVar* ChannelVar(int32_t index) const;
  void* ChannelValue(int32_t index) const;
  TVar* CloneChannelVar(int32_t index) const;
  const TConnectionList* ChannelLinksByName(const std::string& name) const;
  // The channel variable, or the part of it the rest of the path names.
  TVar* ResolveChannelPath(const std::string& path) const;
  // `path` is the part inside the channel (after the channel name).
  bool ResolveChannelConnector(int32_t index, const std::string& path,
                               TVarConnector& connector) const;
  void* ChannelValueAddress(int32_t index, TVarConnector& connector, bool grow) const;
  bool UsesStructType(const std::string& name) override;
  void ListChannelNames(std::vector<std::string>& names) const;
  // `wanted` when free, else its stem with the highest number in use + 1
  // (1 when no channel of that stem carries a number).
  std::string UniqueChannelName(const std::string& wanted) const;
  // Numbers of feeding and of taking links of a channel.
  void CountChannelLinks(int32_t index, int32_t& feeding, int32_t& taking) const;
  // The channel's own transfer array (one item per taking connection);
  // reached again while it is being built, it is returned as it stands.
  TDataTransferArray* BuildChannelTransfers(int32_t index);
  void ClearChannelTransfers();
  // The subsystem's full name, ":" and the bus name.
  std::string ErrorPrefix() const;
  // A copy of each channel of `other` whose name this bus lacks.
  void MergeChannelsFrom(const TBus& other);

  // --- The connection interface as a bus answers it ---
  int32_t CompileLinks(bool registerLinks) override;
  void ClearLinks() override;
  int32_t CheckErrors() override { return 0; }
  std::string TypeSignature(int32_t index, std::string* structName) override;
  void StructTypeChanged(const std::string& typeName, TStructVar* newType,
                         TTextFileStack* loadErrors) override;

  // --- Geometry: the element at a position, coded as ~index for a point,
  // segment index + 1 for a segment, 0 for nothing ---
  // A negative tolerance: half the pen width.
  int32_t ElementAt(TPoint position, int32_t tolerance) const;
  int32_t BusElementAt(TPoint position, int32_t tolerance) const override {
    return ElementAt(position, tolerance);
  }
  // The position on the bus nearest to `position`: on the point (~index)
  // or segment (index + 1) the code names, else over all segments.
  TPoint SnapToBus(TPoint position, int32_t code) const;
  // A segment of the bus at the position has a bus-port point at an end.
  bool PointOnPortSegment(TPoint position) const;
  // The drag feedback of the bus, then that of the connections' ends on it
  // (each connection once).
  void ShiftScaled(int32_t dx, int32_t dy, QPainter* canvas, int32_t originX, int32_t originY,
                   double zoom) override;
  // While one of its points or curve handles is dragged: every connection
  // on the bus shows its ends on the dragged shape (each once).
  void PointDragged(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                    const TBusDragParams& params) override;

  // --- Attached connections follow the bus (bus_refit.cpp) ---
  // Ends on the bus move with it.
  void MoveBy(int32_t dx, int32_t dy, bool finalPass) override;
  // Ends on the bus are put back onto its nearest place.
  void GeometryChanged(int32_t reason) override;
  void MergeChannelsFrom(TPlainConnection* other) override;
  // The base edit, then ends on the bus are re-fitted to it.
  void DeletePoint(int32_t index) override;
  void DeleteSegment(int32_t index) override;
  // Ends on the bus record the bus element they lie on.
  void RefitAttached() override;
  // The label goes to the middle of the first segment at point 0.
  void UpdateTextAnchor() override;

  // --- Exchange with the connection editor (bus_editor_exchange.cpp) ---
  // The net as the base hands it, then every channel.
  void FillEditor(TConnEditExchange& editor) override;
  // Channels (when the editor gives them) and the net are replaced; ends
  // at blocks become bus-port ends and connections on the bus rebind.
  void ApplyEditor(TConnEditExchange& editor) override;

  // --- Linked buses (linked_buses.cpp) ---
  void UpdateLinkedBusList(bool force) override;
  void FreeLinkedBusList() override;
  void CollectLinkedBuses(TVBusList& list);
  // With a list: each of its buses until `callback` gives 0 (that bus is
  // the result); without: this bus alone.
  TBus* EnumLinkedBuses(int32_t (*callback)(TBus* bus, void* user), void* user);
  // Feeding and taking links of the same-named channels of the other
  // linked buses.
  void CountLinkedChannelLinks(int32_t index, int32_t& feeding, int32_t& taking) const;
  bool ChannelFedAnywhere(int32_t index) const;
  bool HasBusPortPoints() const;

  // --- Walks and link listings over the channels (bus_walks.cpp); a
  // linked-bus list missing at the start is built for the walk only ---
  // `channel` is a channel path; its first element names the channel.
  void CollectChannelSources(const std::string& channel, std::vector<TBlock*>& blocks,
                             TMacroBlock* within) override;
  TBlock* EnumChannelLinks(const std::string& channel, void* data, bool direction,
                           void* argument, TFarEndCallback callback, uint32_t flags,
                           bool restrict) override;
  // The feeding links of every channel of every linked bus add their
  // source blocks.
  void CollectSourceBlocks(std::vector<TBlock*>& blocks, TMacroBlock* within) override;
  // The channel's links in list order (flags: 0x1 also switched-off
  // connections, 0x2 feeding, 0x4 taking), then, unless `linked`, those of
  // the same-named channel of the other linked buses.
  TConnection* EnumChannelLinks(int32_t index, int32_t flags, TBusLinkCallback callback,
                                void* user, bool linked);
  // The channel paths the bus points on the named channel use (each once
  // with `unique`), then, unless `linked`, those on the other linked buses.
  void ListLinkedNames(std::vector<std::string>& names, const std::string& channel, bool feeding,
                       bool taking, bool unique, bool linked) const;
  // The highest n of the link names path + "[" + n...; -1 when none.
  int32_t MaxLinkIndex(const std::string& path, bool feeding, bool taking);

  // --- Listings for the channel dialogs (bus_channel_listings.cpp); a
  // linked-bus list missing at the start is built for the call only where
  // said ---
  // The links of the channel the path's first element names: roots
  // "Выходы" (state 4) and "Входы" (state 3) over the nodes of every
  // connection on it (an empty root left out). With ports: a root "Вводы"
  // over the bus's port ends, and, when there is such a root and a
  // linked-bus list, the links of the other linked buses under the two
  // roots again with the suffix "(в соединенных)". The tree (may be null)
  // is replaced; `ids` (may be null) binds node indices to id texts; the
  // counts include the linked buses.
  void ListChannelLinks(TVarTree* tree, const std::string& path, bool withPorts,
                        TStringsWithIds* ids, int32_t& outputs, int32_t& inputs);
  // Appends " - выходов: n, входов: m" (each part only when not 0) for the
  // node's channel path, ports and an existing linked-bus list included.
  void LabelChannelNode(TVarTreeNode& node);
  // Every channel lists itself with `bits` | 7; `bits` 0x1 given by the
  // caller leaves out the channels fed anywhere (the linked-bus list is
  // built for the call).
  void ListChannels(TVarChooserList& list, const std::string& wantedType,
                    const std::string& wantedStruct, int32_t bits, int32_t depth);
  // The channels as inputs into `inputs` (a channel fed anywhere gets state
  // 5 and image 2) and as outputs into `outputs`, for the type text and
  // tree bits; every node labelled with its link counts.
  void FillChannelTrees(TVarTree& inputs, TVarTree& outputs, const std::string& typeText,
                        int32_t bits);
  // Every channel into one tree (no type, bits 7), labelled; `nodes` (may
  // be null) receives (path, node index) of every node.
  void FillChannelTree(TVarTree& tree, std::vector<std::pair<std::string, int32_t>>* nodes);

  // The connection's texts, then the name when marked translatable (made
  // unique among the buses) and the channels' remarks under the bus's
  // translation id (conn_translation.cpp).
  void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                      bool& changed) override;

  // --- Stored forms (bus_storage.cpp) ---
  bool SaveText(TBaseIO* io, int32_t level, bool withStyleRefs, bool withTransIds) override;

  std::vector<std::unique_ptr<TBusChannel>> Channels;
  std::string Name;  // UTF-8
  // The name as UTF-16 for the description record; valid until the next
  // description of the bus.
  const char16_t* NameWideChars();
  std::u16string NameWide;
  TVBusList* LinkedBuses = nullptr;  // shared by the members of the list

};
