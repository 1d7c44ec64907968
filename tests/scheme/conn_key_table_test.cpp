#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "scheme/conn_key_table.h"

class TConnection;

namespace {

// Random additions and removals of pairs, many under the same keys, checked
// against a plain map: the table grows through lengths that are no powers of
// two and removes by moving pairs back across its end, and every pair left
// must still be found under its key.
TEST(ConnKeyTableTest, AgreesWithAMultimapThroughGrowthAndRemovals) {
  std::mt19937 random(11);
  TConnKeyTable table;
  std::multimap<uint32_t, TConnection*> reference;
  std::vector<char> objects(5000);
  const auto connectionAt = [&](size_t i) { return reinterpret_cast<TConnection*>(&objects[i]); };
  const auto pairsUnder = [](const std::multimap<uint32_t, TConnection*>& map, uint32_t key) {
    std::vector<TConnection*> found;
    for (auto [it, end] = map.equal_range(key); it != end; ++it) found.push_back(it->second);
    std::sort(found.begin(), found.end());
    return found;
  };
  for (int step = 0; step < 60000; ++step) {
    // A few keys carry many pairs, the rest one or two.
    const uint32_t key = random() % 4 == 0 ? random() % 4 : random() % 20000;
    if (step < 30000 || random() % 2 == 0) {
      TConnection* c = connectionAt(random() % objects.size());
      table.Add(key, c);
      reference.emplace(key, c);
    } else if (auto it = reference.find(key); it != reference.end()) {
      table.Remove(key, it->second);
      reference.erase(it);
    }
    if (step % 4999 == 0 || step == 59999) {
      for (uint32_t k = 0; k < 20000; k += step % 2 ? 7 : 1) {
        std::vector<TConnection*> found;
        table.ForEach(k, [&](TConnection* c) { found.push_back(c); });
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, pairsUnder(reference, k)) << "key " << k << " step " << step;
        ASSERT_EQ(table.Any(k, [](TConnection*) { return true; }), !found.empty());
      }
    }
  }
  table.Clear();
  bool any = false;
  table.ForEach(0, [&](TConnection*) { any = true; });
  EXPECT_FALSE(any);
}

}  // namespace
