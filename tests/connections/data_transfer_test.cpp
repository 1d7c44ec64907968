/*
 * Tests the transfer item, which holds the destinations of one source in sections, and the
 * comparers that decide whether a value counts as changed. An item is built in two passes of the
 * same calls: the first only counts, Allocate sizes the storage and turns the counts into start
 * positions, and the second fills it in. The counters carry the position from call to call, so
 * both passes must make the same additions in the same order.
 */
#include "connections/data_transfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "connections/double_compare.h"

namespace {

// Stand-ins: only their addresses matter to the item.
struct TTransferFakes {
  double values[8] = {};
  uint8_t flags[2] = {};
  TDataTransferArray followOn;
  TLinkDoubleCompare watched;
};

// One destination's additions, the same calls in both passes, as a point
// makes them.
void AddMixedDestinations(TDataTransferBlock& item, TTransferCounters& counters, bool fill,
                          TTransferFakes& f) {
  // An address to store and compare; no block stands there and the pointer is not followed.
  auto* block = reinterpret_cast<TBlock*>(&f.values[7]);
  item.AddDestBlock(counters, fill, block);
  // Set ahead of the typed and connector additions, which then take a watch slot each, even for a
  // null watcher.
  counters.Watched = true;
  item.AddFlag(counters, fill, &f.flags[0]);
  item.AddDirect(counters, fill, &f.values[0]);
  item.AddTyped(counters, fill, nullptr, &f.values[1], &f.watched);
  item.AddTyped(counters, fill, nullptr, &f.values[2], nullptr);
  item.AddConnectorCopy(counters, fill, nullptr, nullptr, &f.values[3], nullptr);
  item.AddBusCopy(counters, fill, nullptr, nullptr, &f.values[4]);
  item.AddPortStructCopy(counters, fill, nullptr, &f.values[5], nullptr, &f.values[6]);
  item.AddFollowOn(counters, fill, &f.followOn);
  // The same block a second time: it is not merged with the first, hence the block count of 2.
  item.AddDestBlock(counters, fill, block);
}

TEST(DataTransfer, CountingAndFillingPassesAdvanceAlike) {
  TTransferFakes f;
  TDataTransferBlock item;
  TTransferCounters counters;
  AddMixedDestinations(item, counters, false, f);
  // Kept as a copy because Allocate overwrites the counters.
  const TTransferCounters counted = counters;
  // Sections are counted in slots, not in entries: the two typed additions take 2 × 2 = 4, a
  // connector copy takes 3 and a port structure copy 4.
  EXPECT_EQ(counted.Section, (std::array<int32_t, kTransferSectionCount>{1, 4, 1, 3, 3, 4, 1}));
  EXPECT_EQ(counted.Blocks, 2);
  EXPECT_EQ(counted.TypedWatch, 2);
  EXPECT_EQ(counted.ConnectorWatch, 1);

  item.Allocate(counters);
  // Running sums of the counts: 0, 0 + 1 = 1, 1 + 4 = 5, 5 + 1 = 6, 6 + 3 = 9, 9 + 3 = 12, 12 + 4
  // = 16.
  const std::array<int32_t, kTransferSectionCount> starts{0, 1, 5, 6, 9, 12, 16};
  EXPECT_EQ(counters.Section, starts);
  EXPECT_EQ(counters.Blocks, 0);
  EXPECT_EQ(counters.TypedWatch, 0);

  AddMixedDestinations(item, counters, true, f);
  // If a section advanced further when filling than when counting, its entries would run into the
  // section after it.
  for (int32_t s = 0; s < kTransferSectionCount; ++s)
    EXPECT_EQ(counters.Section[s] - starts[s], counted.Section[s]) << "section " << s;
  EXPECT_EQ(counters.Blocks, counted.Blocks);
  EXPECT_EQ(counters.TypedWatch, counted.TypedWatch);
  EXPECT_EQ(counters.ConnectorWatch, counted.ConnectorWatch);

  EXPECT_EQ(item.EntryCount(tsTyped), 2);
  EXPECT_EQ(item.Entry(tsDirect, 0)[0], &f.values[0]);
  EXPECT_EQ(item.Entry(tsTyped, 1)[1], &f.values[2]);
  EXPECT_EQ(item.Entry(tsFlag, 0)[0], &f.flags[0]);
  EXPECT_EQ(item.Entry(tsConnector, 0)[2], &f.values[3]);
  EXPECT_EQ(item.Entry(tsBus, 0)[2], &f.values[4]);
  EXPECT_EQ(item.Entry(tsPortStruct, 0)[1], &f.values[5]);
  EXPECT_EQ(item.Entry(tsPortStruct, 0)[3], &f.values[6]);
  EXPECT_EQ(item.Entry(tsFollowOn, 0)[0], &f.followOn);
  ASSERT_NE(item.TypedWatchSlots(), nullptr);
  EXPECT_EQ(item.TypedWatchSlots()[0], &f.watched);
  // The watch slots run parallel to the typed entries, so the unwatched second one keeps its place
  // with a null.
  EXPECT_EQ(item.TypedWatchSlots()[1], nullptr);
  EXPECT_EQ(item.ConnectorWatchSlots()[0], nullptr);
  EXPECT_EQ(item.BlockCount(), 2);

  item.Clear();
  EXPECT_TRUE(item.IsEmpty());
  EXPECT_EQ(item.EntryCount(tsDirect), 0);
  EXPECT_EQ(item.BlockCount(), 0);
  EXPECT_EQ(item.TypedWatchSlots(), nullptr);
}

// The receiving blocks of an item, one or several, as the item is sized
// again and again (a single one lives in the item, more in an array).
TEST(DataTransfer, ReceiversSurviveEveryResizing) {
  TTransferFakes f;
  TDataTransferBlock item;
  // The counts change between one, several and none in both directions, so each form of storage
  // follows another that has to be given up first.
  for (int32_t count : {1, 3, 1, 0, 2, 5, 1}) {
    // Fresh for each size but shared by its two passes, since the filling pass goes on from the
    // positions Allocate left here.
    TTransferCounters counters;
    for (bool fill : {false, true}) {
      for (int32_t i = 0; i < count; ++i)
        item.AddDestBlock(counters, fill, reinterpret_cast<TBlock*>(&f.values[i]));
      item.AddDirect(counters, fill, &f.values[7]);
      if (!fill) item.Allocate(counters);
    }
    ASSERT_EQ(item.BlockCount(), count);
    for (int32_t i = 0; i < count; ++i)
      EXPECT_EQ(item.Blocks()[i], reinterpret_cast<TBlock*>(&f.values[i])) << count << " " << i;
    EXPECT_EQ(item.Entry(tsDirect, 0)[0], &f.values[7]);
  }
  item.Clear();
  EXPECT_EQ(item.BlockCount(), 0);
}

TEST(DataTransfer, UnwatchedItemsHaveNoWatchSlots) {
  TTransferFakes f;
  TDataTransferBlock item;
  TTransferCounters counters;
  for (bool fill : {false, true}) {
    // A watcher is given, but Watched was never set in the counters, so it is dropped and the
    // entry is stored without a slot.
    item.AddTyped(counters, fill, nullptr, &f.values[0], &f.watched);
    if (!fill) item.Allocate(counters);
  }
  EXPECT_EQ(item.TypedWatchSlots(), nullptr);
  EXPECT_EQ(item.Entry(tsTyped, 0)[1], &f.values[0]);

  TDataTransferArray array;
  array.Allocate(3);
  EXPECT_EQ(array.Count(), 3);
  EXPECT_TRUE(array.Item(2).IsEmpty());
  array.State = 1;
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.State, 2);
}

class TRecordingWatcher : public TLinkWatcher {
 public:
  explicit TRecordingWatcher(double tolerance) : tolerance_(tolerance) {}
  bool CompareValues(double oldValue, double newValue) override {
    // The flag is never reset: after one difference beyond the tolerance, later comparisons also
    // answer true. A difference equal to the tolerance is not a change.
    if (newValue - oldValue > tolerance_ || oldValue - newValue > tolerance_) changed = true;
    return changed;
  }
  void MarkChanged(double difference) override { marks.push_back(difference); }
  bool changed = false;
  std::vector<double> marks;

 private:
  double tolerance_;
};

TEST(DoubleCompare, BytesDecideEquality) {
  TDoubleCompare compare;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Setting the lowest bit keeps the value a NaN but changes its bytes.
  const double otherNan = std::bit_cast<double>(std::bit_cast<uint64_t>(nan) | 1);
  // The == operator would call these equal; their sign bits differ.
  EXPECT_FALSE(compare.Equal(0.0, -0.0));
  EXPECT_TRUE(compare.Equal(nan, nan));
  EXPECT_FALSE(compare.Equal(nan, otherNan));
  EXPECT_TRUE(compare.Equal(1.5, 1.5));
  EXPECT_TRUE(compare.ComparesBytes());
  EXPECT_FALSE(compare.ReportsToWatchers());
}

TEST(DoubleCompare, LinkComparerAsksEveryWatcherOnce) {
  TRecordingWatcher loose(10), tight(0.5);
  TLinkDoubleCompare link;
  // The calls go through the base type, so the test also shows that the link version is the one
  // reached.
  TDoubleCompare& asBase = link;
  link.AddWatcher(&loose);
  link.AddWatcher(&tight);
  link.AddWatcher(&loose);  // listed once
  link.AddWatcher(nullptr);
  EXPECT_EQ(link.WatcherCount(), 2);
  EXPECT_TRUE(asBase.Equal(1, 1.25));
  // A difference of 1 is beyond the tolerance of 0.5 but within 10, and one watcher that sees a
  // change is enough to make the values unequal.
  EXPECT_FALSE(asBase.Equal(1, 2));
  EXPECT_TRUE(tight.changed);
  EXPECT_FALSE(loose.changed);
  asBase.PassValue(3);
  // One mark although it was added twice.
  EXPECT_EQ(loose.marks, std::vector<double>{3});
  EXPECT_EQ(tight.marks, std::vector<double>{3});
  link.ClearWatchers();
  EXPECT_FALSE(link.HasWatchers());
  // Without watchers the values count as equal however far apart they are, unlike the plain
  // comparer, which goes by the bytes.
  EXPECT_TRUE(asBase.Equal(1, 1000));  // nobody left to tell
}

}  // namespace
