// The packet queue: replacement of older data with the same key, the rules
// that hold packets back while an answer or the greeting is awaited, and
// packets whose sending has begun staying at the head.

#include <gtest/gtest.h>

#include <vector>

#include "net_test_support.h"
#include "network/network_queue.h"

namespace {

// A replaceable block-data packet of `block` with `id` and the text.
TNetworkPacket* NetQueueData(TNetworkQueue& q, uint32_t block, int32_t id, const char* text,
                             bool replaceable = true, bool noReply = true) {
  TNetworkBlockDataPacketDescr d;
  d.SenderBlock.Set(block);
  d.Id = id;
  d.Text = text;
  d.Replaceable = replaceable;
  d.NoReply = noReply;
  TNetworkPacket* p = q.NewPacket();
  p->MakeBlockData(d);
  return p;
}

std::vector<TNetworkPacket*> NetOrder(const TNetworkQueue& q) {
  std::vector<TNetworkPacket*> order;
  for (TNetworkPacket* p = q.Head(); p; p = p->Next) order.push_back(p);
  EXPECT_EQ(int32_t(order.size()), q.Count());
  return order;
}

TEST(NetworkQueue, NewerReplaceableDataTakesTheOlderOnesPlace) {
  TNetworkQueue q;
  TNetworkPacket* head = NetQueueData(q, 1, 1, "head");
  TNetworkPacket* older = NetQueueData(q, 7, 5, "old");
  TNetworkPacket* other = NetQueueData(q, 8, 5, "other block");
  TNetworkPacket* newer = NetQueueData(q, 7, 5, "new");
  q.Coalesce();
  EXPECT_EQ(NetOrder(q), (std::vector<TNetworkPacket*>{head, newer, other}));
  (void)older;
}

TEST(NetworkQueue, ReplacementSparesTheHeadAndOtherKeys) {
  struct {
    const char* What;
    bool SameAsHead;
    bool Replaceable;
    int32_t Id;
    int32_t ExpectedCount;
  } cases[] = {
      {"same key as the head only", true, true, 1, 2},
      {"another id", false, true, 6, 3},
      {"not replaceable", false, false, 5, 3},
  };
  for (const auto& c : cases) {
    TNetworkQueue q;
    NetQueueData(q, 1, 1, "head");
    NetQueueData(q, 7, 5, "old");
    if (c.SameAsHead) delete q.Tail();
    NetQueueData(q, c.SameAsHead ? 1 : 7, c.Id, "new", c.Replaceable);
    q.Coalesce();
    EXPECT_EQ(q.Count(), c.ExpectedCount) << c.What;
  }
}

TEST(NetworkQueue, OnlyOneOlderPacketIsReplaced) {
  TNetworkQueue q;
  NetQueueData(q, 1, 1, "head");
  TNetworkPacket* first = NetQueueData(q, 7, 5, "a");
  TNetworkPacket* second = q.NewPacket();
  // Two equal keys can stand in a queue when one was appended without a
  // coalesce; the nearest is replaced.
  TNetworkBlockDataPacketDescr d;
  d.SenderBlock.Set(7);
  d.Id = 5;
  d.Replaceable = true;
  d.NoReply = true;
  second->MakeBlockData(d);
  TNetworkPacket* newest = NetQueueData(q, 7, 5, "c");
  q.Coalesce();
  const auto order = NetOrder(q);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[1], first);
  EXPECT_EQ(order[2], newest);
}

TEST(NetworkQueue, WhileAnAnswerIsAwaitedOnlyPacketsWithoutReplyGo) {
  TNetworkQueue q;
  q.ReplyAwaited = true;
  NetQueueData(q, 1, 1, "wants answer", false, false);
  NetQueueData(q, 1, 2, "wants answer too", false, false);
  TNetTestStream s;
  int64_t sent = 0;
  EXPECT_TRUE(q.Send(s, &sent));
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(q.Count(), 2);

  TNetworkPacket* free = NetQueueData(q, 1, 3, "no answer", false, true);
  const std::vector<uint8_t> wire = NetWire(*free);
  EXPECT_TRUE(q.Send(s, &sent));
  EXPECT_EQ(s.Output, wire);
  EXPECT_EQ(q.Count(), 2);

  // Once the answer came, the first packet that wants one goes and the
  // queue waits again.
  q.ReplyAwaited = false;
  EXPECT_TRUE(q.Send(s, &sent));
  EXPECT_EQ(q.Count(), 1);
  EXPECT_TRUE(q.ReplyAwaited);
}

TEST(NetworkQueue, GreetingOnlySendsTheFirstTextPacketFirst) {
  TNetworkQueue q;
  q.GreetingOnly = true;
  NetQueueData(q, 1, 1, "data");
  TNetworkPacket text;
  text.MakeText("ZPX client waiting");
  const std::vector<uint8_t> greeting = NetWire(text);
  q.AddText("ZPX client waiting");
  TNetTestStream s;
  int64_t sent = 0;
  EXPECT_TRUE(q.Send(s, &sent));
  // The text went, then nothing more: the data waits for the greeting.
  EXPECT_EQ(s.Output, greeting);
  EXPECT_EQ(q.Count(), 1);
  EXPECT_EQ(q.Head()->Type(), kNetPacketBlockData);
}

TEST(NetworkQueue, BegunPacketStaysAtTheHeadAndIsNeverReplaced) {
  TNetworkQueue q;
  TNetworkPacket* begun = NetQueueData(q, 7, 5, "first");
  TNetTestStream s;
  s.Accepts = {4};
  int64_t sent = 0;
  EXPECT_FALSE(q.Send(s, &sent));
  EXPECT_TRUE(begun->SendingBegun());
  // The greeting rule does not move a text before a begun packet.
  q.GreetingOnly = true;
  q.AddText("hello");
  NetQueueData(q, 7, 5, "second");
  q.Coalesce();
  EXPECT_EQ(q.Head(), begun);
  EXPECT_EQ(q.Count(), 3);
  EXPECT_TRUE(q.Send(s, &sent));
  // The begun packet finished first, then the text; the data waits.
  EXPECT_EQ(q.Count(), 1);
  EXPECT_EQ(q.Head()->Type(), kNetPacketBlockData);
}

TEST(NetworkQueue, ListMaintenanceKeepsTheCount) {
  TNetworkQueue a, b;
  TNetworkPacket* p1 = a.AddText("1");
  TNetworkPacket* p2 = a.AddText("2");
  TNetworkPacket* p3 = b.AddText("3");
  b.TakeAll(a);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(NetOrder(b), (std::vector<TNetworkPacket*>{p3, p1, p2}));
  b.MoveToHead(p2);
  EXPECT_EQ(NetOrder(b), (std::vector<TNetworkPacket*>{p2, p3, p1}));
  p2->InsertAfter(p1);
  EXPECT_EQ(NetOrder(b), (std::vector<TNetworkPacket*>{p3, p1, p2}));
  a.Append(p1);
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(b.Count(), 2);
  delete p3;  // deleting a packet takes it out of its queue
  EXPECT_EQ(NetOrder(b), (std::vector<TNetworkPacket*>{p2}));
  TNetworkPacket* copy = p2->CopyTo(a);
  EXPECT_EQ(NetWire(*copy), NetWire(*p2));
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Head(), nullptr);
}

}  // namespace

namespace {

// A packet sends one chunk per call; the queue calls again while the
// stream takes whole chunks, and stops only where the stream refuses.
TEST(NetworkQueue, ALargePacketGoesChunkAfterChunkUntilTheStreamRefuses) {
  std::vector<char> big(2500000, 'q');
  TNetworkBlockDataPacketDescr d;
  d.Buffer = big.data();
  d.BufferSize = int32_t(big.size());
  const struct {
    const char* What;
    std::deque<int32_t> Accepts;
    bool Done;
    size_t Output;
  } cases[] = {
      {"a stream that takes everything", {}, true, big.size()},
      {"a stream full after a chunk", {11, 1000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0}, false, 11 + 1000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TNetworkQueue queue;
    TNetworkPacket* p = queue.NewPacket();
    p->MakeBlockData(d);
    const size_t wire = size_t(kNetPacketHeaderSize + p->Length());
    TNetTestStream stream;
    stream.Accepts = c.Accepts;
    int64_t sent = 0;
    EXPECT_EQ(queue.Send(stream, &sent), c.Done);
    EXPECT_EQ(queue.Count(), c.Done ? 0 : 1);
    EXPECT_EQ(stream.Output.size(), c.Done ? wire : c.Output);
    EXPECT_EQ(sent, int64_t(stream.Output.size()));
  }
}

}  // namespace
