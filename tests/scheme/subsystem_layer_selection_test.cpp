// Layer configurations and class filters passed along linked subsystems,
// and the visibility of objects by classes and filters.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "block_services_support.h"
#include "foundation/installed_slot.h"
#include "scheme/class_visibility.h"
#include "scheme/macro_block.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme_test_support.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

// Bit in EditorFlags of a subsystem that takes over what its parent passes down.
constexpr uint32_t kFollows = 0x400000;
// Bit in EditorFlags of a subsystem that hands its selection up to its parent.
constexpr uint32_t kLinkedUp = 0x800000;

// A tree of subsystems, each with the configurations it is given, the
// first current, and a fake model that counts how often the subsystem's
// own configuration changed.
struct TLinkedTree {
  TLinkedTree() {
    script.Answers.clear();
    // The callback captures this tree's address, so the tree has to stay where it was built while
    // its models are called.
    FakeModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
      if (mode != ZPX_BFM_LAYERCONFIGCHANGE) return 0;
      const auto* r = static_cast<ZPX_LAYERCONFIGCHANGE*>(record);
      // Notices without OwnConfig are passed over, so a count stands for a change of that
      // subsystem's own configuration.
      if (r->OwnConfig) ++selections[static_cast<TBlock*>(data->Block)->NameUtf8()];
      return 0;
    };
  }
  TMacroBlock* Add(TMacroBlock* parent, const std::string& name, uint32_t links,
                   const std::vector<std::string>& configs) {
    // Without a parent the member root is used, and the name argument has no effect because root
    // is already called "R". The configurations given are numbered from 0, so "Main" is 0 and
    // "Night" 1.
    TMacroBlock* sub = parent ? new TMacroBlock(parent, name, true) : &root;
    sub->AddLayer("L", false, 0);
    for (const std::string& c : configs) sub->AddLayerConfig(c, -1);
    sub->SwitchLayerConfig(0);
    sub->EditorFlags |= links;
    // Attached last, so that adding and switching configurations during setup can't be counted as
    // selections.
    AttachFakeModel(*sub);
    return sub;
  }
  std::string Current(TMacroBlock* sub) {
    TConfig* config = sub->CurrentLayerConfig();
    return config ? config->Name.GetUtf8() : "-";
  }
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TModelScript script;
  std::map<std::string, int32_t> selections;
  // Declared last and so destroyed first, while the services, the gate and the script its blocks
  // may need still exist.
  TMacroBlock root{nullptr, "R", true};
};

TEST(LayerConfigSelection, UnknownNameChangesNothing) {
  TLinkedTree t;
  t.Add(nullptr, "R", 0, {"Main", "Night"});
  // An unknown name must be refused before anything is switched, so neither the index nor the
  // count moves.
  EXPECT_FALSE(t.root.SelectLayerConfigByName("Dawn"));
  EXPECT_EQ(t.root.CurrentConfig, 0);
  EXPECT_TRUE(t.selections.empty());
  EXPECT_TRUE(t.root.SelectLayerConfigByName("Night"));
  EXPECT_EQ(t.root.CurrentConfig, 1);
  EXPECT_EQ(t.selections["R"], 1);
}

TEST(LayerConfigSelection, SelectionClimbsLinksAndSpreadsToFollowersOnce) {
  TLinkedTree t;
  TMacroBlock* r = t.Add(nullptr, "R", 0, {"Main", "Night"});
  // A chain linked upward (its levels also follow their parents, so a level
  // asked again by the child it came from would show up twice).
  TMacroBlock* a = t.Add(r, "A", kLinkedUp | kFollows, {"Main", "Night"});
  TMacroBlock* b = t.Add(a, "B", kLinkedUp | kFollows, {"Main", "Night"});
  TMacroBlock* c = t.Add(b, "C", kLinkedUp, {"Main", "Night"});
  // Followers at several levels; F lacks the name, its follower G has it.
  TMacroBlock* f = t.Add(r, "F", kFollows, {"Main", "Other"});
  TMacroBlock* g = t.Add(f, "G", kFollows, {"Main", "Night"});
  TMacroBlock* d = t.Add(a, "D", kFollows, {"Main", "Night"});
  // Neither linked nor following: left alone.
  TMacroBlock* lone = t.Add(b, "Lone", 0, {"Main", "Night"});
  // Puts F on a configuration that differs from both the start and the name passed, so being reset
  // or switched would show. This direct switch isn't counted either, as F is missing from the
  // expected map.
  f->SwitchLayerConfig(1);

  // Selecting and passing on are two steps: this switches C itself, and the next call carries the
  // choice to the others.
  ASSERT_TRUE(c->SelectLayerConfigByName("Night"));
  // The way up runs from C through B and A to R, and from there the name spreads down to the
  // followers. F can't take "Night" but still lets it through to G, and D gets it from A.
  c->PropagateLayerConfig(false, nullptr, nullptr);

  for (TMacroBlock* s : {r, a, b, c, g, d}) EXPECT_EQ(t.Current(s), "Night") << s->NameUtf8();
  EXPECT_EQ(t.Current(f), "Other");
  EXPECT_EQ(t.Current(lone), "Main");
  const std::map<std::string, int32_t> once = {{"R", 1}, {"A", 1}, {"B", 1}, {"C", 1},
                                               {"D", 1}, {"G", 1}};
  // Comparing the whole map catches a subsystem told twice as well as one that should not have
  // been told.
  EXPECT_EQ(t.selections, once);
}

TEST(LayerConfigSelection, NothingPassesWithoutACurrentConfiguration) {
  TLinkedTree t;
  TMacroBlock* r = t.Add(nullptr, "R", 0, {"Main", "Night"});
  TMacroBlock* a = t.Add(r, "A", kFollows, {"Main", "Night"});
  // Just 0 and 1 exist here, so there is no current configuration whose name could be passed to A.
  r->CurrentConfig = 5;  // out of range
  r->PropagateLayerConfig(false, nullptr, nullptr);
  EXPECT_EQ(t.Current(a), "Main");
  EXPECT_TRUE(t.selections.empty());
}

TEST(ClassFilterPassing, FiltersReachLinkedParentsAndFollowers) {
  TLinkedTree t;
  TMacroBlock* r = t.Add(nullptr, "R", 0, {"Main"});
  TMacroBlock* a = t.Add(r, "A", kLinkedUp, {"Main"});
  TMacroBlock* b = t.Add(a, "B", kLinkedUp | kFollows, {"Main"});
  TMacroBlock* f = t.Add(r, "F", kFollows, {"Main"});
  TMacroBlock* lone = t.Add(r, "Lone", 0, {"Main"});
  // Marked valid beforehand, so that a dropped cache can be told from one that was never filled.
  for (TMacroBlock* s : {r, a, b, f, lone}) {
    s->ClassViewCache.Valid = true;
    s->FilterCheck.Valid = true;
  }
  b->FilterStates.Active = StatesOfFilterIds({4, 7});
  b->FilterStates.Inactive = StatesOfFilterIds({2});
  // B hands its filters up through A to R, and F receives them on the way down as a follower. B
  // already has them but must still drop its own caches.
  b->PropagateFilters(false, nullptr, nullptr);
  for (TMacroBlock* s : {r, a, b, f}) {
    EXPECT_EQ(FilterIdsOfStates(s->FilterStates.Active), (std::vector<int32_t>{4, 7}))
        << s->NameUtf8();
    EXPECT_EQ(FilterIdsOfStates(s->FilterStates.Inactive), std::vector<int32_t>{2})
        << s->NameUtf8();
    EXPECT_FALSE(s->ClassViewCache.Valid) << s->NameUtf8();
    EXPECT_FALSE(s->FilterCheck.Valid) << s->NameUtf8();
  }
  // Lone has neither link bit, so its filters stay empty and its cache is left valid.
  EXPECT_TRUE(lone->FilterStates.Empty());
  EXPECT_TRUE(lone->ClassViewCache.Valid);
  // Copying from itself or from nothing keeps the filters.
  a->CopyFilters(nullptr);
  a->CopyFilters(a);
  // Still the two ids 4 and 7: a copy from itself must not clear the source before reading it.
  EXPECT_EQ(a->FilterStates.Active.Count(), 2);
}

TEST(ClassVisibility, RefreshResetsEveryCacheOfTheTree) {
  // Overrides just the refresh of the layer window and counts it; the object installs itself for
  // as long as it lives.
  struct TLayerWindow : TSubsystemEditorHooks {
    TInstallScope<TSubsystemEditorHooks*> installed_{InstallSubsystemEditorHooks, this};
    void RefreshLayerWindow() override { ++Refreshes; }
    int Refreshes = 0;
  } window;
  TMacroBlock root(nullptr, "R", false);
  auto* a = new TMacroBlock(&root, "A", false);
  auto* b = new TMacroBlock(a, "B", false);
  for (TMacroBlock* s : {&root, a, b}) {
    s->ClassViewCache.Valid = true;
    s->FilterCheck.Remember(StatesOfFilterIds({1}));
  }
  // With false the reset stays with A, so B below it keeps its cache.
  a->ResetCachedVisibility(false);
  EXPECT_FALSE(a->ClassViewCache.Valid);
  EXPECT_TRUE(b->ClassViewCache.Valid);
  RefreshClassVisibility(&root);
  // The window is refreshed once for the whole tree, not once for each of the three subsystems.
  EXPECT_EQ(window.Refreshes, 1);
  for (TMacroBlock* s : {&root, a, b}) {
    EXPECT_FALSE(s->ClassViewCache.Valid);
    EXPECT_FALSE(s->FilterCheck.Valid);
  }
}

// Adds a switch for the filters to the shared fake, which already has one for the classes.
class TClassFilterServices : public TFakeSchemeProgramServices {
 public:
  bool ClassFiltersOn() override { return FiltersOn; }
  bool FiltersOn = false;
};

TEST(ClassVisibility, BlocksAndConnectionsByClassesAndFilters) {
  struct Case {
    bool classesOn, allClasses, passesClasses, filtersOn, hasFilters, passesFilters, visible;
  };
  // An object shows when it passes both tests. The class test passes if classes are off, the
  // configuration shows all classes or the object's class flag is set; the filter test if filters
  // are off, the subsystem has none or the filter flag is set. In the last row the filters pass,
  // but the class test fails, so the object is hidden.
  const Case cases[] = {
      // Object classes off: visible whatever the cached flags say.
      {false, false, false, false, false, false, true},
      {true, true, false, false, false, false, true},
      {true, false, true, false, false, false, true},
      {true, false, false, false, false, false, false},
      // Filters count only when on and the subsystem has some.
      {false, false, false, true, false, false, true},
      {false, false, false, true, true, false, false},
      {false, false, false, true, true, true, true},
      {true, false, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    TClassFilterServices program;
    program.ClassesOn = c.classesOn;
    program.FiltersOn = c.filtersOn;
    TMacroBlock sub(nullptr, "S", false);
    TConfig* config = sub.CurrentLayerConfig();
    config->AllClasses = c.allClasses;
    // One active filter is enough for the subsystem to count as having filters.
    if (c.hasFilters) sub.FilterStates.Active = StatesOfFilterIds({1});
    auto* block = new TRecordingBlock(&sub, "B", nullptr);
    auto* conn = new TRecordingConnection(&sub);
    // The flags are set by hand in place of a computed result. Blocks keep them in Options and
    // connections in Flags, with different bits, so both are set for each case.
    if (c.passesClasses) {
      block->Options |= boClassVisible;
      conn->Flags |= 0x10;
    }
    if (c.passesFilters) {
      block->Options |= boFilterVisible;
      conn->Flags |= 0x400;
    }
    EXPECT_EQ(sub.BlockShownByConfig(config, block), c.visible)
        << c.classesOn << c.allClasses << c.passesClasses << c.filtersOn << c.hasFilters
        << c.passesFilters;
    // Connections must follow the same rule as blocks, read from their own flags.
    EXPECT_EQ(sub.ConnShownByConfig(config, conn), c.visible);
  }
}

}  // namespace
