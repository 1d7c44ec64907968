#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "scheme/numbered_name_index.h"

namespace {

// The answers a walk over the names would give.
struct TNameReference {
  std::map<std::string, int> counts;
  int Count(const std::string& name) const {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
  }
  uint32_t FirstFree(std::string_view stem) const {
    std::set<uint32_t> used;
    for (const auto& [name, count] : counts) {
      if (count == 0) continue;
      const TNumberedName split = SplitNumberedName(name);
      if (split.Number >= 0 && split.Stem == stem) used.insert(static_cast<uint32_t>(split.Number));
    }
    uint32_t n = 1;
    while (used.count(n)) ++n;
    return n;
  }
};

// Random adds and removes over stems with numbers, zero-padded numbers
// and twins, through several growths, room reserved ahead, removals
// shifting entries back and compactions of the texts: every count and first
// free number stays what a walk finds.
TEST(NumberedNameIndexTest, AgreesWithAWalkOverTheNames) {
  std::mt19937 random(216);
  TNumberedNameIndex index;
  TNameReference reference;
  const char* stems[] = {"Gain", "Sum", "B", "Block", "x_", ""};
  auto randomName = [&] {
    std::string name = stems[random() % 6];
    switch (random() % 4) {
      case 0: break;  // the stem alone
      case 1: name += "0" + std::to_string(random() % 40); break;
      default: name += std::to_string(random() % 400); break;
    }
    return name.empty() ? std::string("0") : name;
  };
  for (int step = 0; step < 60000; ++step) {
    const std::string name = randomName();
    if (random() % 5 < 3) {
      index.Add(name);
      ++reference.counts[name];
    } else {
      index.Remove(name);  // also a name not held: nothing changes
      if (reference.counts[name] > 0) --reference.counts[name];
    }
    if (step % 7001 == 0) index.Reserve(reference.counts.size() + random() % 3000);
    if (step % 1999 == 0) {
      size_t distinct = 0;
      for (const auto& [n, count] : reference.counts) {
        ASSERT_EQ(index.Count(n), count) << n;
        distinct += count > 0;
      }
      ASSERT_EQ(index.NameCount(), distinct);
      for (const char* stem : stems) ASSERT_EQ(index.FirstFree(stem), reference.FirstFree(stem)) << stem;
      ASSERT_EQ(index.FirstFree("Unknown"), 1u);
    }
  }
  // Emptied, every stem starts at 1 again and the texts are written anew.
  for (auto& [name, count] : reference.counts)
    for (; count > 0; --count) index.Remove(name);
  EXPECT_EQ(index.NameCount(), 0u);
  for (const char* stem : stems) EXPECT_EQ(index.FirstFree(stem), 1u);
  index.Add("Gain1");
  EXPECT_EQ(index.Count("Gain1"), 1);
  EXPECT_EQ(index.FirstFree("Gain"), 2u);
}

}  // namespace
