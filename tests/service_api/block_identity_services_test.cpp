// Models acting on blocks: free names, renames (refused names, siblings,
// notices), model switches now or through the queue, and object classes of
// blocks and connections.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "connections/plain_connection.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

std::string TakeName(char* name) {
  std::string text = name ? name : "<null>";
  zpxFree(name);
  return text;
}

// Root with model blocks "Block" and "Block1" whose models record their
// calls.
struct TIdentityScheme {
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  TBlock* Block = nullptr;
  TBlock* Block1 = nullptr;
  std::vector<std::pair<int32_t, std::string>> Calls;  // (mode, text of the record)

  TIdentityScheme() {
    Block = NewServiceTestBlock(&Root, "Block", {{"u", 'D'}, {"k", 'D'}, {"y", 'D'}});
    Block1 = NewServiceTestBlock(&Root, "Block1", {});
    AttachTestModel(*Block);
    AttachTestModel(*Block1);
    SetServiceRootSystem(&Root);
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      Calls.push_back({mode, mode == ZPX_BFM_RENAME && record ? static_cast<char*>(record) : ""});
      return 0;
    };
  }
  ~TIdentityScheme() { SetServiceRootSystem(nullptr); }
};

const std::string kGainLibrary = ZPX_TEST_MODELS_DIR "/Gain.so";

}  // namespace

TEST(BlockIdentityServices, UniqueNames) {
  TIdentityScheme s;
  struct {
    const char* Wanted;
    const char* Expected;
  } const cases[] = {
      {"Block", "Block2"},
      {"Block1", "Block2"},
      {"Free", "Free"},
      {nullptr, "Block2"},  // null stands for "Block1"
  };
  for (const auto& c : cases)
    EXPECT_EQ(TakeName(zpxMakeUniqueBlockNameA(&s.Root, c.Wanted)), c.Expected)
        << (c.Wanted ? c.Wanted : "null");
  EXPECT_EQ(zpxMakeUniqueBlockNameA(s.Block, "x"), nullptr);  // not a subsystem
  ZPX_WCHAR* wide = zpxMakeUniqueBlockNameW(&s.Root, u"Block");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(wide)), "Block2");
  zpxFree(wide);
}

TEST(BlockIdentityServices, RenamesAreRefusedOrToldToTheModel) {
  struct {
    const char* Name;
    int32_t Result;
    const char* After;
    bool Told;
  } const cases[] = {
      {"A:B", 0, "Block", false},   // refused, not corrected
      {"A$", 0, "Block", false},
      {"Block1", 0, "Block", false},  // a sibling's name
      {"", 0, "Block", false},
      {"Block", 1, "Block", false},  // the same name: nobody hears of it
      {"Renamed", 1, "Renamed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TIdentityScheme s;
    ZPX_BLOCKDESCRIPTION record{};
    record.servSize = sizeof record;
    EXPECT_EQ(zpxRenameBlockA(s.Block, c.Name, &record), c.Result);
    EXPECT_EQ(s.Block->NameUtf8(), c.After);
    EXPECT_EQ(record.Block, s.Block);  // refilled at every exit
    EXPECT_STREQ(record.BlockNameA, c.After);
    const std::vector<std::pair<int32_t, std::string>> told = {{ZPX_BFM_RENAME, "Block"}};
    EXPECT_EQ(s.Calls, c.Told ? told : decltype(told){});
  }
}

TEST(BlockIdentityServices, ARenameWithTooSmallARecordLeavesTheRecordAlone) {
  TIdentityScheme s;
  ZPX_BLOCKDESCRIPTION record{};
  record.servSize = 16;
  EXPECT_EQ(zpxRenameBlockW(s.Block, u"Other", &record), 1);
  EXPECT_EQ(s.Block->NameUtf8(), "Other");
  EXPECT_EQ(record.Block, nullptr);
  EXPECT_EQ(TakeName(zpxMakeUniqueBlockNameA(&s.Root, "Other")), "Other1");
  ZPX_BLOCKDESCRIPTION untouched{};
  EXPECT_EQ(zpxRenameBlockA(&record, "x", &untouched), 0);  // not a block
}

TEST(BlockIdentityServices, ARenameWhileUpdatesAreHeldBackRelinksItsSubsystemOnResume) {
  TIdentityScheme s;
  zpxSetSystemUpdate(0);
  EXPECT_EQ(zpxRenameBlockA(s.Block, "Held", nullptr), 1);
  EXPECT_EQ(s.Block->NameUtf8(), "Held");
  EXPECT_TRUE(s.Root.LinksPending);
  zpxSetSystemUpdate(1);
  EXPECT_FALSE(s.Root.LinksPending);
  EXPECT_EQ(zpxRenameBlockA(s.Block, "Free", nullptr), 1);
  EXPECT_FALSE(s.Root.LinksPending);
}

TEST(BlockIdentityServices, ModelSwitchesNowOrQueued) {
  struct {
    const char* What;
    bool Caller;
    const char* File;
    const char* Function;
    int32_t Result;
    bool Queued;
    bool ModelAfter;
  } const cases[] = {
      {"\"0\" detaches now", false, "0", "x", 1, false, false},
      {"empty names detach now and answer 0", false, "", "", 0, false, false},
      {"another library now", false, kGainLibrary.c_str(), "Gain", 1, false, true},
      {"a missing function now", false, kGainLibrary.c_str(), "Missing", 0, false, false},
      {"empty names on the caller are queued", true, "", "", 1, true, true},
      {"the caller's new model is queued", true, kGainLibrary.c_str(), "Gain", 1, true, true},
      {"a missing function on the caller queues nothing", true, kGainLibrary.c_str(), "Missing",
       0, false, true},
      {"a missing library on the caller queues nothing", true, "/nowhere/None.so", "f", 0,
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TIdentityScheme s;
    int32_t result = -1;
    if (c.Caller) {
      TServiceCallerScope caller(s.Block);
      result = zpxSetBlockModelA(s.Block, c.File, c.Function);
    } else {
      result = zpxSetBlockModelA(s.Block, c.File, c.Function);
    }
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(SyncActions().Count(), c.Queued ? 1 : 0);
    EXPECT_EQ(s.Block->ModelFunc != nullptr, c.ModelAfter);
    if (c.Queued) {
      EXPECT_EQ(SyncActions().Oldest.load()->KindId(), skBlkChangeModel);
    }
    SyncActions().Run();
    s.Block->DetachDLLFunc(false);
  }
}

TEST(BlockIdentityServices, QueuedEmptyModelSwitchDetachesWhenItRuns) {
  TIdentityScheme s;
  s.Engine.Host.Running = true;
  EXPECT_EQ(zpxSetBlockModelKeepDataW(s.Block1, u"", u""), 1);
  EXPECT_EQ(zpxSetBlockModelKeepDataW(s.Block1, u"", u""), 1);
  EXPECT_EQ(SyncActions().Count(), 1);
  EXPECT_NE(s.Block1->ModelFunc, nullptr);
  s.Engine.Host.Running = false;
  SyncActions().Run();
  EXPECT_EQ(s.Block1->ModelFunc, nullptr);
}

TEST(BlockIdentityServices, ObjectClassesOfBlocksAndConnections) {
  TIdentityScheme s;
  TObjectClassHolder& classes = SchemeClasses();
  classes.Clear();
  int32_t index = -1;
  classes.AddClass(&index, false)->ClassId = 40;
  classes.At(index)->Name.SetUtf8("Red");
  classes.AddClass(&index, false)->ClassId = 41;
  classes.At(index)->Name.SetUtf8("Blue");

  zpxSetBlockClass(s.Block, 41, 0);
  zpxSetBlockClass(s.Block, 40, 0);
  zpxSetBlockClass(s.Block, 40, 0);  // already there
  EXPECT_EQ(zpxGetBlockClass(s.Block, -1), 2);
  EXPECT_EQ(zpxGetBlockClass(s.Block, 0), 41);
  EXPECT_EQ(zpxGetBlockClass(s.Block, 1), 40);
  EXPECT_EQ(zpxGetBlockClass(s.Block, 2), -1);
  zpxSetBlockClass(s.Block, 99, 3);  // an unknown class: not even emptied
  EXPECT_EQ(zpxGetBlockClass(s.Block, -1), 2);
  EXPECT_EQ(zpxBlockBelongsToClass(s.Block, 0), 1);
  zpxSetBlockClass(s.Block, 40, 1);
  EXPECT_EQ(zpxBlockBelongsToClass(s.Block, 0), 0);
  EXPECT_EQ(zpxBlockBelongsToClass(s.Block, -1), 0);
  zpxSetBlockClass(s.Block, 40, 2);
  EXPECT_EQ(zpxGetBlockClass(s.Block, -1), 1);
  EXPECT_EQ(zpxGetBlockClass(s.Block, 0), 40);
  zpxSetBlockClass(s.Block, 41, 3);
  EXPECT_EQ(zpxGetBlockClass(s.Block, -1), 0);

  EXPECT_STREQ(zpxGetObjectClassNameA(41), "Blue");
  EXPECT_EQ(zpxGetObjectClassNameA(7), nullptr);
  EXPECT_EQ(zpxGetObjectClassId(1), 41);
  EXPECT_EQ(zpxGetObjectClassId(2), -1);

  auto* connection = new TPlainConnection(&s.Root);
  zpxSetConnectionClass(connection, 41, 0);
  EXPECT_EQ(zpxGetConnectionClass(connection, 0), 41);
  EXPECT_EQ(zpxConnBelongsToClass(connection, 1), 1);
  EXPECT_EQ(zpxConnBelongsToClass(connection, 0), 0);

  // Stale handles: a freed block is -1, a freed connection 0, null 0.
  TBlock* gone = NewServiceTestBlock(&s.Root, "Gone", {});
  delete gone;
  delete connection;
  EXPECT_EQ(zpxBlockBelongsToClass(gone, 0), -1);
  EXPECT_EQ(zpxBlockBelongsToClass(nullptr, 0), 0);
  EXPECT_EQ(zpxConnBelongsToClass(connection, 1), 0);
  EXPECT_EQ(zpxGetBlockClass(gone, -1), -1);
  classes.Clear();
}

TEST(BlockIdentityServices, ClassVisibilityOfLayerConfigurations) {
  TIdentityScheme s;
  TObjectClassHolder& classes = SchemeClasses();
  classes.Clear();
  int32_t index = -1;
  classes.AddClass(&index, false)->ClassId = 40;
  classes.AddClass(&index, false)->ClassId = 41;
  s.Root.AddLayer("a", true, 1);
  s.Root.AddLayerConfig("All", -1);
  s.Root.AddLayerConfig("Some", -1);
  s.Root.SwitchLayerConfig(1);
  TConfig* some = s.Root.LayerConfigs[1];
  some->AllClasses = false;
  some->NoClassShown = false;
  some->ShownClasses.Add(1);
  struct {
    int32_t Config;
    int32_t ClassId;
    int32_t Visible;
  } const cases[] = {
      {0, 40, 1}, {0, -1, 1}, {1, 41, 1}, {1, 40, 0}, {1, -1, 0},
      {-1, 41, 1}, {-1, 40, 0}, {1, 99, 0}, {99, 41, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zpxIsClassVisible(&s.Root, c.Config, c.ClassId), c.Visible)
        << c.Config << " " << c.ClassId;
  EXPECT_EQ(zpxIsClassVisible(s.Block, 0, 40), 0);  // not a subsystem
  classes.Clear();
}

namespace {

// A connection whose error check answers as told and counts the checks.
class TErrorCheckConnection : public TPlainConnection {
 public:
  TErrorCheckConnection(TMacroBlock* parent, bool error) : TPlainConnection(parent), error_(error) {}
  int32_t CheckErrors() override {
    ++Checks;
    return error_ ? 1 : 0;
  }
  int Checks = 0;

 private:
  bool error_;
};

}  // namespace

TEST(BlockIdentityServices, ConnectionErrorSearchesOfOneOrAllConnections) {
  TIdentityScheme s;
  auto* sub = new TMacroBlock(&s.Root, "S", false);
  auto* clean = new TErrorCheckConnection(&s.Root, false);
  auto* faulty = new TErrorCheckConnection(sub, true);
  struct {
    void* Connection;
    void* Subsystem;
    int32_t Deep;
    int32_t Result;
  } const cases[] = {
      {nullptr, nullptr, 0, 0},  // the root's own connections only
      {nullptr, nullptr, 1, 1},  // the whole scheme
      {nullptr, sub, 0, 1},     {faulty, nullptr, 0, 1}, {clean, sub, 1, 0},
      {nullptr, s.Block, 1, 0},  // not a subsystem
  };
  for (const auto& c : cases)
    EXPECT_EQ(zpxSearchConnErrors(c.Connection, c.Subsystem, c.Deep), c.Result);
  EXPECT_EQ(clean->Checks, 3);
  EXPECT_EQ(faulty->Checks, 3);
}
