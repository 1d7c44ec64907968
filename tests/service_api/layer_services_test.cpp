// Layers and layer configurations as models read and change them: ids of
// configurations, switching with its notices, layer states and order, new
// layers, and the layer of blocks and connections.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "connections/plain_connection.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "service_api/app_service_host.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "tests/service_api/fake_app_service_host.h"

namespace {

// Calls the layer functions of the model API on a small scheme and checks both the answers and the
// state left in its configurations. TLayerScheme installs the engine and application fakes, builds
// the scheme and makes its root the service root; its model behaviour writes each configuration
// change into Notices. A configuration keeps layer ids and marks in parallel sequences, which the
// tests read by position through Order and Marks. With the engine host marked as running, a layer
// change leaves an action in the sync queue, so those tests look at the queue instead of at
// immediate effects.
class TLayerModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// One notice of a configuration change a model received.
struct TLayerNotice {
  // Names are copied into strings, so they can be checked after the call that delivered the notice
  // has returned.
  std::string Block;
  // Set to 1 for the model of the subsystem that was switched and 0 for the model of a block
  // inside it.
  int32_t OwnConfig;
  std::string Name;
  int32_t Number;
};

// Root with layers "a" (id 1), "b" (id 5) and "c" (id 7) and the
// configurations "First" (current) and "Second"; model block A and
// subsystem S on layer 1.
struct TLayerScheme {
  // The two fakes are declared before Root, so they exist before the scheme is built and are still
  // there while it is destroyed.
  TEngineTestScope Engine;
  TFakeAppServiceHost App;
  TMacroBlock Root{nullptr, "", true};
  TBlock* A = nullptr;
  TMacroBlock* S = nullptr;
  std::vector<TLayerNotice> Notices;

  TLayerScheme() {
    // Each added layer goes in front, so the order starts as 7, 5, 1, the reverse of these calls.
    Root.AddLayer("a", true, 1);
    Root.AddLayer("b", true, 5);
    Root.AddLayer("c", true, 7);
    Root.AddLayerConfig("First", -1);
    Root.AddLayerConfig("Second", -1);
    // "First" has index 0 and "Second" index 1; the tests use these numbers and count on 0 being
    // current at the start.
    Root.SwitchLayerConfig(0);
    A = new TLayerModelBlock(&Root, "A");
    S = new TMacroBlock(&Root, "S", false);
    A->LayerId = 1;
    // The root has a model of its own and S has none, so switching the root yields two notices:
    // the root's and A's.
    AttachTestModel(Root);
    AttachTestModel(*A);
    SetServiceRootSystem(&Root);
    // Each new scheme assigns the behaviour again, so the notices go into the scheme built last.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* d, void* data) -> int32_t {
      // Calls in other modes are answered but not recorded, so Notices can be compared by its
      // exact size.
      if (mode != ZPX_BFM_LAYERCONFIGCHANGE) return 0;
      auto* r = static_cast<ZPX_LAYERCONFIGCHANGE*>(data);
      // A null name must be replaced here, since a std::string cannot be built from a null
      // pointer.
      Notices.push_back({d->BlockNameA ? d->BlockNameA : "", r->OwnConfig,
                         r->ConfigNameA ? r->ConfigNameA : "", r->ConfigNum});
      return 0;
    };
  }
  // The body of the destructor runs before the members go, so the services lose the root while it
  // still exists.
  ~TLayerScheme() { SetServiceRootSystem(nullptr); }

  std::vector<int32_t> Order(int32_t config) const { return Root.LayerConfigs[config]->Order; }
  // One character for each layer, in the places of Order: "*-+" beside 7, 5, 1 means that 7 is
  // '*', 5 is '-' and 1 is '+'.
  std::string Marks(int32_t config) const {
    const auto& m = Root.LayerConfigs[config]->Marks;
    return std::string(m.begin(), m.end());
  }
};

}  // namespace

TEST(LayerServices, ConfigIdIsGivenOnFirstRequestAndMarksTheSchemeOnce) {
  TLayerScheme s;
  // The id is made by the request itself, so a mere read changes the scheme and counts as one
  // modification; asking again returns the stored id and counts nothing.
  const int32_t id = zpxGetLayerConfigId(&s.Root, 1);
  EXPECT_NE(id, 0);
  EXPECT_EQ(s.App.Modified, 1);
  EXPECT_EQ(zpxGetLayerConfigId(&s.Root, 1), id);
  EXPECT_EQ(s.App.Modified, 1);
  // The second configuration gets its own id and raises the count to 2, the number checked at the
  // end to show that the refusals changed nothing.
  const int32_t other = zpxGetLayerConfigId(&s.Root, 0);
  EXPECT_NE(other, id);
  EXPECT_EQ(zpxGetLayerConfigNumById(&s.Root, id), 1);
  EXPECT_EQ(zpxGetLayerConfigNumById(&s.Root, other), 0);
  // An unknown id answers -1, while the refused arguments below answer 0, which is also the index
  // of the first configuration.
  EXPECT_EQ(zpxGetLayerConfigNumById(&s.Root, id + other + 100), -1);
  // Refusals: id 0, a block that is no subsystem, a negative or too large
  // index.
  EXPECT_EQ(zpxGetLayerConfigNumById(&s.Root, 0), 0);
  EXPECT_EQ(zpxGetLayerConfigNumById(s.A, id), 0);
  EXPECT_EQ(zpxGetLayerConfigId(&s.Root, -1), 0);
  EXPECT_EQ(zpxGetLayerConfigId(&s.Root, 2), 0);
  EXPECT_EQ(zpxGetLayerConfigId(nullptr, 0), 0);
  EXPECT_EQ(s.App.Modified, 2);
}

TEST(LayerServices, NamesAndIds) {
  TLayerScheme s;
  EXPECT_STREQ(zpxGetLayerConfigNameA(&s.Root, -5), "First");  // negative: current
  EXPECT_STREQ(zpxGetLayerConfigNameA(&s.Root, 1), "Second");
  // Wrapped in a string so that the characters are compared, not the pointers.
  EXPECT_EQ(std::u16string(zpxGetLayerConfigNameW(&s.Root, 1)), u"Second");
  EXPECT_EQ(zpxGetLayerConfigNameA(&s.Root, 2), nullptr);
  EXPECT_STREQ(zpxGetLayerNameA(&s.Root, 5), "b");
  EXPECT_EQ(std::u16string(zpxGetLayerNameW(&s.Root, 7)), u"c");
  EXPECT_EQ(zpxGetLayerNameA(&s.Root, 2), nullptr);
  EXPECT_EQ(zpxGetLayerIdA(&s.Root, "c"), 7);
  EXPECT_EQ(zpxGetLayerIdW(&s.Root, u"b"), 5);
  EXPECT_EQ(zpxGetLayerIdA(&s.Root, "C"), -1);  // names compare with their case
  EXPECT_EQ(zpxGetLayerIdA(s.A, "c"), -1);
  EXPECT_EQ(zpxGetLayerIdA(&s.Root, nullptr), -1);
  // Position 0 is the newest layer; a negative position the current layer.
  EXPECT_EQ(zpxGetLayerIdInConfig(&s.Root, 0, 0), 7);
  // Index -1 stands for the current configuration, and position 2 is the last of 7, 5, 1, hence
  // layer 1.
  EXPECT_EQ(zpxGetLayerIdInConfig(&s.Root, -1, 2), 1);
  // Three layers take the positions 0 to 2, so 3 is the first one outside.
  EXPECT_EQ(zpxGetLayerIdInConfig(&s.Root, 0, 3), -1);
  EXPECT_EQ(zpxGetLayerIdInConfig(&s.Root, 0, -1), s.Root.LayerConfigs[0]->CurrentLayer);
  EXPECT_EQ(zpxGetLayerIdInConfig(&s.Root, 9, 0), -1);
}

TEST(LayerServices, NewLayerTakesTheNextIdAndGoesInFrontEverywhere) {
  TLayerScheme s;
  s.Root.DeleteLayer(7);  // ids 1 and 5 left
  // Taken after the deletion, so that the comparison at the end measures the additions alone.
  const size_t modified = s.App.Modified;
  // The new id is one above the highest left, 5 + 1 = 6. The next layer then gets 7, the number of
  // the deleted one, so an id can come back for a different layer.
  EXPECT_EQ(zpxAddLayerA(&s.Root, "new"), 6);
  for (int32_t config = 0; config < 2; ++config) {
    EXPECT_EQ(s.Order(config).front(), 6) << config;
    EXPECT_EQ(s.Marks(config).front(), '*') << config;
  }
  EXPECT_EQ(zpxAddLayerW(&s.Root, u"w"), 7);
  EXPECT_EQ(zpxAddLayerA(&s.Root, "new"), -1);  // the name is taken
  EXPECT_EQ(zpxAddLayerA(s.A, "x"), -1);
  // Two layers left and two added make four; the refused additions leave nothing behind.
  EXPECT_EQ(s.Root.Layers.size(), 4u);
  EXPECT_EQ(size_t(s.App.Modified), modified);
}

TEST(LayerServices, MovingALayerInTheOrder) {
  struct TCase {
    // Other counts only for the ways "before" and "behind"; the front and back cases pass 0, which
    // is no layer, and still succeed.
    int32_t Config, Layer, How, Other, Result;
    std::vector<int32_t> Order;  // of configuration 1 afterwards
    std::string Marks;
  };
  // Before: 7 '*', 5 '-', 1 '+'.
  const TCase cases[] = {
      {1, 1, ZPX_LAYERPOS_FRONT, 0, 1, {1, 7, 5}, "+*-"},
      {1, 7, ZPX_LAYERPOS_BACK, 0, 1, {5, 1, 7}, "-+*"},
      {1, 1, ZPX_LAYERPOS_BACK, 0, 1, {7, 5, 1}, "*-+"},  // already last
      {1, 1, ZPX_LAYERPOS_BEFORE, 7, 1, {1, 7, 5}, "+*-"},
      {1, 7, ZPX_LAYERPOS_BEHIND, 1, 1, {5, 1, 7}, "-+*"},
      {1, 5, ZPX_LAYERPOS_BEHIND, 7, 1, {7, 5, 1}, "*-+"},
      {1, 2, ZPX_LAYERPOS_FRONT, 0, 0, {7, 5, 1}, "*-+"},   // not a layer
      {1, 1, ZPX_LAYERPOS_BEFORE, 2, 0, {7, 5, 1}, "*-+"},  // other not a layer
      {1, 1, 4, 0, 0, {7, 5, 1}, "*-+"},                    // unknown way
      {2, 1, ZPX_LAYERPOS_FRONT, 0, 0, {7, 5, 1}, "*-+"},   // no such configuration
  };
  for (const TCase& c : cases) {
    // A fresh scheme for each case, since a move would change the starting order of the next one.
    TLayerScheme s;
    // Three different marks show whether a mark travels with its layer: moving 1 to the front
    // turns 7, 5, 1 with "*-+" into 1, 7, 5 with "+*-".
    s.Root.LayerConfigs[1]->Marks = {'*', '-', '+'};
    EXPECT_EQ(zpxSetLayerPosition(&s.Root, c.Config, c.Layer, c.How, c.Other), c.Result)
        << c.Layer << " " << c.How;
    EXPECT_EQ(s.Order(1), c.Order) << c.Layer << " " << c.How;
    EXPECT_EQ(s.Marks(1), c.Marks) << c.Layer << " " << c.How;
    EXPECT_EQ(s.Order(0), (std::vector<int32_t>{7, 5, 1}));  // the other stays
  }
  // A negative index moves the layer in the current configuration.
  TLayerScheme s;
  EXPECT_EQ(zpxSetLayerPosition(&s.Root, -1, 1, ZPX_LAYERPOS_FRONT, 0), 1);
  EXPECT_EQ(s.Order(0), (std::vector<int32_t>{1, 7, 5}));
}

TEST(LayerServices, LayerStatesAreWrittenAndReadAsMarks) {
  struct TCase {
    int32_t Visible, Editable;
    char Mark;
  };
  // Three marks hold four combinations, as editable includes visible: {0, 1} is stored as '*' and
  // reads back as visible.
  const TCase cases[] = {{0, 0, '-'}, {1, 0, '+'}, {1, 1, '*'}, {0, 1, '*'}};
  for (const TCase& c : cases) {
    TLayerScheme s;
    EXPECT_EQ(zpxSetLayerParams(&s.Root, 1, 5, c.Visible, c.Editable, 0), 1);
    // Layer 5 stands second in 7, 5, 1, so its mark is at index 1.
    EXPECT_EQ(s.Marks(1)[1], c.Mark) << c.Visible << c.Editable;
    // Started at -1, a value the service does not answer, so an output left unwritten would show.
    int32_t visible = -1, editable = -1, current = -1;
    EXPECT_EQ(zpxGetLayerParams(&s.Root, 1, 5, &visible, &editable, &current), 1);
    EXPECT_EQ(visible, c.Mark != '-');
    EXPECT_EQ(editable, c.Mark == '*');
    EXPECT_EQ(current, 0);
  }
  TLayerScheme s;
  // Making a layer current; the outputs may be null.
  EXPECT_EQ(zpxSetLayerParams(&s.Root, -1, 5, 1, 1, 1), 1);
  EXPECT_EQ(s.Root.LayerConfigs[0]->CurrentLayer, 5);
  int32_t current = 0;
  EXPECT_EQ(zpxGetLayerParams(&s.Root, -1, 5, nullptr, nullptr, &current), 1);
  EXPECT_EQ(current, 1);
  // An unknown layer: the outputs are cleared, the answer is 0; made
  // current all the same.
  int32_t visible = 9, editable = 9;
  EXPECT_EQ(zpxGetLayerParams(&s.Root, 0, 2, &visible, &editable, &current), 0);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(editable, 0);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(zpxSetLayerParams(&s.Root, 0, 2, 1, 1, 1), 0);
  EXPECT_EQ(s.Root.LayerConfigs[0]->CurrentLayer, 2);
  EXPECT_EQ(zpxSetLayerParams(&s.Root, 4, 5, 1, 1, 0), 0);
  EXPECT_EQ(zpxGetLayerParams(s.A, 0, 5, &visible, nullptr, nullptr), 0);
}

TEST(LayerServices, ChangesWhileRunningAreRedrawnLater) {
  TLayerScheme s;
  s.Engine.Host.Running = true;
  EXPECT_EQ(zpxSetLayerParams(&s.Root, 0, 5, 0, 0, 0), 1);
  EXPECT_EQ(zpxSetLayerPosition(&s.Root, 0, 5, ZPX_LAYERPOS_FRONT, 0), 1);
  // Two changes leave a single action, so refreshes of the same subsystem are merged, not piled
  // up.
  EXPECT_EQ(SyncActions().Count(), 1);  // one refresh of the subsystem
}

TEST(LayerServices, SwitchingTellsTheModelsAtOnce) {
  TLayerScheme s;
  EXPECT_EQ(zpxSetCurLayerConfig(&s.Root, 1), 1);
  EXPECT_EQ(s.Root.CurrentConfig, 1);
  // An assertion rather than an expectation, because the lines below index into the vector.
  ASSERT_EQ(s.Notices.size(), 2u);  // the subsystem's own model, then A
  EXPECT_EQ(s.Notices[0].Block, "");
  EXPECT_EQ(s.Notices[0].OwnConfig, 1);
  EXPECT_EQ(s.Notices[0].Name, "Second");
  EXPECT_EQ(s.Notices[0].Number, 1);
  EXPECT_EQ(s.Notices[1].Block, "A");
  EXPECT_EQ(s.Notices[1].OwnConfig, 0);
  EXPECT_EQ(SyncActions().Count(), 0);
  // Here -1 does not mean the current configuration as it does in the position and state calls; it
  // is refused like any index out of range.
  for (int32_t bad : {2, -1}) {
    EXPECT_EQ(zpxSetCurLayerConfig(&s.Root, bad), 0);
    EXPECT_EQ(s.Root.CurrentConfig, 1);
  }
  EXPECT_EQ(zpxSetCurLayerConfig(s.A, 0), 0);
}

TEST(LayerServices, SwitchingPassesTheConfigurationToFollowers) {
  TLayerScheme s;
  s.S->AddLayerConfig("Second", -1);
  // S is put on configuration 0, so the 1 found at the end must come from the root's switch.
  s.S->SwitchLayerConfig(0);
  s.S->EditorFlags |= efConfigFromParent;
  EXPECT_EQ(zpxSetCurLayerConfig(&s.Root, 1), 1);
  EXPECT_EQ(s.S->CurrentConfig, 1);
}

TEST(LayerServices, SwitchingWhileRunningIsQueued) {
  TLayerScheme s;
  s.Engine.Host.Running = true;
  EXPECT_EQ(zpxSetCurLayerConfig(&s.Root, 1), 1);
  // The switch itself takes effect at once; only telling the models is put off until the queue
  // runs.
  EXPECT_EQ(s.Root.CurrentConfig, 1);
  EXPECT_TRUE(s.Notices.empty());
  ASSERT_EQ(SyncActions().Count(), 1);
  s.Engine.Host.Running = false;
  SyncActions().Run();
  // The queued action ends in the engine host, whose fake records the subsystem it was given.
  ASSERT_EQ(s.Engine.Host.Switched.size(), 1u);
  EXPECT_EQ(s.Engine.Host.Switched[0], &s.Root);
}

TEST(LayerServices, SwitchingByNameTrimsAndKeepsCase) {
  struct TCase {
    const char* Name;
    int32_t Result, Current;
  };
  // Only blanks around the name are dropped; a difference in case alone leaves configuration 0
  // current.
  const TCase cases[] = {{"Second", 1, 1}, {"  Second\t", 1, 1}, {"second", 0, 0}, {"", 0, 0}};
  for (const TCase& c : cases) {
    TLayerScheme s;
    EXPECT_EQ(zpxSetCurLayerConfigByNameA(&s.Root, c.Name), c.Result) << c.Name;
    EXPECT_EQ(s.Root.CurrentConfig, c.Current) << c.Name;
  }
  TLayerScheme s;
  // The stored name is trimmed for the comparison too, so blanks on either side do not matter.
  s.Root.LayerConfigs[1]->Name.SetUtf8(" Second ");
  EXPECT_EQ(zpxSetCurLayerConfigByNameW(&s.Root, u"Second"), 1);
  EXPECT_EQ(s.Root.CurrentConfig, 1);
  EXPECT_EQ(s.Notices.size(), 2u);
  EXPECT_EQ(zpxSetCurLayerConfigByNameA(&s.Root, nullptr), 0);
}

TEST(LayerServices, LayersOfBlocksAndConnections) {
  TLayerScheme s;
  auto* c = new TPlainConnection(&s.Root);
  // Starts on the same layer as A, so one table serves both objects.
  c->LayerId = 1;
  struct TCase {
    int32_t Layer, Result, Stored;
  };
  // The cases run in a row on the same objects, so Stored carries over: the refused 2 leaves the 5
  // set before it. The last case must end on 1, the layer deleted below.
  const TCase cases[] = {{5, 1, 5}, {2, 0, 5}, {5, 1, 5}, {1, 1, 1}};
  for (const TCase& k : cases) {
    EXPECT_EQ(zpxSetBlockLayer(s.A, k.Layer), k.Result) << k.Layer;
    EXPECT_EQ(s.A->LayerId, k.Stored);
    EXPECT_EQ(zpxSetConnLayer(c, k.Layer), k.Result) << k.Layer;
    EXPECT_EQ(c->LayerId, k.Stored);
  }
  // The layer the object has is accepted even when it no longer exists.
  s.Root.DeleteLayer(1);
  EXPECT_EQ(zpxSetBlockLayer(s.A, 1), 1);
  EXPECT_EQ(zpxSetConnLayer(c, 1), 1);
  // The root has no parent; a handle that is no object is refused unread.
  int32_t notAnObject = 0;
  EXPECT_EQ(zpxSetBlockLayer(&s.Root, 5), 0);
  EXPECT_EQ(zpxSetBlockLayer(&notAnObject, 5), 0);
  EXPECT_EQ(zpxSetConnLayer(&notAnObject, 5), 0);
  EXPECT_EQ(zpxSetConnLayer(nullptr, 5), 0);
}
