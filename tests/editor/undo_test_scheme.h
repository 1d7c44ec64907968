#pragma once
// A scheme for the undo record tests: a root with a subsystem "Sub" that
// holds blocks and real connections and buses, block creation with the
// scheme's port blocks, the store host the records look the scheme up
// through, and a model-call gate that keeps the load context and records
// the content-change codes subscribed blocks receive.

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/output_block.h"
#include "scheme_files/block_text.h"
#include "tests/common/fake_model_call_gate.h"
#include "tests/common/test_block_creation.h"
#include "undo_test_records.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"

class TUndoTestKindBlock : public TBlock {
 public:
  TUndoTestKindBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TUndoTestCreation : public TLinkingBlockCreation {
 public:
  TUndoTestCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  ~TUndoTestCreation() override {
    InstallConnectionFactory(nullptr);
  }
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    if (kind == bkPlain) return new TBlock(nullptr, name);
    return new TUndoTestKindBlock(name, kind);
  }
};

inline int32_t UndoTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 1; }

// The models of the undo tests: they keep the reasons of the content changes
// they hear and answer 0.
struct TUndoTestModels {
  TUndoTestModels() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      if (call.Mode == ZPX_BFM_CONTENTCHANGE && call.Record)
        Codes.push_back(static_cast<ZPX_CONTENTCHANGE*>(call.Record)->Reason);
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::vector<int32_t> Codes;  // the reasons of the content changes, in turn
};

// Moves a point of the connection by (dx, dy).
inline void ShiftUndoTestPoint(TPlainConnection* c, int32_t index, int32_t dx, int32_t dy) {
  TConnPoint* p = c->Point(index);
  const TPoint at = p->GetPosition(false);
  p->SetPosition(at.x + dx, at.y + dy);
}

class TUndoTestScheme {
 public:
  TUndoTestScheme() {
    host.Root = root.get();
    sub = new TMacroBlock(root.get(), "Sub", false);
    store.SetSize(50);
  }
  ~TUndoTestScheme() { store.SetSize(0); }
  TBlock* AddBlock(const std::string& name, int32_t x, int32_t y) {
    auto* b = new TBlock(sub, name);
    b->X = x;
    b->Y = y;
    b->EnsureId();
    return b;
  }
  // A connection from the output "y" of `from` over a free point to the
  // input "u" of `to`.
  TPlainConnection* Connect(const std::string& from, const std::string& to, int32_t midX) {
    auto* c = new TPlainConnection(sub);
    Ends(c, from, to, midX);
    c->EnsureId();
    return c;
  }
  TBus* AddBus(int32_t x0, int32_t x1, int32_t y) {
    auto* bus = new TBus(sub);
    bus->AddPoint(std::make_unique<TConnInternalPoint>(x0, y));
    bus->AddPoint(std::make_unique<TConnInternalPoint>(x1, y));
    bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    bus->EnsureId();
    return bus;
  }
  // A connection from the output "y" of `from` to a point on the bus.
  TPlainConnection* ConnectToBus(const std::string& from, TBus* bus, int32_t x, int32_t y) {
    auto* c = new TPlainConnection(sub);
    auto out = std::make_unique<TConnBlockPoint>(x, y - 20, from, "y");
    c->AddPoint(std::move(out));
    auto onBus = std::make_unique<TConnBusPoint>(x, y, bus->RuntimeId, "s");
    onBus->Flags |= cpfInput;
    c->AddPoint(std::move(onBus));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->EnsureId();
    return c;
  }
  // The whole scheme as text, followed by the children of the subsystem
  // in drawing order (plain blocks write no text of their own). Selection
  // marks are left out: objects come back from a deletion unselected.
  std::string Text() {
    TLocalMemIO io;
    io.CreateAdaptive(4096, 0, 0);
    WriteBlockText(*root, &io, 0, 0, false, true, std::string(), true);
    std::string text(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
    for (TBlock* b = sub->FirstChild; b; b = b->Next)
      text += "child " + b->NameUtf8() + " kind " + std::to_string(b->GetKind()) + " id " +
              std::to_string(b->Id) + " at " + std::to_string(b->X) + " " + std::to_string(b->Y) +
              " layer " + std::to_string(b->LayerId) + " options " + std::to_string(b->Options) +
              "\n";
    if (sub->VarStruct) text += "variables " + std::to_string(sub->VarStruct->FieldCount()) + "\n";
    return text;
  }
  std::string BlockOrder() {
    std::string text;
    for (TBlock* b = sub->FirstChild; b; b = b->Next) text += b->NameUtf8() + " ";
    return text;
  }
  std::string ConnOrder() {
    std::string text;
    for (TConnection* c = sub->FirstConn; c; c = c->Next) text += std::to_string(c->RuntimeId) + " ";
    return text;
  }
  // A block whose model hears of content changes of the subsystem.
  TBlock* AddListener() {
    TBlock* b = AddBlock("Listener", 500, 500);
    b->ModelFunc = reinterpret_cast<void*>(&UndoTestModel);
    sub->SubscribeContentChange(b, false);
    return b;
  }

  TFakeUndoStoreHost host;
  TUndoTestCreation creation;
  TUndoTestModels gate;
  std::unique_ptr<TMacroBlock> root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  TMacroBlock* sub;
  TSysUndoHolder& store = SysUndoHolder();

 private:
  static void Ends(TPlainConnection* c, const std::string& from, const std::string& to,
                   int32_t midX) {
    c->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, from, "y"));
    c->AddPoint(std::make_unique<TConnInternalPoint>(midX, 50));
    auto in = std::make_unique<TConnBlockPoint>(0, 0, to, "u");
    in->Flags |= cpfInput;
    c->AddPoint(std::move(in));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->AddSegment(std::make_unique<TConnLine>(1, 2), false);
  }
};
