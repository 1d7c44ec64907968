#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "editor/pointer_slot_map.h"

namespace {

// Many keys set, changed, erased and set again (the removed marks reused,
// the table grown and laid anew): every look-up answers as a plain map does.
TEST(PointerSlotMapTest, AnswersAsAPlainMapThroughSetsErasesAndGrowth) {
  std::vector<int64_t> objects(5000);
  const auto key = [&objects](size_t i) { return static_cast<const void*>(&objects[i]); };
  TPointerSlotMap map;
  std::map<const void*, int32_t> plain;
  std::mt19937 random(7);
  for (int32_t step = 0; step < 60000; ++step) {
    const size_t i = random() % objects.size();
    if (random() % 3 == 0) {
      map.Erase(key(i));
      plain.erase(key(i));
    } else {
      map.Set(key(i), step);
      plain[key(i)] = step;
    }
  }
  EXPECT_EQ(map.Size(), plain.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto at = plain.find(key(i));
    EXPECT_EQ(map.Find(key(i)), at == plain.end() ? -1 : at->second) << i;
  }
  EXPECT_EQ(map.Find(nullptr), -1);
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.Find(key(3)), -1);
  map.Set(key(3), 9);
  EXPECT_EQ(map.Find(key(3)), 9);
}

}  // namespace
