#pragma once
// The base of every block that belongs to a subsystem's state graph:
// links the block to the graph, maps the program's call modes to virtual
// operations, and answers the functions all such blocks share. The first
// linked block of a subsystem leads the graph.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

class TLeaderDynVars;
class TSubSystemGlobalData;

class TGlobalLinkedBlock {
 public:
  explicit TGlobalLinkedBlock(ZPX_BLOCKDATA* blockData);
  virtual ~TGlobalLinkedBlock();
  TGlobalLinkedBlock(const TGlobalLinkedBlock&) = delete;
  TGlobalLinkedBlock& operator=(const TGlobalLinkedBlock&) = delete;

  // True when the call was handled; `answer` then holds the result.
  virtual bool FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer);
  virtual int32_t Draw(const ZPX_DRAWDATA*) { return 0; }
  virtual void DrawAdditional(void*) {}
  virtual int32_t Setup() { return 0; }
  virtual void ContextPopup(void*) {}
  virtual void MenuFunction(void*) {}
  virtual void PopupHint(void*) {}
  virtual void BeforeSave();
  virtual void AfterSave();
  virtual void SaveText() {}
  virtual void LoadText(const char*) {}
  virtual void ManualDelete(void*) {}
  virtual void AfterLoad() {}
  virtual void ModeChanged();
  virtual void ResetCalc();
  virtual void StartCalc(const ZPX_STARTSTOPDATA* data);
  virtual void ContentChange(const ZPX_CONTENTCHANGE* data);
  virtual void ConnGeometry(const ZPX_CONNCHANGEGEOMETRYDATA* data);
  virtual void DelayedCall(const ZPX_BLOCKDELAYEDCALLDATA* data);
  virtual void Moved(const ZPX_MOVEDATA* data);
  virtual void NewConnection(const ZPX_NEWCONNECTIONDATA* data);
  virtual bool DynVarChange(void* link);
  virtual void Resize(void*, int32_t) {}
  virtual void Resized();

  // The model entry of every mode the block's export leaves to the base.
  int32_t HandleMode(int32_t mode, void* extra);

  void BecomeLeader();
  // Marks the graph unbuilt (when built, or always with `force`) and, with
  // `queue`, asks the leader through the program to rebuild it.
  void Refresh(bool force, bool queue);
  // Asks the leader to apply the edited settings.
  void RequestApply(bool withFlag);
  // The graph's settings into the block's saved text when this save asks
  // for them; LoadGlobal reads them back and gives the load context.
  void SaveGlobal(void* holder);
  void LoadGlobal(void* holder, int32_t* context);

  bool IsLeader() const { return LeaderVars && GlobalData; }
  void* Block() const { return BlockData ? BlockData->Block : nullptr; }

  ZPX_BLOCKDATA* BlockData;
  TLeaderDynVars* LeaderVars = nullptr;
  bool Closing = false;
  TSubSystemGlobalData* GlobalData = nullptr;

 protected:
  void AlignOwnConns();
};

}  // namespace stovik
