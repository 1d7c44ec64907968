#pragma once
// A model-call gate for tests: it records every call (mode, hook list, a
// copy of the record bytes) and calls the block's model function, which
// tests point at FakeModel so that a lambda answers each call.
// It is a gate of its own, not the shared TFakeModelCallGate: it also stands
// in for the engine's private-data channels (the text collector, the binary
// save target, the loads handed back) and the move-notice queue, which the
// scheme model's save, load and move tests read back; no other test needs
// them.

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "model_api/record_reach.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"

struct TRecordedModelCall {
  int32_t Mode = 0;
  int32_t HookList = 0;
  TModelCanvas CanvasKind = TModelCanvas::Base;
  std::vector<uint8_t> Record;  // the record as it was on entry
};

// The behaviour of the fake model for the running test.
inline std::function<int32_t(int32_t, ZPX_BLOCKDATA*, void*)>& FakeModelBehaviour() {
  static std::function<int32_t(int32_t, ZPX_BLOCKDATA*, void*)> behaviour;
  return behaviour;
}

inline int32_t FakeModel(int32_t mode, ZPX_BLOCKDATA* data, void* record) {
  auto& behaviour = FakeModelBehaviour();
  return behaviour ? behaviour(mode, data, record) : 0;
}

inline size_t RecordSizeOfMode(int32_t mode) {
  switch (mode) {
    case ZPX_BFM_DRAW:
    case ZPX_BFM_DRAWADDITIONAL:
    case ZPX_BFM_DRAWOVER:
      return sizeof(ZPX_DRAWDATA);
    case ZPX_BFM_MOVED:
      return sizeof(ZPX_MOVEDATA);
    case ZPX_BFM_MENUFUNCTION:
      return sizeof(ZPX_MENUFUNCDATA);
    case ZPX_BFM_NETCONNECT:
    case ZPX_BFM_NETDISCONNECT:
      return sizeof(ZPX_NETCONNDATA);
    case ZPX_BFM_NETDATARECEIVED:
      return sizeof(ZPX_NETRECEIVEDDATA);
    case ZPX_BFM_NETERROR:
      return sizeof(ZPX_NETERRORDATA);
    case ZPX_BFM_NETACCEPT:
      return sizeof(ZPX_NETACCEPTDATA);
    case ZPX_BFM_WINREFRESH:
      return sizeof(ZPX_WINREFRESHDATA);
    case ZPX_BFM_CONNCHGCTRLASK:
      return sizeof(ZPX_BFM_CONNCHGASKDATA);
    case ZPX_BFM_MANUALDELETE:
    case ZPX_BFM_MANUALINSERT:
      return 16;
    default:
      return 0;
  }
}

template <typename T>
T ReadRecordSlot(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Not the shared fake: it also plays the private-data channels a model's
// save and load go through, which the scheme model's tests read back.
class TRecordingModelGate : public TModelCallGate {
 public:
  ~TRecordingModelGate() override {
    FakeModelBehaviour() = nullptr;
  }

  bool Call(const TModelCall& call, int32_t& answer) override {
    TRecordedModelCall rec;
    rec.Mode = call.Mode;
    rec.HookList = call.HookList;
    rec.CanvasKind = call.CanvasKind;
    if (call.Record) {
      const auto* p = static_cast<const uint8_t*>(call.Record);
      rec.Record.assign(p, p + RecordSizeOfMode(call.Mode));
    }
    Calls.push_back(rec);
    answer = 0;
    try {
      if (HookThrows) throw std::runtime_error("hook");
      auto fn = reinterpret_cast<ZpxModelFn>(call.Block->ModelFunc.Get());
      answer = fn(call.Mode, &call.Block->BlockData, call.Record);
      ModelCalls.push_back(call.Mode);
    } catch (...) {
      ++Failures;
      answer = 0;
      return false;
    }
    return true;
  }
  bool CalcIsRunning() override { return Running; }
  bool CalcMode() override { return InCalcMode; }
  void QueueMoveInform(TBlock*, const ZPX_MOVEDATA& record) override {
    // De-duplication by block: the newest record replaces the queued one.
    if (QueuedMoves.empty()) QueuedMoves.push_back(record);
    else QueuedMoves.back() = record;
  }
  void SetLoadContext(int32_t context) override { LoadContexts.push_back(context); }
  void BeginTextSave() override {
    TextTarget = true;
    Text.clear();
    Blobs.clear();
  }
  std::string EndTextSave() override {
    TextTarget = false;
    return Text;
  }
  void BeginBinarySave(uint8_t* buffer, size_t capacity) override {
    BinTarget = buffer;
    BinCapacity = capacity;
    BinWritten = 0;
  }
  size_t EndBinarySave() override { return BinWritten; }
  // What the model's write service does with the binary target.
  void WriteBinary(const void* data, size_t n) {
    if (BinTarget && BinWritten + n <= BinCapacity) std::memcpy(BinTarget + BinWritten, data, n);
    BinWritten += n;
  }
  void LoadModelData(TBlock*, const std::string* text, const uint8_t* bytes, size_t size) override {
    Loads.push_back(text ? "text:" + *text : "bin:" + std::string(bytes, bytes + size));
  }

  std::vector<TBlockDataBlob> TakeTextSaveBlobs() override { return std::move(Blobs); }
  void LoadModelText(TBlock*, const std::string& text,
                     const std::vector<TBlockDataBlob>& blobs) override {
    std::string entry = "text:" + text;
    for (const TBlockDataBlob& b : blobs)
      entry += " [" + std::to_string(b.Key1) + "," + std::to_string(b.Key2) + ":" +
               std::string(b.Bytes.begin(), b.Bytes.end()) + "]";
    Loads.push_back(entry);
  }

  std::vector<int32_t> Modes() const {
    std::vector<int32_t> modes;
    for (const auto& c : Calls) modes.push_back(c.Mode);
    return modes;
  }

  std::vector<TRecordedModelCall> Calls;
  std::vector<int32_t> ModelCalls;
  std::vector<ZPX_MOVEDATA> QueuedMoves;
  std::vector<int32_t> LoadContexts;
  std::vector<std::string> Loads;
  bool HookThrows = false;
  bool Running = false;
  bool InCalcMode = false;
  int32_t Failures = 0;
  bool TextTarget = false;
  std::string Text;
  std::vector<TBlockDataBlob> Blobs;  // what the text collector gathered
  uint8_t* BinTarget = nullptr;
  size_t BinCapacity = 0;
  size_t BinWritten = 0;
  TInstallScope<TModelCallGate*> modelCallGateInstalled_{InstallModelCallGate, this};
};

// Gives the block the fake model.
inline void AttachFakeModel(TBlock& block) { block.ModelFunc = reinterpret_cast<void*>(&FakeModel); }
