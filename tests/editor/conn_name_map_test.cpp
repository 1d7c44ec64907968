// Each subsystem's map of connections by block answers what a walk over
// its connections answers, after every step of a long run of mixed edits:
// blocks added, renamed and deleted, connections drawn, deleted, reordered
// and moved to another subsystem, their points and end names changed,
// selections pasted, undone steps, and whole schemes read back from their
// text and binary forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/undo_connection_records.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_merge.h"
#include "editor/undo_record_support.h"
#include "foundation/local_mem_io.h"
#include "scheme/conn_key_table.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "tests/scheme_files/scheme_file_test_support.h"
#include "undo_test_scheme.h"

namespace {

// What a walk over the subsystem's connections finds for the block (or for
// the name alone): those naming it, holding it, or unable to list names.
std::vector<TConnection*> NameMapWalk(TMacroBlock* sub, const std::string& name, const TBlock* block) {
  std::vector<TConnection*> found;
  for (TConnection* c = sub->FirstConn; c; c = c->Next) {
    std::vector<std::string> names;
    const bool listed = c->ListEndBlockNames(names);
    const bool named = std::find(names.begin(), names.end(), name) != names.end();
    const bool held = block && (c->SourceBlock == block || c->ErrorReporter() == block);
    if (!listed || named || held) found.push_back(c);
  }
  return found;
}

// Every name a block or an end of the subsystem has, and a few more.
void ExpectNameMapAsWalk(TMacroBlock* sub, const std::vector<std::string>& pool,
                     const std::string& where) {
  std::vector<std::string> names = pool;
  for (TBlock* b = sub->FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
  for (TConnection* c = sub->FirstConn; c; c = c->Next) c->ListEndBlockNames(names);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    std::vector<TConnection*> mapped;
    sub->ConnNames.ConnectionsAt(name, nullptr, mapped);
    ASSERT_EQ(mapped, NameMapWalk(sub, name, nullptr)) << where << ", name " << name;
  }
  for (TBlock* b = sub->FirstChild; b; b = b->Next) {
    std::vector<TConnection*> mapped;
    sub->ConnNames.ConnectionsAt(b->NameUtf8(), b, mapped);
    ASSERT_EQ(mapped, NameMapWalk(sub, b->NameUtf8(), b)) << where << ", block " << b->NameUtf8();
  }
  std::vector<TConnection*> any;
  sub->ConnNames.ConnectionsNamingAny(pool, any);
  std::vector<TConnection*> walked;
  for (TConnection* c = sub->FirstConn; c; c = c->Next) {
    std::vector<std::string> ends;
    bool hit = !c->ListEndBlockNames(ends);
    for (const std::string& e : ends) hit = hit || std::count(pool.begin(), pool.end(), e) > 0;
    if (hit) walked.push_back(c);
  }
  ASSERT_EQ(any, walked) << where << ", any of the pool";
}

void ExpectNameMapsAsWalks(TMacroBlock* sub, const std::vector<std::string>& pool,
                      const std::string& where) {
  ExpectNameMapAsWalk(sub, pool, where);
  for (TBlock* b = sub->FirstChild; b; b = b->Next)
    if (auto* inner = dynamic_cast<TMacroBlock*>(b)) ExpectNameMapsAsWalks(inner, pool, where);
}

std::unique_ptr<TConnPoint> NameMapEnd(const std::string& block, bool input) {
  auto end = std::make_unique<TConnBlockPoint>(5, 5, block, input ? "u" : "y");
  if (input) end->Flags |= cpfInput;
  return end;
}

// A hash under which names of the same length collide, put in before the
// scheme is built and taken out after it is gone.
struct TNameLengthHash {
  TNameLengthHash() { TConnNameMap::UseHash([](std::string_view name) { return uint64_t(name.size()); }); }
  ~TNameLengthHash() { TConnNameMap::UseHash(nullptr); }
};

class ConnNameMapTest : public ::testing::Test, public TUndoTestScheme {
 public:
  std::vector<TMacroBlock*> Subsystems() { return {sub, other}; }
  template <class T>
  T* Pick(const std::vector<T*>& items) {
    return items.empty() ? nullptr : items[random() % items.size()];
  }
  std::vector<TBlock*> Blocks(TMacroBlock* where) {
    std::vector<TBlock*> blocks;
    for (TBlock* b = where->FirstChild; b; b = b->Next) blocks.push_back(b);
    return blocks;
  }
  std::vector<TConnection*> Conns(TMacroBlock* where) {
    std::vector<TConnection*> conns;
    for (TConnection* c = where->FirstConn; c; c = c->Next) conns.push_back(c);
    return conns;
  }
  const std::string& PoolName() { return pool[random() % pool.size()]; }
  void Step(int step);

  TMacroBlock* other = new TMacroBlock(root.get(), "Other", false);
  std::mt19937 random{2168};
  std::vector<std::string> pool{"A", "B", "C", "D", "E", "F", "G", "Long block name number 7"};
};

void ConnNameMapTest::Step(int step) {
  TMacroBlock* where = Pick(Subsystems());
  TBlock* block = Pick(Blocks(where));
  auto* plain = dynamic_cast<TPlainConnection*>(Pick(Conns(where)));
  switch (random() % 14) {
    case 0:
    case 1: {
      const std::string& name = PoolName();
      if (!where->FindBlockByName(name)) (new TBlock(where, name))->EnsureId();
      break;
    }
    case 2:
      if (block && !where->FindBlockByName(PoolName())) block->SetName(PoolName());
      break;
    case 3: {  // a line between two blocks (or to a missing one)
      auto* c = new TPlainConnection(where);
      c->AddPoint(NameMapEnd(block ? block->NameUtf8() : PoolName(), false));
      c->AddPoint(std::make_unique<TConnInternalPoint>(40, 40));
      c->AddPoint(NameMapEnd(PoolName(), true));
      c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
      c->AddSegment(std::make_unique<TConnLine>(1, 2), false);
      c->EnsureId();
      break;
    }
    case 4:
      if (block) {
        where->DeselectAll();
        block->SetSelected(1);
        auto record = std::make_unique<TUndoDelObjects>(where, nullptr, nullptr);
        where->DeleteSelectedFast();
        store.Add(std::move(record));
      }
      break;
    case 5:
      if (plain) {
        where->DeselectAll();
        auto record = std::make_unique<TUndoDelConnection>(where, plain);
        plain->SetSelected(1);
        where->DeleteSelectedFast();
        store.Add(std::move(record));
      }
      break;
    case 6:  // an end named anew
      if (plain)
        for (int32_t i = 0; i < plain->PointCount(); ++i)
          if (auto* end = dynamic_cast<TConnBlockEndPoint*>(plain->Point(i))) {
            end->SetBlockName(PoolName());
            break;
          }
      // As every command that changes ends does, the links are compiled
      // again before the next edit: the blocks' lists never keep a line
      // whose ends no longer name them.
      where->CompileAllLinks();
      break;
    case 7:  // points replaced, added and removed
      if (plain && plain->PointCount() > 0) {
        const int32_t at = static_cast<int32_t>(random() % plain->PointCount());
        switch (random() % 3) {
          case 0: plain->ReplacePoint(NameMapEnd(PoolName(), random() % 2), at, true); break;
          case 1: plain->DeletePointAt(at); break;
          default: plain->AddPoint(NameMapEnd(PoolName(), true));
        }
        where->CompileAllLinks();
      }
      break;
    case 8: {  // a selection copied and pasted here or into the other subsystem
      if (!block) break;
      where->DeselectAll();
      block->SetSelected(1);
      if (plain) plain->SetSelected(1);
      TLocalMemIO out;
      out.Create(0, 0);
      if (!SaveSelectionToMem(*where, &out, 0, 0, -1, 0, false, false, true, false)) break;
      std::string bytes(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
      TMacroBlock* target = Pick(Subsystems());
      target->DeselectAll();
      TLocalMemIO in;
      in.Attach(bytes.data(), int32_t(bytes.size()));
      if (PasteFromMem(*target, &in, 0, false, nullptr, false, nullptr))
        store.Add(std::make_unique<TUndoMerge>(target, nullptr));
      break;
    }
    case 9:
    case 10:
      store.Undo();
      break;
    case 11:  // to the other subsystem, or elsewhere in its own list
      if (plain) {
        TMacroBlock* to = where == sub ? other : sub;
        if (random() % 2) {
          store.SetSize(0);  // the records keep connections by their subsystem
          store.SetSize(50);
          if (TConnection* near = Pick(Conns(to)))
            plain->MoveNextTo(near);
          else
            plain->AttachToParent(to);
        } else {
          plain->PlaceAfter(random() % 3 ? Pick(Conns(where)) : nullptr);
        }
      }
      break;
    case 12:
      where->CompileAllLinks();
      if (plain) plain->FindSourceBlock();
      break;
    default:
      if (plain && plain->PointCount() > 2) {
        plain->DeletePointAt(0);
        where->CompileAllLinks();
      }
  }
  (void)step;
}

void RunMixedEdits(ConnNameMapTest& test) {
  for (const char* name : {"A", "B", "C"}) test.AddBlock(name, 10, 10);
  for (int step = 0; step < 3000; ++step) {
    test.Step(step);
    ExpectNameMapsAsWalks(test.root.get(), test.pool, "step " + std::to_string(step));
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The whole scheme read back from either form.
  for (const bool binary : {false, true}) {
    TSchemeInMemory files;
    const std::string bytes = binary ? files.Binary(test.root.get()) : files.Text(test.root.get());
    std::unique_ptr<TMacroBlock> read = files.Load(bytes);
    ASSERT_TRUE(read);
    ExpectNameMapsAsWalks(read.get(), test.pool, binary ? "binary read" : "text read");
  }
}

TEST_F(ConnNameMapTest, EveryEditLeavesTheMapAnsweringAsAWalk) { RunMixedEdits(*this); }

// The same edits with the one-letter names, and the names that differ from
// them only in their other letters, all under one hash: every answer must
// still hold only the connections that name the block.
class ConnNameMapCollidingTest : private TNameLengthHash, public ConnNameMapTest {};

TEST_F(ConnNameMapCollidingTest, EveryEditLeavesTheMapAnsweringAsAWalkUnderCollidingHashes) {
  RunMixedEdits(*this);
}

}  // namespace

namespace {

// Lines placed one after another right behind the first use up the room
// between places: the list is numbered afresh and the answers keep its
// order.
TEST_F(ConnNameMapTest, LinesPlacedBetweenTheSameTwoKeepTheListOrder) {
  AddBlock("A", 10, 10);
  AddBlock("B", 100, 10);
  TPlainConnection* first = Connect("A", "B", 50);
  Connect("B", "A", 60);
  for (int i = 0; i < 70; ++i) {
    TPlainConnection* c = Connect(i % 2 ? "A" : "B", "A", 70 + i);
    c->PlaceAfter(first);
    if (i % 9 == 0) Connect("A", "A", 10)->PlaceAfter(nullptr);
  }
  ExpectNameMapAsWalk(sub, pool, "placed behind the first");
}

}  // namespace

namespace {

// Names of one length share a hash: each answer holds the lines naming
// the name asked for, and no other.
TEST_F(ConnNameMapCollidingTest, NamesUnderOneHashAnswerOnlyTheirOwnLines) {
  AddBlock("A", 10, 10);
  AddBlock("B", 100, 10);
  AddBlock("C", 200, 10);
  TPlainConnection* ab = Connect("A", "B", 50);
  TPlainConnection* bc = Connect("B", "C", 60);
  const auto at = [&](const std::string& name) {
    std::vector<TConnection*> found;
    sub->ConnNames.ConnectionsAt(name, nullptr, found);
    return found;
  };
  EXPECT_EQ(at("A"), (std::vector<TConnection*>{ab}));
  EXPECT_EQ(at("B"), (std::vector<TConnection*>{ab, bc}));
  EXPECT_EQ(at("C"), (std::vector<TConnection*>{bc}));
  EXPECT_TRUE(at("D").empty());
  std::vector<TConnection*> any;
  sub->ConnNames.ConnectionsNamingAny({"D", "C"}, any);
  EXPECT_EQ(any, (std::vector<TConnection*>{bc}));
  EXPECT_FALSE(sub->ConnNames.AnyNames(std::vector<std::string>{"D", "E"}));
  EXPECT_TRUE(sub->ConnNames.AnyNames(std::vector<std::string>{"E", "A"}));
  // An end renamed to another name of the same hash moves its line.
  dynamic_cast<TConnBlockEndPoint*>(ab->Point(0))->SetBlockName("D");
  EXPECT_TRUE(at("A").empty());
  EXPECT_EQ(at("D"), (std::vector<TConnection*>{ab}));
}

}  // namespace

namespace {

// The flat table under seeded adds and removes of pairs under few keys
// (long runs that wrap round the end of the array) holds what a plain list
// of the pairs holds.
TEST(ConnKeyTableTest, SeededAddsAndRemovesLeaveThePairsAListHolds) {
  std::mt19937 random{216};
  std::vector<TConnection*> fakes;
  for (uintptr_t i = 1; i <= 40; ++i) fakes.push_back(reinterpret_cast<TConnection*>(i * 16));
  TConnKeyTable table;
  std::vector<std::pair<uint64_t, TConnection*>> pairs;
  for (int step = 0; step < 20000; ++step) {
    const uint64_t key = random() % 7 == 0 ? random() : random() % 5;
    TConnection* connection = fakes[random() % fakes.size()];
    if (random() % 3) {
      table.Add(key, connection);
      pairs.emplace_back(key, connection);
    } else {
      table.Remove(key, connection);
      const auto at = std::find(pairs.begin(), pairs.end(), std::make_pair(key, connection));
      if (at != pairs.end()) pairs.erase(at);
    }
    if (step % 97 && step % 1000 != 999) continue;
    for (const uint64_t asked : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{4}, key}) {
      std::vector<TConnection*> held, listed;
      table.ForEach(asked, [&](TConnection* c) { held.push_back(c); });
      for (const auto& pair : pairs)
        if (pair.first == asked) listed.push_back(pair.second);
      std::sort(held.begin(), held.end());
      std::sort(listed.begin(), listed.end());
      ASSERT_EQ(held, listed) << "step " << step << ", key " << asked;
    }
  }
}

}  // namespace
