/*
 * Checks how a subsystem keeps its layers and layer configurations, and how these steer drawing,
 * hit tests and selection. A configuration holds two parallel lists, the layer ids from the
 * topmost down and one mark for each, which the order checks compare as one short text. The first
 * tests build small subsystems and edit them directly, while two table-driven suites run layer
 * moves and class toggles from a fresh state per row. The drawing tests share a fixture with one
 * editable, one locked and one hidden layer, whose blocks write their draw calls to a common log.
 */
#include <gtest/gtest.h>

#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// Writes each layer id followed by its mark character, topmost layer first: '*' is shown and
// editable, '+' locked, '-' hidden. Order {3, 2, 1} with layer 1 locked gives "3*2*1+". Marks is
// read at the positions of Order, so it must be at least as long.
std::string OrderText(const TConfig& config) {
  std::string text;
  for (size_t i = 0; i < config.Order.size(); ++i) {
    text += std::to_string(config.Order[i]);
    text += static_cast<char>(config.Marks[i]);
  }
  return text;
}

// The false passed to the constructor is what creates the first layer and configuration; tests
// that pass true start with neither.
TEST(SubsystemLayersTest, NewSubsystemHasOneLayerAndOneConfiguration) {
  TMacroBlock sub(nullptr, "root", false);
  ASSERT_EQ(sub.Layers.size(), 1u);
  EXPECT_EQ(sub.Layers[0]->Name.GetUtf8(), "Слой 1");
  EXPECT_EQ(sub.Layers[0]->Id, 1);
  ASSERT_EQ(sub.LayerConfigs.size(), 1u);
  EXPECT_EQ(sub.CurrentConfig, 0);
  EXPECT_EQ(sub.LayerConfigs[0]->Name.GetUtf8(), "Основная");
  EXPECT_EQ(OrderText(*sub.LayerConfigs[0]), "1*");
  EXPECT_EQ(sub.DefaultLayerId(), 1);
  EXPECT_TRUE(sub.IsLayerEditable(1));
  // What the layer choosers read.
  const TSubsystemLayers& view = sub;
  EXPECT_EQ(view.LayerCount(), 1);
  EXPECT_TRUE(view.HasCurrentConfiguration());
  EXPECT_EQ(view.ConfigLayerState(0), '*');
  QString name;
  EXPECT_TRUE(view.FindLayerName(1, &name));
  EXPECT_EQ(name, QStringLiteral("Слой 1"));
  EXPECT_FALSE(view.FindLayerName(2, &name));
}

// A new layer goes in at position 0 with a '*' mark, in the configurations that are not current as
// well.
TEST(SubsystemLayersTest, AddedLayerGoesOnTopOfEveryConfiguration) {
  TMacroBlock sub(nullptr, "root", false);
  sub.AddLayer("L2", false, 0);
  sub.AddLayerConfig("Second", -1);
  // Position 1 is layer 1 in the order 2, 1. The mark has to move along when layer 3 pushes layer
  // 1 to position 2, hence "3*2*1+".
  sub.LayerConfigs[1]->Marks[1] = lmLocked;
  EXPECT_EQ(sub.AddLayer("L3", false, 0), 3);
  EXPECT_EQ(OrderText(*sub.LayerConfigs[0]), "3*2*1*");
  EXPECT_EQ(OrderText(*sub.LayerConfigs[1]), "3*2*1+");
  // With true the caller's id is taken as given. The next free id then follows the highest one, 10
  // + 1 = 11, and not the number of layers.
  EXPECT_EQ(sub.AddLayer("Given", true, 10), 10);
  EXPECT_EQ(sub.AddLayer("Next", false, 0), 11);
}

TEST(SubsystemLayersTest, NewConfigurationListsNewestLayerFirst) {
  TMacroBlock sub(nullptr, "root", true);
  sub.AddLayer("L1", false, 0);
  sub.AddLayer("L2", false, 0);
  sub.AddLayer("L3", false, 0);
  // -1 names no configuration to copy from, so the order is built from the layer list, newest
  // first, and the topmost layer becomes the current one.
  TConfig* config = sub.AddLayerConfig("View", -1);
  EXPECT_EQ(OrderText(*config), "3*2*1*");
  EXPECT_EQ(config->CurrentLayer, 3);
  EXPECT_EQ(sub.CurrentLayerConfig(), config);
  // A copy takes order, marks and current layer, not the name or classes.
  config->Marks[0] = lmHidden;
  config->CurrentLayer = 2;
  config->AllClasses = false;
  // 0 is the index of the configuration to copy. The hidden mark of layer 3 and current layer 2
  // come across, while AllClasses starts at true again.
  TConfig* copy = sub.AddLayerConfig("Copy", 0);
  EXPECT_EQ(OrderText(*copy), "3-2*1*");
  EXPECT_EQ(copy->CurrentLayer, 2);
  EXPECT_TRUE(copy->AllClasses);
  // Adding a configuration also makes it the current one.
  EXPECT_EQ(sub.CurrentConfig, 1);
}

TEST(SubsystemLayersTest, DeletingLayers) {
  TMacroBlock sub(nullptr, "root", false);
  sub.AddLayer("L2", false, 0);
  sub.AddLayer("L3", false, 0);
  TConfig* config = sub.CurrentLayerConfig();
  // The current layer is the one about to go, so the deletion has to pick another: layer 2 takes
  // over.
  config->CurrentLayer = 3;
  sub.DeleteLayer(3);
  EXPECT_EQ(OrderText(*config), "2*1*");
  EXPECT_EQ(config->CurrentLayer, 2);
  sub.DeleteLayer(99);  // no such layer
  EXPECT_EQ(sub.Layers.size(), 2u);
  sub.DeleteLayer(2);
  sub.DeleteLayer(1);
  EXPECT_TRUE(config->Order.empty());
  EXPECT_TRUE(config->Marks.empty());
  // No layer is left to move to, so the current layer keeps its last value and may name a layer
  // that is gone.
  EXPECT_EQ(config->CurrentLayer, 1);  // unchanged
}

TEST(SubsystemLayersTest, DefaultLayerAndUnknownLayers) {
  TMacroBlock sub(nullptr, "root", true);
  // 0 is the answer for a subsystem without layers.
  EXPECT_EQ(sub.DefaultLayerId(), 0);
  sub.AddLayer("L4", true, 4);
  sub.AddLayer("L5", true, 5);
  EXPECT_EQ(sub.DefaultLayerId(), 4);  // no configuration: the first layer
  // The parent passed to the constructor is enough to link a block into the subsystem; there is no
  // separate add call.
  auto* b = new TBlock(&sub, "B");
  b->LayerId = 9;
  auto* kept = new TBlock(&sub, "K");
  kept->LayerId = 5;
  // Layer 9 is not among the subsystem's layers 4 and 5, so its block moves to the given layer 4.
  // A block on an existing layer stays where it is.
  sub.FixUnknownLayers(4);
  EXPECT_EQ(b->LayerId, 4);
  EXPECT_EQ(kept->LayerId, 5);
  EXPECT_FALSE(sub.IsLayerEditable(4));  // no current configuration
}

// One move with its expected return value and resulting order. The moves are lambdas without
// captures, which is what lets them convert to a plain function pointer.
struct TMoveCase {
  const char* name;
  bool (*move)(TMacroBlock&);
  bool result;
  const char* order;
};

class LayerMoveTest : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(LayerMoveTest, MovesWithinTheOrder) {
  const TMoveCase& c = GetParam();
  TMacroBlock sub(nullptr, "root", true);
  for (int i = 0; i < 4; ++i) sub.AddLayer("L", false, 0);
  sub.AddLayerConfig("C", -1);  // 4 3 2 1
  // Position 2 holds layer 2. Its '+' shows in the expected texts whether marks travel with their
  // layers or stay at their positions.
  sub.CurrentLayerConfig()->Marks[2] = lmLocked;
  EXPECT_EQ(c.move(sub), c.result) << c.name;
  // The order is compared for refused moves too: a false result must leave it untouched.
  EXPECT_EQ(OrderText(*sub.CurrentLayerConfig()), c.order) << c.name;
}

// The first argument picks the configuration, with -1 for the current one; the others are layer
// ids. MoveLayerRange instead takes three positions: first, last and target. From 4 3 2 1, moving
// 0..1 to 3 gives 2 1 4 3, with the moved group ending at position 3, and moving 2..3 to 0 gives
// the same. A target inside the range changes nothing but counts as success, while a first
// position behind the last is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMoveTest,
    ::testing::Values(
        TMoveCase{"top", [](TMacroBlock& s) { return s.MoveLayerToTop(-1, 2); }, true, "2+4*3*1*"},
        TMoveCase{"bottom", [](TMacroBlock& s) { return s.MoveLayerToBottom(0, 4); }, true,
                  "3*2+1*4*"},
        TMoveCase{"before", [](TMacroBlock& s) { return s.MoveLayerBefore(-1, 1, 3); }, true,
                  "4*1*3*2+"},
        TMoveCase{"after", [](TMacroBlock& s) { return s.MoveLayerAfter(-1, 4, 2); }, true,
                  "3*2+4*1*"},
        TMoveCase{"before itself", [](TMacroBlock& s) { return s.MoveLayerBefore(-1, 2, 2); },
                  true, "4*3*2+1*"},
        TMoveCase{"unknown layer", [](TMacroBlock& s) { return s.MoveLayerToTop(-1, 7); }, false,
                  "4*3*2+1*"},
        TMoveCase{"unknown other", [](TMacroBlock& s) { return s.MoveLayerAfter(-1, 1, 7); },
                  false, "4*3*2+1*"},
        TMoveCase{"bad index", [](TMacroBlock& s) { return s.MoveLayerToTop(5, 1); }, false,
                  "4*3*2+1*"},
        TMoveCase{"range forward", [](TMacroBlock& s) { return s.MoveLayerRange(0, 1, 3); }, true,
                  "2+1*4*3*"},
        TMoveCase{"range back", [](TMacroBlock& s) { return s.MoveLayerRange(2, 3, 0); }, true,
                  "2+1*4*3*"},
        TMoveCase{"range inside", [](TMacroBlock& s) { return s.MoveLayerRange(1, 2, 2); }, true,
                  "4*3*2+1*"},
        TMoveCase{"range bad", [](TMacroBlock& s) { return s.MoveLayerRange(2, 1, 0); }, false,
                  "4*3*2+1*"}),
    [](const ::testing::TestParamInfo<TMoveCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "before
      // itself" becomes "before_itself". The names must also be unique within the suite.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// With "always remember changes" off, a fixed configuration comes back as
// it was stored once another configuration was current.
TEST(SubsystemLayersTest, FixedConfigurationForgetsEdits) {
  // The subsystem reads its settings from this object although it is never passed along, so it has
  // to live as long as the test uses them.
  TFakeSchemeProgramServices program;
  TMacroBlock sub(nullptr, "root", false);
  sub.AddLayer("L2", false, 0);
  TConfig* fixed = sub.LayerConfigs[0];
  fixed->Fixed = true;
  // Stores the current configuration's state, "2*1*", before the edit below. Storing after the
  // edit would make the hidden mark part of the kept state.
  sub.LoadLayerConfig(-1);
  EXPECT_TRUE(sub.LiveValid);
  fixed->Marks[0] = lmHidden;  // hide layer 2 while it is current
  // The new configuration becomes current, which is how the fixed one is left here.
  sub.AddLayerConfig("Other", -1);
  sub.SwitchLayerConfig(0);
  EXPECT_EQ(OrderText(*fixed), "2*1*");

  // With changes remembered, the same edit and the same round trip keep the hidden mark.
  program.RememberChanges = true;
  fixed->Marks[0] = lmHidden;
  sub.SwitchLayerConfig(1);
  sub.SwitchLayerConfig(0);
  EXPECT_EQ(OrderText(*fixed), "2-1*");
}

// Moving the current configuration keeps it current, so its stored state
// goes back into it and not into the configuration now at its old index.
TEST(SubsystemLayersTest, MovedCurrentConfigurationStaysCurrent) {
  TFakeSchemeProgramServices program;
  TMacroBlock sub(nullptr, "root", false);
  sub.AddLayer("L2", false, 0);
  TConfig* fixed = sub.LayerConfigs[0];
  TConfig* second = sub.AddLayerConfig("Second", -1);
  TConfig* third = sub.AddLayerConfig("Third", -1);
  fixed->Fixed = true;
  // The last added configuration was current. Switching to the fixed one stores its marks while
  // they are still "2*1*".
  sub.SwitchLayerConfig(0);
  fixed->Marks[1] = lmHidden;
  // The list becomes second, third, fixed, so the current index has to go from 0 to 2 along with
  // the fixed configuration.
  sub.MoveLayerConfig(0, 2);
  EXPECT_EQ(sub.CurrentLayerConfig(), fixed);
  // Index 0 is now the second configuration. Leaving the fixed one restores its marks, and the
  // other two must come through unchanged.
  sub.SwitchLayerConfig(0);
  EXPECT_EQ(OrderText(*fixed), "2*1*");
  EXPECT_EQ(OrderText(*third), "2*1*");
  EXPECT_EQ(OrderText(*second), "2*1*");
  // Moving another configuration across the current one shifts its index.
  sub.MoveLayerConfig(2, 0);
  EXPECT_EQ(sub.CurrentLayerConfig(), second);
  // A negative source index is ignored, whereas a target past the end means the last place: moving
  // 0 to 99 puts the fixed configuration at index 2.
  sub.MoveLayerConfig(-1, 0);
  sub.MoveLayerConfig(0, 99);
  EXPECT_EQ(sub.LayerConfigs[2], fixed);
  EXPECT_EQ(sub.CurrentLayerConfig(), second);
}

TEST(SubsystemLayersTest, DeletingConfigurations) {
  TMacroBlock sub(nullptr, "root", false);
  sub.AddLayerConfig("Second", -1);
  // Starts at a value the lookup never gives, so both results below must have been written by it:
  // the position when found, -1 when not.
  int32_t index = -5;
  EXPECT_EQ(sub.FindLayerConfigByName("Second", &index), sub.LayerConfigs[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(sub.FindLayerConfigByName("None", &index), nullptr);
  EXPECT_EQ(index, -1);
  // An index out of range deletes nothing.
  sub.DeleteLayerConfig(7);
  EXPECT_EQ(sub.LayerConfigs.size(), 2u);
  // Index 1 is the current configuration, since it was added last. Index 0 becomes current in its
  // place.
  sub.DeleteLayerConfig(1);
  EXPECT_EQ(sub.CurrentConfig, 0);
  sub.DeleteLayerConfig(0);
  EXPECT_EQ(sub.CurrentConfig, -1);  // none left: no current configuration
  // Without a configuration the default falls back to the first layer.
  EXPECT_EQ(sub.DefaultLayerId(), 1);
  EXPECT_FALSE(static_cast<const TSubsystemLayers&>(sub).HasCurrentConfiguration());
}

// Layers and configurations share one set of translation ids, so the 1 of a layer and the 2 of a
// configuration are both passed over. The counter moves on with each call even if the id handed
// out is not stored: 3, then 4.
TEST(SubsystemLayersTest, TranslationIdsSkipThoseInUse) {
  TMacroBlock sub(nullptr, "root", false);
  sub.Layers[0]->TransId = 1;
  sub.LayerConfigs[0]->TransId = 2;
  EXPECT_EQ(sub.NextLayerTransId(), 3);
  EXPECT_EQ(sub.NextLayerTransId(), 4);
  sub.LayerTransId = -1;  // 0xFFFFFFFF: wraps to 1, which is taken
  // 3 is free again here because neither earlier result was assigned to anything.
  EXPECT_EQ(sub.NextLayerTransId(), 3);
}

// The toggles to apply to a fresh configuration and the four class settings expected afterwards.
struct TClassToggleCase {
  const char* name;
  void (*toggle)(TConfig&);
  bool allClasses;
  bool noClassShown;
  std::vector<int32_t> shown;
  std::vector<int32_t> current;
};

// Copies the list in its own order, so the comparisons below check the order of the entries too.
std::vector<int32_t> Entries(const TObjectClassList& list) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < list.Count(); ++i) v.push_back(list.At(i));
  return v;
}

class ClassToggleTest : public ::testing::TestWithParam<TClassToggleCase> {};

// Three classes in the scheme.
TEST_P(ClassToggleTest, Toggles) {
  const TClassToggleCase& c = GetParam();
  TConfig config;
  c.toggle(config);
  EXPECT_EQ(config.AllClasses, c.allClasses) << c.name;
  EXPECT_EQ(config.NoClassShown, c.noClassShown) << c.name;
  EXPECT_EQ(Entries(config.ShownClasses), c.shown) << c.name;
  EXPECT_EQ(Entries(config.CurrentClasses), c.current) << c.name;
}

// Class index -2 stands for all classes and -1 for objects without a class; the second argument is
// the class count. Showing everything is kept as AllClasses with an empty list, so hiding class 1
// of three first has to spell the list out, giving {0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassToggleTest,
    ::testing::Values(
        TClassToggleCase{"hide one", [](TConfig& c) { c.ToggleShownClass(1, 3); }, false, true,
                         {0, 2}, {}},
        TClassToggleCase{"hide all then show all",
                         [](TConfig& c) {
                           // Hiding everything clears AllClasses and NoClassShown, and the second
                           // call brings both back.
                           c.ToggleShownClass(-2, 3);
                           c.ToggleShownClass(-2, 3);
                         },
                         true, true, {}, {}},
        TClassToggleCase{"hide classless", [](TConfig& c) { c.ToggleShownClass(-1, 3); }, false,
                         false, {0, 1, 2}, {0}},
        TClassToggleCase{"hide and show again",
                         [](TConfig& c) {
                           // Once the last missing class is shown again, the list collapses back
                           // into AllClasses and is empty.
                           c.ToggleShownClass(1, 3);
                           c.ToggleShownClass(1, 3);
                         },
                         true, true, {}, {}},
        TClassToggleCase{"current off one",
                         [](TConfig& c) {
                           // The first call makes all three classes current and the second takes 1
                           // out, leaving {0, 2}.
                           c.ToggleCurrentClass(-2, 3);
                           c.ToggleCurrentClass(1, 3);
                         },
                         true, true, {}, {0, 2}},
        TClassToggleCase{"current hidden class moves",
                         [](TConfig& c) {
                           // After the first two calls only classes 1 and 2 are shown, and hiding
                           // the classless objects has put a shown class into the current list. In
                           // the result, shown class 1 stands ahead of hidden class 0.
                           c.ToggleShownClass(0, 3);
                           c.ToggleShownClass(-1, 3);
                           c.ToggleCurrentClass(0, 3);
                           c.FixCurrentClasses();
                         },
                         false, false, {1, 2}, {1, 0}}),
    [](const ::testing::TestParamInfo<TClassToggleCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// ------------------------------------------------ drawing and hit tests

class LayerDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sub_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    sub_->AddLayer("L2", false, 0);
    sub_->AddLayer("L3", false, 0);  // order 3, 2, 1
    config_ = sub_->CurrentLayerConfig();
    // Marks go by position in the order 3, 2, 1 and not by layer id.
    config_->Marks[1] = lmLocked;   // layer 2
    config_->Marks[2] = lmHidden;   // layer 1
    top_ = Add("Top", 3);
    locked_ = Add("Locked", 2);
    hiddenLayer_ = Add("Gone", 1);
    under_ = Add("Under", 3);
  }
  // The later a block is added, the higher it lies within its layer, so the order of the calls in
  // SetUp matters to the hit tests.
  TRecordingBlock* Add(const std::string& name, int32_t layer) {
    auto* b = new TRecordingBlock(sub_.get(), name, &log_);
    b->LayerId = layer;
    return b;
  }
  // Declared before the subsystem and so destroyed after it, because the blocks hold a pointer to
  // this log.
  std::vector<std::string> log_;
  std::unique_ptr<TMacroBlock> sub_;
  // Points into sub_, like the block pointers below; the fixture does not delete them.
  TConfig* config_ = nullptr;
  TRecordingBlock* top_ = nullptr;
  TRecordingBlock* locked_ = nullptr;
  TRecordingBlock* hiddenLayer_ = nullptr;
  TRecordingBlock* under_ = nullptr;
};

TEST_F(LayerDrawingTest, DrawsBottomLayerFirstAndSkipsHiddenLayers) {
  top_->AsksSecondPass = true;
  under_->Options |= boHidden;
  std::vector<TDrawnEntry> drawn;
  // The count covers objects, not draw calls: Top is drawn twice and counted once.
  EXPECT_EQ(sub_->DrawObjects(nullptr, 0, 0, 1.0, false, &drawn), 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"draw Locked", "draw Top", "draw2 Top"}));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].Block, locked_);
  // A locked layer is drawn, but its objects are reported as not editable.
  EXPECT_FALSE(drawn[0].Editable);
  EXPECT_TRUE(drawn[1].Editable);

  log_.clear();
  sub_->EditorFlags |= efShowHiddenObjects;
  sub_->DrawObjects(nullptr, 0, 0, 1.0, false, nullptr);
  // Second passes wait until the first pass is through, so "draw2 Top" follows "draw Under". The
  // flag reveals hidden objects, not the hidden layer, so "Gone" stays out.
  EXPECT_EQ(log_, (std::vector<std::string>{"draw Locked", "draw Top", "draw Under", "draw2 Top"}));

  log_.clear();
  sub_->EditorFlags &= ~efShowHiddenObjects;
  under_->Options &= ~boHidden;
  under_->Options |= boHiddenByModel;
  sub_->DrawObjects(nullptr, 0, 0, 1.0, true, nullptr);  // hidden only while calculating
  EXPECT_EQ(log_, (std::vector<std::string>{"draw Locked", "draw Top", "draw2 Top"}));
  log_.clear();
  sub_->DrawObjects(nullptr, 0, 0, 1.0, false, nullptr);
  EXPECT_EQ(log_[2], "draw Under");
}

TEST_F(LayerDrawingTest, HitsTheTopmostEditableObject) {
  // All four overlap at (5, 5); the later child lies on top.
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Block, under_);
  under_->Options |= boHidden;
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Block, top_);
  top_->LayerId = 2;  // now on the locked layer
  // Locked and hidden layers take no hits, and the one object on an editable layer has its hidden
  // option set.
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Block, nullptr);
  // A selected block's name label wins over everything.
  top_->LayerId = 3;
  under_->Options &= ~boHidden;
  sub_->EditorFlags &= ~efBlockNames;
  top_->SetSelected(1);
  // The label spans 20 to 25 vertically, clear of the block itself, so a hit at (5, 22) can come
  // from the label alone.
  top_->NameRect = TERect{0, 20, 10, 5};
  under_->NameRect = TERect{0, 0, 10, 10};
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Block, under_);  // names hidden: no name hit
  TSchemeHit hit = sub_->HitTest(5, 22, 0, 0, false, false);
  EXPECT_EQ(hit.Block, nullptr);
  sub_->EditorFlags |= efBlockNames;
  hit = sub_->HitTest(5, 22, 0, 0, false, false);
  EXPECT_EQ(hit.Block, top_);
  // Handle tells a hit on the name label.
  EXPECT_TRUE(hit.Handle);
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Block, under_);
}

TEST_F(LayerDrawingTest, ConnectionsOfALayerAreHitBeforeItsBlocks) {
  auto* c = new TRecordingConnection(sub_.get());
  c->LayerId = 3;
  c->Rect = TERect{0, 0, 10, 10};
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, false).Connection, c);
  // The last argument leaves connections out, which brings the block beneath into reach.
  EXPECT_EQ(sub_->HitTest(5, 5, 0, 0, false, true).Block, under_);
}

TEST_F(LayerDrawingTest, ConnectionTargetsBusesFirstAndSkipsTheDrawnConnection) {
  auto* plain = new TRecordingConnection(sub_.get());
  auto* bus = new TRecordingConnection(sub_.get(), 2, "Bus");
  auto* drawing = new TRecordingConnection(sub_.get());
  for (TRecordingConnection* c : {plain, bus, drawing}) {
    c->LayerId = 3;
    c->Rect = TERect{0, 0, 10, 10};
  }
  // The bus wins although another connection was added after it.
  EXPECT_EQ(sub_->ConnectionAt(5, 5, false, drawing).Connection, bus);
  bus->LayerId = 2;  // a locked layer is no target
  // With the bus out of play, a block is preferred to a plain connection.
  EXPECT_EQ(sub_->ConnectionAt(5, 5, false, drawing).Block, under_);
  // The list holds blocks and not connections, so this hides the blocks and leaves the connections
  // on layer 3.
  for (TBlock* b = sub_->FirstChild; b; b = b->Next) b->LayerId = 1;
  EXPECT_EQ(sub_->ConnectionAt(5, 5, false, drawing).Connection, plain);
  EXPECT_EQ(sub_->ConnectionAt(5, 5, false, plain).Connection, drawing);
  // Nothing is excluded here, so the connection added last wins over the plain one.
  EXPECT_EQ(sub_->HitTestConnections(5, 5, false).Connection, drawing);
}

TEST_F(LayerDrawingTest, ObjectRectangles) {
  top_->Rect = TERect{0, 0, 10, 10};
  under_->Rect = TERect{100, 50, 10, 10};
  locked_->Rect = TERect{-20, 0, 5, 5};
  hiddenLayer_->Rect = TERect{0, 300, 5, 5};
  // Nothing is selected yet, and this rectangle covers selected objects.
  EXPECT_TRUE(sub_->ContentRect().IsEmpty());
  under_->SetSelected(1);
  const TERect content = sub_->ContentRect();
  EXPECT_EQ(content.Left, 100);
  EXPECT_EQ(content.Width, 10);
  const TERect all = sub_->AllObjectsRect();
  EXPECT_EQ(all.Left, -20);
  EXPECT_EQ(all.Top, 0);
  // From -20 to the right edge of Under at 110 makes 130; from 0 to the lower edge of the hidden
  // layer's block at 305 makes 305.
  EXPECT_EQ(all.Width, 130);
  EXPECT_EQ(all.Height, 305);
  const TERect visible = sub_->VisibleObjectsRect(false, false);
  EXPECT_EQ(visible.Left, -20);
  EXPECT_EQ(visible.Height, 60);  // the hidden layer does not count
  const TERect selected = sub_->VisibleObjectsRect(false, true);
  EXPECT_EQ(selected.Left, 100);
  // While calculating, the wish for selected objects is ignored.
  EXPECT_EQ(sub_->VisibleObjectsRect(true, true).Left, -20);  // calculating: all
}

TEST_F(LayerDrawingTest, SelectsInRectOnlyOnEditableLayers) {
  top_->Rect = TERect{0, 0, 10, 10};
  under_->Rect = TERect{50, 50, 10, 10};
  sub_->SelectInRect(TERect{-1, -1, 20, 20}, false);
  EXPECT_EQ(top_->Selected, 1);
  // 2 is what objects left out of the selection get: Under lies outside the rectangle, and the
  // other two are on layers that cannot be edited.
  EXPECT_EQ(under_->Selected, 2);
  EXPECT_EQ(locked_->Selected, 2);
  EXPECT_EQ(hiddenLayer_->Selected, 2);
}

TEST_F(LayerDrawingTest, ClassVisibility) {
  TFakeSchemeProgramServices program;
  program.ClassesOn = true;
  program.ClassCount = 2;
  // The class count must agree with the one the program services report.
  config_->ToggleShownClass(1, 2);  // shows class 0 and objects without class
  top_->Classes.Add(1);
  under_->Classes.Add(0);
  sub_->DrawObjects(nullptr, 0, 0, 1.0, false, nullptr);
  EXPECT_EQ(log_, (std::vector<std::string>{"draw Locked", "draw Under"}));
  // Drawing records the outcome of the class check in the block's options.
  EXPECT_FALSE(top_->Options & boClassVisible);
  log_.clear();
  config_->ToggleShownClass(-1, 2);  // objects without class hidden too
  sub_->DrawObjects(nullptr, 0, 0, 1.0, false, nullptr);
  // Locked carries no class and so drops out, while Under is still shown through class 0.
  EXPECT_EQ(log_, (std::vector<std::string>{"draw Under"}));
}

}  // namespace
