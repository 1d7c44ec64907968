#pragma once
// Helpers for the connection library tests: a model-call gate that records
// the geometry notices models receive, a receiver of link-change notices,
// and small builders of connection nets.

#include <cstring>
#include <memory>
#include <vector>

#include "connections/conn_change_notices.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_program_call_records.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "tests/common/fake_model_call_gate.h"

struct TGeometryNotice {
  TBlock* Block;
  ZPX_CONNCHANGEGEOMETRYDATA Record;
};

// The models of the connection tests: they keep the geometry notices they
// get and the modes of every other call, answering 0.
struct TGeometryNotices {
  TGeometryNotices() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      if (call.Mode == ZPX_BFM_CONNGEOMETRY && call.Record) {
        TGeometryNotice n{call.Block, {}};
        std::memcpy(&n.Record, call.Record, sizeof(n.Record));
        Notices.push_back(n);
      } else {
        OtherModes.push_back(call.Mode);
      }
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::vector<TGeometryNotice> Notices;
  std::vector<int32_t> OtherModes;
};

inline int32_t ConnTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 1; }

// A block whose model can be called.
inline TBlock* NewModelBlock(TMacroBlock* parent, const std::string& name) {
  TBlock* block = new TBlock(parent, name);
  block->ModelFunc = reinterpret_cast<void*>(&ConnTestModel);
  return block;
}

class TConnChangeRecorder : public TConnChangeReceiver {
 public:
  TInstallScope<TConnChangeReceiver*> installed_{InstallConnChangeReceiver, this};
  void ConnChanged(TMacroBlock*, TPlainConnection* connection) override {
    Changed.push_back(connection);
  }
  std::vector<TPlainConnection*> Changed;
};

inline std::unique_ptr<TConnBlockPoint> BlockEnd(const std::string& block, const std::string& var,
                                                 bool input) {
  auto p = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) p->Flags |= cpfInput;
  return p;
}

// Points with the given kinds ('f' free, 'o' output block end, 'i' input
// block end), each at (10 × index, 0).
inline void AddTestPoints(TPlainConnection& c, const std::string& kinds) {
  for (char k : kinds) {
    const int32_t x = 10 * c.PointCount();
    if (k == 'f') {
      c.AddPoint(std::make_unique<TConnInternalPoint>(x, 0));
    } else {
      auto p = BlockEnd("B" + std::to_string(c.PointCount()), "v", k == 'i');
      p->X = x;
      c.AddPoint(std::move(p));
    }
  }
}

#include <string>

#include "foundation/local_mem_io.h"

// A growing memory stream to write into, and its bytes.
class TTestSink {
 public:
  TTestSink() { io.Create(0, 256); }
  std::string Bytes() { return std::string(io.Buffer(), static_cast<size_t>(io.GetPosition())); }
  TLocalMemIO io;
};

// A stream reading `bytes` (kept alive by the caller).
class TTestSource {
 public:
  explicit TTestSource(std::string& bytes) { io.Attach(bytes.data(), static_cast<int32_t>(bytes.size())); }
  TLocalMemIO io;
};

#include "foundation/text_file_stack.h"

// A text reader over `text` (kept in the object).
class TTestTextReader {
 public:
  explicit TTestTextReader(std::string text) : text_(std::move(text)) {
    reader.OpenBuffer(text_.data(), static_cast<int32_t>(text_.size()), "test", false);
  }
  // The load errors collected so far.
  QStringList Errors() const {
    return reader.ErrorList() ? *reader.ErrorList() : QStringList();
  }
  TTextFileStack reader;

 private:
  std::string text_;
};
