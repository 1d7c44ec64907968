#pragma once
// TBlock: the base of every object that sits in a subsystem of a scheme
// (model blocks, subsystems, port blocks, plain blocks). It owns the block's
// name, variables and value area, appearance, model reference and the block
// data record its model receives, and carries the links of its parent's
// child list.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "scheme/block_data_record.h"
#include "foundation/e_rect.h"
#include "scheme/block_remark.h"
#include "scheme/connection_list.h"
#include "scheme/dll_function.h"
#include "scheme/model_call_records.h"
#include "scheme/object_class_list.h"

class QPainter;
class TBlockAltName;
class TBlockDisplacement;
class TConnection;
class TNotifyHolder;
class TGraphContainer;
class TBlockSimpleDispParams;
class TMacroBlock;
class TStructHolder;
class TStructVar;
class TBlockItem;
struct TDrawnEntry;
class TWinRefreshTimer;
struct TBlockAutoCompParams;
class TAutoCompModel;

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
  virtual void* GetPortLink() { return nullptr; }
  virtual void ClearConnList2() { ConnList.Clear(); }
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
  virtual void ClearTranslIds() { TransId.clear(); }
  virtual void SetFlag100() { Options |= boDestroying; }
  virtual void ClearConnChangeAsks() {}
  virtual void ResetPointCompareValues() {}

  // --- Child-list links ---
  // Unlinks first; with a parent appends at its tail (renamed to a name free
  // there when `rename`); a null parent only clears the links.
  void LinkToParent(TMacroBlock* parent, bool rename);
  void Unlink();

  // --- Name ---
  const std::string& NameUtf8();
  QString NameUnicode();
  const char* NameUtf8Chars();
  const char16_t* NameWideChars();
  // A rename keeps the parent's index of child names up to date.
  void SetName(const std::string& utf8);
  void SetNameUnicode(const QString& text);

  // --- Queries and small operations ---
  // Computes the name label offset from the drawing rectangle and the name
  // font and spacing of the parent (the editor defaults without one).
  void PlaceNameLabel();
  // 2 model draws, 1 simple appearance, 0 else.
  int32_t GetLookKind();
  // A scheme-wide id from the root when the block has a parent and none.
  void EnsureId();
  // Refreshes the record's pointers and the flag bits 0x2 and 0x100.
  void FillBlockData();
  // The block's value area (null when it has no variables).
  uint8_t* VarValues() const { return varValues_; }
  // Takes `vars` (owned from now on; null for none) and gives it a fresh
  // value area; the old structure and values are released first.
  void ReplaceVarStruct(TStructVar* vars);

  // --- Fields ---
  TStructVar* VarStruct = nullptr;
  TNotifyHolder* AutoConns = nullptr;             // auto-connection descriptions
  TGraphContainer* Picture = nullptr;
  TBlockSimpleDispParams* SimpleDisp = nullptr;
  TBlockDisplacement* Displacement = nullptr;
  TConnectionList ConnList;
  int32_t ModalWinCount = 0;
  int32_t TraversalMark = 0;
  TSharedBlockRem Remark;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t LayerId = 0;
  TObjectClassList Classes;
  uint32_t Options = 0;
  int16_t NameDx = 0;
  int16_t NameDy = 0;
  double NameFontScale = -1.0;
  int32_t ModelLabelX = 0;
  int32_t ModelLabelY = 0;
  uint8_t ModelLabelSet = 0;
  uint8_t Selected = 2;  // 1 selected, 2 not
  int32_t PictureIndex = -1;
  uint32_t Id = 0;
  std::string TransId;   // translation id bytes, empty for none
  TBlock* Next = nullptr;
  TBlock* Prev = nullptr;
  TMacroBlock* Parent = nullptr;
  uint32_t ModelFlags = 0;
  void* Module = nullptr;   // the model library entry
  TDllFunction Model;
  void* ModelFunc = nullptr;
  uint8_t ModelState = 2;   // 2 callable, 1 refused
  ZPX_BLOCKDATA BlockData{};
  std::string SetupText;
  TBlockAltName* AltName = nullptr;  // multi-line display name
  uint8_t AltNameAlignment = 0;

  // --- Model calls, drawing, window refresh and model data (the bodies live
  // in block_model_calls.cpp, block_drawing.cpp, block_refresh.cpp and
  // block_model_data.cpp) ---
  // A model function that is not switched off.
  bool CanCallModel() const { return ModelFunc != nullptr && ModelState != 1; }
  // The call protocol: fills the block data, keeps the floating-point state
  // and calls through the gate. False when nothing was called or the call
  // failed; `answer` (optional) is then 0.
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
  // Releases what the members above own (called by the destructor).
  void ReleaseModelCallState();
  std::vector<TWinRefreshTimer*>* RefreshTimers = nullptr;
  std::vector<TBlockItem*>* Items = nullptr;
  TBlockAutoCompParams* AutoComp = nullptr;

 private:
  TDualString name_;
  uint8_t* varValues_ = nullptr;
};
