#pragma once
// Fakes for the scheme model tests: a block kind and a connection kind that
// record what reaches them, program services with fixed answers and a
// listener that records the order in which objects go away.

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/scheme_program_services.h"
#include "tests/common/fake_scheme_program_services.h"

// A block of any kind with a fixed drawing rectangle; it records drawing
// calls and connection notices into a shared log.
class TRecordingBlock : public TBlock {
 public:
  TRecordingBlock(TMacroBlock* parent, const std::string& name, std::vector<std::string>* log,
                  int32_t kind = bkPlain)
      : TBlock(parent, name), log_(log), kind_(kind) {}

  int32_t GetKind() const override { return kind_; }
  bool CallDraw(QPainter*, int32_t, int32_t, double, bool, TDrawnEntry*, int32_t,
                int32_t redraw) override {
    if (log_) log_->push_back((redraw ? "draw2 " : "draw ") + NameUtf8());
    return AsksSecondPass;
  }
  void ConnCheck(TConnection* connection, bool check) override {
    if (log_) log_->push_back("conncheck " + NameUtf8());
    TBlock::ConnCheck(connection, check);
  }
  bool HitTest(int32_t x, int32_t y, int32_t, int32_t, double, bool, bool skipName,
               bool& nameHit) override {
    nameHit = !skipName && NameRect.ContainsXY(x, y);
    return nameHit || Rect.ContainsXY(x, y);
  }
  TERect GetDrawRect(int32_t, int32_t, double, bool, bool, bool) override { return Rect; }
  TERect GetTotalRect(int32_t, int32_t, double, bool, bool) override {
    TERect r = Rect;
    if (!NameRect.IsEmpty()) r.Union(NameRect);
    return r;
  }

  TERect Rect{0, 0, 10, 10};
  TERect NameRect{};
  bool AsksSecondPass = false;

 private:
  std::vector<std::string>* log_;
  int32_t kind_;
};

class TRecordingConnection : public TConnection {
 public:
  TRecordingConnection(TMacroBlock* parent, int32_t kind = 1, std::string busName = std::string())
      : TConnection(parent), kind_(kind), busName_(std::move(busName)) {}
  int32_t GetKind() const override { return kind_; }
  std::string BusName() const override { return busName_; }
  bool HitTest(int32_t x, int32_t y, double, bool& handle) override {
    handle = false;
    return Rect.ContainsXY(x, y);
  }
  TERect GetBounds() override { return Rect; }

  TERect Rect{};

 private:
  int32_t kind_;
  std::string busName_;
};

// Records "block NAME", "detached NAME", "subsystem NAME" and "connection"
// in the order the notices arrive.
class TDestructionLog : public TSchemeObjectListener {
 public:
  TDestructionLog() { AddSchemeObjectListener(this); }
  ~TDestructionLog() override { RemoveSchemeObjectListener(this); }
  void BlockDestroying(TBlock* block) override { Events.push_back("block " + block->NameUtf8()); }
  void SubsystemDestroying(TMacroBlock* sub) override {
    Events.push_back("subsystem " + sub->NameUtf8());
  }
  void ConnectionDestroying(TConnection*) override { Events.push_back("connection"); }
  std::vector<std::string> Events;
};

