// The program-wide undo store serving the libraries below the editor: the
// values models read and set, the undo objects of model libraries, edits of
// the scheme's global parameters and a connection's own edits.

#include "editor/undo_store_hosts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_edit_undo.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_operation_set.h"
#include "foundation/installed_slot.h"
#include "helper_objects/model_undo_history.h"
#include "scheme/global_params_undo.h"
#include "service_api/zpx_model_api.h"
#include "undo_test_records.h"
#include "variables/struct_edit_undo.h"

namespace {

class UndoStoreHosts : public ::testing::Test {
 protected:
  void SetUp() override {
    SysUndoHolder().SetSize(10);
    SysUndoHolder().MergeEnabled = true;
  }
  void TearDown() override {
    SysUndoHolder().SetSize(0);
    SysUndoHolder().Pending.clear();
    SysUndoHolder().DiscardNext = false;
  }
  const TInstallScope<bool> hosts_{InstallUndoStoreHosts, true};
  std::vector<std::string> log;
  TFakeUndoStoreHost host;
};

// A connection edit that is also a store record.
class TLoggedConnEdit : public TConnEditUndo, public TLoggedUndoRecord {
 public:
  TLoggedConnEdit(std::vector<std::string>& log, std::string name)
      : TLoggedUndoRecord(log, std::move(name)) {}
  void StoreAfter() override {}
};

// One that is not: it cannot be undone and is dropped.
class TForeignConnEdit : public TConnEditUndo {
 public:
  void StoreAfter() override {}
};

}  // namespace

TEST_F(UndoStoreHosts, ModelsReadTheCapacityAndTheEditCodeAndDropTheNextRecord) {
  EXPECT_EQ(zpxGetSystemInt(6), 10);
  SysUndoHolder().SetSize(0);
  EXPECT_EQ(zpxGetSystemInt(6), 0);
  SysUndoHolder().SetSize(4);

  EXPECT_EQ(zpxGetSystemInt(14), 0);
  {
    TUndoEditCodeScope outer(3);
    EXPECT_EQ(zpxGetSystemInt(14), 3);
    {
      TUndoEditCodeScope inner(5);
      EXPECT_EQ(zpxGetSystemInt(14), 5);
    }
    EXPECT_EQ(zpxGetSystemInt(14), 3);
  }
  EXPECT_EQ(zpxGetSystemInt(14), 0);

  zpxSetSystemInt(3, 7);
  EXPECT_TRUE(SysUndoHolder().DiscardNext);
  zpxSetSystemInt(3, 0);
  EXPECT_FALSE(SysUndoHolder().DiscardNext);
  zpxSetSystemInt(3, 1);
  SysUndoHolder().Add(std::make_unique<TLoggedUndoRecord>(log, "A"));
  EXPECT_EQ(log, std::vector<std::string>{"~A"});
  EXPECT_EQ(SysUndoHolder().Top, 0);

  EXPECT_TRUE(InstallUndoStoreHosts(false));
  EXPECT_EQ(zpxGetSystemInt(6), 0);
}

TEST_F(UndoStoreHosts, ModelRecordsGoIntoTheStoreDirectlyOrPending) {
  TModelUndoHistory* history = RecordingModelUndoHistory();
  ASSERT_NE(history, nullptr);
  history->Add(std::make_unique<TLoggedUndoRecord>(log, "P"), true);
  EXPECT_EQ(SysUndoHolder().Top, 0);
  auto a = std::make_unique<TLoggedUndoRecord>(log, "A");
  a->SetJoinsNext(true);
  history->Add(std::move(a), false);
  // A asks for the next record: P (stored after A) joins it.
  ASSERT_EQ(SysUndoHolder().Top, 1);
  TUndoOperationSet* set = SysUndoHolder().Items[0]->AsSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Count(), 2);

  // While undo is off the model objects see no history at all.
  SysUndoHolder().SetSize(0);
  EXPECT_EQ(RecordingModelUndoHistory(), nullptr);
}

TEST_F(UndoStoreHosts, AModelSetCarriesItsFlags) {
  TModelUndoHistory* history = RecordingModelUndoHistory();
  ASSERT_NE(history, nullptr);
  std::vector<std::unique_ptr<TModelUndoRecord>> records;
  records.push_back(std::make_unique<TLoggedUndoRecord>(log, "A"));
  records.push_back(std::make_unique<TLoggedUndoRecord>(log, "B"));
  TModelUndoSetFlags flags;
  flags.JoinsNext = true;
  flags.RefreshAll = true;
  history->AddSet(std::move(records), flags);
  ASSERT_EQ(SysUndoHolder().Top, 1);
  TUndoOperationSet* set = SysUndoHolder().Items[0]->AsSet();
  ASSERT_NE(set, nullptr);
  EXPECT_FALSE(set->MergeAsFirst);
  EXPECT_TRUE(set->KeepOpen());
  EXPECT_FALSE(set->JoinPrevious());
  EXPECT_TRUE(set->RefreshOnce);
  SysUndoHolder().Undo();
  EXPECT_EQ(host.Refreshes, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"undo B -", "undo A -"}));

  // An empty set leaves no step.
  history->AddSet({}, TModelUndoSetFlags());
  EXPECT_EQ(SysUndoHolder().Top, 0);
  // Begun records of objects come with their classes; none yet.
  EXPECT_EQ(history->BeginBlockEdit(nullptr), nullptr);
}

TEST_F(UndoStoreHosts, ConnectionEditsBecomeStepsAndForeignRecordsAreDropped) {
  TConnEditUndoHistory* history = ConnEditUndoHistory();
  ASSERT_NE(history, nullptr);
  history->Add(std::make_unique<TLoggedConnEdit>(log, "C1"));
  history->Add(std::make_unique<TForeignConnEdit>());
  EXPECT_EQ(SysUndoHolder().Top, 1);
  TConnEditUndoSet set;
  set.push_back(std::make_unique<TLoggedConnEdit>(log, "C2"));
  set.push_back(std::make_unique<TLoggedConnEdit>(log, "C3"));
  history->AddSet(std::move(set));
  ASSERT_EQ(SysUndoHolder().Top, 2);
  SysUndoHolder().Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo C3 +", "undo C2 +"}));
}

TEST_F(UndoStoreHosts, GlobalParameterEditsAreUndoneThroughTheStore) {
  TSchemeGlobalUndoHistory* history = SchemeGlobalUndoHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(history->Enabled());
  auto edit = std::make_unique<TUndoSchemeGlobalEdit>();
  edit->TakeBefore();
  edit->TakeAfter();
  history->Add(std::move(edit));
  ASSERT_EQ(SysUndoHolder().Top, 1);
  SysUndoHolder().Undo();
  // Applying a snapshot redraws every window.
  EXPECT_EQ(host.Refreshes, 1);
  EXPECT_TRUE(SysUndoHolder().CanRedo());

  // A structure-type edit takes a step of its own.
  AddStructEditToUndoStore(std::make_unique<TUndoStructEdit>("T", "T", false, false));
  AddStructEditToUndoStore(nullptr);
  EXPECT_EQ(SysUndoHolder().Top, 1);
  EXPECT_FALSE(SysUndoHolder().CanRedo());
}
