#pragma once
// TBlock: the base of every object that sits in a subsystem of a scheme
// (model blocks, subsystems, port blocks, plain blocks). It owns the block's
// name, variables and value area, appearance, model reference and the block
// data record its model receives, and carries the links of its parent's
// child list.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dual_string.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_hooks.h"
#include "foundation/e_rect.h"
#include "foundation/interned_string.h"
#include "foundation/long_uid.h"
#include "foundation/points.h"
#include "scheme/block_remark.h"
#include "scheme/block_run_field.h"
#include "scheme/block_side_part.h"
#include "scheme/connection_list.h"
#include "scheme/connection_walk.h"
#include "scheme/dll_function.h"
#include "scheme/shared_dll_function.h"
#include "scheme/object_class_list.h"
#include "scheme/selected_flag.h"

class QImage;
class QPainter;
class TBlockAltName;
class TBlockDisplacement;
class TConnection;
struct TConnChangeAsk;
struct TVarTree;
class TNotifyHolder;
class TGraphContainer;
class TBlockSimpleDispParams;
class TMacroBlock;
class TConfig;
class TTextLines;
class TStructHolder;
class TStructVar;
class TStringPairs;
class TVar;
class TVarConnector;
class TBlockItem;
struct TDrawnEntry;
class TWinRefreshTimer;
struct TBlockAutoCompParams;
class TAutoCompModel;
class TSomeBlockDataList;
class TTextFileStack;
class TLowerWord;
class TBaseIO;
struct TLoadParameters;
struct ZPX_VARDESCRIPTION;
class TBlockSnapShot;
class TDVElement;
class TDVFictiveContainer;
class TDVReal;
class TDVRealContainer;
class TDVRequest;
class TDVRequestContainer;
class TSharedMemBlockItem;
class TSharedMemLinkBlockItem;
struct TSnapShotSaveAux;
struct TWinConfig;
struct TWinConfigEntry;
struct ZPX_SHAREDMEMPARAMS;
// Called for each user of a shared area; 0 stops the walk.
typedef int32_t (*TSharedMemUsersCallback)(void* block, ZPX_SHAREDMEMPARAMS* record,
                                           void* userValue);
class TLocalMemIO;
class TIntArray;
class TTranslTextList;
class TClassEditApplier;
class TClassEditUndo;
struct TBlockTranslation;
struct TDllLoadParams;

// Option flags of a block (its flag word).
enum : uint32_t {
  boNameHidden = 0x1,
  boNameAtOffset = 0x2,
  boSizeable = 0x4,
  boShowCross = 0x8,
  boNameUp = 0x10,
  boRedrawForced = 0x20,
  boCalcSuspended = 0x40,
  boPositionFixed = 0x80,
  boDestroying = 0x100,
  boClassVisible = 0x200,
  boNameTranslated = 0x400,
  boHiddenByModel = 0x1000,
  boDrawnLastPass = 0x2000,
  boFilterVisible = 0x4000,
  boHidden = 0x8000,
  boMode602Sent = 0x10000,
};

// Model flags of a block, with their keywords on the "dll" line.
enum : uint32_t {
  bmLockW = 0x1,
  bmLockH = 0x2,
  bmDraw = 0x4,
  bmCycle = 0x8,
  bmMouse = 0x10,
  bmPass = 0x20,
  bmSetup = 0x40,
  bmAuto = 0x80,
  bmHint = 0x200,
  bmKey = 0x400,
};

// The type of a block's option and model flag words: a change of the
// suspension option or of the every-cycle model flag counts as a write of
// the block's run fields (the other bits that share their places in the
// other word count too, which costs only a rebuild of the step table).
using TBlockFlagWord = TBlockRunField<uint32_t, uint32_t(boCalcSuspended) | uint32_t(bmCycle)>;

// Run-time flags of a block: the top byte of the flags word of its block
// data record, which its model sets while it runs (its initialisation, as a
// rule); they are not saved.
enum : uint8_t {
  brfSetupWithoutEditing = 0x02,  // the model's setup is offered and runs where editing is off
  brfDrawOver = 0x04,             // the model draws the outline of its block itself
};

// Kinds as GetKind gives them.
enum : int32_t {
  bkPlain = 0,
  bkSubsystem = 1,
  bkModel = 2,
  bkInput = 3,
  bkOutput = 4,
  bkBusPort = 5,
};

class TBlock {
 public:
  // A block named `name` (UTF-8); with a parent it is appended to the
  // parent's children under a name made unique there and put on the
  // parent's default layer.
  TBlock(TMacroBlock* parent, const std::string& name);
  virtual ~TBlock();
  TBlock(const TBlock&) = delete;
  TBlock& operator=(const TBlock&) = delete;

  // --- Virtual operations (in the order of the block's table; those whose
  // bodies belong to the model, storage and drawing code are added there) ---
  virtual void SetStartSignal() {}
  virtual bool ReadySignalSet() { return false; }
  virtual void ReservedOpA() {}
  // How many of the block's variable structures use the named structure
  // type (1 or 0 for a block; a subsystem with `recursive` adds its tree).
  virtual int32_t UsesStructType(const std::string& name, bool recursive);
  // Adds the structure types the variables use to the holder.
  virtual void CollectStructs(TStructHolder* holder);
  virtual bool HasVisualBindings();
  // One drawing pass (`redraw` 0 first, 1 repeat); fills `entry` when
  // given; true asks to be drawn once more after the layer's connections.
  virtual bool CallDraw(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                        bool calcMode, TDrawnEntry* entry, int32_t fullDraw, int32_t redraw);
  virtual bool HasPicture();
  virtual int32_t GetKind() const { return bkPlain; }
  // Whether (x, y) hits the name label (`nameHit` set) or the drawing
  // rectangle.
  virtual bool HitTest(int32_t x, int32_t y, int32_t originX, int32_t originY, double zoom,
                       bool calcMode, bool skipName, bool& nameHit);
  virtual TERect GetDrawRect(int32_t originX, int32_t originY, double zoom, bool calcMode,
                                 bool ignoreHiddenOption, bool force);
  // The drawing rectangle together with the name label.
  virtual TERect GetTotalRect(int32_t originX, int32_t originY, double zoom, bool calcMode,
                                  bool ignoreHiddenOption);
  virtual bool WidthLocked() { return (ModelFlags & bmLockW) != 0; }
  virtual bool HeightLocked() { return (ModelFlags & bmLockH) != 0; }
  // Resolves a ':'-separated path relative to the block: a plain block is
  // its own empty path (also ":"), anything else names nothing.
  virtual TBlock* FindByPath(const std::string& path, bool subsystemsOnly);
  virtual void ClearConnList() { ConnList.Clear(); }
  // The next port link after `after` (see TConnectionList::NextLinkAfter);
  // only port blocks have them.
  virtual const TConnectionList::TEntry* GetPortLink(const TConnection* after) const {
    return nullptr;
  }
  virtual void ClearConnList2() { ConnList.Clear(); }
  // A bus port block forgets the buses of the parent subsystem that reach
  // it at its subsystem block; other kinds have none.
  virtual void ClearOuterBusLinks() {}
  virtual void AddConnListEntry(TConnection* connection, bool input, void* point) {
    ConnList.Add(connection, input, point);
  }
  virtual void ChildRenamed() {}
  virtual void ReservedOpB() {}
  // A connection of the subsystem goes or changed; with `check`, a block
  // that lists a plain connection rebuilds its connection list.
  virtual void ConnCheck(TConnection* connection, bool check);
  virtual void ReservedOpC() {}
  virtual void ApplyPortVar() {}
  virtual void ClearTransfers() {}
  virtual void BuildTransfers() {}
  virtual bool HasDynamicLook();
  // Fills a description record for a model; 0 when the record is shorter
  // than 156 bytes (nothing written), else 1.
  virtual int32_t FillDescription(ZPX_BLOCKDESCRIPTION* record);
  virtual int32_t CallModel() { return 0; }
  virtual void ApplySettings() {}
  virtual void EnsureIdSlot() { EnsureId(); }
  virtual void ClearConnectionIds() {}
  virtual void ClearTranslIds() { LongUidFree(TransId); }
  virtual void SetFlag100() { Options |= boDestroying; }
  virtual void ClearConnChangeAsks();
  virtual void ResetPointCompareValues() {}

  // --- Child-list links ---
  // Unlinks first; with a parent appends at its tail (renamed to a name free
  // there when `rename`); a null parent only clears the links.
  void LinkToParent(TMacroBlock* parent, bool rename);
  void Unlink();
  // Selects (1) or deselects (any other value) the block; the parent's
  // count of selected children follows.
  void SetSelected(uint8_t value);

  // --- Name ---
  const std::string& NameUtf8();
  QString NameUnicode();
  const char* NameUtf8Chars();
  const char16_t* NameWideChars();
  // A rename keeps the parent's index of child names up to date.
  void SetName(const std::string& utf8);

  // --- Queries and small operations ---
  // Computes the name label offset from the drawing rectangle and the name
  // font and spacing of the parent (the editor defaults without one).
  void PlaceNameLabel();
  // 2 model draws, 1 simple appearance, 0 else.
  int32_t GetLookKind();
  // The small picture of the block's kind, drawn when the block has no look
  // of its own; `alternative` gives a port's outline.
  QImage KindBitmap(bool alternative);
  // A scheme-wide id from the root when the block has a parent and none.
  void EnsureId();
  // Refreshes the record's pointers and the flag bits 0x2 and 0x100.
  void FillBlockData();
  // The block's data record is made ready for the calls of its model after
  // its properties changed.
  virtual void PrepareModelCall() { FillBlockData(); }
  // The part of FillBlockData a model step needs: the value area and the two
  // state bits. The names and the parent never go stale in the record, since
  // they are written where they change (RefreshBlockDataNames on a rename).
  void RefreshStepBlockData() { RefreshStepBlockData(varValues_); }
  // The same with the block's value area `values` already at hand.
  void RefreshStepBlockData(uint8_t* values) {
    BlockData.VarTreeData = values;
    uint32_t flags = BlockData.Flags & ~(0x2u | 0x100u);
    if (ModelState == 1) flags |= 0x2;
    if (Options & boCalcSuspended) flags |= 0x100;
    BlockData.Flags = flags;
  }
  void RefreshBlockDataNames();
  // The block's value area (null when it has no variables).
  uint8_t* VarValues() const { return varValues_; }
  // Takes `vars` (owned from now on; null for none) and gives it a fresh
  // value area; the old structure and values are released first.
  void ReplaceVarStruct(TStructVar* vars);

  // --- Variables, auto-connections, full name and connection list
  // (bodies in block_vars.cpp and block_connections.cpp) ---
  // A fresh structure holding only the Start and Ready signals.
  void CreateDefaultVars();
  // Makes sure fields 0 and 1 are the Start and Ready signals; neither
  // initialises the values nor calls VarsChanged.
  virtual void BuildDefaultVars();
  void DeleteVarStruct(bool release);
  void DeleteVar(const std::string& name);
  void AddVar(TVar* variable);  // takes ownership; the name is made unique
  int32_t AddOrReplaceVar(const std::string& name, TVar* variable, bool keepCase, bool keepMulti);
  bool RenameVars(const TStringPairs& pairs);
  // Takes the structure and the holder (both owned from now on, either may
  // be null); the values survive when the type strings match and `reset`
  // is clear.
  virtual void SetVarStruct(TStructVar* structure, TNotifyHolder* holder,
                            const TStringPairs* renames, bool reset);
  TStructVar* CloneVarStruct();
  // Undo: the structure takes the layout of `copy` (not owned) with fresh
  // values; nothing without a structure or a copy.
  void RestoreVarStruct(TStructVar* copy);
  // Fills `strings` with the chooser items of the variables (UTF-8).
  void ListVariables(QStringList& strings, const std::string& wantedType,
                     const std::string& wantedStruct, int32_t bits, int32_t depth);
  // Fills the chooser tree with the variables; a node whose variable has
  // connections shows their number. False without variables.
  bool FillVarTree(TVarTree& tree, const std::string& wantedType, int32_t bits);
  void BindVarConnector(const std::string& path, TVarConnector& connector);
  std::string ConnectorRemarkText(TVarConnector& connector);
  void* ConnectorValueAddress(TVarConnector& connector, bool forWrite);
  TVar* FindVarByName(const std::string& path);
  int32_t VarIndexByPath(const std::string& path);
  TVar* VarByIndex(int32_t index);
  double ConnectorValueAsDouble(TVarConnector& connector);
  int32_t ConnectorValueAsInt(TVarConnector& connector);
  bool ConnectorValueIsTrue(TVarConnector& connector);
  std::string GetVarValueText(TVarConnector& connector, int32_t precision);
  void SetVarValueText(TVarConnector& connector, const std::string& text);
  // The full value text of a variable by path, and its parse.
  std::string GetVarValueTextByPath(const std::string& path);
  void SetVarValueTextByPath(const std::string& path, const std::string& text);
  virtual void VarsChanged(const TStringPairs* renames);
  // Binds the picture's bindings and the displacement's variables.
  void BindPictureVariables();
  // With a picture the flagged bindings take the names and any displacement
  // goes; without one only x and y count (both set and empty: no
  // displacement).
  void SetPictureBindings(const std::string& x, const std::string& y, const std::string& angle,
                          const std::string& scale, const std::string& visibility, bool setX,
                          bool setY, bool setAngle, bool setScale, bool setVisibility);
  void GetPictureBindings(std::string* x, std::string* y, std::string* visibility,
                          std::string* scale, std::string* angle);
  // The displacement's bound values (stored as its last values); an
  // unbound axis leaves its output; (0, 0) without a displacement.
  void CalcBlockPointCoords(int32_t& x, int32_t& y);
  // The control variable the auto-connections give for a variable path
  // (null without one); `controlVariable`, when given, gets its field.
  const char* ControlVarFor(const std::string& path, TVar** controlVariable);
  void SetAutoConnections(TNotifyHolder* holder);
  TNotifyHolder* CopyAutoConnections();
  // The block position moved by the displacement variables, then the
  // offset turned and scaled around it.
  TPoint GetDisplacedPos(TPoint offset, bool applyVars, bool applyAngle, double zoom);
  // ":" and the names from the root down; empty for the root.
  std::string GetFullName();
  std::string GetFullNameOrRoot();
  virtual void CompileConnections();
  // The list as CompileConnections builds it, after only `newest`, the
  // subsystem's last connection, changed its ends at the block: its
  // entries are made again at the head, the others stay. Everything is
  // compiled where links are pending or reach beyond the block.
  void CompileConnectionsOfNewest(TConnection* newest);
  // Walks the connections from the block's ends that pass the filter
  // (flag bits of connection_walk.h; `variableIndex` 0 or more: only ends
  // at that variable); the first nonzero result of a walk, else 0.
  virtual int32_t EnumItems(uint32_t flags, TEnumItemsCallback callback, void* userData,
                            int32_t variableIndex);
  // Null or empty text removes the alternative name.
  void SetAltName(const char* text, uint8_t option);
  // The names of the block's variables that connections end at, once per
  // connection visit; null without entries. The caller owns the list.
  QStringList* ListConnectedVarNames();
  // The number of description lines the connections give for the variable.
  int32_t CountVarConnections(const std::string& variable);
  // Frees the auto-connections, displacement and alternative name.
  void FreeVarExtras();
  // Pending connection-change questions (newest first).
  TConnChangeAsk* FindConnChangeAsk(int32_t key, const std::string& variable);
  TConnChangeAsk* AddConnChangeAsk();
  TConnChangeAsk* ConnChangeAsks = nullptr;

  // --- Fields ---
  TStructVar* VarStruct = nullptr;
  TNotifyHolder* AutoConns = nullptr;             // auto-connection descriptions
  TGraphContainer* Picture = nullptr;
  TBlockSimpleDispParams* SimpleDisp = nullptr;
  TBlockDisplacement* Displacement = nullptr;
  TBlock* Next = nullptr;
  // What a calculation step reads of the block lies together, with the
  // record its model receives: a model block starts on a cache line (its
  // pool) and the fields above fill the first one, so that a step touches
  // the two lines from Options on instead of one per scattered field.
  // The calculation's step table copies what decides a step: the
  // suspension option, the every-cycle model flag, the model function and
  // its state (each write of them is counted, see TBlockRunField).
  TBlockFlagWord Options = 0;
  TBlockFlagWord ModelFlags = 0;
  TMacroBlock* Parent = nullptr;
  TBlockRunField<void*> ModelFunc = nullptr;
  // Callbacks model libraries run before this block's model (engine).
  TBlockHooks Hooks;
  ZPX_BLOCKDATA BlockData{};
  uint8_t RunTimeFlags() const { return uint8_t(BlockData.Flags >> 24); }  // brf* bits
  TBlockRunField<uint8_t> ModelState = 2;   // 2 callable, 1 refused
  // (The small fields lie side by side: a scheme holds many blocks.)
  uint8_t ModelLabelSet = 0;
  TSelectedFlag Selected;  // 1 selected, 2 not; written by SetSelected
  uint8_t AltNameAlignment = 0;
  uint32_t Id = 0;
  TConnectionList ConnList;
  int32_t ModalWinCount = 0;
  int32_t TraversalMark = 0;
  TSharedBlockRem Remark;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t LayerId = 0;
  // Position in the layer drawing order (AssignLayerOrder of the parent).
  int32_t DrawIndex = 0;
  TObjectClassList Classes;
  int16_t NameDx = 0;
  int16_t NameDy = 0;
  int32_t PictureIndex = -1;
  TBlock* Prev = nullptr;
  TLongUID TransId;      // translation id, none until texts are collected
  void* Module = nullptr;   // the model library entry
  // Blocks of one model share one copy of the reference; assign a whole
  // reference to change it.
  TSharedDllFunction Model;
  // Few blocks have a setup text: shared, it takes a pointer.
  TInternedString SetupText;
  TBlockAltName* AltName = nullptr;  // multi-line display name
  // The rarely set fields (block_side_part.h): Side() makes the part on the
  // first write, SideView() reads the defaults while there is none.
  TBlockSidePart& Side();
  const TBlockSidePart& SideView() const;
  bool HasSidePart() const { return side_ != nullptr; }

  // --- What a scheme file fills: the readers in scheme_files/ give a block
  // what they read through these (nothing is moved, notified or attached;
  // the callers do that where a load asks for it) ---
  // Position, drawing size and the name label's offset.
  void SetStoredPos(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
  void SetStoredSize(int32_t width, int32_t height) {
    BlockData.Width = width;
    BlockData.Height = height;
  }
  void SetNameOffset(int16_t dx, int16_t dy) {
    NameDx = dx;
    NameDy = dy;
  }
  // The remark (empty: none) and the translation id.
  void SetRemark(const std::string& utf8) { Remark.SetUtf8(utf8); }
  void ClearRemark() { Remark.Release(); }
  void SetTransId(const TLongUID& id) { LongUidAssign(TransId, id); }
  void SetTransIdFromHex(const std::string& hex) { LongUidFromHex(TransId, hex); }
  void ClearTransId() { LongUidFree(TransId); }
  // The option and model flag words, whole or by bits.
  void SetOptions(uint32_t options) { Options = options; }
  void AddOptions(uint32_t bits) { Options |= bits; }
  void ClearOptions(uint32_t bits) { Options &= ~bits; }
  void SetModelFlags(uint32_t flags) { ModelFlags = flags; }
  void AddModelFlags(uint32_t bits) { ModelFlags |= bits; }
  // The layer, the scheme-wide id (0: none yet) and the index of the
  // shared picture a save writes (-1: none).
  void SetLayerId(int32_t layer) { LayerId = layer; }
  void SetId(uint32_t id) { Id = id; }
  void SetPictureIndex(int32_t index) { PictureIndex = index; }
  // The model library reference, the setup text and the names of an
  // auto-compiled model as stored, none of them attached here.
  void SetModelReference(const TDllFunction& reference) { Model = reference; }
  void SetSetupText(const std::string& text) { SetupText = text; }
  void SetAutoCompNames(const TDllFunction& module, const std::string& altText) {
    AutoCompModule = module;
    AutoCompAltText = altText;
  }
  // The look's parts taken over as they stand (null allowed): the caller
  // has freed the part each replaces, the other part stays.
  void TakePicture(TGraphContainer* picture) { Picture = picture; }
  void TakeSimpleDisp(TBlockSimpleDispParams* params) { SimpleDisp = params; }
  // The displacement's names are filled in place: made on first use, freed
  // when the file has none.
  TBlockDisplacement& MakeDisplacement();
  void DeleteDisplacement();
  // The auto-connections read in place, made on first use; DeleteAutoConns
  // frees them (none left).
  TNotifyHolder& MakeAutoConns();
  void DeleteAutoConns() { SetAutoConnections(nullptr); }
  // BuildDefaultVars over a structure the block does not keep: `fields`
  // (the caller's) comes back with the Start and Ready signals in place.
  TStructVar* WithDefaultVars(TStructVar* fields) {
    TStructVar* const kept = VarStruct;
    VarStruct = fields;
    BuildDefaultVars();
    fields = VarStruct;
    VarStruct = kept;
    return fields;
  }

  // --- Model calls, drawing, window refresh and model data (the bodies live
  // in block_model_calls.cpp, block_drawing.cpp, block_refresh.cpp and
  // block_model_data.cpp) ---
  // A model function that is not switched off.
  bool CanCallModel() const { return ModelFunc != nullptr && ModelState != 1; }
  // The call protocol: fills the block data and calls through the gate
  // (which keeps the floating-point state). False when nothing was called
  // or the call failed; `answer` (optional) is then 0.
  bool CallModelInMode(int32_t mode, void* record, int32_t hookList, QPainter* canvas,
                       int32_t* answer);
  void CallMenuFunction(int32_t functionId, int32_t menuData);
  virtual void CallModeRecursive(int32_t mode, bool toChildren);
  virtual void CallModeWithData(int32_t mode, void* record, int32_t* out, bool toChildren);
  virtual void CallUnloadSystem();
  void CallConnChangeOn(void* record, int32_t* out);
  void CallConnChangeError(void* record, int32_t* out);
  void CallConnChangeOn2(void* record, int32_t* out);
  void CallMoved(ZPX_MOVEDATA& record);
  void SetPos(int32_t x, int32_t y);
  virtual void Moved(int32_t dx, int32_t dy, int32_t reason, int32_t busMode);
  virtual void CallManualDelete(bool single, bool withSys);
  virtual void CallManualInsert(int32_t reason, bool single);
  // Network notices; `host` and `channel` name the network connection, the
  // references are 8-byte wire forms of remote objects.
  void CallNetConnect(int32_t connId, const TDualString& host, int32_t port,
                      const TDualString& channel, bool connect, bool byServer);
  void CallNetDataReceived(int32_t connId, const TDualString& host, int32_t port,
                           const TDualString& channel, uint64_t senderBlock,
                           uint64_t senderStation, const void* bytes, int32_t size,
                           const TDualString& text, int32_t id);
  void CallNetError(int32_t connId, const TDualString& host, int32_t port,
                    const TDualString& channel, uint64_t block, uint64_t station,
                    int32_t errorCode);
  void CallNetAccept(int32_t connId, const TDualString& host, int32_t port,
                     const TDualString& channel, int32_t id);
  bool DrawDefault(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                   bool calcMode, TDrawnEntry* entry);
  virtual bool CallDrawAdditional(ZPX_DRAWDATA& record, QPainter* canvas);
  virtual bool CallDrawOver(QPainter* canvas, int32_t left, int32_t top, int32_t width,
                            int32_t height, double zoom);
  void DrawPositionCross(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                         bool calcMode);
  TERect GetNameRect(int32_t originX, int32_t originY, double zoom, bool calcMode);
  void DrawName(QPainter* canvas, int32_t originX, int32_t originY, double zoom, bool calcMode,
                TDrawnEntry* entry);
  // The rectangle holds the block's drawing rectangle (without name and
  // connections).
  bool DrawRectInside(const TERect& rect, int32_t originX, int32_t originY, double zoom,
                      bool calcMode);
  // Inverting outlines of a block being moved by (dx, dy): drawing one
  // twice restores the canvas.
  virtual void DrawBody(bool noConnections, int32_t dx, int32_t dy, QPainter* canvas,
                        int32_t originX, int32_t originY, double zoom, bool skipBody);
  virtual void DrawFrame(bool noConnections, int32_t dx, int32_t dy, QPainter* canvas,
                         int32_t originX, int32_t originY, double zoom, bool skipLook);
  void InvertName(QPainter* canvas, int32_t originX, int32_t originY, double zoom, bool calcMode);
  void CallConnErrorDraw(void* record, QPainter* canvas);
  int32_t CallConnAdditionalDraw(void* record, QPainter* canvas);
  // Window refresh; timers are not owned, items are.
  virtual void DelayedWinRefresh(bool enable, bool toChildren);
  void RunPendingWinRefresh(bool explicitCall);
  virtual void CallWinRefresh(bool explicitCall, TWinRefreshTimer* timer, bool second);
  virtual void AddTimer(TWinRefreshTimer* timer);
  virtual void RemoveTimer(TWinRefreshTimer* timer);
  void AddItem(TBlockItem* item);
  void RemoveMenuItem(TBlockItem* item);
  void RemoveItemAt(int32_t index);
  TBlockItem* FindItem(TBlockItem* item, int32_t& index);
  TBlockItem* FindFuncProviderItem(int32_t id);
  TBlockItem* FindRemoteOpSet(const std::string& name, int32_t& index);
  void ClearItems(bool all);
  // Model data kept across a change of the model.
  bool SaveModelDataForReattach();
  void RestoreModelDataAfterReattach();
  void SaveModelDataAndDetach();
  // Attaches the model again (only without a model function) and hands the
  // saved data back.
  void ReattachModel(bool outFlag);
  bool AttachAutoCompModel(bool flag, const TDllFunction& moduleDescription,
                           const std::string& modelName, const std::string& blockFile,
                           bool& changed, int32_t reason, std::vector<std::string>* loadErrors);
  void ReleaseAutoCompModule();
  bool UsesAutoCompModel();
  bool UsesWorkingAutoCompModel();
  virtual void CollectCompModels(std::vector<TAutoCompModel*>& list);

  // --- Ids, translation and classes (bodies in block_transfer.cpp and
  // block_translation.cpp; the text form is read and written in
  // scheme_files/) ---
  // Called by the text reader once the body is read (also when the text
  // ended early), before the model is attached.
  virtual void TextBodyRead(TLoadParameters& params) {}
  // The id (given first when missing) as the hex text of its four bytes,
  // lowest first.
  std::string IdText();
  // Keeps ids unique within a set being built; true when the id changed.
  virtual bool RenumberId(TIntArray& used);
  // One text of the block: collected (null result) or translated (the
  // translation, or null when there is none).
  const std::string* TranslateText(TTranslTextList* table, bool collect,
                                   TBlockTranslation* record, bool& changed,
                                   const std::string& ownerData, int32_t kind,
                                   const std::string* text, bool useId, int32_t lineMode,
                                   std::string& out);
  void ReportTranslationError(TTextLines* errors, int32_t lineMode, int32_t row, bool tableFlag,
                              int32_t kind, const std::string& text);
  virtual void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                              bool& changed);
  // Brings the class list up to date after the class editor.
  virtual void ObjectClasses(TClassEditApplier& edits, TClassEditUndo* undo);
  // A block without classes passes when the configuration shows objects
  // without a class; else when one of its classes is among the shown ones.
  bool PassesClassFilter(const TObjectClassList& shown, const TConfig& config) const;

  // Releases what the members above own (called by the destructor).
  void ReleaseModelCallState();
  std::vector<TBlockItem*>* Items = nullptr;
  TBlockAutoCompParams* AutoComp = nullptr;

  // --- Connection-change questions, dynamic-variable lists, connection
  // descriptions, the look's owned parts, positions and the model's private
  // data (bodies in block_conn_change_asks.cpp, block_looks.cpp and
  // block_private_data.cpp) ---
  // Asks the model every question not yet asked (newest first).
  void AskConnChanges();
  void BindVarConnector(const char* path, TVarConnector& connector);
  // Adds "$DYN." and the name of every dynamic variable created in the
  // block; option bits 0x10 and 0x20 go to the listing as two switches.
  virtual void ListDynVars(QStringList& strings, const std::string& filter, int32_t options);
  // Replaces `strings` by the description lines every connection of the
  // list (each once) gives for the block's variable.
  void DescribeVarConnections(QStringList& strings, const std::string& variable, int32_t options);
  // The displacement's shift in calculation mode (the values read are kept
  // as its last values); (0, 0) otherwise.
  void DisplacementShift(bool calcMode, int32_t& dx, int32_t& dy);
  // The look's parts: copies for dialogs, and taking new ones over (null
  // allowed). A picture drops the simple appearance and the other way round.
  TGraphContainer* ClonePicture();
  TBlockSimpleDispParams* CloneSimpleDisp();
  void DeletePicture();
  void SetPicture(TGraphContainer* picture);
  void SetSimpleDispParams(TBlockSimpleDispParams* params);
  // Gives every pooled bitmap the block's tree uses (picture bitmaps,
  // subsystem wallpapers) the next save id of `counter` when it has none
  // (body in shared_use_marks.cpp).
  void MarkSharedUse(int32_t& counter);
  TPoint GetPos() const { return TPoint{X, Y}; }
  // Between scheme points and points relative to the picture's top left
  // corner (a block drawn by its picture only).
  TPoint ToPictureCoords(TPoint point);
  TPoint FromPictureCoords(TPoint point);
  // The entry the mouse dispatch needs of the block without drawing it.
  void FillDrawnEntry(int32_t originX, int32_t originY, bool calcMode, TDrawnEntry& entry,
                      double zoom);
  // The model's private-data block in a new buffer (null and 0 on failure);
  // the caller frees it with delete[].
  uint8_t* SavePrivateData(uint32_t& size);
  // Loads such a block; true without loading for an empty buffer.
  bool RestorePrivateData(const uint8_t* buffer, uint32_t size, TTextFileStack* loadErrors,
                          TBlockAutoCompParams* params);
  // The structure type `typeName` the variables use is now `newType`.
  virtual void StructTypeChanged(const std::string& typeName, TStructVar* newType,
                                 TTextFileStack* loadErrors, TSomeBlockDataList* savedList);
  // The compiler module's notice that the block goes (nothing without an
  // attached auto-compiled model); true when one was sent.
  virtual bool AutoCompCall();
  // Adds the block's full name to `list` when its model comes from `file`
  // (and, with `withFunction`, is the function `function`).
  virtual void AutoCompOp(QStringList& list, const std::string& file, const std::string& function,
                          bool withFunction);

  // --- Binding the block to its model (defined by the engine in
  // execution/model_attach.cpp, which owns the library manager) ---
  // Detaches, resolves `reference` (kept as the block's reference), reports
  // what failed into `loadErrors` or, without a list and unless quiet, in a
  // message box, and introduces the block to its model (INIT, VARCHECK).
  void AttachDLLFunc(const TDllFunction& reference, bool quiet, QStringList* loadErrors,
                     bool* incompatible);
  // The block's reference with the file and function of the slot a call
  // uses replaced, attached.
  void SetModelFunction(const QString& file, const std::string& function, bool quiet,
                        QStringList* loadErrors, bool* incompatible);
  // CLEANUP and release of everything that hangs on the model, then the
  // library; with `rebind` the picture binds its variables again.
  void DetachDLLFunc(bool rebind);
  void CallInit();
  void CallVarCheck(bool quiet, QStringList* loadErrors);
  void CallCleanup();

  // --- The model's binary data, drawing order and value memory services
  // (bodies in block_binary.cpp) ---
  // A block's binary form, a subsystem's included, is written and read by
  // kind in scheme_files/block_binary.h. Called by the binary reader once a
  // block's form is read whole.
  virtual void BinaryBodyRead(TLoadParameters& params) {}
  // The model's private data: 0, 'B' with the bytes, or 'T' with the text
  // (read back by scheme_files/model_data_form.h).
  bool SaveModelBinData(TBaseIO* stream);
  // Drawing order: directly behind `other` (same subsystem), or at the head
  // of the list (drawn first) without one.
  void PlaceAfter(TBlock* other);
  // PlaceNameLabel unless the label was placed by hand.
  void UpdateNameLabel();
  // Index -1 is the whole structure. Null, -1, 0 or false without a
  // structure or when the index names no field.
  TVar* GetServiceVar(int32_t index, ZPX_VARDESCRIPTION* description);
  void ResetVarToDefault(int32_t index);
  void TakeVarValueAsDefault(int32_t index);
  void* VarCellAddress(int32_t index, int32_t* size);
  int32_t VarDataOffset(int32_t index, int32_t* size);
  // The value image of the whole structure: marker, type text, values.
  bool SaveVarValues(TBaseIO* stream, bool withType);
  bool LoadVarValues(TBaseIO* stream);
  void ResetSignals(int32_t index);
  void* VarToBuffer(int32_t index, bool withType, int32_t* size);
  bool VarFromBuffer(int32_t index, const void* buffer, int32_t length);
  bool CompareVarWithBuffer(int32_t index, const void* buffer, double tolerance, int32_t length);
  // Pasted blocks that took new names (stored name -> new name): the block
  // adapts what refers to them.
  virtual void PastedBlocksRenamed(const TStringPairs& renames) {}
  // The compiler module and names of the auto-compiled model as last read
  // or attached (the binary body writes them back). Few blocks have one, so
  // the reference is made only when one is set.
  TOptionalDllFunction AutoCompModule;
  TInternedString AutoCompAltText;

  // --- Services for models: dynamic variables and function providers,
  // state snapshots, menu items, remote operation sets and shared areas,
  // editor notices and window configurations, frame and graph queries
  // (bodies in block_dyn_vars.cpp, block_state.cpp, block_shared_areas.cpp,
  // block_notifications.cpp and block_queries.cpp) ---
  TDVRealContainer* DynRealVars();  // the three containers, made on first use
  TDVFictiveContainer* DynPlaceholders();
  TDVRequestContainer* DynRequests();
  TDVReal* CreateDynamicVar(TBlock* creator, const std::string& name, const std::string& type,
                            bool ownerOnly, const char* initialValueText);
  bool DeleteDynamicVar(const std::string& name, TBlock* caller);
  TDVRequest* SubscribeToDynamicVar(const std::string& name, TBlock* provider);
  void ResolveDynVarLink(TDVElement* element);
  TDVReal* AddFunctionProvider(TBlock* provider, int32_t functionId);
  bool RemoveFunctionProvider(TBlock* provider, int32_t functionId);
  TDVRequest* SubscribeToFuncProvider(int32_t functionId, bool searchUp);
  void UnsubscribeFromFuncProvider(int32_t functionId);
  // What the destructor releases of these services before anything else of
  // the block goes: its dynamic-variable containers, the variables it
  // created in its ancestors, its places in the global block lists.
  void ReleaseBlockServices();
  virtual void CallSaveState(TSnapShotSaveAux& context);
  void LoadStateFromSnapshot(TBlockSnapShot* snapshot);
  bool StateToStream(TBaseIO* stream);
  bool StateFromStream(TBaseIO* stream);
  TBlockItem* NextMenuItem(int32_t& index);
  void AddRemoteOpSet(const std::string& name);
  void RemoveRemoteOpSet(const std::string& name);
  int32_t RemoteOpSet(const std::string& name, std::string& names, bool includeSelf,
                      bool recursive);
  TSharedMemBlockItem* GetSharedMemPlain(const std::string& name, int32_t size);
  TSharedMemBlockItem* GetSharedMemVar(const std::string& name, const std::string& typeText);
  TSharedMemLinkBlockItem* FindSharedMemLink(const void* record, int32_t& index);
  void DeleteSharedMemLink(const void* record);
  int32_t NotifySharedMemUsers(const void* record);
  TBlock* EnumSharedMemUsers(const void* record, TSharedMemUsersCallback callback,
                             void* userValue);
  void CallContextPopup(bool freeSpace);
  void CallContentChange(TMacroBlock* changed, int32_t reason);
  void NotifyNewConnection(TConnection* connection);
  int32_t SendConnGeometry(TConnection* connection, int32_t blockPointNum, int32_t operation,
                           int32_t opPointNum, int32_t opLineNum);
  void CallWindowOperation(int32_t operation, void* handle);
  int32_t CallConnPopup(void* setupRecord, bool item);
  int32_t CallConnCheckError(void* setupRecord);
  int32_t CallAskAltConnAppearance(void* setupRecord);
  int32_t CallMode600(bool recursive);
  void CallMode601(TWinConfig* config);
  void CallMode602(const TWinConfigEntry& entry);
  void ClearFlag10000(bool keep);
  // Applying a window configuration begins (true: every mark of a received
  // record is cleared) or ends (false: a block that received no record runs
  // NoWindowRecord, then the marks are cleared); children before their
  // subsystem.
  void WindowRecordsApplying(bool begin);
  // The configuration has no record of this block: its model hears mode 600
  // and a subsystem closes its window (the whole tree when recursive).
  int32_t NoWindowRecord(bool recursive);
  void IncModalWinCount();
  void DecModalWinCount();
  int32_t MouseMode() const;
  bool HasDllModel() const;
  int32_t PointSides(TPoint point, int32_t tolerance, TPoint origin);
  int32_t PointSidesAt(TPoint point, int32_t tolerance, TPoint offset);
  TPoint NearestFramePoint(TPoint point, int32_t allowedSides, TPoint offset);
  int32_t MaxConnectedIndex(const std::string& name);
  // --- Function provider registrations and connection ends at the block ---
  // Makes the block the provider of the function in its parent subsystem,
  // or in itself when `ownSubsystem` is set and it is a subsystem: 1 when it
  // provides it now; 0 when the owner is missing, the block is already
  // registered for it there, or another block provides it (the
  // registration then waits in the owner's queue).
  int32_t RegisterFuncProvider(int32_t functionId, bool ownSubsystem);
  // Withdraws the block's registration; true when its provision was removed.
  bool UnregisterFuncProvider(int32_t functionId);
  // After blocks exchanged places: every end on the block moves to where
  // the line towards its neighbour leaves the block's frame.
  void ReanchorConnectionEnds();
  // No connection of the parent keeps the block as its cached source.
  void ForgetAsConnSource();
  int32_t CountSimpleSourceBlocks(const int32_t* variableIndices, int32_t count);
  int32_t CountSimpleDestBlocks(const int32_t* variableIndices, int32_t count);
  void ResetCounter();
  TDVRealContainer* DynVarsReal = nullptr;
  TDVRequestContainer* DynVarsRequests = nullptr;

  // --- Ancestry (bodies in subsystem_lookup.cpp) ---
  // True when `subsystem` is an ancestor; `child` (optional) gets the block
  // on the path directly below it when that is a subsystem, else null.
  bool IsDescendantOf(TMacroBlock* subsystem, TBlock** child);
  // Whether the block lies in the selection of `subsystem`: its own
  // selected flag, or that of its selected ancestor directly below.
  bool IsSelectedInside(TMacroBlock* subsystem);
  // Attaches again the model of this block and of every block below it
  // that has none (subsystem_lists.cpp).
  void ReattachModels();
  // The block's model answers that it supports the registered function
  // (block_function_support.cpp); false when it cannot be called.
  bool SupportsFunction(int32_t functionId);
  // --- Change notices that ask for a redraw (bodies in
  // block_change_calls.cpp): the model clears the record's bit 0x1 when its
  // look did not change, else the parent's window is redrawn ---
  // A dynamic variable the block subscribed to changed (`link`: the
  // subscription's link record).
  void CallDynVarChange(void* link);
  // A shared memory area the block uses changed (`link`: its link record).
  void CallSharedMemChange(void* link);

 private:
  TDualString name_;
  uint8_t* varValues_ = nullptr;
  TBlockSidePart* side_ = nullptr;  // owned; null while every field has its default
};
