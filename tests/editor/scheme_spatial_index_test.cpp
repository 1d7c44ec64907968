#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_user_text.h"
#include "editor/scheme_spatial_index.h"
#include "editor_test_scheme.h"

namespace {

class SchemeSpatialIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 4000, 4000);
    // A 10 x 10 field of blocks 100 units apart, and one line along the top.
    for (int32_t row = 0; row < 10; ++row)
      for (int32_t col = 0; col < 10; ++col)
        AddEditorTestBlock(root_, "B" + std::to_string(row * 10 + col), col * 100, row * 100);
    line_ = AddEditorTestLine(root_, {{0, 50}, {950, 50}});
  }
  void TearDown() override { delete root_; }

  std::vector<std::string> BlockNames(const TERect& area, double zoom = 1.0) {
    TDrawSubset subset;
    index_.Query(root_, zoom, false, area, subset);
    std::vector<std::string> names;
    for (TBlock* b : subset.Blocks) names.push_back(b->NameUtf8());
    lastConnections_ = subset.Connections;
    return names;
  }

  TMacroBlock* root_ = nullptr;
  TPlainConnection* line_ = nullptr;
  TSchemeSpatialIndex index_;
  std::vector<TConnection*> lastConnections_;
};

TEST_F(SchemeSpatialIndexTest, AnAreaGivesTheObjectsMeetingItInListOrder) {
  const struct {
    TERect area;
    std::vector<std::string> blocks;
    bool line;
  } cases[] = {
      {TERect(95, 95, 20, 20), {"B11"}, false},
      {TERect(190, 290, 130, 20), {"B32", "B33"}, false},
      {TERect(550, 45, 10, 10), {}, true},       // the line runs at y 50
      {TERect(5000, 5000, 10, 10), {}, false},    // outside everything
      {TERect(915, 915, 5, 5), {"B99"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlockNames(c.area), c.blocks) << c.area.Left << "," << c.area.Top;
    EXPECT_EQ(lastConnections_.size(), c.line ? 1u : 0u) << c.area.Left << "," << c.area.Top;
  }
  // The whole field, in list order.
  const auto all = BlockNames(TERect(-10, -10, 2000, 2000));
  ASSERT_EQ(all.size(), 100u);
  EXPECT_EQ(all.front(), "B0");
  EXPECT_EQ(all[57], "B57");
  EXPECT_EQ(index_.BuildCount(), 1);  // asked seven times, built once
}

TEST_F(SchemeSpatialIndexTest, TheZoomScalesTheRectangles) {
  EXPECT_EQ(BlockNames(TERect(455, 455, 5, 5), 0.5), std::vector<std::string>{"B99"});
  EXPECT_TRUE(BlockNames(TERect(1900, 1900, 20, 20), 0.5).empty());
  EXPECT_EQ(BlockNames(TERect(1820, 1820, 10, 10), 2.0), std::vector<std::string>{"B99"});
}

TEST_F(SchemeSpatialIndexTest, MovedAddedAndDeletedObjectsAreFoundWhereTheyAreNow) {
  const TERect oldPlace(105, 105, 5, 5), newPlace(2005, 2005, 5, 5);
  ASSERT_EQ(BlockNames(oldPlace), std::vector<std::string>{"B11"});
  TBlock* b11 = root_->FindBlockByName("B11");
  b11->SetPos(2000, 2000);
  EXPECT_TRUE(BlockNames(oldPlace).empty());
  EXPECT_EQ(BlockNames(newPlace), std::vector<std::string>{"B11"});

  b11->Moved(-1000, 0, 0, 0);
  EXPECT_EQ(BlockNames(TERect(1005, 2005, 5, 5)), std::vector<std::string>{"B11"});

  AddEditorTestBlock(root_, "New", 3000, 3000);
  EXPECT_EQ(BlockNames(TERect(3005, 3005, 5, 5)), std::vector<std::string>{"New"});

  delete root_->FindBlockByName("B22");
  delete line_;
  EXPECT_TRUE(BlockNames(TERect(205, 205, 5, 5)).empty());
  EXPECT_TRUE(BlockNames(TERect(550, 45, 10, 10)).empty());
  EXPECT_TRUE(lastConnections_.empty());
}

TEST_F(SchemeSpatialIndexTest, UnannouncedChangesTakeEffectAfterMarkStale) {
  ASSERT_EQ(BlockNames(TERect(650, 45, 10, 10)).size(), 0u);
  ASSERT_EQ(lastConnections_.size(), 1u);
  // A point of the line moved by a path the scheme does not announce.
  static_cast<TConnInternalPoint*>(line_->Points[1].get())->X = 450;
  index_.MarkStale();
  BlockNames(TERect(650, 45, 10, 10));
  EXPECT_TRUE(lastConnections_.empty());
  const int32_t builds = index_.BuildCount();
  BlockNames(TERect(350, 45, 10, 10));
  EXPECT_EQ(lastConnections_.size(), 1u);
  EXPECT_EQ(index_.BuildCount(), builds);
}


// Edits the scheme announces (moves, objects joining and leaving, places
// taken in the lists) are taken in without a build, and the index then
// answers as one built afresh: the same rectangles in list order and the
// same objects, in drawing order, for every part of the field. Many places
// taken between the same two neighbours use up the room between their
// keys: the index is built anew and still answers the same.
TEST_F(SchemeSpatialIndexTest, AnnouncedEditsLeaveTheIndexAsAFreshBuild) {
  TPlainConnection* second = AddEditorTestLine(root_, {{0, 250}, {950, 250}});
  const auto block = [this](const char* name) { return root_->FindBlockByName(name); };
  // A connection from B44 to B46 whose ends follow the blocks.
  auto* bound = new TPlainConnection(root_);
  for (const char* name : {"B44", "B46"}) {
    auto end = std::make_unique<TConnBlockPoint>(0, 10, name, "x");
    end->BindToBlock(block(name));
    bound->Points.push_back(std::move(end));
  }
  bound->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  const struct {
    const char* edit;
    std::function<void()> change;
    bool built;  // the index is built anew
  } edits[] = {
      {"a block set elsewhere", [&] { block("B11")->SetPos(2000, 2000); }, false},
      {"a block moved by", [&] { block("B12")->Moved(0, 35, 0, 0); }, false},
      {"a block with a connection's end moved", [&] { block("B44")->Moved(30, 200, 0, 0); }, false},
      {"the same block moved three times, taken in each time",
       [&] {
         for (int32_t i = 0; i < 3; ++i) {
           block("B44")->Moved(-20, 0, 0, 0);
           block("B46")->SetPos(700 + 10 * i, 900);
           index_.Update(root_, 1.0, false);
         }
       },
       false},
      {"a block to the list's front", [&] { block("B55")->PlaceAfter(nullptr); }, false},
      {"the first block after the last", [&] { block("B55")->PlaceAfter(root_->LastChild); }, false},
      {"a connection to the front", [&] { second->PlaceAfter(nullptr); }, false},
      {"a block deleted", [&] { delete block("B22"); }, false},
      {"a connection deleted and one added",
       [&] {
         delete line_;
         line_ = AddEditorTestLine(root_, {{100, 900}, {900, 120}});
       },
       false},
      {"blocks deleted and added", [&] {
         delete block("B33");
         delete block("B34");
         AddEditorTestBlock(root_, "N1", 1500, 100);
         AddEditorTestBlock(root_, "N2", 1600, 100)->PlaceAfter(block("B0"));
       },
       false},
      {"forty blocks placed one by one between the same two",
       [&] {
         for (int32_t i = 0; i < 40; ++i) {
           AddEditorTestBlock(root_, "M" + std::to_string(i), 40 * i, 1200)->PlaceAfter(block("B1"));
           index_.Update(root_, 1.0, false);  // each taken in alone
         }
       },
       true},
  };
  // Each edit is taken in by the index that took in every edit before it,
  // and by one built just before the edit (the first notices after a
  // build, as after opening a scheme).
  TSchemeSpatialIndex justBuilt;
  const auto answersAsFresh = [this](TSchemeSpatialIndex& index) {
    TSchemeSpatialIndex fresh;
    fresh.Update(root_, 1.0, false);
    std::vector<TERect> kept, built;
    ASSERT_TRUE(index.BuiltRects(root_, 1.0, kept));
    ASSERT_TRUE(fresh.BuiltRects(root_, 1.0, built));
    ASSERT_EQ(kept.size(), built.size());
    for (size_t i = 0; i < kept.size(); ++i)
      EXPECT_TRUE(kept[i].Left == built[i].Left && kept[i].Top == built[i].Top &&
                  kept[i].Width == built[i].Width && kept[i].Height == built[i].Height)
          << i;
    for (int32_t y = -100; y < 2200; y += 150)
      for (int32_t x = -100; x < 2200; x += 150) {
        TDrawSubset a, b;
        index.Query(root_, 1.0, false, TERect(x, y, 200, 200), a);
        fresh.Query(root_, 1.0, false, TERect(x, y, 200, 200), b);
        EXPECT_EQ(a.Blocks, b.Blocks) << x << "," << y;
        EXPECT_EQ(a.Connections, b.Connections) << x << "," << y;
      }
  };
  BlockNames(TERect(0, 0, 10, 10));
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit);
    const int32_t builds = index_.BuildCount();
    justBuilt.MarkStale();
    justBuilt.Update(root_, 1.0, false);
    const int32_t justBuilds = justBuilt.BuildCount();
    e.change();
    index_.Update(root_, 1.0, false);
    justBuilt.Update(root_, 1.0, false);
    EXPECT_EQ(index_.BuildCount() != builds, e.built);
    EXPECT_EQ(justBuilt.BuildCount(), justBuilds);
    {
      SCOPED_TRACE("every edit taken in");
      answersAsFresh(index_);
    }
    {
      SCOPED_TRACE("the edit first after a build");
      answersAsFresh(justBuilt);
    }
  }
}


// A press tries only the connections and blocks the index finds near the
// point, and finds what a walk over every object finds, at every point of
// the field: beside thin lines, a line of a wide pen, a line whose text label
// lies far from it, a line with a point off its segments, and a selected
// line whose points are handles.
TEST_F(SchemeSpatialIndexTest, APressTriesTheConnectionsNearItAndFindsWhatAWalkFinds) {
  TPlainConnection* wide = AddEditorTestLine(root_, {{120, 420}, {880, 420}});
  wide->Style.Pen.Width = 60;
  TPlainConnection* labelled = AddEditorTestLine(root_, {{120, 620}, {300, 620}});
  labelled->Label = std::make_unique<TConnUserText>();
  labelled->Label->SetText("a text far from its line");
  labelled->Label->AnchorX = 700;
  labelled->Label->AnchorY = 880;
  labelled->Flags |= cfLabelShown;
  TPlainConnection* offLine = AddEditorTestLine(root_, {{500, 720}, {900, 720}});
  offLine->Points.push_back(std::make_unique<TConnInternalPoint>(150, 960));
  TPlainConnection* selected = AddEditorTestLine(root_, {{40, 150}, {40, 850}, {950, 850}});
  selected->SetSelected(1);
  root_->FindBlockByName("B55")->SetSelected(1);
  int32_t tried = 0, total = 0;
  // Without the block names and with them (a selected block's name is a
  // handle, tried before everything else).
  for (const bool names : {false, true}) {
    SCOPED_TRACE(names ? "names shown" : "no names");
    if (names) root_->EditorFlags |= efBlockNames;
    for (int32_t y = 0; y < 1000; y += 5)
      for (int32_t x = 0; x < 1000; x += 5) {
        std::vector<TConnection*> near;
        std::vector<TBlock*> blocks;
        index_.ConnectionsNear(root_, 1.0, false, x, y, near, &blocks);
        EXPECT_LE(blocks.size(), 2u) << x << "," << y;
        if (!names) {
          tried += static_cast<int32_t>(near.size());
          ++total;
        }
        const TSchemeHit walked = root_->HitTest(x, y, 0, 0, false, false);
        const TSchemeHit found = root_->HitTest(x, y, 0, 0, false, false, &near, &blocks);
        ASSERT_TRUE(walked.Block == found.Block && walked.Connection == found.Connection &&
                    walked.Handle == found.Handle)
            << x << "," << y;
      }
  }
  // Far fewer tries than connections at every point: the wide, the
  // labelled and the one with a point off its lines are tried everywhere.
  EXPECT_LT(tried, total * 4);
}

}  // namespace
