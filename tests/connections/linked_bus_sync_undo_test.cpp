#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_end_points.h"
#include "connections/linked_buses.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "tests/connections/fake_conn_edit_history.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// An edit record that logs when it takes its states; states are read
// from the bus's channel names.
class TSyncUndoHistory : public TFakeConnEditHistory {
 public:
  class TRecord : public TConnEditUndo {
   public:
    TRecord(std::vector<std::string>& log, TBus* bus) : bus_(bus), log_(log) {}
    void StoreAfter() override {
      log_.push_back("after " + bus_->Name + " " + std::to_string(bus_->ChannelCount()));
    }
    TBus* bus_;

   private:
    std::vector<std::string>& log_;
  };
  TSyncUndoHistory() {
    MakeRecord = [this](TMacroBlock* subsystem, int32_t runtimeId) -> std::unique_ptr<TConnEditUndo> {
      if (!subsystem) return nullptr;
      auto* bus = static_cast<TBus*>(subsystem->FindBusById(runtimeId));
      Log.push_back("before " + bus->Name + " " + std::to_string(bus->ChannelCount()));
      return std::make_unique<TRecord>(Log, bus);
    };
    OnAdd = [this](TConnEditUndo&) { Log.push_back("added"); };
  }
};

TVar* SyncChannel(char letter, const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

// Bus "R" (a, b) outside subsystem S, bus "I" (a of another type, c)
// inside on its port block P.
struct TSyncScheme {
  TSyncScheme() {
    sub = new TMacroBlock(&root, "S", false);
    new TBusPortBlock(sub, "P");
    outer = new TBus(&root);
    outer->Name = "R";
    outer->AddChannel(SyncChannel('D', "a"));
    outer->AddChannel(SyncChannel('D', "b"));
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    inner = new TBus(sub);
    inner->Name = "I";
    inner->AddChannel(SyncChannel('I', "a"));
    inner->AddChannel(SyncChannel('D', "c"));
    inner->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    root.CompileAllLinksDeep();
    outer->UpdateLinkedBusList(true);
  }
  ~TSyncScheme() { outer->FreeLinkedBusList(); }
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
  TBus* outer = nullptr;
  TBus* inner = nullptr;
};

TEST(LinkedBusSync, OneRecordPerBusTheReferenceFirst) {
  TSyncScheme f;
  ASSERT_NE(f.outer->LinkedBuses, nullptr);
  TSyncUndoHistory history;
  TConnEditUndoSet set = f.outer->LinkedBuses->SyncChannels(true);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(static_cast<TSyncUndoHistory::TRecord&>(*set[0]).bus_, f.outer);
  EXPECT_EQ(static_cast<TSyncUndoHistory::TRecord&>(*set[1]).bus_, f.inner);
  // Each record took its bus's state before anything changed and after
  // its own change.
  EXPECT_EQ(history.Log, (std::vector<std::string>{"before R 2", "before I 2", "after R 4",
                                                   "after I 4"}));
  EXPECT_TRUE(f.outer->LinkedBuses->ChannelsInStep());

  // The caller adds the set as one step; a history without sets takes the
  // records one by one.
  history.Log.clear();
  history.AddSet(std::move(set));
  EXPECT_EQ(history.Log, (std::vector<std::string>{"added", "added"}));
}

TEST(LinkedBusSync, NoRecordsUnlessAskedAndRecording) {
  struct Case {
    bool ask;
    bool recording;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    TSyncScheme f;
    TSyncUndoHistory history;
    history.Recording = c.recording;
    EXPECT_TRUE(f.outer->LinkedBuses->SyncChannels(c.ask).empty());
    EXPECT_TRUE(history.Log.empty());
    EXPECT_TRUE(f.outer->LinkedBuses->ChannelsInStep());
  }
  TSyncScheme f;
  EXPECT_TRUE(f.outer->LinkedBuses->SyncChannels(true).empty());  // no history installed
}

}  // namespace
