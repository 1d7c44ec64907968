// A whole scheme read from a file leaves the root knowing the range of
// its object ids, the range a walk of the tree finds, so that the first new
// id needs no walk; new objects, deletions and subsystems made afterwards
// keep every id unique and inside the kept range.

#include <gtest/gtest.h>

#include <QFileInfo>

#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "scheme_file_test_support.h"

namespace {

std::string FixtureText() {
  return ReadWholeFile(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                       QStringLiteral("/fixtures/round_trip_scheme.txt"));
}

// The fixture with the ids of its blocks and connections drawn anew, all
// different (0 now and then: an object without an id yet).
std::string WithIds(std::string text, std::mt19937& random, uint32_t highest) {
  static const std::regex objectId(R"(((?:name "[^"]*"|conn)\s+id )(\d+))");
  std::string out;
  std::set<uint32_t> taken;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), objectId), end; it != end; ++it) {
    out.append(from, (*it)[2].first);
    uint32_t id = 0;
    if (random() % 5 != 0)
      do id = 1 + random() % highest;
      while (!taken.insert(id).second);
    out += std::to_string(static_cast<int32_t>(id));
    from = (*it)[2].second;
  }
  out.append(from, text.cend());
  return out;
}

void CollectIds(TMacroBlock* subsystem, std::vector<uint32_t>& ids,
                std::vector<TMacroBlock*>& subsystems) {
  subsystems.push_back(subsystem);
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (b->Id != 0) ids.push_back(b->Id);
    if (auto* inner = dynamic_cast<TMacroBlock*>(b)) CollectIds(inner, ids, subsystems);
  }
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Id != 0) ids.push_back(c->Id);
}

// The id the root would hand out next had it walked the tree for it.
uint32_t NextIdAfterAWalk(TMacroBlock& root) {
  const bool known = root.IdRangeKnown;
  const uint32_t lowest = root.LowestId;
  const uint32_t highest = root.HighestId;
  root.IdRangeKnown = false;
  const uint32_t next = root.NextObjectId();
  root.IdRangeKnown = known;
  root.LowestId = lowest;
  root.HighestId = highest;
  return next;
}

TEST(ObjectIdRange, AWholeReadKnowsTheRangeAWalkFindsAndLaterEditsStayInsideIt) {
  TFileTestCreation creation;
  const std::string fixture = FixtureText();
  ASSERT_FALSE(fixture.empty());
  struct TCase {
    uint32_t seed;
    uint32_t highest;  // ids drawn from 1..highest
  };
  const TCase cases[] = {{1, 20}, {2, 1000}, {3, 0x7FFFFFFF}, {4, 12}, {5, 100000}, {6, 50}};
  for (const TCase& test : cases) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << test.seed << (binary ? " binary" : " text"));
      std::mt19937 random(test.seed);
      TSchemeInMemory scheme;
      std::string bytes = WithIds(fixture, random, test.highest);
      if (binary) {
        auto text = scheme.Load(bytes);
        ASSERT_TRUE(text);
        bytes = scheme.Binary(text.get());
      }
      auto root = scheme.Load(bytes);
      ASSERT_TRUE(root);

      std::vector<uint32_t> ids;
      std::vector<TMacroBlock*> subsystems;
      CollectIds(root.get(), ids, subsystems);
      uint32_t lowest = 0;
      uint32_t highest = 0;
      EXPECT_TRUE(root->IdRangeKnown);
      if (root->ObjectIdRange(lowest, highest)) {
        EXPECT_EQ(root->LowestId, lowest);
        EXPECT_EQ(root->HighestId, highest);
      }
      const uint32_t walked = NextIdAfterAWalk(*root);
      EXPECT_EQ(root->NextObjectId(), walked)
          << "the first new id is the one a walk would give";

      // New blocks, subsystems and connections, deletions, and the ids of
      // the objects still without one, in a seeded order.
      for (int step = 0; step < 60; ++step) {
        ids.clear();
        subsystems.clear();
        CollectIds(root.get(), ids, subsystems);
        TMacroBlock* where = subsystems[random() % subsystems.size()];
        switch (random() % 4) {
          case 0: (new TBlock(where, "B" + std::to_string(step)))->EnsureId(); break;
          case 1: (new TMacroBlock(where, "S" + std::to_string(step), false))->EnsureId(); break;
          case 2:
            if (where->FirstChild) delete where->LastChild;
            break;
          default:
            for (TConnection* c = where->FirstConn; c; c = c->Next) c->EnsureId();
            for (TBlock* b = where->FirstChild; b; b = b->Next) b->EnsureId();
        }
      }
      ids.clear();
      subsystems.clear();
      CollectIds(root.get(), ids, subsystems);
      EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), ids.size()) << "ids unique";
      for (uint32_t id : ids) {
        EXPECT_GE(id, root->LowestId);
        EXPECT_LE(id, root->HighestId);
      }
    }
  }
}

TEST(ObjectIdRange, AReadWithoutIdsStartsNewIdsAtOne) {
  TFileTestCreation creation;
  std::string text = FixtureText();
  text = std::regex_replace(text, std::regex(R"(((?:name "[^"]*"|conn)\s+id )\d+)"), "$10");
  TSchemeInMemory scheme;
  auto root = scheme.Load(text);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->IdRangeKnown);
  EXPECT_EQ(root->NextObjectId(), 1u);
  EXPECT_EQ(root->NextObjectId(), 2u);
}

}  // namespace
