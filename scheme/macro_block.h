#pragma once
// TMacroBlock: the block kind that holds other blocks, a subsystem. The
// scheme is a tree of subsystems under one root (the subsystem without a
// parent). A subsystem owns its child blocks, its connections and buses,
// its layers and layer configurations and the settings of its editor
// window. It also answers the layer choosers (TSubsystemLayers).

#include <QFont>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/pointer_set.h"
#include "interface_texts/subsystem_layers.h"
#include "scheme/block.h"
#include "scheme/block_end_list.h"
#include "scheme/child_name_index.h"
#include "scheme/class_filter_states.h"
#include "scheme/conn_name_map.h"
#include "scheme/conn_runtime_id.h"
#include "scheme/layer_config.h"
#include "scheme/numbered_name_index.h"
#include "scheme/wallpaper_picture.h"

class QPainter;
class TSysWinForm;
class TStringsWithIds;
class TObjectListTarget;
class TChildWalk;
class TLineStyleItem;
class TLocalMemIO;
class TProgressCount;
class TSelectionGroupHolder;
class TStubSystems;
struct TDynVarEnumCallbacks;
class TBlockPanel;
class TSubsystemMenuItem;
struct TContextMenuConnRef;
class TAutoCompModule;
class TClassUseHolder;
struct TWinConfigEntry;
struct ZPX_EDITORPARAMETERS;
struct ZPX_FUNCTIONCALLDATA;
// Called for each block an enumeration takes; 0 stops the walk.
typedef int32_t (*TBlockEnumCallback)(TBlock* block, void* user);

// Bits of a subsystem's editor flags.
enum : uint32_t {
  efBlockNames = 0x1,
  efPrintBar = 0x2,
  efStatusBar = 0x4,
  efGrid = 0x8,
  efSnap = 0x10,
  efNamesZoom = 0x20,
  efVarNames = 0x40,
  efNotices = 0x80,
  efSystemFieldColor = 0x100,
  efWallpaperTile = 0x200,
  efMaximized = 0x400,
  efLayerBar = 0x800,
  efZoomBar = 0x1000,
  efDisplayBar = 0x2000,
  efModelMouse = 0x4000,
  efModelMoves = 0x8000,
  efModelKeys = 0x10000,
  efShowPrintZone = 0x40000,
  efDashboard = 0x80000,
  efCalcBar = 0x100000,
  efNoScroll = 0x200000,
  efConfigFromParent = 0x400000,
  efConfigToParent = 0x800000,
  efNoEdit = 0x1000000,
  efNoEditChildren = 0x2000000,
  efFilterPanel = 0x4000000,
  efShowHiddenObjects = 0x8000000,
};

// An object a subsystem keeps for others and frees with itself.
class TSubsystemOwnedObject {
 public:
  virtual ~TSubsystemOwnedObject();
};

// One object the hit tests and the drawing loop report.
struct TSchemeHit {
  TBlock* Block = nullptr;
  TConnection* Connection = nullptr;
  bool Handle = false;  // name label of a block, point handle of a connection
};

struct TDrawnEntry {
  TBlock* Block = nullptr;
  TConnection* Connection = nullptr;
  bool Editable = false;
  // Written by a block's drawing: what it covered, its screen position and,
  // when its model asks for it, its name label.
  TERect Rect;
  int32_t PosX = 0;
  int32_t PosY = 0;
  bool NameRectValid = false;
  TERect NameRect;
};

// The objects a partial drawing takes (those that meet the area being
// drawn), each list in the subsystem's list order.
struct TDrawSubset {
  std::vector<TBlock*> Blocks;
  std::vector<TConnection*> Connections;
};

// Whether the bus-link tree of the scheme was last built from the root.
bool& BusLinksTreeBuilt();

class TMacroBlock : public TBlock, public TSubsystemLayers {
 public:
  // With `loading` false the subsystem also gets an empty variable
  // structure, one layer and one current configuration; a loader supplies
  // them otherwise.
  TMacroBlock(TMacroBlock* parent, const std::string& name, bool loading);
  ~TMacroBlock() override;

  // --- Block operations ---
  int32_t GetKind() const override { return bkSubsystem; }
  TBlock* FindByPath(const std::string& path, bool subsystemsOnly) override;
  void SetFlag100() override { MarkDestroying(); }
  void ClearTranslIds() override;
  void EnsureIdSlot() override;
  void ClearConnectionIds() override;

  // Marks the subsystem and every child as being destroyed; a subsystem
  // already marked is not descended again.
  void MarkDestroying();

  // --- Child list and lookups ---
  TBlock* FindBlockByName(const std::string& name);
  // Walks a ':' path of subsystem names, creating each missing subsystem;
  // a component naming a child that is no subsystem gives null. A
  // component with characters no block name holds (":$@") is cleaned as a
  // stored name is ("$" is "_"). New subsystems are reported to `collector`
  // (with their full names) when given.
  TMacroBlock* FindOrCreateSubsystemPath(const std::string& path, TStubSystems* collector);
  // Appends a subsystem just created under `fullName` to the collector;
  // nothing without one.
  static void RecordCreatedSubsystem(TStubSystems* collector, TMacroBlock* subsystem,
                                     const std::string& fullName);
  TConnection* FindConnById(int32_t id);
  TConnection* FindBusById(int32_t id);
  TConnection* FindBusByName(const std::string& name);
  int32_t BlockCount() const;
  int32_t ConnectionCount() const;
  int32_t TreeBlockCount() const;
  int32_t TreeObjectCount() const;
  // The full name: "" for the root, ":A:B" for B in A.
  std::string FullName();

  // --- Names and ids ---
  // `wanted`, or its stem numbered where another block has it; `except`
  // (a block being renamed) counts as absent.
  std::string MakeUniqueBlockName(const std::string& wanted, const TBlock* except = nullptr);
  // Room in the name indexes for `more` children besides those here (a
  // paste of many blocks), so that they grow once.
  void ReserveChildNames(int32_t more);
  std::string MakeUniqueBusName(const std::string& wanted, int32_t busId);
  // A name clash of a block read into the subsystem (bodies in
  // subsystem_name_clash.cpp). Numbered: the name becomes MakeUniqueBlockName.
  // Otherwise a taken name is replaced whole by "_dup" and the counter
  // (taken from NextDupNumber when negative), which then grows by one.
  // 1 when the name was free and stays, else 0.
  int32_t ResolveNameClash(std::string& name, int32_t& counter, bool numbered);
  // One more than the largest N of children named "_dup" N; 1 when none.
  int32_t NextDupNumber();
  int32_t MakeUniqueConnId(int32_t wanted);
  // A new scheme-wide id from the root's range; 0 when none is left.
  uint32_t NextObjectId();
  // Lowest and highest non-zero id of the blocks and connections in the
  // tree; false when there is none.
  bool ObjectIdRange(uint32_t& lowest, uint32_t& highest);
  // The root's range taken from a walk now (a whole read has just walked
  // the tree anyway), so that the first new id needs none; a range already
  // handed out from only widens.
  void LearnObjectIdRange();
  TMacroBlock* Root();

  // --- Selection ---
  void DeselectAll();
  void DeselectAllTree();
  TBlock* NextSelectedBlock(TBlock* after);
  TConnection* NextSelectedConn(TConnection* after);
  // How many children and connections are selected, kept by SetSelected
  // and the list links (no walk).
  int32_t SelectedBlockCount() const { return selectedBlocks_; }
  int32_t SelectedConnCount() const { return selectedConns_; }
  // Children and connections whose flag is anything but 2.
  size_t MarkedObjectCount() const { return markedBlocks_.Size() + markedConns_.Size(); }
  // The one selected child or connection when exactly one is selected and
  // it is the one selected last (as a rule); otherwise null, and the lists
  // say which are selected.
  TBlock* SoleSelectedChild() const;
  TConnection* SoleSelectedConn() const;
  // Whether a child is a subsystem (kept by the list links).
  bool HasSubsystemChildren() const { return subsystemChildren_ > 0; }
  // The keys of `members`, connections of this subsystem, in its list's
  // order, stepping only between them; false when one is not in the list.
  bool ConnectionsInListOrder(const std::unordered_map<const TConnection*, int32_t>& members,
                              std::vector<TConnection*>& ordered) const;
  // Each output is optional: selected children, selected connections of
  // every kind, the buses among them, the switched-on and switched-off
  // plain connections among them, and the selected blocks that use an
  // autocompiled model, counted also inside selected subsystems (walked
  // only when asked for).
  void CountSelected(int32_t* blocks, int32_t* conns, int32_t* buses, int32_t* onConns,
                     int32_t* offConns, int32_t* autoComp = nullptr);
  // Some block of the tree uses an autocompiled model.
  bool HasAutoCompModels();
  // All selected blocks and connections lie on one layer (also when none
  // is selected); the layer is stored only when something is selected.
  bool SelectionLayer(int32_t* layer);

  // --- Structure types ---
  int32_t UsesStructType(const std::string& name, bool recursive) override;
  void CollectStructs(TStructHolder* holder) override;
  bool HasBusWithType(const std::string& name, bool recursive);

  // --- Change notices from children and connections ---
  void ChildDestroying(TBlock* block);
  void ConnDestroying(TConnection* connection);
  // A child was renamed (`oldName`) or its variables were (`varRenames`),
  // or a bus port's channels (`channelRenames`); either list may be null.
  // With notices on, every child and connection hears of it so that
  // references to the block's variables bind again.
  void NotifyChildRenamed(const std::string& oldName, TBlock* block,
                          const TStringPairs* varRenames, const TStringPairs* channelRenames);
  // A child read its form anew and kept its name: only the connections
  // `atBlock` (those ending at it) hear of it, as NotifyChildRenamed would
  // tell them; the others would only work out their link state unchanged.
  void NotifyChildReadInPlace(TBlock* block, const std::vector<TConnection*>& atBlock);
  // Readers that rebuild content switch the notices off meanwhile.
  bool NoticesEnabled = true;
  // While a load of many children holds them (THeldRenameNotices), the
  // notices of a child whose variables changed, name and all else as it
  // was, wait and then go out together: one walk over the children and
  // connections instead of one per child. Any other notice of the
  // subsystem sends the waiting ones first.
  int32_t RenameNoticeHolds = 0;
  void SendHeldRenameNotices();
  // Re-types the subsystem's own variables, then every child and every
  // connection.
  void StructTypeChanged(const std::string& typeName, TStructVar* newType,
                         TTextFileStack* loadErrors, TSomeBlockDataList* savedList) override;

  // --- Editing the content as a whole (subsystem_editing.cpp) ---
  // Tells the models of the selected children that the user deletes them
  // (one selected child: single), notices held meanwhile.
  void NotifyManualDeleteSelected();
  // Deletes every selected block and connection; unselected connections
  // lose only their ends at deleted blocks and buses. No model is called.
  void DeleteSelectedFast();
  // Every child first (single false, with subsystem), then the own model.
  void CallManualDelete(bool single, bool withSys) override;
  // The bus-port list is rebuilt and the parent's connections re-bind.
  void BusPortsChanged(const TStringPairs* channelRenames);
  // With notices on and `follow` set, ends at the block follow its frame.
  void NotifyChildResized(TBlock* block, const TERect& oldFrame, const TERect& newFrame,
                          int32_t dx, int32_t dy, bool follow);
  void NotifyConnChanged(TConnection* connection, const TStringPairs* channelRenames);
  // The same for changes made together (undo, a group edit): the children
  // renamed ((old name, block), no variable or channel renames), the
  // connections changed. One walk over the subsystem for all of them.
  void NotifyChildrenRenamed(const std::vector<std::pair<std::string, TBlock*>>& renamed);
  // Forgets the waiting rename notices that `renamed` holds too (the same
  // child by the same old name), both in the order the children were read.
  void DropHeldRenamesAmong(const std::vector<std::pair<std::string, TBlock*>>& renamed);
  void NotifyConnsChanged(const std::vector<TConnection*>& connections);
  void ReplaceBusRef(int32_t oldBusId, int32_t newBusId);
  // Both notice switches (NoticesEnabled and efNotices), here and in every
  // nested subsystem; NoticesOn tells whether both are on.
  void SetNoticesEnabled(bool on);
  bool NoticesOn() const { return NoticesEnabled && (EditorFlags & efNotices) != 0; }
  void ShiftAll(int32_t dx, int32_t dy);
  void MirrorObjects(QPainter* canvas, bool horizontal, bool selectionOnly, bool withPictures);
  void UpdateAutoLabels();
  // Where a new port block of the block kind goes.
  void NewPortBlockPosition(int32_t kind, int32_t& x, int32_t& y);
  // The open window checks that the child lies in the workspace.
  bool CheckChildInWorkspace(TBlock* block);

  // --- Window ---
  void ShowWindow();
  void SetWindowBounds(bool maximized, int32_t left, int32_t top, int32_t width, int32_t height);
  void OpenWindowAt(bool maximized, int32_t left, int32_t top, int32_t width, int32_t height);

  // --- Layers ---
  int32_t AddLayer(const std::string& name, bool useGivenId, int32_t givenId, TLayer** out = nullptr);
  void DeleteLayer(int32_t id);
  TLayer* FindLayerById(int32_t id);
  TLayer* FindLayerByName(const std::string& name);
  int32_t DefaultLayerId();
  bool IsLayerEditable(int32_t id);
  // A subsystem without a layer or a configuration gets the first ones a
  // new subsystem has.
  void EnsureDefaultLayer();
  void FixUnknownLayers(int32_t id);
  bool MoveLayerToTop(int32_t index, int32_t id);
  bool MoveLayerToBottom(int32_t index, int32_t id);
  bool MoveLayerBefore(int32_t index, int32_t id, int32_t otherId);
  bool MoveLayerAfter(int32_t index, int32_t id, int32_t otherId);
  bool MoveLayerRange(int32_t first, int32_t last, int32_t target);
  // --- Layer configurations ---
  TConfig* AddLayerConfig(const std::string& name, int32_t copyFrom);
  TConfig* FindLayerConfigByName(const std::string& name, int32_t* index = nullptr);
  void DeleteLayerConfig(int32_t index);
  void MoveLayerConfig(int32_t from, int32_t to);
  // Saves the old configuration, makes `index` current and loads it.
  void SwitchLayerConfig(int32_t index);
  void LoadLayerConfig(int32_t index);
  void SaveLayerConfig(int32_t index);
  TConfig* CurrentLayerConfig();
  int32_t NextLayerTransId();
  // --- Visibility and drawing ---
  bool BlockShownByConfig(TConfig* config, TBlock* block);
  bool ConnShownByConfig(TConfig* config, TConnection* connection);
  void ApplyConfigClasses();
  void ApplyVisibility();
  // Objects that have just arrived, their classes set, take the class and
  // filter pass flags the next whole pass would give them from the caches
  // that are valid, which then stay so; a cache that is not valid (or
  // whose class count changed) is left for that pass, which walks
  // everything. The other objects' classes must not have changed.
  void MarkArrivedVisibility(const std::vector<TBlock*>& blocks,
                             const std::vector<TConnection*>& connections);
  // Every visible object, or only those of `subset` (in the same order).
  int32_t DrawObjects(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                      bool calcMode, std::vector<TDrawnEntry>* drawn,
                      const TDrawSubset* subset = nullptr);
  // `near`, when given: the connections that may lie at (x, y), in list
  // order (found by a window's index); only they are tested for a hit
  // anywhere on them, as a walk over every connection would find it.
  // `nearBlocks` likewise: the blocks that may be hit there, in list order.
  TSchemeHit HitTest(int32_t x, int32_t y, int32_t originX, int32_t originY, bool calcMode,
                     bool noConnections, const std::vector<TConnection*>* near = nullptr,
                     const std::vector<TBlock*>* nearBlocks = nullptr);
  // The two hit-test passes over connections only.
  TSchemeHit HitTestConnections(int32_t x, int32_t y, bool calcMode);
  // The target under a connection being drawn: buses, then blocks, then
  // plain connections; never the connection with `skip`'s runtime id.
  TSchemeHit ConnectionAt(int32_t x, int32_t y, bool calcMode, TConnection* skip);
  void SelectInRect(const TERect& rect, bool calcMode, double zoom = 1.0);
  // Rectangles in scheme units: of the selected objects, of all objects,
  // of all objects with their texts, and of the visible objects (of the
  // selected ones only with `selectedOnly` outside the calculation mode).
  TERect ContentRect();
  TERect AllObjectsRect();
  TERect AllObjectsRectNoLayers();
  TERect VisibleObjectsRect(bool calcMode, bool selectedOnly);

  // --- TSubsystemLayers ---
  int32_t LayerCount() const override { return static_cast<int32_t>(Layers.size()); }
  bool HasCurrentConfiguration() const override;
  int32_t ConfigLayerId(int32_t position) const override;
  char ConfigLayerState(int32_t position) const override;
  int32_t ConfigCurrentLayerId() const override;
  bool FindLayerName(int32_t id, QString* name) const override;

  // --- Fields ---
  std::vector<TBlock*> PortBlocks;  // by variable number, not owned
  TVList BusPorts;
  TVList PanelHelpers;
  TVList DynVarLinks;
  std::vector<TLayer*> Layers;         // owned, in creation order
  std::vector<TConfig*> LayerConfigs;  // owned
  int32_t CurrentConfig = -1;
  TConfig LiveLayers;  // saved state of a fixed current configuration
  bool LiveValid = false;
  struct TClassViewCache {
    bool Valid = false;
    bool AllClasses = true;
    bool NoClassShown = true;
    TObjectClassList Classes;
    int32_t ClassCount = -1;  // the scheme's class count the marks were made with
  } ClassViewCache;
  int32_t LayerTransId = 0;
  // Which class filters are on here, with their chosen options, and the
  // states the objects' filter pass flags were last computed from.
  TClassFilterStates FilterStates;
  TClassFilterStatesCheck FilterCheck;
  TSysWinForm* Window = nullptr;
  int32_t RefreshDelay = 100;
  int32_t ViewPorts = 0;
  std::vector<TSubsystemOwnedObject*> OwnedObjects;  // owned
  TBlock* FirstChild = nullptr;
  TBlock* LastChild = nullptr;
  TConnection* FirstConn = nullptr;
  TConnection* LastConn = nullptr;
  // The runtime ids the connections of the list hold, kept by attaching,
  // detaching and assigning ids.
  TConnIdIndex ConnIds;
  // The connections by the blocks their ends name (kept by the connections).
  TConnNameMap ConnNames;
  uint8_t PaintState = 0;
  bool IdRangeKnown = false;
  uint32_t LowestId = 0;
  uint32_t HighestId = 0;
  bool DefaultTitle = true;
  std::string Title;
  int32_t WinLeft = 0;
  int32_t WinTop = 0;
  int32_t WinWidth = 640;
  int32_t WinHeight = 480;
  int32_t FieldWidth = 0;
  int32_t FieldHeight = 0;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  double Zoom = 1.0;
  uint32_t EditorFlags = 0;
  int32_t PrintBarPos[2] = {-1, -1};
  int32_t LayerBarPos[2] = {-1, -1};
  int32_t ZoomBarPos[2] = {-1, -1};
  int32_t DisplayBarPos[2] = {-1, -1};
  int32_t CalcBarPos[2] = {-1, -1};
  int32_t FilterPanelSize = -1;
  int32_t GridX = 0;
  int32_t GridY = 0;
  uint32_t GridColor = 0;
  uint32_t CrossColor = 0;
  QFont BlockNameFont;
  // The block-name font's colour, which block names are drawn in (COLORREF,
  // as the other colours here).
  uint32_t BlockNameColor = 0;
  int32_t BlockNameSpacing = 0;
  QFont VarNameFont;
  uint32_t FieldColor = 0;
  TBlock* ActiveChild = nullptr;
  // --- Ids and translation of the tree (block_transfer.cpp,
  // block_translation.cpp) ---
  bool RenumberId(TIntArray& used) override;
  void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                      bool& changed) override;
  void ObjectClasses(TClassEditApplier& edits, TClassEditUndo* undo) override;
  // The editor section said "open": the window is opened after the load.
  bool OpenAfterLoad = false;

  // Window refresh: set when a model asked for its subsystem's window to be
  // refreshed on the next refresh pass.
  bool RefreshMark = false;
  // Sets RefreshMark and tells the program that a refresh pass is wanted.
  void MarkForRefresh() {
    if (RefreshMark) return;
    RefreshMark = true;
    RefreshPassWanted().store(true, std::memory_order_relaxed);
  }
  // Set by MarkForRefresh; the program's main thread clears it when it
  // runs the refresh pass.
  static std::atomic<bool>& RefreshPassWanted();
  // The refresh pass: a subsystem whose mark is set and one of whose blocks
  // still asks for its redraw has its window refreshed (outside a run on
  // the main thread); the mark is cleared. With `recursive` the subsystems
  // inside follow.
  void RefreshMarkedWindows(bool recursive);
  void DelayedWinRefresh(bool enable, bool toChildren) override;

  // --- Port tables and link compilation (bodies in
  // subsystem_port_table.cpp) ---
  // Every variable of the subsystem maps to the input or output port block
  // that serves it (null when none); bus port blocks are listed apart.
  void RebuildPortTable();
  void ResetPortTable();
  void RebuildBusPortList();
  TBlock* GetPortBlock(int32_t index) const;
  TBlock* GetPortBlockByVarName(const std::string& name);
  // The first input (or output) variable no port block serves; null when
  // none.
  TVar* FirstFreePortVar(bool wantInput);
  std::string UniquePortVarName(const std::string& wanted);
  TBlock* BusPortBlockByName(const std::string& name);
  bool HasBusPorts() const;
  // Rebuilds every connection list of the children (port blocks included)
  // from the connections and buses, then the port table.
  void CompileAllLinks();
  // After `blocks` and `connections` were added (a paste): compiles the
  // links of the new connections alone, as CompileAllLinks would leave
  // them, or everything when the new objects may change other links (port
  // blocks, buses, an older connection naming a new block). `connections`
  // are the last of the list, in its order.
  void CompileLinksOfAdded(const std::vector<TBlock*>& blocks,
                           const std::vector<TConnection*>& connections);
  // After a deletion that involved no port block, bus port, subsystem or
  // bus: the entries of the connections that went (`going`, no longer to
  // be read) leave the lists of the blocks that stay at their ends
  // (`farEnds`), and the connections that lost an end (`detached`, those
  // still in the subsystem, in the subsystem's order) compile their own
  // links again, as CompileAllLinks would leave them.
  void CompileLinksAfterDelete(const std::unordered_set<const TConnection*>& going,
                               const std::vector<TBlock*>& farEnds,
                               const std::vector<TConnection*>& detached);
  // After the connections `changed` (all in the subsystem) came in or read
  // their forms anew: their entries leave the lists of the blocks they
  // ended at before (`formerEnds`; their old points may be gone) and they
  // compile their links again, every list they touch in the order
  // CompileAllLinks gives it. Everything is compiled instead when links
  // are pending, a bus takes part or an end is a port block, a bus port or
  // a subsystem, whose links reach further.
  // `added`: blocks that came in with them (their lists are built anew).
  void CompileLinksOfChanged(const std::vector<TConnection*>& changed,
                             const std::vector<TBlock*>& formerEnds,
                             const std::vector<TBlock*>& added = {});
  // The blocks at the ends of `connection`, each appended to `ends` unless
  // there already, when its links stay within their lists; false when
  // links are pending, it is a bus or ends on one, or an end is a port
  // block, a bus port or a subsystem.
  bool LocalLinkEnds(const TConnection* connection, TBlockEndList& ends);
  // Drops every compiled link without compiling anew.
  void ClearAllLinks();
  // Compiles the subsystems (children first) whose links wait.
  void CompilePendingLinks();
  // Compiles the nested subsystems (children first), then this one; with
  // `fixPoints` every connection then frees the points it cannot bind,
  // reporting them to `reader`.
  void CompileAllLinksDeep(bool fixPoints = false, TTextFileStack* reader = nullptr);
  // The tree of buses linked through bus ports: rebuilt over the subsystem
  // and its nested ones (nothing while the scheme is being closed), or
  // torn down. Built from the root, it sets BusLinksTreeBuilt().
  void BuildBusLinksTree();
  void ClearBusLinksTree();
  // Runs the error check of every plain connection; true when one reports.
  bool SearchConnErrors(bool recursive);
  void VarsChanged(const TStringPairs* renames) override;
  // A subsystem's variables are its ports only: it gets no Start and
  // Ready signals (its variables section reads back as it was written).
  void BuildDefaultVars() override {}
  void CompileConnections() override;
  void ClearConnList2() override;
  void AddConnListEntry(TConnection* connection, bool input, void* point) override;
  void ClearTransfers() override;
  void BuildTransfers() override;
  // Set while the links wait to be compiled (updates suspended).
  bool LinksPending = false;
  // --- Refused function-provider registrations, oldest first (a block and
  // function id at most once) ---
  struct TWaitingFuncProvider {
    TBlock* Block;
    int32_t FunctionId;
  };
  std::vector<TWaitingFuncProvider> WaitingFuncProviders;
  // The provision of the function was withdrawn: the oldest waiting
  // registration of it is taken off the queue and registered again, so that
  // its block becomes the provider.
  void RemoveFuncProvider(int32_t functionId);
  void RemoveWaitingFuncProvider(TBlock* block, int32_t functionId);
  TWallpaperPicture Wallpaper;

  // --- Lookup, enumeration and counting over the tree (bodies in
  // subsystem_lookup.cpp); kind masks as in object_kind_mask.h ---
  TBlock* FindBlockById(uint32_t id, bool recursive);
  TConnection* FindConnByExtId(uint32_t id);
  // Connections of a subsystem before its children; both outs null when
  // nothing has the id.
  bool FindObjectById(uint32_t id, bool recursive, TBlock** block, TConnection** connection);
  // The children of this subsystem first, then the nested subsystems.
  TBlock* FindBlockByModel(const QString& file, const std::string& function);
  int32_t CountBlocks(uint32_t mask, bool recursive);
  // The block at which `callback` answered 0, or null.
  TBlock* EnumBlocks(uint32_t mask, bool recursive, TBlockEnumCallback callback, void* user);
  TBlock* NextBlockOfKind(TBlock* after, uint32_t mask, ZPX_BLOCKDESCRIPTION* description);
  TConnection* NextConnOfKind(TConnection* after, uint32_t mask);
  void FillObjectList(TObjectListTarget& list, uint32_t mask, bool recursive, int32_t tag);
  void ListBlockNames(QStringList& strings, bool recursive, bool withKindPrefix, uint32_t mask,
                      const std::string& prefix);
  void CollectConnChangeBlocks(std::vector<TBlock*>& list);
  bool CanEdit(int32_t* ancestorsAllow);
  bool HasEditableParts();
  int32_t SysMouseInterest();
  int32_t WindowMouseInterest();

  // --- Calls that reach every model of a subsystem (bodies in
  // subsystem_model_calls.cpp and content_change_subscriptions.cpp) ---
  // Flags 0x01 descend, 0x02 only blocks supporting the function, 0x04
  // stop when a model sets Stop; the number of blocks called.
  int32_t BroadcastFunctionCall(ZPX_FUNCTIONCALLDATA& record, uint32_t flags);
  TBlock* FirstFuncSupporter(int32_t functionId);
  // Mouse from the subsystem's window: its own model first, then the
  // children that take external mouse events.
  bool DispatchMouse(int32_t x, int32_t y, int32_t mode, int32_t button, int32_t shift,
                     bool* capture, TBlock** target, int32_t viewport);
  bool SysWindowMouse(int32_t x, int32_t y, int32_t mode, int32_t button, int32_t shift,
                      bool& capture, int32_t viewport);
  void CallWinRefresh(bool explicitCall, TWinRefreshTimer* timer, bool second) override;
  // Measures one refresh of the window; with a record its average follows.
  void RefreshWindow(bool now, TWinRefreshTimer* record);
  void RefreshAllWindows(bool now, TWinRefreshTimer* record);
  void NotifyLayerConfigChange(bool lockWhenRunning);
  void NotifyWorkspaceSize(int32_t oldWidth, int32_t oldHeight);
  void SubscribeContentChange(TBlock* subscriber, bool deep);
  void UnsubscribeContentChange(TBlock* subscriber);
  TBlockItem* FindContentChangeItem(TBlock* subscriber, int32_t* index);
  void SendContentChange(TMacroBlock* changed, int32_t code);
  // A change of this subsystem told to its subscribers and to those of each
  // subsystem above it, innermost first.
  void SendContentChangeUpwards(int32_t code);
  // A block going away loses its subscriptions here and at every ancestor.
  void DropContentChangeSubscriber(TBlock* subscriber);
  // Overrides that pass a call through the tree (subsystem_tree_calls.cpp).
  void CallModeRecursive(int32_t mode, bool toChildren) override;
  void CallModeWithData(int32_t mode, void* record, int32_t* out, bool toChildren) override;
  void CallUnloadSystem() override;
  // Window shown (1) or destroyed (0): the own model, then every child.
  void SendWindowOperation(int32_t operation);
  void RefreshRequested(bool recursive);
  void RepaintWindows(bool recursive);
  void EnableAllWinRefresh();
  // After a remote message to the subsystem's own model: its window's
  // controls and the view ports showing it follow what the model did.
  void AfterRemoteMsg();
  // The suspended flag of the subsystem, passed down to its model blocks.
  void SetCalcSuspended(bool on);
  void UpdateSuspendTree();
  // Blocks the calculation calls: model blocks with an attached model or
  // none; `preModels` gets how many of them run before the models.
  int32_t CountCalcBlocks(int32_t* preModels);
  // Appends them depth first at `index` and `preIndex`; each subsystem
  // records its ranges in both arrays.
  void FillCalcArrays(TBlock** models, int32_t& index, TBlock** preModelArray, int32_t& preIndex);
  int32_t CalcRangeStart = 0;
  int32_t CalcRangeEnd = 0;
  int32_t PreCalcRangeStart = 0;
  int32_t PreCalcRangeEnd = 0;
  void ListModelFuncNames(QStringList& strings, bool recursive, bool autoComp);
  void ListModelDllNames(QStringList& strings, bool recursive, bool autoComp);
  // Content-change notices running on this subsystem (unsubscribing then
  // only marks items; they go when the outermost notice ends).
  int32_t ContentNoticeDepth = 0;
  // Walks over the children that call models (child_walk.h), innermost
  // first; a child leaving the list and the subsystem going tell them.
  TChildWalk* ChildWalks = nullptr;
  void ChildUnlinking(TBlock* block);
  void AbandonChildWalks();
  // --- Selection groups, the draw-lock holder and walks over the tree's
  // connections (bodies in subsystem_tree_walks.cpp) ---
  // Created on first use, kept among the owned objects.
  TSelectionGroupHolder* SelectionGroups();
  TSelectionGroupHolder* SelectionGroupStore = nullptr;
  // Selects (or deselects) every member of the newest group that holds the
  // named child, or the connection with that runtime id.
  void SelectGroupByName(const std::string& name, bool select);
  void SelectGroupByNumber(int32_t runtimeId, bool select);
  // The child holding the drawing-update lock, or null.
  TBlock* DrawLockHolder = nullptr;
  // After a calculation start, stop or reset reached the subsystem's own
  // model: its window's controls and its view ports follow.
  void ShowRunModeCall(int32_t mode);
  // Every connection's ends drop their watchers, then every child's.
  void ReleaseWatcherLinks();
  // The connection-change questions left at the subsystem and every block
  // below it go.
  void ClearTextList();
  // Every connection of the tree that follows the style takes it.
  void LineStyleChanged(const TLineStyleItem* style, bool mark);
  // Offers the dynamic variables of every ancestor of `block` (nearest
  // first) that `block` sees to the first callback given; the number of
  // non-zero answers.
  int32_t EnumExternalDynVars(TBlock* block, const TDynVarEnumCallbacks& callbacks, void* user);

  // --- Lists a subsystem keeps for others and tree-wide questions (bodies
  // in subsystem_lists.cpp) ---
  // The waiting queue of refused function providers (WaitingFuncProviders):
  // appends unless the same entry waits already; finds an entry.
  void AddFuncProvider(TBlock* block, int32_t functionId);
  bool FindFuncProvider(TBlock* block, int32_t functionId);
  bool FindFuncProvider(int32_t functionId, int32_t* index);
  // Panels (TBlockPanel) in PanelHelpers: first free slot, no duplicates;
  // trailing empty slots are dropped on removal.
  void AddBlockPanel(TBlockPanel* panel);
  void RemoveBlockPanel(TBlockPanel* panel);
  // Draw indices of the children from the current configuration's layer
  // order (bottom layer first); the panels sorted by them.
  void AssignLayerOrder();
  void SortBlockPanels();
  // A selected child's own model is its autocompiled one (what selected
  // subsystems hold is not asked).
  bool AnySelectedUsesAutoComp();
  void ListAutoCompModelNames(QStringList& strings, bool recursive);
  // The subsystem's own entry (the root's display text), then the same
  // question to every child, nested subsystems included.
  void AutoCompOp(QStringList& list, const std::string& file, const std::string& function,
                  bool withFunction) override;
  // Some window of the tree is in a mouse operation (undo is refused then).
  bool AnyWindowDragging();
  void ListWindowCaptions(std::vector<std::pair<std::string, TSysWinForm*>>& captions);
  // Context-menu items models add while the popup is built; owned.
  TSubsystemMenuItem* AddContextMenuItem(const std::string& text, bool enabled, int32_t check,
                                         bool isDefault, int32_t id, void* data,
                                         const TContextMenuConnRef* connection, TBlock* block);
  void ClearContextMenuItems();
  std::vector<TSubsystemMenuItem*>* ContextMenuItems = nullptr;
  // Compiled modules being rebuilt: every model of the tree from one of
  // them is detached.
  void DetachModelsOfModules(TAutoCompModule* const* modules, int32_t count);
  // The present mode again to every child, then the own model (the
  // property dialog after the no-edit flags changed); subsystem_mode_resend.cpp.
  void ResendEditMode();
  // The own state, then, when the record asks for nested blocks, every
  // child while the record says to go on.
  void CallSaveState(TSnapShotSaveAux& context) override;

  // --- Layer configurations and class filters passed along linked
  // subsystems, the cached visibility and the class-list walks (bodies in
  // subsystem_layer_selection.cpp and subsystem_class_walks.cpp) ---
  // Makes the first configuration of that name current; false when there
  // is none (nothing changes then).
  bool SelectLayerConfigByName(const std::string& name);
  // Passes the configuration name (the current one's when null) up while
  // the subsystem is linked upward and down to the children that follow
  // their parent; `skip` is the child the selection came from.
  void PropagateLayerConfig(bool fromAbove, TMacroBlock* skip, const std::string* name);
  void CopyFilters(TMacroBlock* from);
  void PropagateFilters(bool fromAbove, TMacroBlock* skip, TMacroBlock* source);
  // Clears the cached class and filter visibility of the children.
  void ResetCachedVisibility(bool recursive);
  // The class lists of the tree through the scheme's class holder: objects
  // only (counting), objects and configurations (marking, renumbering), the
  // selected objects only.
  void CountClassUses(TClassUseHolder& holder);
  void MarkUsedClasses(TClassUseHolder& holder);
  void RenumberClasses(TClassUseHolder& holder);
  void MarkUsedClassesOfSelection(TClassUseHolder& holder);
  // --- Editor settings, window arrangement and print zone (bodies in
  // subsystem_editor_settings.cpp and subsystem_window_data.cpp) ---
  QString GetCaption();
  // Shows the caption on the open window and its main-window entry.
  void RefreshBlockData();
  // The data record is made ready for models as any block's is, and the
  // open window takes the caption again.
  void PrepareModelCall() override;
  void GetEditorParameters(ZPX_EDITORPARAMETERS& record);
  // The editor settings of `from` (workspace, grid, colours, fonts, print
  // layout), its layers aside: CopyEditorSettings
  // (scheme_files/subsystem_settings_copy.h) copies those too.
  void CopyEditorSettingsWithoutLayers(TMacroBlock* from);
  // The window's entry of a window configuration; false (nothing made)
  // when `onlyWhenOpen` is set and the window is closed.
  bool MakeWindowData(bool onlyWhenOpen, TWinConfigEntry& record);
  void ApplyWindowData(const TWinConfigEntry& record);
  struct TPrintZone {
    bool Active = false;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = -1;
    int32_t Height = -1;
  } PrintZone;  // kept and stored by the print layout
  bool PrintZoneActive() const;
  int32_t PrintWidth() const;
  int32_t PrintHeight() const;
  void PrintSize(int32_t& width, int32_t& height) const;
  // After the editor options changed: the window's zoom list and zoom,
  // the view ports, then every nested subsystem.
  void SettingsChanged();
  // Calls `visit` with every open window of the tree, this one first,
  // depth first.
  void ForEachWindow(void (*visit)(TMacroBlock* owner, TSysWinForm* window, void* user),
                     void* user);
  void UpdateWindowRunButtons();
  // Closes the windows of every nested subsystem and opens this one's.
  void ShowRootWindowOnly();
  // Closes every window of the tree, this one's included.
  void CloseAllWindows();
  // Closes the window when open (not as a user close).
  void CloseOwnWindow();

 private:
  // Some connection older than `connections` (the last of the list) names
  // a block of `names`, or cannot tell.
  bool OlderConnectionNamesAny(const std::unordered_map<std::string, TBlock*>& names,
                               const std::vector<TConnection*>& connections);
  friend class TBlock;
  friend class TConnection;
  TConfig* ConfigAt(int32_t index);
  const TConfig* ConfigAtConst(int32_t index) const;
  bool MoveLayerNextTo(int32_t index, int32_t id, int32_t otherId, int32_t offset);
  // To the top of the order (`top`) or to its bottom.
  bool MoveLayerToEnd(int32_t index, int32_t id, bool top);
  // `holder`: the child that now has the name (remembered for lookups).
  void AddNameToIndex(std::string_view name, TBlock* holder = nullptr);
  // Counts the name in and tells whether no other child had it.
  bool ClaimName(std::string_view name, TBlock* holder = nullptr);
  void RemoveNameFromIndex(std::string_view name);
  bool ObjectVisible(TConfig* config, bool shown, uint32_t hiddenBits, bool calcHidden,
                     bool calcMode);
  // Whether the block (the connection) is shown under `config` by its
  // classes and filters and not hidden, or hidden objects are shown.
  bool BlockVisible(TConfig* config, TBlock* block, bool calcMode);
  bool ConnVisible(TConfig* config, TConnection* connection, bool calcMode);
  // The topmost connection of `layer` at (x, y) into `hit`: in pass 0 a
  // selected one by a handle, in pass 1 any visible one (of `near` alone
  // when given). False when none.
  bool HitConnectionOfLayer(TConfig* config, int32_t layer, int pass, int32_t x, int32_t y,
                            bool calcMode, TSchemeHit& hit,
                            const std::vector<TConnection*>* near = nullptr);

  std::vector<std::pair<std::string, TBlock*>> heldRenames_;
  TChildNameIndex childNames_;
  // Kept with childNames_: numbering a name reads no list.
  TNumberedNameIndex numberedNames_;
  // The child a lookup by name found last: connections name their blocks
  // mostly in the order of the child list, so the next lookup usually
  // wants it or the child after it. Forgotten when that child leaves.
  TBlock* lookupHint_ = nullptr;
  int32_t selectedBlocks_ = 0;
  int32_t selectedConns_ = 0;
  // Children and connections whose flag is anything but 2 (selected or
  // marked otherwise): what DeselectAll has to write, wherever they stand
  // in the lists.
  TPointerSet markedBlocks_;
  TPointerSet markedConns_;
  // The child and the connection selected last while still here (a
  // leaving one forgets itself).
  TBlock* lastSelectedChild_ = nullptr;
  TConnection* lastSelectedConn_ = nullptr;
  // How many children are subsystems, and the subsystem that counts this
  // one (its parent from the end of construction to the start of
  // destruction, while linked).
  int32_t subsystemChildren_ = 0;
  TMacroBlock* countedBy_ = nullptr;
  void CountInParent(bool in);
  TBlock* FindBlockByNameInIndex(const std::string& name);
};

// Holds the subsystem's rename notices of children for its lifetime (see
// TMacroBlock::RenameNoticeHolds); the outermost hold sends them.
class THeldRenameNotices {
 public:
  explicit THeldRenameNotices(TMacroBlock* subsystem) : subsystem_(subsystem) {
    ++subsystem_->RenameNoticeHolds;
  }
  ~THeldRenameNotices() {
    if (--subsystem_->RenameNoticeHolds == 0) subsystem_->SendHeldRenameNotices();
  }
  THeldRenameNotices(const THeldRenameNotices&) = delete;
  THeldRenameNotices& operator=(const THeldRenameNotices&) = delete;

 private:
  TMacroBlock* subsystem_;
};
