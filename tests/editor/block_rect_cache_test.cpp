// The rectangle cache of one drawing pass: hit tests of its entries,
// moving it, its room, and filling it from a subsystem's drawing.

#include "editor/block_rect_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// A block that draws a fixed rectangle at its origin, with an optional name
// label beside it.
class TBoxBlock : public TBlock {
 public:
  TBoxBlock(TMacroBlock* parent, const std::string& name, TERect box)
      : TBlock(parent, name), box_(box) {}
  // The scale and the last two parameters are ignored and nothing is painted; a drawing pass gets
  // only the rectangle back. The size stays as given and the corner is shifted by the origin: a
  // box (20, 20, 40, 40) drawn at origin (100, 0) is reported as (120, 20, 40, 40).
  bool CallDraw(QPainter*, int32_t originX, int32_t originY, double, bool, TDrawnEntry* entry,
                int32_t, int32_t) override {
    // The entry may be null, in which case the call reports nothing.
    if (entry) {
      entry->Rect = TERect(box_.Left + originX, box_.Top + originY, box_.Width, box_.Height);
      entry->PosX = box_.Left + originX;
      entry->PosY = box_.Top + originY;
    }
    return false;
  }

 private:
  TERect box_;
};

// The name rectangle is stored even when nameRect is false, so a case can pair a filled rectangle
// with a cleared valid flag.
TBlockRectItem ItemWith(TERect rect, bool nameRect, TERect name = TERect()) {
  TBlockRectItem item;
  item.Rect = rect;
  item.NameRectValid = nameRect;
  item.NameRect = name;
  return item;
}

}  // namespace

TEST(BlockRectCache, ItemHitTest) {
  struct TCase {
    const char* Name;
    TBlockRectItem Item;
    int32_t X, Y;
    bool Hit, InRect, InName;
  };
  // The box covers 10 to 30 in both directions with both ends included, so 30 hits and 31 misses.
  // The label starts at y 32, which puts the point (15, 35) in the label alone.
  const TERect box(10, 10, 20, 20);
  const TERect label(10, 32, 20, 8);
  // When a point lies in both rectangles the block's own one wins and the name flag stays false,
  // as the "inside both" row shows.
  const TCase cases[] = {
      {"inside", ItemWith(box, false), 15, 15, true, true, false},
      {"edge included", ItemWith(box, false), 30, 30, true, true, false},
      {"outside", ItemWith(box, false), 31, 15, false, false, false},
      {"empty rect, even at its origin", ItemWith(TERect(), false), 0, 0, false, false, false},
      {"name label only", ItemWith(box, true, label), 15, 35, true, false, true},
      {"inside both", ItemWith(box, true, TERect(10, 10, 40, 40)), 15, 15, true, true, false},
      {"label not valid", ItemWith(box, false, label), 15, 35, false, false, false},
  };
  for (const TCase& c : cases) {
    // Both flags start as true, so a miss passes only if the function clears them itself.
    bool inRect = true;
    bool inName = true;
    EXPECT_EQ(BlockRectItemHitTest(c.Item, c.X, c.Y, inRect, inName), c.Hit) << c.Name;
    EXPECT_EQ(inRect, c.InRect) << c.Name;
    EXPECT_EQ(inName, c.InName) << c.Name;
  }
}

class BlockRectCacheFill : public ::testing::Test {
 protected:
  // A covers 0 to 40 and B 20 to 60 in both directions, so they overlap from 20 to 40. The order
  // of creation is the order in which Fill records them.
  BlockRectCacheFill() {
    a = new TBoxBlock(&sub, "A", TERect(0, 0, 40, 40));
    b = new TBoxBlock(&sub, "B", TERect(20, 20, 40, 40));  // drawn later, on top of A
    conn = new TConnection(&sub);
    a->LayerId = b->LayerId = conn->LayerId = sub.DefaultLayerId();
  }
  TMacroBlock sub{nullptr, "S", false};
  TBoxBlock* a;
  TBoxBlock* b;
  TConnection* conn;
  // Members are destroyed in reverse order, so the cache, whose items point at the objects, goes
  // before the subsystem.
  TBlockRectCache cache;
};

TEST_F(BlockRectCacheFill, EntriesLieInDrawingOrderAndTheTopmostIsFoundFirst) {
  EXPECT_FALSE(cache.Allocated());
  cache.AllocateFor(&sub);
  EXPECT_TRUE(cache.Allocated());
  EXPECT_EQ(cache.Capacity(), 3);
  EXPECT_EQ(cache.Count(), 0);
  // The origin moves A to x 100 to 140 and B to x 120 to 160. The point (10, 10), inside A before
  // the shift, therefore finds nothing below.
  cache.Fill(&sub, nullptr, 100, 0, 1.0, true);
  ASSERT_EQ(cache.Count(), 3);
  EXPECT_EQ(cache.Item(0).Block, a);
  EXPECT_EQ(cache.Item(1).Block, b);
  EXPECT_EQ(cache.Item(2).Connection, conn);
  EXPECT_EQ(cache.Item(2).Block, nullptr);
  EXPECT_TRUE(cache.Item(2).Rect.IsEmpty());
  EXPECT_EQ(cache.BlockAt(130, 30, true), 1);  // both hold it: B lies on top
  EXPECT_EQ(cache.BlockAt(110, 10, true), 0);
  EXPECT_EQ(cache.BlockAt(10, 10, true), -1);
}

TEST_F(BlockRectCacheFill, OffsetMovesRectanglesAndOriginsButNoSize) {
  cache.AllocateFor(&sub);
  cache.Fill(&sub, nullptr, 0, 0, 1.0, true);
  cache.Offset(5, -3);
  const TBlockRectItem& item = cache.Item(1);
  EXPECT_EQ(item.Rect.Left, 25);
  EXPECT_EQ(item.Rect.Top, 17);
  EXPECT_EQ(item.Rect.Width, 40);
  EXPECT_EQ(item.Rect.Height, 40);
  EXPECT_EQ(item.PosX, 25);
  EXPECT_EQ(item.PosY, 17);
  EXPECT_TRUE(cache.Item(2).Rect.IsEmpty());
  // A now covers x 5 to 45 and y -3 to 37, so it holds this point as well; B is found because it
  // was drawn later.
  EXPECT_EQ(cache.BlockAt(25, 17, true), 1);
}

TEST_F(BlockRectCacheFill, RoomLimitsWhatIsRecorded) {
  cache.Allocate(0);
  cache.Fill(&sub, nullptr, 0, 0, 1.0, true);
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.BlockAt(10, 10, false), -1);

  // Objects beyond the room are drawn but not recorded.
  cache.Allocate(1);
  // The single place goes to the first object drawn, so B is missing although it lies on top.
  cache.Fill(&sub, nullptr, 0, 0, 1.0, true);
  ASSERT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.Item(0).Block, a);

  // Clear gives up the room along with the entries, unlike a fresh allocation, which has room but
  // no entries.
  cache.Clear();
  EXPECT_FALSE(cache.Allocated());
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.Capacity(), 0);
}
